#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

// What the local publisher SDK answers, as its settings file in the data directory holds it: the channel,
// the project id, the store-review and exit-dialog switches, the custom switches and configuration values,
// and for each ad placement its kind, whether it is ready and from which level it may show.
struct PublisherSdkSettings {
    enum class AdKind { Rewarded, Interstitial, Banner, Native };

    struct Placement {
        AdKind kind = AdKind::Interstitial;
        bool ready = true;
        // The first level (zero-based) at which it may show.
        int firstLevel = 0;
    };

    // What one distribution channel supplies beside the ads: its push items by list, the more-games page,
    // its own exit dialog and the addresses of its policy pages (empty: none).
    struct ChannelExtras {
        std::map<std::string, int> pushItems;
        bool moreGames = false;
        bool exitDialog = false;
        std::string privacyPolicy;
        std::string userAgreement;
    };

    std::string channel = "desktop";
    std::string projectId = "000000";
    bool underReview = false;
    bool exitDialog = false;
    std::map<std::string, std::string> switches{{"vlogo", "1"}};
    std::map<std::string, std::string> values{{"Email", "support@molar.example"}, {"QQ", "10000"}};
    std::map<std::string, Placement> placements = DefaultPlacements();
    std::map<std::string, ChannelExtras> channels = DefaultChannels();

    // A placement that is not listed is an interstitial, ready and allowed at every level.
    Placement PlacementFor(const std::string& name) const;

    // A channel that is not listed supplies nothing.
    ChannelExtras ExtrasFor(const std::string& channelName) const;
    // The channel in force.
    ChannelExtras Extras() const { return ExtrasFor(channel); }

    // The desktop's policy pages only; "oppo" and "vivo" with the extras their stores ask for.
    static std::map<std::string, ChannelExtras> DefaultChannels();
    // The game's placements, each ready and allowed at every level.
    static std::map<std::string, Placement> DefaultPlacements();
    static const char* KindName(AdKind kind);

    // Keys that are missing keep their defaults; listed placements replace the default entry of that name.
    // Nothing, with the reason in *error, when the text is not such a settings object.
    static std::optional<PublisherSdkSettings> FromJson(std::string_view text, std::string* error);
    // Empty, blank, nested past reason or not JSON at all: what a write cut short leaves, not a person's
    // edit with a wrong value in it.
    static bool Unreadable(std::string_view text);
    // Every setting, indented for people to edit.
    std::string ToJson() const;
};

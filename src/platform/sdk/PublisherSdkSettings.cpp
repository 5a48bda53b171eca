/*
 * Converts the SDK settings between JSON text and PublisherSdkSettings. FromJson checks the
 * nesting depth, parses without exceptions, then walks the root's keys and hands the values to a
 * SettingsReader, which checks their form and stores them. The first wrong value or unknown key
 * ends the reading: the reason goes to the error string and no settings are returned. Keys absent
 * from the text keep the values of a fresh settings object. ToJson writes the same set of root
 * keys back.
 */
#include "platform/sdk/PublisherSdkSettings.h"

#include <array>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/content/JsonNesting.h"

namespace {

using Json = nlohmann::json;
using AdKind = PublisherSdkSettings::AdKind;

// Kind compares a text with the names of these entries, so a new kind has to be added here and in
// KindName before it can be read, and in Kind's error text.
constexpr std::array<AdKind, 4> kinds{AdKind::Rewarded, AdKind::Interstitial, AdKind::Banner, AdKind::Native};

// Gives the offending value on one line for an error message; the replace handler keeps dump from
// throwing on invalid UTF-8.
std::string Describe(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Reads one setting of a settings object; false, with the reason, when it has the wrong form.
class SettingsReader {
public:
    // The string stays the caller's and must outlive the reader. With nullptr the checks still run
    // and the reasons are dropped.
    explicit SettingsReader(std::string* error) : _error(error) {}

    // Returns false in every case, so that a check can be written as "return Fail(...)" or
    // "condition || Fail(...)".
    bool Fail(const std::string& text) {
        if (_error != nullptr) *_error = text;
        return false;
    }

    // No conversion is made: the number 5 is refused where "5" is accepted. On failure out keeps
    // its old value.
    bool Text(const Json& value, const std::string& key, std::string& out) {
        if (!value.is_string()) return Fail("'" + key + "' must be text, got " + Describe(value));
        out = value.get<std::string>();
        return true;
    }

    bool Flag(const Json& value, const std::string& key, bool& out) {
        if (!value.is_boolean()) return Fail("'" + key + "' must be true or false, got " + Describe(value));
        out = value.get<bool>();
        return true;
    }

    bool Level(const Json& value, const std::string& key, int& out) {
        // The range is checked in long long before the narrowing, so 2147483648 is refused and not
        // wrapped to a negative level. A number written as 3.0 is not an integer to the parser and
        // is refused as well.
        if (!value.is_number_integer() || value.get<long long>() < 0 ||
            value.get<long long>() > std::numeric_limits<int>::max()) {
            return Fail("'" + key + "' must be a whole number from 0, got " + Describe(value));
        }
        out = static_cast<int>(value.get<long long>());
        return true;
    }

    // Entries are stored one by one, so those before a bad one remain in out; FromJson then drops
    // the whole settings object. An entry's error carries its path, such as "switches.name".
    bool TextMap(const Json& value, const std::string& key, std::map<std::string, std::string>& out) {
        if (!value.is_object())
            return Fail("'" + key + "' must be an object of texts, got " + Describe(value));
        for (const auto& [name, entry] : value.items()) {
            std::string text;
            if (!Text(entry, key + "." + name, text)) return false;
            out[name] = text;
        }
        return true;
    }

    bool Kind(const Json& value, const std::string& key, AdKind& out) {
        if (value.is_string()) {
            for (AdKind kind : kinds) {
                // The match is exact, case included: "banner" is accepted and "Banner" is not.
                if (value.get<std::string>() == PublisherSdkSettings::KindName(kind)) {
                    out = kind;
                    return true;
                }
            }
        }
        return Fail("'" + key + "' must be one of rewarded, interstitial, banner, native, got " +
                    Describe(value));
    }

    bool Index(const Json& value, const std::string& key, int& out) {
        if (!value.is_number_integer() || value.get<long long>() < std::numeric_limits<int>::min() ||
            value.get<long long>() > std::numeric_limits<int>::max()) {
            return Fail("'" + key + "' must be a whole number (negative: no item), got " + Describe(value));
        }
        out = static_cast<int>(value.get<long long>());
        return true;
    }

    bool Extras(const Json& value, const std::string& key, PublisherSdkSettings::ChannelExtras& out) {
        if (!value.is_object()) return Fail("'" + key + "' must be an object, got " + Describe(value));
        for (const auto& [name, entry] : value.items()) {
            // The path grows with the depth, so a wrong index is reported as, for example,
            // 'channels.desktop.pushItems.adlist'.
            const std::string path = key + "." + name;
            bool ok = false;
            if (name == "pushItems") {
                ok = entry.is_object() ||
                     Fail("'" + path + "' must be an object of indices, got " + Describe(entry));
                // The loop tests ok before its first step because a value that is not an object
                // has already failed and must not be walked; it also stops at the first bad index.
                for (auto it = entry.begin(); ok && it != entry.end(); ++it)
                    ok = Index(it.value(), path + "." + it.key(), out.pushItems[it.key()]);
            } else if (name == "moreGames") {
                ok = Flag(entry, path, out.moreGames);
            } else if (name == "exitDialog") {
                ok = Flag(entry, path, out.exitDialog);
            } else if (name == "privacyPolicy") {
                ok = Text(entry, path, out.privacyPolicy);
            } else if (name == "userAgreement") {
                ok = Text(entry, path, out.userAgreement);
            } else {
                ok = Fail("unknown key '" + path + "'");
            }
            if (!ok) return false;
        }
        return true;
    }

    // Writes just the keys that are present and leaves the rest of out alone, which lets FromJson
    // pass in an existing placement and change part of it.
    bool Placement(const Json& value, const std::string& key, PublisherSdkSettings::Placement& out) {
        if (!value.is_object()) return Fail("'" + key + "' must be an object, got " + Describe(value));
        for (const auto& [name, entry] : value.items()) {
            const std::string path = key + "." + name;
            bool ok = false;
            if (name == "kind") {
                ok = Kind(entry, path, out.kind);
            } else if (name == "ready") {
                ok = Flag(entry, path, out.ready);
            } else if (name == "firstLevel") {
                ok = Level(entry, path, out.firstLevel);
            } else {
                ok = Fail("unknown key '" + path + "'");
            }
            if (!ok) return false;
        }
        return true;
    }

private:
    std::string* _error;
};

}  // namespace

// A name without an entry gets a default Placement, not an error. The result is a copy, so
// changing it does not change the settings.
PublisherSdkSettings::Placement PublisherSdkSettings::PlacementFor(const std::string& name) const {
    auto found = placements.find(name);
    return found != placements.end() ? found->second : Placement{};
}

PublisherSdkSettings::ChannelExtras PublisherSdkSettings::ExtrasFor(const std::string& channelName) const {
    auto found = channels.find(channelName);
    return found != channels.end() ? found->second : ChannelExtras{};
}

// The entries are filled by position, so swapping the two flags or the two page texts in
// ChannelExtras would still compile and give them each other's values. Among the push items, -1
// means that the list has no item, while 0 is a valid index.
std::map<std::string, PublisherSdkSettings::ChannelExtras> PublisherSdkSettings::DefaultChannels() {
    const std::string privacy = "https://molar.example/privacy";
    const std::string agreement = "https://molar.example/agreement";
    return {
        {"desktop", {{}, false, false, privacy, agreement}},
        {"oppo", {{{"videolist", 0}, {"adlist", -1}}, true, false, privacy, agreement}},
        {"vivo", {{{"videolist", -1}, {"adlist", 0}}, false, true, privacy, agreement}},
    };
}

// Just the kind is given; the other fields of a placement keep their own defaults.
std::map<std::string, PublisherSdkSettings::Placement> PublisherSdkSettings::DefaultPlacements() {
    return {
        {"pass_mfzs", {AdKind::Rewarded}},      {"double_mfzs", {AdKind::Rewarded}},
        {"skin", {AdKind::Rewarded}},           {"level_win", {AdKind::Interstitial}},
        {"level_fail", {AdKind::Interstitial}}, {"game_win", {AdKind::Interstitial}},
        {"exit_game", {AdKind::Interstitial}},  {"banner", {AdKind::Banner}},
        {"load_msg", {AdKind::Native}},         {"mini_video", {AdKind::Native}},
    };
}

const char* PublisherSdkSettings::KindName(AdKind kind) {
    switch (kind) {
        case AdKind::Rewarded:
            return "rewarded";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Banner:
            return "banner";
        case AdKind::Native:
            return "native";
    }
    // Not reached for the four kinds above; it gives any other value a name that Kind can still
    // read.
    return "interstitial";
}

std::optional<PublisherSdkSettings> PublisherSdkSettings::FromJson(std::string_view text,
                                                                   std::string* error) {
    SettingsReader reader(error);
    // Checked on the raw text, before a tree is built that Describe might have to walk.
    if (JsonNesting::TooDeep(text)) {
        reader.Fail("nested deeper than " + std::to_string(JsonNesting::maxDepth) + " levels");
        return std::nullopt;
    }
    // With exceptions turned off, bad text yields a discarded value, which the next check has to
    // catch before the value is used.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        reader.Fail("not valid JSON");
        return std::nullopt;
    }
    if (!root.is_object()) {
        reader.Fail("the settings must be a JSON object, got " + Describe(root));
        return std::nullopt;
    }
    PublisherSdkSettings settings;
    // Json keeps its keys sorted, so of two mistakes the one under the alphabetically first key is
    // reported, not the one written first in the text.
    for (const auto& [key, value] : root.items()) {
        bool ok = false;
        if (key == "channel") {
            ok = reader.Text(value, key, settings.channel);
        } else if (key == "projectId") {
            ok = reader.Text(value, key, settings.projectId);
        } else if (key == "underReview") {
            ok = reader.Flag(value, key, settings.underReview);
        } else if (key == "exitDialog") {
            ok = reader.Flag(value, key, settings.exitDialog);
        } else if (key == "switches") {
            ok = reader.TextMap(value, key, settings.switches);
        } else if (key == "values") {
            ok = reader.TextMap(value, key, settings.values);
        } else if (key == "placements") {
            ok = value.is_object() || reader.Fail("'placements' must be an object, got " + Describe(value));
            for (auto it = value.begin(); ok && it != value.end(); ++it) {
                // Starts from the entry already held, so a text that sets only "ready" keeps the
                // placement's kind and firstLevel. The copy is stored back even after a failure,
                // which does no harm as the settings are then dropped below.
                Placement placement = settings.PlacementFor(it.key());
                ok = reader.Placement(it.value(), "placements." + it.key(), placement);
                settings.placements[it.key()] = placement;
            }
        } else if (key == "channels") {
            // A listed channel replaces its default entry whole: what it leaves out, it does not have.
            ok = value.is_object() || reader.Fail("'channels' must be an object, got " + Describe(value));
            for (auto it = value.begin(); ok && it != value.end(); ++it) {
                ChannelExtras extras;
                ok = reader.Extras(it.value(), "channels." + it.key(), extras);
                settings.channels[it.key()] = extras;
            }
        } else {
            ok = reader.Fail("unknown key '" + key + "'");
        }
        // The result is all or nothing: what was read before the mistake goes with the local
        // object.
        if (!ok) return std::nullopt;
    }
    return settings;
}

// Separates text that cannot be parsed from JSON with the wrong content. An empty or blank text is
// unreadable, while {"other": 1} is readable here although FromJson refuses its key.
bool PublisherSdkSettings::Unreadable(std::string_view text) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return true;
    return JsonNesting::TooDeep(text) || !Json::accept(text);
}

// A new setting has to be added both here and in FromJson, which would otherwise refuse the
// written text for an unknown key. The output is indented by two spaces and ends with a newline.
std::string PublisherSdkSettings::ToJson() const {
    Json placementsJson = Json::object();
    for (const auto& [name, placement] : placements) {
        placementsJson[name] = {{"kind", KindName(placement.kind)},
                                {"ready", placement.ready},
                                {"firstLevel", placement.firstLevel}};
    }
    Json channelsJson = Json::object();
    for (const auto& [name, extras] : channels) {
        // Written whole, because FromJson builds a listed channel from empty extras: a field left
        // out here would be lost on the next read.
        channelsJson[name] = {{"pushItems", extras.pushItems},
                              {"moreGames", extras.moreGames},
                              {"exitDialog", extras.exitDialog},
                              {"privacyPolicy", extras.privacyPolicy},
                              {"userAgreement", extras.userAgreement}};
    }
    // The order of this list does not reach the text, since Json sorts the keys.
    const Json root = {
        {"channels", channelsJson},
        {"channel", channel},           {"projectId", projectId}, {"underReview", underReview},
        {"exitDialog", exitDialog},     {"switches", switches},   {"values", values},
        {"placements", placementsJson},
    };
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

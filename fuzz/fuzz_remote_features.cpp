// The remote A/B parameters: a JSON object from feature id to a bool or a text, pushed into the flags.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "content/GameContent.h"
#include "game/FeaturesListConfig.h"

// Parses the input as JSON, applies its pairs to a copy of the shipped feature list and compares
// the two lists entry by entry. The list must keep its length, order and ids, and a flag whose id
// was not sent must keep its value.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    static const FeaturesListConfig* shipped = [] {
        std::string error;
        if (!GameContent::Load(MOLAR_CONTENT_DIR, &error)) fuzz::Broken("the shipped content does not load");
        const auto all = GameContent::assets().All<FeaturesListConfig>();
        if (all.empty()) fuzz::Broken("the shipped content has no feature list");
        return all.front();
    }();
    // With exceptions turned off, bad JSON comes back as a discarded value.
    const nlohmann::json json = nlohmann::json::parse(data, data + size, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return 0;
    std::map<std::string, nlohmann::json> pairs;
    for (auto it = json.begin(); it != json.end(); ++it) pairs.emplace(it.key(), it.value());
    // A fresh copy for each input keeps one run's flags out of the next.
    FeaturesListConfig features = *shipped;
    features.SetConfigFromKeyValuePairs(&pairs);
    // Checked before the loop, which uses one index for both lists.
    if (features.featuresList.size() != shipped->featuresList.size()) fuzz::Broken("flags were added or lost");
    for (size_t i = 0; i < features.featuresList.size(); ++i) {
        const FeaturesDefinitions& before = shipped->featuresList[i];
        const FeaturesDefinitions& after = features.featuresList[i];
        if (after.FeatureId != before.FeatureId) fuzz::Broken("a flag changed its id");
        const auto sent = pairs.find(before.FeatureId);
        // Only a sent bool fixes the outcome: true must give IsEnabled true, while a text or
        // number under the same id leaves it unchecked.
        const bool boolean = sent != pairs.end() && sent->second.is_boolean();
        if (boolean && after.IsEnabled != sent->second.get<bool>()) fuzz::Broken("a sent bool was not taken");
        if (sent == pairs.end() && after.IsEnabled != before.IsEnabled) fuzz::Broken("an unsent flag changed");
    }
    return 0;
}

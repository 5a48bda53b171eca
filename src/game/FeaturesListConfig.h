#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/FeaturesDefinitions.h"
#include "platform/content/Asset.h"
#include "platform/content/Record.h"

// The game's feature flags. A value stored on the device under a flag's id overrides the list; a remote
// A/B source may push values into the list for the rest of the run.
struct FeaturesListConfig : Asset {
    std::vector<FeaturesDefinitions> featuresList;

    MOLAR_FIELDS(FeaturesListConfig, featuresList)

    bool IsFeatureEnabled(std::string_view featureId) const;

    // Remote A/B parameters: a map from feature id to a bool or a text ("true"/"false"); null when the
    // source sent nothing. Values that do not parse leave their flag as it was.
    void SetConfigFromKeyValuePairs(const std::map<std::string, nlohmann::json>* keyValuePairs);

    // Replaces every entry with this id.
    void SetFeature(std::string_view featureId, bool featureValue);
};

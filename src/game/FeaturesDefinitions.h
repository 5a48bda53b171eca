#pragma once

#include <string>

#include "platform/content/Record.h"

// One feature flag of the list. Entries are replaced whole, never edited in place.
struct FeaturesDefinitions {
    std::string FeatureId;
    bool IsEnabled = false;

    FeaturesDefinitions() = default;
    FeaturesDefinitions(std::string id, bool enabled) : FeatureId(std::move(id)), IsEnabled(enabled) {}

    MOLAR_FIELDS(FeaturesDefinitions, FeatureId, IsEnabled)
};

#pragma once

#include <vector>

#include "platform/content/Asset.h"
#include "platform/content/Record.h"

// The configuration records the inspector lists, in this order.
struct ScriptableInspectorConfig : Asset {
    std::vector<Asset*> configs;

    MOLAR_FIELDS(ScriptableInspectorConfig, configs)
};

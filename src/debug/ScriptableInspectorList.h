#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class AssetLookup;
class Transform;
struct ScriptableInspectorConfig;
struct Template;

// Builds the inspector's rows under itself once: for each record, a name row, then a row per field in
// the order the record declares them. Any registered record works; none needs code of its own.
class ScriptableInspectorList : public Component {
public:
    ScriptableInspectorConfig* scriptableInspectorConfig = nullptr;
    const Template* nameWidgetTemplate = nullptr;
    const Template* fieldWidgetTemplate = nullptr;
    // What reference fields resolve typed names against; without it they refuse edits.
    const AssetLookup* assets = nullptr;

    void Awake() override;
    void Start() override;

private:
    Ref<Transform> _transformCached;
};

/*
 * Lists records as a flat run of sibling rows made from two templates. Start walks the configs in
 * order and asks FieldRegistry for the fields of each, so a record with 2 fields gives 3 rows. The
 * parent transform comes from Awake, which has to run first.
 */
#include "debug/ScriptableInspectorList.h"

#include "debug/ScriptableInspectorConfig.h"
#include "debug/ScriptableInspectorFieldWidget.h"
#include "debug/ScriptableInspectorNameWidget.h"
#include "platform/content/FieldRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Transform.h"

void ScriptableInspectorList::Awake() {
    _transformCached = &transform();
}

void ScriptableInspectorList::Start() {
    if (scriptableInspectorConfig == nullptr || nameWidgetTemplate == nullptr ||
        fieldWidgetTemplate == nullptr) {
        Log::Error("ScriptableInspectorList " + name() +
                   ": no records or no row templates to list them with");
        return;
    }
    for (Asset* config : scriptableInspectorConfig->configs) {
        if (config == nullptr) continue;
        GameObject& title = Instantiate(*nameWidgetTemplate, _transformCached);
        if (auto* widget = title.GetComponent<ScriptableInspectorNameWidget>())
            widget->SetName(config->assetName);
        const std::vector<FieldAccess>* fields = FieldRegistry::FieldsOf(*config);
        // A record with no registered fields keeps its name row and gets no others.
        if (fields == nullptr) continue;
        // Taken by reference because Bind keeps the field's address; a copy would be gone after
        // this pass of the loop.
        for (const FieldAccess& field : *fields) {
            GameObject& row = Instantiate(*fieldWidgetTemplate, _transformCached);
            if (auto* widget = row.GetComponent<ScriptableInspectorFieldWidget>())
                widget->Bind(*config, field, assets);
        }
    }
}

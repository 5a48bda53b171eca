/*
 * Turns one record field into text and back with the read and write functions of its FieldAccess.
 * Until Bind has run, OnTextChanged keeps the text but returns false.
 */
#include "debug/ScriptableInspectorFieldWidget.h"

#include "platform/content/Asset.h"
#include "platform/content/FieldRegistry.h"
#include "platform/log/Log.h"

void ScriptableInspectorFieldWidget::Bind(Asset& target, const FieldAccess& targetField,
                                          const AssetLookup* assets) {
    _targetObject = &target;
    // Only the address is kept, so the field's description must outlive this widget.
    _targetField = &targetField;
    _converter = [write = targetField.write, assets](Asset& asset, std::string_view text) {
        return write(asset, text, assets);
    };
    label = targetField.name;
    field = targetField.read(target);
}

bool ScriptableInspectorFieldWidget::OnTextChanged(std::string text) {
    // Kept even when the record refuses it, so a half-typed value is not wiped out.
    field = std::move(text);
    if (_targetObject == nullptr || !_converter) return false;
    if (!_converter(*_targetObject, field)) return false;
    // A trace of the run shows what a tester changed before the play that followed.
    Log::Debug("Inspector: " + _targetObject->assetName + "." + label + " = " +
               _targetField->read(*_targetObject));
    return true;
}

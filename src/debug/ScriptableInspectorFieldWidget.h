#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"

class Asset;
class AssetLookup;
struct FieldAccess;

// One field of a record in the inspector: its name and its value as editable text. Text that reads as a
// value of the field's type is written into the record at once, and the game, which reads its records
// live, plays with it; other text (a lone "-" on the way to "-5") changes nothing.
class ScriptableInspectorFieldWidget : public Component {
public:
    // The field's name.
    std::string label;
    // The text shown, as typed.
    std::string field;

    // Shows the field's current value, as a change would not.
    void Bind(Asset& target, const FieldAccess& targetField, const AssetLookup* assets);
    // The person typed: `text` is the whole new content. True when the record took it.
    bool OnTextChanged(std::string text);

    const Asset* targetObject() const { return _targetObject; }

private:
    const FieldAccess* _targetField = nullptr;
    // Records are owned by the content, which outlives every scene.
    Asset* _targetObject = nullptr;
    std::function<bool(Asset&, std::string_view)> _converter;
};

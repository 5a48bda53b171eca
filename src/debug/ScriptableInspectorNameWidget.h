#pragma once

#include <string>

#include "platform/scene/Component.h"

// The row that names a record in the inspector, above its fields.
class ScriptableInspectorNameWidget : public Component {
public:
    void SetName(std::string name) { _label = std::move(name); }
    const std::string& label() const { return _label; }

private:
    std::string _label;
};

#pragma once

#include <string>

#include "platform/scene/Component.h"

// Marks a label whose text comes from the text table: before its first frame the label shows the table's
// text for `id` (nothing when the table lacks the key).
class AutoFont : public Component {
public:
    std::string id;

    void Start() override;
};

#pragma once

#include <string>

#include "platform/debug/DebugPanel.h"
#include "platform/scene/Component.h"

// Stores a stage number for the next start-up (and the next win) to take up: the console's "stored
// stage" button.
class DebugLevel : public Component, public DebugPanel {
public:
    int level = 0;

    ~DebugLevel() override;
    void Awake() override;

    void Perform();

    std::string PanelTitle() const override { return "Stored stage"; }
    void DrawPanel(DebugUi& ui) override;
};

#pragma once

#include <string>

#include "platform/debug/DebugPanel.h"
#include "platform/scene/Component.h"

// Shows DebugOptions::Current() in the debug console while it lives.
class DebugOptionsPanel : public Component, public DebugPanel {
public:
    ~DebugOptionsPanel() override;
    void Awake() override;

    std::string PanelTitle() const override { return "Debug options"; }
    void DrawPanel(DebugUi& ui) override;
};

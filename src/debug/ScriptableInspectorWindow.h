#pragma once

#include <string>
#include <vector>

#include "platform/debug/DebugPanel.h"
#include "platform/events/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class GameObject;
class Window;

// The inspector's window: its rows show only while the window is open. In the debug console, a button
// opens and closes it, and the open window's rows are edited there.
class ScriptableInspectorWindow : public Component, public DebugPanel {
public:
    // Holds the list and its rows.
    Ref<GameObject> scrollViewObject;

    ~ScriptableInspectorWindow() override;
    void Awake() override;

    std::string PanelTitle() const override { return "Inspector"; }
    void DrawPanel(DebugUi& ui) override;

private:
    void ShowRows(bool shown);

    Ref<Window> _parentWindow;
    std::vector<Subscription> _subscriptions;
};

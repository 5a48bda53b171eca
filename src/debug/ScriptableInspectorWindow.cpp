/*
 * Keeps the inspector's rows in step with the Window above it and lets the debug console edit
 * them. The console's buttons only call Open and Close; the rows themselves are switched by the
 * window's Opened and Closed events. DrawPanel finds the row widgets by walking the scene on each
 * draw, so there is no second list to keep up to date.
 */
#include "debug/ScriptableInspectorWindow.h"

#include "debug/ScriptableInspectorFieldWidget.h"
#include "debug/ScriptableInspectorNameWidget.h"
#include "flow/Window.h"
#include "platform/debug/DebugConsole.h"
#include "platform/debug/DebugUi.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

ScriptableInspectorWindow::~ScriptableInspectorWindow() {
    DebugConsole::RemovePanel(*this);
}

void ScriptableInspectorWindow::Awake() {
    _parentWindow = GetComponentInParent<Window>();
    // Done before the window is checked, so the rows are hidden even when there is none.
    ShowRows(false);
    if (_parentWindow == nullptr) {
        Log::Error("ScriptableInspectorWindow " + name() + ": no Window above it");
    } else {
        _subscriptions.push_back(_parentWindow->Opened.Subscribe([this] { ShowRows(true); }));
        _subscriptions.push_back(_parentWindow->Closed.Subscribe([this] { ShowRows(false); }));
    }
    DebugConsole::AddPanel(*this);
}

void ScriptableInspectorWindow::ShowRows(bool shown) {
    if (GameObject* rows = scrollViewObject) rows->SetActive(shown);
}

namespace {

// Walks depth first in child order, so each name comes out as a heading above its fields. Objects
// with neither widget draw nothing, but their children are still visited.
void DrawRows(Transform& under, DebugUi& ui) {
    for (int i = 0; i < under.childCount(); ++i) {
        Transform* child = under.GetChild(i);
        if (child == nullptr) continue;
        GameObject& row = child->gameObject();
        if (auto* name = row.GetComponent<ScriptableInspectorNameWidget>()) ui.Heading(name->label());
        if (auto* field = row.GetComponent<ScriptableInspectorFieldWidget>()) {
            // The console edits a copy; the widget's own text changes through OnTextChanged, which
            // also tries to write the record.
            std::string text = field->field;
            if (ui.InputText(field->label, text)) field->OnTextChanged(std::move(text));
        }
        DrawRows(*child, ui);
    }
}

}  // namespace

void ScriptableInspectorWindow::DrawPanel(DebugUi& ui) {
    Window* window = _parentWindow;
    if (window == nullptr) return;
    if (!window->IsOpened()) {
        if (ui.Button("Open the inspector")) window->Open();
        // Ends the draw even when the button was just pressed, so rows appear from the next draw
        // on.
        return;
    }
    if (ui.Button("Close the inspector")) window->Close();
    if (GameObject* rows = scrollViewObject; rows != nullptr && rows->activeSelf())
        DrawRows(rows->transform(), ui);
}

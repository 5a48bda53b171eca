/*
 * Keeps one shared list of panel pointers, which it does not own, and draws the panels from it;
 * adding a panel twice leaves it in its first place.
 */
#include "platform/debug/DebugConsole.h"

#include <algorithm>

#include "platform/debug/DebugPanel.h"
#include "platform/debug/DebugUi.h"
#include "platform/log/Log.h"

void DebugConsole::AddPanel(DebugPanel& panel) {
    if (std::find(_panels.begin(), _panels.end(), &panel) == _panels.end()) _panels.push_back(&panel);
}

void DebugConsole::RemovePanel(DebugPanel& panel) {
    _panels.erase(std::remove(_panels.begin(), _panels.end(), &panel), _panels.end());
}

void DebugConsole::SetOpen(bool open) {
    if (_open == open) return;
    _open = open;
    Log::Debug(open ? "Debug console opened" : "Debug console closed");
}

void DebugConsole::DrawPanels(DebugUi& ui) {
    // A panel may destroy widgets, and with them panels, while it draws.
    const std::vector<DebugPanel*> drawn = _panels;
    for (DebugPanel* panel : drawn) {
        // The copy may hold a pointer to a panel destroyed earlier in this loop, so it is looked
        // up in the live list before anything is called on it.
        if (std::find(_panels.begin(), _panels.end(), panel) == _panels.end()) continue;
        if (ui.Section(panel->PanelTitle())) panel->DrawPanel(ui);
    }
}

#pragma once

#include <vector>

class DebugPanel;
class DebugUi;

// The panels the debug console shows, and whether it is open. Panels join while they live (a debug
// widget adds itself when it wakes and leaves when it is destroyed), so a run that built no debug
// widget has nothing to show. F1 opens and closes it in a window that draws a console.
class DebugConsole {
public:
    static void AddPanel(DebugPanel& panel);
    static void RemovePanel(DebugPanel& panel);
    static const std::vector<DebugPanel*>& panels() { return _panels; }

    static bool isOpen() { return _open; }
    // Logged, so that a trace shows when a tester used the console.
    static void SetOpen(bool open);
    static void Toggle() { SetOpen(!_open); }

    // Every panel, in the order they joined.
    static void DrawPanels(DebugUi& ui);

private:
    static inline std::vector<DebugPanel*> _panels;
    static inline bool _open = false;
};

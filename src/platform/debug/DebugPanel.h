#pragma once

#include <string>

class DebugUi;

// One section of the debug console: a title and the widgets drawn under it.
class DebugPanel {
public:
    virtual ~DebugPanel() = default;

    virtual std::string PanelTitle() const = 0;
    virtual void DrawPanel(DebugUi& ui) = 0;
};

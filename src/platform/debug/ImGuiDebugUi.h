#pragma once

#include "platform/debug/DebugUi.h"

// The debug widgets as Dear ImGui widgets, in the window that is current. Every widget gets an id of
// its own from its place in the frame, so rows that share a label (two records with a field of one name)
// stay apart.
class ImGuiDebugUi : public DebugUi {
public:
    // Before each frame's panels.
    void BeginFrame() { _nextId = 0; }

    void Text(std::string_view text) override;
    void Heading(std::string_view text) override;
    bool Section(std::string_view title) override;
    bool Button(std::string_view label) override;
    bool Checkbox(std::string_view label, bool& value) override;
    bool InputInt(std::string_view label, int& value) override;
    bool InputText(std::string_view label, std::string& text) override;

private:
    int _nextId = 0;
};

#pragma once

#include <string>
#include <string_view>

// The widgets a debug panel draws itself with, one call per widget per frame. The console draws them
// with Dear ImGui; tests script them. Each edit call answers true on the frame its value was changed.
class DebugUi {
public:
    virtual ~DebugUi() = default;

    virtual void Text(std::string_view text) = 0;
    // A heading over the rows that follow.
    virtual void Heading(std::string_view text) = 0;
    // A panel's own section, which a person may fold away; false while folded.
    virtual bool Section(std::string_view title) = 0;
    virtual bool Button(std::string_view label) = 0;
    virtual bool Checkbox(std::string_view label, bool& value) = 0;
    virtual bool InputInt(std::string_view label, int& value) = 0;
    virtual bool InputText(std::string_view label, std::string& text) = 0;
};

/*
 * Plays a scripted user for debug panels: a test fills the four containers with labels and values,
 * hands the object to code that draws through DebugUi, and reads back what was drawn. The button
 * and field overrides go through Take, which records the label and consumes the matching entry, so
 * a panel drawn again every frame sees an input once.
 */
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/debug/DebugUi.h"

// A tester at the console: presses the buttons and types into the fields it was told to, once each, and
// notes every heading and label drawn.
class ScriptedDebugUi : public DebugUi {
public:
    std::set<std::string> press;
    std::map<std::string, std::string> type;
    std::map<std::string, bool> check;
    std::map<std::string, int> enter;

    std::vector<std::string> headings;
    std::vector<std::string> labels;

    void Text(std::string_view) override {}
    void Heading(std::string_view text) override { headings.emplace_back(text); }
    bool Section(std::string_view title) override {
        headings.emplace_back(title);
        return true;
    }
    bool Button(std::string_view label) override { return Take(label, press); }
    bool Checkbox(std::string_view label, bool& value) override { return Take(label, check, value); }
    bool InputInt(std::string_view label, int& value) override { return Take(label, enter, value); }
    bool InputText(std::string_view label, std::string& text) override { return Take(label, type, text); }

    // Clears the record of what was drawn; script entries not yet used stay pending for the next
    // draw.
    void Forget() {
        headings.clear();
        labels.clear();
    }

private:
    bool Take(std::string_view label, std::set<std::string>& from) {
        labels.emplace_back(label);
        return from.erase(std::string(label)) > 0;
    }
    template <class V>
    bool Take(std::string_view label, std::map<std::string, V>& from, V& value) {
        labels.emplace_back(label);
        auto found = from.find(std::string(label));
        // With no entry for the label the caller's value stays untouched, and false tells it
        // nothing was edited.
        if (found == from.end()) return false;
        value = found->second;
        from.erase(found);
        return true;
    }
};

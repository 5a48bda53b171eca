/*
 * Turns each widget call into Dear ImGui calls. The edit widgets hand the caller's variable to
 * ImGui, which changes it in place and answers whether it did. Ids come from one counter, so
 * BeginFrame must run before the panels, and a widget keeps its id between frames only while the
 * same number of numbered widgets comes before it.
 */
#include "platform/debug/ImGuiDebugUi.h"

#include <string>

#include <imgui.h>
#include <imgui_stdlib.h>

namespace {

// Widgets with a label on their right: the label takes what the widget leaves of the row.
constexpr float labelShare = 0.45f;

// Holds an id on ImGui's stack for one widget call; the destructor pops it after the return value
// is computed. A copy would pop twice.
class IdScope {
public:
    explicit IdScope(int id) { ImGui::PushID(id); }
    ~IdScope() { ImGui::PopID(); }
    IdScope(const IdScope&) = delete;
    IdScope& operator=(const IdScope&) = delete;
};

}  // namespace

void ImGuiDebugUi::Text(std::string_view text) {
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
}

void ImGuiDebugUi::Heading(std::string_view text) {
    ImGui::Spacing();
    ImGui::TextColored(ImVec4(1.0f, 0.85f, 0.4f, 1.0f), "%.*s", static_cast<int>(text.size()), text.data());
    ImGui::Separator();
}

bool ImGuiDebugUi::Section(std::string_view title) {
    IdScope id(_nextId++);
    return ImGui::CollapsingHeader(std::string(title).c_str(), ImGuiTreeNodeFlags_DefaultOpen);
}

bool ImGuiDebugUi::Button(std::string_view label) {
    IdScope id(_nextId++);
    return ImGui::Button(std::string(label).c_str());
}

bool ImGuiDebugUi::Checkbox(std::string_view label, bool& value) {
    IdScope id(_nextId++);
    return ImGui::Checkbox(std::string(label).c_str(), &value);
}

bool ImGuiDebugUi::InputInt(std::string_view label, int& value) {
    IdScope id(_nextId++);
    // In a row with 200 pixels left the box takes 110 and leaves 90 for the label.
    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x * (1 - labelShare));
    return ImGui::InputInt(std::string(label).c_str(), &value);
}

bool ImGuiDebugUi::InputText(std::string_view label, std::string& text) {
    IdScope id(_nextId++);
    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x * (1 - labelShare));
    return ImGui::InputText(std::string(label).c_str(), &text);
}

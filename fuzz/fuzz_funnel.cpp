// The funnel text of the combined stage mapping: ";"-separated variant tokens, one per stage position.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "content/GameContent.h"
#include "flow/StagesInstaller.h"

// Feeds the input to the installer of the shipped content, loaded once and reused, then checks the
// mapping it holds, whether the text was accepted or refused. A refused text must therefore not
// leave behind a mapping longer than its own position count.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    static StagesInstaller* installer = [] {
        std::string error;
        if (!GameContent::Load(MOLAR_CONTENT_DIR, &error)) fuzz::Broken("the shipped content does not load");
        auto* found = GameContent::assets().Find<StagesInstaller>(GameContent::stagesInstallerName);
        if (found == nullptr) fuzz::Broken("the shipped content has no stages installer");
        return found;
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const bool built = installer->SetUpFunnelFromString(text, &error);
    if (!built && error.empty()) fuzz::Broken("a refused funnel says nothing");
    // Positions are one more than the separators: "a;;b" gives 3, and an empty text gives 1.
    size_t positions = 1;
    for (char c : text) positions += c == ';';
    if (installer->stages_combinedMapping.size() > positions) fuzz::Broken("more stages than positions");
    for (const StageConfig* stage : installer->stages_combinedMapping) {
        if (stage == nullptr) fuzz::Broken("the mapping holds no stage at a position");
    }
    return 0;
}

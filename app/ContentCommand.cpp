/*
 * Runs the content subcommands check and funnel, which both load the content and tell the stages
 * what is treatable before they ask the installer anything. The first gathers the faults of the
 * stage lists, the main scene and the records and prints them together; the second rebuilds the
 * combined mapping and writes it back into its content file. Both return 0 on success and 2 on
 * failure, with errors on `err` and results on `out`.
 */
#include "ContentCommand.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "ContentFaults.h"
#include "MainSceneCheck.h"
#include "content/GameContent.h"
#include "content/MainScene.h"
#include "flow/StagesInstaller.h"

namespace {

// A player must never be put on a list that stalls: control is the last resort and cannot be held back,
// and the authored switches and flags must not choose a held-back list.
std::vector<std::string> CheckStageLists(StagesInstaller& installer, std::ostream& out) {
    std::vector<std::string> errors;
    // Once control itself stalls, the mapping is not tested with control standing in for held-back
    // entries, as that would mostly repeat the same error.
    bool controlStalls = false;
    const std::string where = installer.file + ": " + installer.assetName + ".";
    const std::string treatable = " (the game treats " + installer.treatable->Describe() + ")";
    for (const auto& [name, list] : installer.Lists()) {
        // The mapping is judged after the loop, with its held-back entries replaced, so a stall in
        // its raw form is no error here.
        if (list == &installer.stages_combinedMapping) continue;
        const auto stall = installer.FindStall(*list);
        if (!stall) continue;
        if (list == &installer.stages_control) {
            controlStalls = true;
            errors.push_back(where + name + ": " + stall->Describe() + treatable);
        } else {
            // Only a note: a stalled list other than control does not fail the check unless an
            // active choice below picks it.
            out << "held back until treated: " << name << ": " << stall->Describe() << "\n";
        }
    }
    // The mapping's entries from held-back lists give way to control; what is left must be playable, as
    // a remote flag may choose it whatever the authored ones say.
    if (const auto stall = controlStalls ? std::nullopt : installer.FindStall(installer.PlayableMapping())) {
        errors.push_back(where + "stages_combinedMapping, with control in place of held-back entries: " +
                         stall->Describe() + treatable);
    }
    for (const StagesInstaller::Choice& choice : installer.ActiveChoices()) {
        if (choice.list == &installer.stages_combinedMapping) continue;
        if (const auto stall = installer.FindStall(*choice.list)) {
            errors.push_back(where + choice.chooser + " chooses " + choice.listName +
                             ", which is held back: " + stall->Describe() + treatable);
        }
    }
    return errors;
}

int Check(const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err) {
    std::string error;
    if (!GameContent::Load(contentDir, &error)) {
        err << error << "\n";
        return 2;
    }
    // Must come before the stage lists are judged, since a stall is measured against what the game
    // treats.
    MainScene::TellStagesWhatIsTreatable(GameContent::assets());
    auto* installer = GameContent::assets().Find<StagesInstaller>(GameContent::stagesInstallerName);
    std::vector<std::string> errors = CheckStageLists(*installer, out);
    ContentFaults::TeethIds teethIds;
    // Run is handed `teethIds` to fill, so it has to come before Find, which takes them.
    for (const std::string& line : MainSceneCheck::Run(&teethIds)) errors.push_back("main scene: " + line);
    for (std::string& line : ContentFaults::Find(GameContent::assets(), teethIds)) errors.push_back(std::move(line));
    if (!errors.empty()) {
        for (const std::string& line : errors) err << line << "\n";
        return 2;
    }
    out << "content ok: " << GameContent::assets().size() << " records in " << contentDir.string() << "\n";
    return 0;
}

// Only the one field changes in the file; everything else is kept as the designers wrote it.
bool WriteCombinedMapping(const std::filesystem::path& file, const std::string& installerName,
                          const StageList& stages, std::string* error) {
    std::ifstream in(file);
    // With exceptions turned off, a missing or malformed file gives a discarded value, which the
    // next test catches. The ordered type keeps the keys in their order in the file.
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.contains("assets") || !json["assets"].contains(installerName)) {
        *error = file.string() + ": cannot find " + installerName + " to write into";
        return false;
    }
    nlohmann::ordered_json names = nlohmann::ordered_json::array();
    // A null stage becomes an empty name rather than being dropped, so later stages keep their
    // positions: A, null, B is written as "A", "", "B".
    for (const StageConfig* stage : stages) names.push_back(stage != nullptr ? stage->assetName : "");
    json["assets"][installerName]["stages_combinedMapping"] = names;
    const std::filesystem::path temporary = file.string() + ".new";
    {
        // The text goes to a neighbouring file first, so the content file is not truncated while
        // writing. The inner scope closes the stream before the rename.
        std::ofstream outFile(temporary, std::ios::trunc);
        outFile << json.dump(2) << "\n";
        if (!outFile) {
            *error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        *error = "cannot replace " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

int Funnel(const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err) {
    std::string error;
    if (!GameContent::Load(contentDir, &error)) {
        err << error << "\n";
        return 2;
    }
    MainScene::TellStagesWhatIsTreatable(GameContent::assets());
    auto* installer = GameContent::assets().Find<StagesInstaller>(GameContent::stagesInstallerName);
    if (!installer->SetUpFunnelFromString(&error)) {
        // The content file keeps its previous mapping: a half-built list is not worth saving.
        err << "funnel: " << error << " (" << installer->stages_combinedMapping.size()
            << " positions were filled; " << installer->file << " was left as it was)\n";
        return 2;
    }
    // The installer's file is taken relative to the parent of the content directory:
    // "game/content" with "content/stages.json" gives "game/content/stages.json".
    const std::filesystem::path file = contentDir.parent_path() / installer->file;
    if (!WriteCombinedMapping(file, installer->assetName, installer->stages_combinedMapping, &error)) {
        err << "funnel: " << error << "\n";
        return 2;
    }
    out << "stages_combinedMapping: " << installer->stages_combinedMapping.size() << " stages written to "
        << file.string() << "\n";
    return 0;
}

}  // namespace

int RunContentCommand(const std::vector<std::string>& args, const std::filesystem::path& contentDir,
                      std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && args[0] == "check") return Check(contentDir, out, err);
    if (args.size() == 1 && args[0] == "funnel") return Funnel(contentDir, out, err);
    err << "usage: molar content check | funnel [--content-dir DIR]\n";
    return 2;
}

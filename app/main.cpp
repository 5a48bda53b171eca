#include <iostream>
#include <string>
#include <vector>

#include "BalanceCommand.h"
#include "ContentCommand.h"
#include "GameRun.h"
#include "WindowRun.h"
#include "Options.h"
#include "PrefsCommand.h"
#include "content/GameContent.h"
#include "platform/prefs/DataDirectory.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<Options> options = Options::Parse(args, &error);
    if (!options) {
        std::cerr << "molar: " << error << "\n" << Options::usage;
        return 2;
    }
    if (options->command == Options::Command::Help) {
        std::cout << Options::usage;
        return 0;
    }
    std::filesystem::path contentDir = GameContent::FindContentDirectory(options->contentDir, argv[0]);
    contentDir = std::filesystem::absolute(contentDir).lexically_normal();
    if (!contentDir.has_filename()) contentDir = contentDir.parent_path();

    switch (options->command) {
        case Options::Command::Prefs: {
            const std::filesystem::path dataDir = options->dataDir.empty() ? DataDirectory::Default() : std::filesystem::path(options->dataDir);
            return RunPrefsCommand(options->commandArgs, dataDir, std::cout, std::cerr);
        }
        case Options::Command::Content:
            return RunContentCommand(options->commandArgs, contentDir, std::cout, std::cerr);
        case Options::Command::Balance:
            return RunBalanceCommand(options->commandArgs, contentDir, std::cout, std::cerr);
        default:
            return options->headless ? RunHeadless(*options, contentDir) : RunWindowed(*options, contentDir);
    }
}

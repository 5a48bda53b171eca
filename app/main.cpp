#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "BalanceCommand.h"
#include "ContentCommand.h"
#include "GameRun.h"
#include "Options.h"
#include "PrefsCommand.h"
#include "WindowModule.h"
#include "content/GameContent.h"
#include "platform/prefs/DataDirectory.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<Options> options = Options::Parse(args, &error);
    if (!options) {
        // One line that names the problem; the usage is one --help away.
        std::cerr << "molar: " << error << " (molar --help shows the usage)\n";
        return 2;
    }
    if (options->command == Options::Command::Help) {
        std::cout << Options::usage;
        return 0;
    }
    // The game's own content is found from where the binary really is, never from the working
    // directory: a "content" folder wherever the game is started must not replace it.
    std::error_code ec;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Code is loaded only from where the binary really is, which argv[0] need not tell.
    const std::filesystem::path realExecutable = ec ? std::filesystem::path() : executable;
    if (ec) executable = std::filesystem::absolute(argv[0], ec);
    std::filesystem::path contentDir = GameContent::FindContentDirectory(options->contentDir, executable);
    contentDir = std::filesystem::absolute(contentDir).lexically_normal();
    if (!contentDir.has_filename()) contentDir = contentDir.parent_path();
    if (options->command != Options::Command::Prefs && !std::filesystem::is_directory(contentDir, ec)) {
        std::cerr << "molar: "
                  << (options->contentDir.empty() ? "no content folder found at " : "--content-dir ")
                  << contentDir.string() << ": not a readable folder\n";
        return 2;
    }

    switch (options->command) {
        case Options::Command::Prefs: {
            const std::filesystem::path dataDir =
                options->dataDir.empty() ? DataDirectory::Default() : std::filesystem::path(options->dataDir);
            return RunPrefsCommand(options->commandArgs, dataDir, std::cout, std::cerr);
        }
        case Options::Command::Content:
            return RunContentCommand(options->commandArgs, contentDir, std::cout, std::cerr);
        case Options::Command::Balance:
            return RunBalanceCommand(options->commandArgs, contentDir, std::cout, std::cerr);
        default:
            if (options->headless) return RunHeadless(*options, contentDir);
            return WindowModule::Run(*options, contentDir, realExecutable);
    }
}

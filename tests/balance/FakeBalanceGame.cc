// A stand-in for the game in BalanceRunnerTest, built on its own (the .cc keeps it out of the tests'
// sources): it takes the game's command line, reads its list's flag and "Stage" from the store the way
// the game does, and plays stages instantly. The player-like bot loses every stage number 2 more than a
// multiple of four, after which it asks for the same stage again, loses that replay at once as a client
// at the end of their tether makes the game do, asks again and waits to be ended; it never finishes
// stage number 5, repairing nothing there.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "BalanceJobs.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/Prefs.h"

int main(int argc, char** argv) {
    int stages = 0;
    bool human = false;
    std::string dataDir, tracePath;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--stages" && i + 1 < argc)
            stages = std::stoi(argv[++i]);
        else if (arg == "--data-dir" && i + 1 < argc)
            dataDir = argv[++i];
        else if (arg == "--trace" && i + 1 < argc)
            tracePath = argv[++i];
        else if (arg == "--human")
            human = true;
    }
    if (!Prefs::Open(DataDirectory::PrefsFile(dataDir))) return 2;
    const int start = Prefs::GetInt("Stage", 0);
    std::string list = "control";
    for (const auto& [name, flag] : BalanceJobs::ListFlags()) {
        if (Prefs::GetInt(flag, 0) == 1) list = name;
    }
    Prefs::Close();

    std::ofstream trace(tracePath);
    double t = 0;
    auto event = [&](const std::string& name, const std::string& args) {
        trace << "{\"frame\":1,\"t\":" << t << ",\"event\":\"" << name << "\",\"args\":[" << args << "]}\n";
        trace.flush();
    };
    bool replay = false;
    for (int stage = start; stage < start + stages; ++stage) {
        char record[64];
        std::snprintf(record, sizeof record, "\"%s/%02d\"", list.c_str(), stage);
        if (!replay) event("StagesController.RequestStageSpawn", std::to_string(stage) + "," + record);
        event("StagesController.StageStarted", std::to_string(stage) + "," + record);
        if (human && stage == 5) {
            while (true) {
                // Game time stops at 300 s: only the rule of no repair for a while can end this stage.
                if (t < 300) t += 10;
                event("StressController.LevelChanged", "0.3");
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        for (int fix = 0; fix <= stage % 3; ++fix) event("Tooth.IssueFixed", "\"Tooth 11\",\"Plaque\"");
        const bool won = !(human && stage % 4 == 2);
        event("StressController.LevelChanged", won ? "0.5" : "1");
        t += 12;
        event("StagesController.StageFinished",
              std::to_string(stage) + (won ? ",true,false" : ",false,false"));
        event("GoldController.StageGoldDefined", std::to_string(stage + 10));
        std::printf("stage %d  %s  12.0 s  peak stress %.2f\n", stage + 1, won ? "won " : "lost",
                    won ? 0.5 : 1.0);
        std::fflush(stdout);
        if (!won) {
            // The bot's line is out before the trace has the replay, as in the game.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            event("StagesController.RequestStageSpawn", std::to_string(stage) + "," + record);
            if (replay) {
                while (true) std::this_thread::sleep_for(std::chrono::seconds(1));
            }
            replay = true;
            --stage;
        }
    }
    return 0;
}

#include "GameRun.h"

#include <cmath>
#include <optional>
#include <iostream>
#include <random>

#include "Scenario.h"
#include "TraceWriter.h"
#include "content/GameContent.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/LocalPublisherSdk.h"

namespace {

constexpr float frameTime = 1.0f / 60.0f;

}  // namespace

int RunGame(const Options& options, const std::filesystem::path& contentDir) {
    if (!options.headless) {
        std::cerr << "molar: the game window is not built yet; running headless\n";
    }
    Log::SetConsoleLevel(options.verbose ? LogLevel::Debug : LogLevel::Warning);

    TraceWriter trace;
    std::string error;
    if (!options.tracePath.empty() && !trace.Open(options.tracePath, &error)) {
        std::cerr << "molar: " << error << "\n";
        return 2;
    }
    if (!GameContent::Load(contentDir, &error)) {
        std::cerr << "molar: " << error << "\n";
        return 2;
    }
    std::optional<Scenario> scenario;
    if (!options.scenarioPath.empty()) {
        scenario = Scenario::Load(options.scenarioPath, &error);
        if (!scenario) {
            std::cerr << "molar: " << error << "\n";
            return 2;
        }
    }

    const std::filesystem::path dataDir = options.dataDir.empty() ? DataDirectory::Default() : std::filesystem::path(options.dataDir);
    if (!DataDirectory::Ensure(dataDir, &error)) {
        std::cerr << "molar: " << error << "\n";
        return 2;
    }
    Prefs::Open(DataDirectory::PrefsFile(dataDir));

    LocalPublisherSdk sdk;
    sdk.underReview = options.review;
    PublisherSdk::SetCurrent(&sdk);

    const uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    Random::InitState(seed);
    Log::Debug("seed " + std::to_string(seed));

    ScriptedInputSource input;
    Input::SetSource(&input);

    GameContent::RegisterScenes();
    SceneManager::LoadSceneNow(GameContent::loaderSceneName);

    long long frames = -1;  // until the game quits
    if (options.frames) frames = *options.frames;
    if (options.seconds) frames = static_cast<long long>(std::llround(*options.seconds / frameTime));
    int status = 0;
    for (long long frame = 0; frames < 0 || frame < frames; ++frame) {
        // Actions are handed over before the frame whose time reaches theirs.
        if (scenario && !scenario->Feed(static_cast<float>(frame * static_cast<double>(frameTime)), input, &error)) {
            std::cerr << "molar: " << error << "\n";
            status = 2;
            break;
        }
        Engine::RunFrame(frameTime);
        if (Application::quitRequested()) break;
    }

    Engine::Reset();
    PublisherSdk::SetCurrent(nullptr);
    Prefs::Save();
    Prefs::Close();
    trace.Close();
    return status;
}

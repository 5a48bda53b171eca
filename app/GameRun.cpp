#include "GameRun.h"

#include <cmath>
#include <iostream>
#include <random>

#include "TraceWriter.h"
#include "content/GameContent.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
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

    GameContent::RegisterScenes();
    SceneManager::LoadSceneNow(GameContent::loaderSceneName);

    long long frames = -1;  // until the game quits
    if (options.frames) frames = *options.frames;
    if (options.seconds) frames = static_cast<long long>(std::llround(*options.seconds / frameTime));
    for (long long frame = 0; frames < 0 || frame < frames; ++frame) {
        Engine::RunFrame(frameTime);
        if (Application::quitRequested()) break;
    }

    Engine::Reset();
    PublisherSdk::SetCurrent(nullptr);
    Prefs::Save();
    Prefs::Close();
    trace.Close();
    return 0;
}

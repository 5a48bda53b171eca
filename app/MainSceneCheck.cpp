#include "MainSceneCheck.h"

#include <set>

#include "content/GameContent.h"
#include "game/ClientConfig.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "teeth/Tooth.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudio.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/HeadlessPublisherSdk.h"

namespace {

void CollectTeethIds(ContentFaults::TeethIds& teethIds) {
    for (const ClientConfig* client : GameContent::assets().All<ClientConfig>()) {
        const Template* teeth = client->teethTemplate;
        // Clients may share a template; it is built only for the first of them.
        if (teeth == nullptr || teethIds.count(teeth) != 0) continue;
        GameObject& built = Instantiate(*teeth);
        // Creates the entry even when no tooth follows, so a template without teeth counts as
        // known and not as unchecked.
        std::set<int>& ids = teethIds[teeth];
        for (const Tooth* tooth : built.GetComponentsInChildren<Tooth>(true)) ids.insert(tooth->toothId);
        Destroy(built);
    }
}

}  // namespace

std::vector<std::string> MainSceneCheck::Run(ContentFaults::TeethIds* teethIds) {
    // Nothing of the player's is read or written: the store lives in memory and the SDK is the headless one.
    SilentAudio audio;
    Audio::SetCurrent(&audio);
    ScriptedInputSource input;
    Input::SetSource(&input);
    HeadlessPublisherSdk sdk;
    PublisherSdk::SetCurrent(&sdk);
    Prefs::OpenInMemory();
    // A fixed seed makes repeated checks draw the same random numbers.
    Random::InitState(1);

    // The caller reports what was logged, so the console does not echo it first.
    const bool console = Log::consoleEnabled();
    Log::SetConsoleEnabled(false);
    std::vector<std::string> errors;
    {
        // The capture lives only inside this block, so what Engine::Reset logs afterwards is not
        // among the errors.
        LogCapture log;
        GameContent::RegisterScenes();
        SceneManager::LoadSceneNow(GameContent::loaderSceneName);
        // The loader hands over to the main scene after its own frame.
        for (int frame = 0; frame < 1 + frames; ++frame) Engine::RunFrame(1.0f / 60.0f);
        if (SceneManager::activeScene() == nullptr ||
            SceneManager::activeScene()->name() != GameContent::mainSceneName) {
            errors.push_back(std::string("the main scene \"") + GameContent::mainSceneName +
                             "\" did not load");
        }
        if (teethIds != nullptr && SceneManager::activeScene() != nullptr) {
            CollectTeethIds(*teethIds);
            // Runs while the capture is still open, so errors logged in the frame after the
            // building and destroying are collected too.
            Engine::RunFrame(1.0f / 60.0f);
        }
        for (const LogLine& line : log.lines()) {
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        }
    }
    Engine::Reset();
    Log::SetConsoleEnabled(console);
    Prefs::Close();
    // The services are locals of this function, so the global pointers must be cleared before it
    // returns.
    PublisherSdk::SetCurrent(nullptr);
    Input::SetSource(nullptr);
    Audio::SetCurrent(nullptr);
    return errors;
}

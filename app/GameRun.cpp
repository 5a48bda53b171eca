#include "GameRun.h"

#include "GameSession.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudio.h"
#include "platform/core/Application.h"
#include "platform/engine/Engine.h"
#include "platform/haptics/LoggedHaptics.h"
#include "platform/input/Input.h"
#include "platform/text/EmojiSprites.h"

int RunHeadless(const Options& options, const std::filesystem::path& contentDir) {
    SilentAudio audio;
    Audio::SetCurrent(&audio);
    // No controller is looked for, but every vibration still shows in the log and trace.
    LoggedHaptics haptics;
    Haptics::SetCurrent(&haptics);
    // Nothing is shown: drawing the colour emoji would be about half the start of the run.
    EmojiSprites::SetDrawing(false);
    GameSession session;
    int status = 0;
    if (!session.Start(options, contentDir, &status)) {
        Haptics::SetCurrent(nullptr);
        Audio::SetCurrent(nullptr);
        return status;
    }
    Input::SetSource(&session.scriptedInput());

    const float frameTime = GameSession::headlessFrameTime;
    const long long frames = session.frameLimit(frameTime);
    for (long long frame = 0; frames < 0 || frame < frames; ++frame) {
        // Actions are handed over before the frame whose time reaches theirs.
        if (!session.FeedInput(static_cast<float>(frame * static_cast<double>(frameTime)))) {
            status = 2;
            break;
        }
        Engine::RunFrame(frameTime);
        if (Application::quitRequested() || session.botDone()) break;
    }
    if (status == 0) status = session.botStatus();
    session.Stop();
    Haptics::SetCurrent(nullptr);
    Audio::SetCurrent(nullptr);
    return status;
}

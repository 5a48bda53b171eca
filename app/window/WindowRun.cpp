#include "WindowRun.h"

#include <ctime>
#include <iostream>
#include <memory>

#include "ContentLoader.h"
#include "GameSession.h"
#include "content/ArtCache.h"
#include "content/GameContent.h"
#include "content/SoundBank.h"
#include "platform/audio/Audio.h"
#include "platform/audio/MixerAudio.h"
#include "platform/browser/SdlBrowser.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/debug/DebugConsole.h"
#include "platform/debug/ImGuiConsole.h"
#include "platform/engine/Engine.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/GlRenderTarget.h"
#include "platform/gl/SceneRenderer.h"
#include "platform/gl/Screenshot.h"
#include "platform/gl/UiRenderer.h"
#include "platform/haptics/GamepadHaptics.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/text/EmojiSprites.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiDrawListBuilder.h"
#include "platform/window/GameWindow.h"
#include "platform/window/WindowMemory.h"

namespace {

// Draws the scene and the canvas into a picture of the game's own size; screenshots read it. A picture that
// fills the window is drawn straight into it. Any other is drawn off screen and letterboxed into the
// window by a blit, which a software GL does with a shader it compiles on the first frame, and which
// holds a second colour and depth buffer.
class FrameDrawer {
public:
    void Draw(int width, int height, bool intoWindow) {
        _intoWindow = intoWindow;
        if (intoWindow) {
            _target.reset();
            GlRenderTarget::Unbind();
        } else {
            if (!_target || _target->width() != width || _target->height() != height) {
                _target = std::make_unique<GlRenderTarget>(width, height);
            }
            _target->Bind();
        }
        _width = width;
        _height = height;
        glViewport(0, 0, width, height);
        if (Camera* camera = Camera::main()) {
            _scene.Render(*camera, width, height);
        } else {
            glClearColor(0.9f, 0.95f, 0.97f, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        _builder.Build(_list);
        _ui.Render(_list, width, height);
    }

    // Before the swap, while the window's back buffer still holds the frame.
    bool Save(const std::string& file) {
        if (_width <= 0) return false;
        BindForBlit();
        return Screenshot::SavePng(file, Screenshot::ReadFramebuffer(_width, _height), _width, _height);
    }

    // Whether the last frame went straight into the window, with nothing to blit.
    bool drewIntoWindow() const { return _intoWindow; }
    // Whether the last frame showed anything of the scene: the frame a scene switches in may be only the
    // clear colour, before its objects have drawn.
    bool drewScene() const { return _scene.lastDrawCalls() > 0 && _ui.lastDrawCalls() > 0; }

    // What the first frames did not need is built once they are on screen.
    void BuildAllPrograms() const {
        _scene.BuildAllPrograms();
        _ui.BuildAllPrograms();
    }

    size_t textureBytes() const { return _scene.textureCache().bytes() + _ui.textureCache().bytes(); }
    size_t meshBytes() const { return _scene.meshCache().bytes(); }

    void BindForBlit() {
        if (_target) {
            _target->Bind();
        } else {
            GlRenderTarget::Unbind();
        }
    }

private:
    std::unique_ptr<GlRenderTarget> _target;
    bool _intoWindow = false;
    int _width = 0;
    int _height = 0;
    SceneRenderer _scene;
    UiRenderer _ui;
    UiDrawListBuilder _builder;
    UiDrawList _list;
};

std::string ScreenshotName(const std::filesystem::path& dir) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return (dir / (std::string("screenshot-") + stamp + ".png")).string();
}

}  // namespace

int RunWindowed(const Options& options, const std::filesystem::path& contentDir,
                double (*millisecondsSinceExec)()) {
    // Only the window is heard: it makes the real sounds, once, into the data directory's cache.
    SoundBank::SetAudible(true);
    const std::filesystem::path cache =
        (options.dataDir.empty() ? DataDirectory::Default() : std::filesystem::path(options.dataDir)) /
        "cache";
    SoundBank::SetCacheDirectory(cache);
    // Colour emoji are slow to draw, and the same every run: kept there too.
    EmojiSprites::SetCacheDirectory(cache);
    // And so are the painted icons, cards and skins.
    ArtCache::SetDirectory(cache);
    // The content is read while the window and its GL driver start, which takes longer; the session
    // takes it over before anything runs.
    const size_t heapBeforeWindow = WindowMemory::HeapBytes();
    ContentLoader content;
    content.Start(contentDir);

    GameWindow window;
    if (!window.Open("Molar Studio")) {
        std::cerr << "molar: cannot open the game window (is there a display?); try --headless\n";
        return 2;
    }
    const size_t heapWithWindow = WindowMemory::HeapBytes();
    MixerAudio audio;
    Audio::SetCurrent(&audio);
    // A game controller plugged in, now or later, feels the vibrations a phone would.
    GamepadHaptics haptics;
    haptics.Open();
    Haptics::SetCurrent(&haptics);
    window.SetControllerEventHandler([&haptics](const SDL_Event& event) { haptics.HandleEvent(event); });
    auto drawer = std::make_unique<FrameDrawer>();
    // Pages open in the system's browser; taken out again when it goes at the end of the run.
    SdlBrowser browser;
    Browser::SetCurrent(&browser);

    GameSession session;
    int status = 0;
    if (!session.Start(options, contentDir, &status, &content)) {
        Haptics::SetCurrent(nullptr);
        Audio::SetCurrent(nullptr);
        return status;
    }
    // The content loaded while the window opened: what the heap gained meanwhile is taken off the
    // driver's share, which thereby misses what the driver took in the same moments (about 1 MB of its
    // 6.6; the bench measures the driver alone).
    const size_t windowGrowth = heapWithWindow > heapBeforeWindow ? heapWithWindow - heapBeforeWindow : 0;
    const size_t driverHeap = windowGrowth > content.heapGrowth() ? windowGrowth - content.heapGrowth() : 0;
    Engine::SetRenderer([&] {
        const PixelRect viewport = window.viewport();
        const DrawableSize drawable = window.drawableSize();
        const bool fills = viewport.x == 0 && viewport.y == 0 && viewport.width == drawable.width &&
                           viewport.height == drawable.height;
        drawer->Draw(viewport.width, viewport.height, fills);
    });
    // Development runs only: the debug console over the game, opened and closed with F1.
    std::unique_ptr<ImGuiConsole> console;
    if (Application::isDevelopmentBuild()) {
        console = std::make_unique<ImGuiConsole>();
        if (!console->Open(window.sdlWindow())) console.reset();
    }
    if (session.scriptedInputOnly()) {
        Input::SetSource(&session.scriptedInput());
    } else {
        Input::SetSource(&window.input());
    }

    std::vector<Options::Screenshot> pending = options.screenshots;
    bool menuDrawn = false;
    const long long frames = session.frameLimit(GameSession::headlessFrameTime);
    window.TakeFrameTime();
    for (long long frame = 0; frames < 0 || frame < frames; ++frame) {
        if (!window.PollEvents()) break;
        float frameTime = window.TakeFrameTime();
        if (frame == 0 || frameTime <= 0) frameTime = GameSession::headlessFrameTime;
        if (!session.FeedInput(Time::time() + frameTime)) {
            status = 2;
            break;
        }
        Engine::RunFrame(frameTime);
        if (console) {
            if (Input::GetKeyDown(KeyCode::F1)) DebugConsole::Toggle();
            // Into the game's picture, so that screenshots show the console as the window does.
            const PixelRect viewport = window.viewport();
            drawer->BindForBlit();
            console->Draw(viewport.width, viewport.height, viewport.x,
                          window.drawableSize().height - viewport.y - viewport.height);
        }

        for (auto it = pending.begin(); it != pending.end();) {
            if (Time::time() + 1e-6 >= it->at) {
                if (!drawer->Save(it->file)) Log::Error("cannot save the screenshot " + it->file);
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
        if (Input::GetKeyDown(KeyCode::F12)) {
            const std::string file = ScreenshotName(session.dataDir());
            if (drawer->Save(file)) Log::Info("screenshot saved to " + file);
        }
        if (!drawer->drewIntoWindow()) {
            drawer->BindForBlit();
            const PixelRect viewport = window.viewport();
            window.BlitToViewport(viewport.width, viewport.height);
        }
        window.SwapBuffers();
        if (!menuDrawn && drawer->drewScene() && SceneManager::activeScene() != nullptr &&
            SceneManager::activeScene()->name() == GameContent::mainSceneName) {
            menuDrawn = true;
            // A software GL may still be drawing when the swap returns: the frame counts once it is done.
            glFinish();
            Log::Debug("first main-menu frame drawn " +
                       std::to_string(static_cast<int>(millisecondsSinceExec())) + " ms after start");
            drawer->BuildAllPrograms();
        }
        window.LimitFrameRate();
        if (Application::quitRequested() || session.botDone()) break;
    }
    // The store is written at every change; closing the window only has to let go of things.
    if (status == 0) status = session.botStatus();
    WindowMemory memory;
    memory.peakResident = WindowMemory::PeakResidentBytes();
    memory.heap = WindowMemory::HeapBytes();
    memory.driverHeapAtStart = driverHeap;
    memory.textures = drawer->textureBytes();
    memory.meshes = drawer->meshBytes();
    Log::Debug(memory.Describe());
    console.reset();
    session.Stop();
    drawer.reset();
    Audio::SetCurrent(nullptr);
    window.SetControllerEventHandler(nullptr);
    Haptics::SetCurrent(nullptr);
    window.Close();
    return status;
}

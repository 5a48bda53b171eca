#pragma once

// Process-level settings the game asks the platform for.
class Application {
public:
    static int targetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    static void Quit() { _quitRequested = true; }
    static bool quitRequested() { return _quitRequested; }
    static void ResetQuit() { _quitRequested = false; }
    // A debug build, or a run started with --debug: test modes of the services and the debug tools.
    static bool isDevelopmentBuild() { return _developmentBuild; }
    static void SetDevelopmentBuild(bool development) { _developmentBuild = development; }

private:
    static inline int _targetFrameRate = -1;
    static inline bool _quitRequested = false;
    static bool _developmentBuild;
};

#pragma once

// The frame clock. The engine advances it; game code only reads it.
class Time {
public:
    static float time() { return _time; }
    static float deltaTime() { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    static float unscaledTime() { return _unscaledTime; }
    static float unscaledDeltaTime() { return _unscaledDeltaTime; }
    static float fixedDeltaTime() { return _fixedDeltaTime; }
    static float fixedTime() { return _fixedTime; }
    static float timeScale() { return _timeScale; }
    static void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    static int frameCount() { return _frameCount; }
    static bool inFixedTimeStep() { return _inFixedStep; }

private:
    friend class Engine;

    static inline float _time = 0;
    static inline double _preciseTime = 0;  // summed in double so that long runs keep their frame times
    static inline float _deltaTime = 0;
    static inline float _unscaledTime = 0;
    static inline float _unscaledDeltaTime = 0;
    static inline float _fixedDeltaTime = 0.02f;
    static inline float _fixedTime = 0;
    static inline float _timeScale = 1;
    static inline int _frameCount = 0;
    static inline bool _inFixedStep = false;
};

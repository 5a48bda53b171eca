#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Routine.h"

struct RoutineEntry {
    RoutineId id = 0;
    Component* owner = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> waiting;  // the innermost routine suspended on a wait
    RoutineWait wait = RoutineWait::None;
    float resumeAt = 0;
    int frameStarted = 0;
    bool running = false;
    bool stopped = false;
    std::function<void()> invoke;  // a delayed call instead of a coroutine
};

// Runs every component's routines at their points of the frame.
class RoutineScheduler {
public:
    static RoutineId Start(Component* owner, Routine routine);
    static RoutineId Invoke(Component* owner, float delay, std::function<void()> call);
    static void Stop(RoutineId id);
    static void StopAll(Component* owner);
    static void CancelInvokes(Component* owner);
    static bool IsRunning(RoutineId id);
    static int CountFor(const Component* owner);

    // Engine phases.
    static void ResumeAfterUpdate();
    static void ResumeEndOfFrame();
    static void Clear();

    static RoutineEntry* current() { return _current; }

private:
    static void Resume(RoutineEntry& entry);
    static void MarkStopped(RoutineEntry& entry);
    static void RemoveFinished();

    static inline std::vector<std::unique_ptr<RoutineEntry>> _entries;
    // How many entries each owner has that are not stopped yet.
    static inline std::unordered_map<const Component*, int> _running;
    static inline RoutineEntry* _current = nullptr;
    static inline RoutineId _nextId = 1;
    static inline int _resumeDepth = 0;
};

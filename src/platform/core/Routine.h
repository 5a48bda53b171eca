#pragma once

#include <coroutine>
#include <exception>
#include <utility>

class Component;
struct RoutineEntry;

// A timed routine written as a C++20 coroutine. A component starts it with StartRoutine; it may await
// WaitSeconds, NextFrame, EndOfFrame or another Routine, and is stopped when its component is destroyed
// or its object deactivated.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Resume {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                    if (auto next = h.promise().continuation) return next;
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Resume{};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    Handle release() { return std::exchange(_handle, {}); }
    bool valid() const { return static_cast<bool>(_handle); }

    // Awaiting a routine runs it nested; the awaiting routine goes on when it is done.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        _handle.promise().continuation = awaiting;
        return _handle;
    }
    void await_resume() noexcept {}

private:
    Handle _handle;
};

enum class RoutineWait { None, Seconds, NextFrame, EndOfFrame };

// Suspends the routine that is running now until the scheduler's condition holds.
struct RoutineAwait {
    RoutineWait kind;
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) noexcept;
    void await_resume() const noexcept {}
};

// Resumes after the Update of the first frame at which this many seconds of game time have passed.
inline RoutineAwait WaitSeconds(float seconds) { return {RoutineWait::Seconds, seconds}; }
// Resumes after the Update of the next frame.
inline RoutineAwait NextFrame() { return {RoutineWait::NextFrame}; }
// Resumes after this frame has been rendered.
inline RoutineAwait EndOfFrame() { return {RoutineWait::EndOfFrame}; }

// An id for stopping one routine; 0 means none.
using RoutineId = unsigned long long;

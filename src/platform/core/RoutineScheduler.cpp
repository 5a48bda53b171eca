/*
 * Keeps coroutines and delayed calls in one list and resumes each when its wait is over. Resuming
 * a coroutine makes its entry current, and the next wait it reaches writes its condition into that
 * entry, where the two frame passes look for it. Stopping only marks an entry; RemoveFinished
 * frees it later, and not while anything is being resumed. That delay lets routines start and stop
 * others, or themselves, during a pass.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/Time.h"

void RoutineAwait::await_suspend(std::coroutine_handle<> handle) noexcept {
    RoutineEntry* entry = RoutineScheduler::current();
    MOLAR_ASSERT(entry != nullptr, "a routine awaited outside the scheduler: start it with StartRoutine");
    // The handle may belong to a nested routine. Resuming it directly continues the innermost one,
    // which hands control back to its awaiting routine when it finishes.
    entry->waiting = handle;
    entry->wait = kind;
    entry->resumeAt = Time::time() + seconds;
    // A wait begun in this frame cannot end in this frame's update pass, so even WaitSeconds(0)
    // takes until the next frame.
    entry->frameStarted = Time::frameCount();
}

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.valid()) return 0;
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = _nextId++;
    entry->owner = owner;
    entry->root = routine.release();
    entry->waiting = entry->root;
    RoutineEntry& ref = *entry;
    _entries.push_back(std::move(entry));
    ++_running[owner];
    // Copied now because RemoveFinished below may free the entry if the routine ran to its end
    // without waiting.
    const RoutineId id = ref.id;
    // Like a plain call, the routine runs at once up to its first wait.
    Resume(ref);
    RemoveFinished();
    return id;
}

RoutineId RoutineScheduler::Invoke(Component* owner, float delay, std::function<void()> call) {
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = _nextId++;
    entry->owner = owner;
    entry->invoke = std::move(call);
    entry->wait = RoutineWait::Seconds;
    entry->resumeAt = Time::time() + delay;
    entry->frameStarted = Time::frameCount();
    const RoutineId id = entry->id;
    _entries.push_back(std::move(entry));
    ++_running[owner];
    return id;
}

void RoutineScheduler::Resume(RoutineEntry& entry) {
    if (entry.stopped) return;
    entry.wait = RoutineWait::None;
    if (entry.invoke) {
        auto call = std::move(entry.invoke);
        entry.invoke = nullptr;
        // Stopped before the call, which may destroy the owner or stop its entries. The function
        // was moved to a local so that it outlives any change to the entry.
        MarkStopped(entry);
        call();
        return;
    }
    // A routine may start another, which runs at once inside this resume. Restoring the previous
    // entry makes the outer routine's next wait land on its own entry.
    RoutineEntry* previous = _current;
    _current = &entry;
    entry.running = true;
    ++_resumeDepth;
    entry.waiting.resume();
    --_resumeDepth;
    entry.running = false;
    _current = previous;
    if (entry.root.done()) MarkStopped(entry);
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& entry : _entries) {
        if (entry->id == id) MarkStopped(*entry);
    }
    RemoveFinished();
}

void RoutineScheduler::StopAll(Component* owner) {
    // Most components run nothing: a destroy of thousands of them must not walk the list for each.
    if (!_running.contains(owner)) return;
    for (auto& entry : _entries) {
        if (entry->owner == owner && !entry->invoke) MarkStopped(*entry);
    }
    CancelInvokes(owner);
}

void RoutineScheduler::CancelInvokes(Component* owner) {
    if (!_running.contains(owner)) return;
    for (auto& entry : _entries) {
        if (entry->owner == owner && entry->invoke) MarkStopped(*entry);
    }
    RemoveFinished();
}

void RoutineScheduler::MarkStopped(RoutineEntry& entry) {
    if (entry.stopped) return;
    entry.stopped = true;
    // Counted while the entry runs, so the owner is still alive here.
    auto found = _running.find(entry.owner);
    // Owners with nothing left are erased, so finding a key in the map means that something is
    // still live.
    if (found != _running.end() && --found->second == 0) _running.erase(found);
}

bool RoutineScheduler::IsRunning(RoutineId id) {
    return std::any_of(_entries.begin(), _entries.end(),
                       [id](const auto& e) { return e->id == id && !e->stopped; });
}

int RoutineScheduler::CountFor(const Component* owner) {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [owner](const auto& e) {
        // Pending delayed calls count too, not just coroutines.
        return e->owner == owner && !e->stopped;
    }));
}

void RoutineScheduler::ResumeAfterUpdate() {
    const int frame = Time::frameCount();
    const float now = Time::time();
    // Routines started while resuming wait at least until the next pass.
    const size_t count = _entries.size();
    ++_resumeDepth;  // keeps the list in place while it is walked
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& entry = *_entries[i];
        if (entry.stopped || entry.frameStarted >= frame) continue;
        const bool due = (entry.wait == RoutineWait::NextFrame) ||
                         (entry.wait == RoutineWait::Seconds && now + 1e-6f >= entry.resumeAt);
        if (due) Resume(entry);
    }
    --_resumeDepth;
    RemoveFinished();
}

void RoutineScheduler::ResumeEndOfFrame() {
    // A routine that awaits EndOfFrame again during this pass is not visited twice, so it resumes
    // in the next one.
    const size_t count = _entries.size();
    ++_resumeDepth;
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& entry = *_entries[i];
        if (!entry.stopped && entry.wait == RoutineWait::EndOfFrame) Resume(entry);
    }
    --_resumeDepth;
    RemoveFinished();
}

void RoutineScheduler::RemoveFinished() {
    // A routine that stops itself (or its object) is still on the stack: destroy it once it has left.
    if (_resumeDepth > 0) return;
    // Finished entries leave the list before their frames are destroyed, because destructors of a
    // routine's locals may call back into the scheduler and must find the list consistent.
    std::vector<std::unique_ptr<RoutineEntry>> finished;
    for (auto& entry : _entries) {
        if (entry->stopped && !entry->running) finished.push_back(std::move(entry));
    }
    if (finished.empty()) return;
    std::erase_if(_entries, [](const auto& e) { return e == nullptr; });
    for (auto& entry : finished) {
        // Destroying the root is enough for nested routines: the Routine objects held in its frame
        // destroy their own handles.
        if (entry->root) entry->root.destroy();
    }
}

void RoutineScheduler::Clear() {
    for (auto& entry : _entries) MarkStopped(*entry);
    _running.clear();
    // If called from within a routine, this frees nothing yet; the marked entries go once the
    // outermost resume has ended.
    RemoveFinished();
}

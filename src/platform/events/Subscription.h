#pragma once

#include <memory>

class EventBase;
struct EventSlot;

// Keeps a handler subscribed for as long as it lives; dropping it (or Reset) unsubscribes. A component
// keeps its tokens as members, so no handler outlives its component.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<EventBase*> event, EventSlot* slot) : _event(std::move(event)), _slot(slot) {}
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset();
    bool active() const { return _slot != nullptr && !_event.expired(); }

private:
    std::weak_ptr<EventBase*> _event;
    EventSlot* _slot = nullptr;
};

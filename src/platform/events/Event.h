#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/events/EventTrace.h"
#include "platform/events/Subscription.h"

struct EventSlot {
    // 0 while subscribed; otherwise the serial of the last raise that had begun when it was removed.
    uint64_t removedAfterRaise = 0;
    bool removed = false;
};

// The untyped half of an event: its name, its slots and the bookkeeping of raises in progress.
class EventBase {
public:
    explicit EventBase(const char* name) : _name(name), _self(std::make_shared<EventBase*>(this)) {}
    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;
    virtual ~EventBase() = default;

    const char* name() const { return _name; }
    // An event that belongs to one object rather than to its class takes a name saying which object.
    void SetName(std::string name) {
        _ownedName = std::move(name);
        _name = _ownedName.c_str();
    }
    // Handlers that later raises will call.
    virtual size_t handlerCount() const = 0;

protected:
    friend class Subscription;

    void Unsubscribe(EventSlot* slot);
    // Removes the slots of unsubscribed handlers once no raise is running over them.
    void Compact();
    virtual void EraseRemoved() = 0;

    const char* _name;
    std::string _ownedName;
    std::shared_ptr<EventBase*> _self;
    uint64_t _raiseSerial = 0;
    int _raiseDepth = 0;
    bool _needsCompaction = false;
};

// A process-wide multicast callback named "Class.Event" for the trace. A raise calls the handlers that
// were subscribed when it began, in subscription order; a handler unsubscribed during a raise is still
// called by that raise (its component is destroyed at the end of the frame, so it is still valid), and one
// subscribed during a raise is first called by the next raise. Nested raises run to completion first.
template <class... Args>
class Event : public EventBase {
public:
    using Handler = std::function<void(Args...)>;

    explicit Event(const char* name) : EventBase(name) {}

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto slot = std::make_unique<Slot>();
        slot->handler = std::move(handler);
        EventSlot* raw = slot.get();
        _slots.push_back(std::move(slot));
        return Subscription(_self, raw);
    }

    size_t handlerCount() const override {
        size_t n = 0;
        for (const auto& slot : _slots) n += slot->removed ? 0 : 1;
        return n;
    }

    void Raise(Args... args) {
        if (EventTrace::enabled()) EventTrace::Record(_name, TraceArguments(args...));
        const uint64_t serial = ++_raiseSerial;
        const size_t count = _slots.size();
        ++_raiseDepth;
        for (size_t i = 0; i < count; ++i) {
            // Index access: a handler may subscribe and grow the vector; the slots themselves never move.
            Slot& slot = *_slots[i];
            if (slot.removed && slot.removedAfterRaise < serial) continue;
            slot.handler(args...);
        }
        --_raiseDepth;
        if (_raiseDepth == 0 && _needsCompaction) Compact();
    }

private:
    struct Slot : EventSlot {
        Handler handler;
    };

    void EraseRemoved() override {
        std::erase_if(_slots, [](const std::unique_ptr<Slot>& s) { return s->removed; });
    }

    std::vector<std::unique_ptr<Slot>> _slots;
};

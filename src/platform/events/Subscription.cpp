/*
 * Moves a subscription between owners so that one of them gives it up; a null slot means nothing
 * is held, which makes a repeated Reset harmless.
 */
#include "platform/events/Subscription.h"

#include "platform/events/Event.h"

Subscription::Subscription(Subscription&& other) noexcept
    : _event(std::move(other._event)), _slot(other._slot) {
    other._slot = nullptr;
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Reset();
        _event = std::move(other._event);
        _slot = other._slot;
        other._slot = nullptr;
    }
    return *this;
}

void Subscription::Reset() {
    if (_slot == nullptr) return;
    // The event owns the slot, so the pointer is used only while the event lives.
    if (auto event = _event.lock()) (*event)->Unsubscribe(_slot);
    _slot = nullptr;
    _event.reset();
}

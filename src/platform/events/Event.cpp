/*
 * Marks a handler's slot as removed and erases it once no raise is running.
 */
#include "platform/events/Event.h"

void EventBase::Unsubscribe(EventSlot* slot) {
    if (slot->removed) return;
    slot->removed = true;
    // Removed during raise 5, the slot is still called by raise 5 but skipped by a nested raise 6.
    slot->removedAfterRaise = _raiseSerial;
    _needsCompaction = true;
    if (_raiseDepth == 0) Compact();
}

void EventBase::Compact() {
    _needsCompaction = false;
    EraseRemoved();
}

#pragma once

// The root of the pointer handler interfaces: a Component that also derives from one of them receives that
// event from the event system while it is active and enabled.
class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};

#pragma once

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

// A dead tooth that is pulled out and replaced by a new one.
class DeadTooth : public Component {
public:
    static inline Event<float> ProgressChanged{"DeadTooth.ProgressChanged"};
    static inline Event<int> PullStart{"DeadTooth.PullStart"};
    static inline Event<> Pulled{"DeadTooth.Pulled"};
    static inline Event<> Removed{"DeadTooth.Removed"};
    static inline Event<> RemovingStarted{"DeadTooth.RemovingStarted"};
    static inline Event<int> Replaced{"DeadTooth.Replaced"};
};

#include "platform/haptics/Rumble.h"

Rumble Rumble::For(HapticKind kind) {
    switch (kind) {
        case HapticKind::Selection:
            return {0.2f, 20};
        case HapticKind::LightImpact:
            return {0.35f, 30};
        case HapticKind::MediumImpact:
            return {0.6f, 40};
        case HapticKind::HeavyImpact:
            return {1.0f, 60};
        // The notifications are longer than the impacts: they close a moment rather than accompany work.
        case HapticKind::Success:
            return {0.5f, 90};
        case HapticKind::Warning:
            return {0.7f, 120};
        case HapticKind::Failure:
            return {0.9f, 160};
        case HapticKind::None:
            break;
    }
    return {};
}

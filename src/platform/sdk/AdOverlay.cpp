#include "platform/sdk/AdOverlay.h"

#include <utility>

// A component freed before it ever woke gets no OnDestroy, so the destructor tells too.
AdOverlay::~AdOverlay() {
    Gone();
}

void AdOverlay::Update() {
    if (onUpdate) onUpdate();
}

void AdOverlay::OnDestroy() {
    Gone();
}

void AdOverlay::Gone() {
    onUpdate = nullptr;
    if (auto gone = std::exchange(onGone, nullptr)) gone();
}

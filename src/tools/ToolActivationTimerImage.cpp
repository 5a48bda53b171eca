/*
 * Passes activation progress, which ToolsController keeps between 0 and 1, straight on as the
 * image's fill amount.
 */
#include "tools/ToolActivationTimerImage.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "tools/ToolsController.h"

void ToolActivationTimerImage::Awake() {
    _targetImage = GetComponent<Image>();
    // Without an image nothing subscribes.
    if (_targetImage == nullptr) return;
    _targetImage->SetFillAmount(0);
    _subscriptions.push_back(ToolsController::ActivationProgressChanged.Subscribe(
        [this](float progress) { _targetImage->SetFillAmount(progress); }));
}

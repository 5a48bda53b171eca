#include "tasks/TaskElementTemplate.h"

#include "platform/math/Vector2.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void TaskElementTemplate::Register() {
    Resources::Register(templateName, [](GameObject& root) {
        auto& rect = root.AddComponent<RectTransform>();
        // From the row's left edge: with the row's anchored position, the first element then sits on the
        // bar's anchor point, under the frame.
        rect.anchorMin = Vector2(0, 0.5f);
        rect.anchorMax = Vector2(0, 0.5f);
        rect.pivot = Vector2(0, 0.5f);
        rect.sizeDelta = Vector2(100, 100);
        auto& image = root.AddComponent<Image>();
        image.raycastTarget = false;
    });
}

#include "tasks/TaskElementTemplate.h"

#include "platform/math/Vector2.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void TaskElementTemplate::Register() {
    Resources::Register(templateName, [](GameObject& root) {
        auto& rect = root.AddComponent<RectTransform>();
        rect.sizeDelta = Vector2(100, 100);
        auto& image = root.AddComponent<Image>();
        image.raycastTarget = false;
    });
}

#include "BotBraces.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "treatments/braces/Braces.h"

void BotBraces::AddSpots(const GameObject& view, std::vector<Vector3>& spots) {
    const Braces* braces = view.GetComponentInChildren<Braces>();
    if (braces == nullptr || !braces->canBeCleaned()) return;
    const GameObject* placeholder = braces->placeholderObject;
    if (placeholder == nullptr || !placeholder->activeInHierarchy()) return;
    spots.push_back(placeholder->transform().position());
}

#include "BotBraces.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "treatments/braces/Braces.h"

void BotBraces::AddSpots(const GameObject& view, std::vector<Vector3>& spots) {
    const Braces* braces = view.GetComponentInChildren<Braces>();
    if (braces == nullptr || !braces->canBeCleaned()) return;
    const GameObject* placeholder = braces->placeholderObject;
    if (placeholder == nullptr || !placeholder->activeInHierarchy()) return;
    // The middle of its face, out of the tooth: a person sees the placeholder's face, not its inside, which
    // its own sides hide from a slanting view.
    const Transform& t = placeholder->transform();
    spots.push_back(t.position() - t.forward() * (t.lossyScale().z * 0.5f));
}

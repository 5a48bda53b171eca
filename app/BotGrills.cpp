/*
 * Gathers where the grill plates still to spray stand in the world, and lets BotSight tell such
 * plates apart so that they never count as blocking the view.
 */
#include "BotGrills.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "treatments/grills/GoldenGrills.h"
#include "treatments/grills/GoldenGrillsFragment.h"

void BotGrills::AddSpots(const GameObject& view, std::vector<Vector3>& spots) {
    const GoldenGrills* grills = view.GetComponentInChildren<GoldenGrills>();
    if (grills == nullptr || grills->cleaned()) return;
    for (const GoldenGrillsFragment* fragment : grills->grillFragments) {
        // The list may hold null entries; painted or inactive plates give no spot.
        if (fragment == nullptr || fragment->IsPainted() || !fragment->gameObject().activeInHierarchy())
            continue;
        spots.push_back(fragment->transform().position());
    }
}

bool BotGrills::IsCoating(const GameObject& object) {
    return object.GetComponent<GoldenGrillsFragment>() != nullptr;
}

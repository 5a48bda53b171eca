/*
 * Turns each water blob that is active and not yet sucked into a spot at its present position, so
 * a caller must ask again to follow blobs that move.
 */
#include "BotWater.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "treatments/water/Water.h"
#include "treatments/water/WaterFragment.h"

void BotWater::AddSpots(const GameObject& view, std::vector<Vector3>& spots) {
    const Water* water = view.GetComponentInChildren<Water>();
    if (water == nullptr || water->removed()) return;
    for (const WaterFragment* blob : water->waterFragments()) {
        if (blob == nullptr || blob->IsSucked() || !blob->gameObject().activeInHierarchy()) continue;
        spots.push_back(blob->transform().position());
    }
}

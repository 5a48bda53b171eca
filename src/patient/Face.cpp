/*
 * Passes the stress level on to whichever of the jaw and neck movers are set, and dresses the mesh
 * in the client's materials.
 */
#include "patient/Face.h"

#include <vector>

#include "patient/JawStressMover.h"
#include "patient/NeckStressMover.h"
#include "platform/log/Log.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"

void Face::SetUp(float stress) {
    if (jawStressMover != nullptr) jawStressMover->SetMaxStressLevel(stress);
    if (neckStressMover != nullptr) neckStressMover->SetMaxStressLevel(stress);
}

void Face::AdjustMaterialsToClient(Material* primary, Material* secondary) {
    // Both materials are needed; with one missing the mesh keeps what it has.
    if (primary == nullptr || secondary == nullptr) return;
    _meshRenderer = GetComponentInChildren<SkinnedMeshRenderer>(true);
    if (_meshRenderer == nullptr) {
        Log::Error("Face " + gameObject().name +
                   ": no SkinnedMeshRenderer to dress in the client's materials");
        return;
    }
    // The first slot is the part every client shares (the mouth's inside); the client dresses the rest.
    Material* shared = _meshRenderer->sharedMaterial();
    // The call replaces the whole set, in slot order. The shared material goes back into the first
    // slot, so dressing the face again finds it there.
    _meshRenderer->SetSharedMaterials(std::vector<Material*>{shared, secondary, primary});
}

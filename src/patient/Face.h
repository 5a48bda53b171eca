#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class JawStressMover;
class Material;
class NeckStressMover;
class SkinnedMeshRenderer;
class Transform;

// The client's face in the chair, put there for each stage: the mouth with the two pivots the halves of
// the teeth set hang from, the jaw and neck movers, and the skin the client's materials dress.
class Face : public Component {
public:
    Ref<Transform> topTeethPivot;
    Ref<Transform> botTeethPivot;
    Ref<JawStressMover> jawStressMover;
    Ref<NeckStressMover> neckStressMover;

    void SetUp(float stress);
    void AdjustMaterialsToClient(Material* primary, Material* secondary);

private:
    Ref<SkinnedMeshRenderer> _meshRenderer;
};

#pragma once

#include "platform/math/Vector3.h"

class GameObject;

// The water view of a tooth: a few blobs of water pooled on its front by the biting edge, each a trigger
// the suction tip sucks away with one touch, under the Water that counts them.
class WaterTemplate {
public:
    // Fills `view` the first time the tooth shows it. `toothSize` is the tooth's model size; `gumSide` is
    // +1 on the top jaw, whose gums are above the tooth, and -1 on the bottom.
    static void Build(GameObject& view, const Vector3& toothSize, float gumSide);

    // The blob's model radius at scale 1; the blobs' sizes scale it down.
    static constexpr float blobModelRadius = 0.07f;
    static constexpr int blobCount = 3;
};

#pragma once

class GameObject;
struct Vector3;

// The coating of a tooth that gets a grill: little plates over the part of its front that shows between
// the biting edge and the gums, each waiting hidden in its place for the spray. Each plate sits on an anchor
// turned into the tooth, so that its own pose on the tooth is the identity its flight ends in, and its
// local back points out of the tooth, where it flies in from.
class GoldenGrillsTemplate {
public:
    // Fills `view` the first time the tooth shows it. `toothSize` is the tooth's full extent, `gumSide` +1
    // on the top jaw, whose gums are above the tooth, and -1 on the bottom one.
    static void Build(GameObject& view, const Vector3& toothSize, float gumSide);

    // The distance between neighbouring plates' centres.
    static constexpr float plateSpacing = 0.009f;
};

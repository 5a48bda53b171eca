#pragma once

#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"

class Face;
class Mesh;
class Transform;

// What a player can see of the mouth: whether a point is in sight from the camera, with nothing of the
// face drawn in front of it (lips, skin, cheeks, gums, palate, tongue, the teeth themselves; plaque chips
// are what the tool works on and hide nothing), and whether it shows in the play area below the
// heads-up display. It only looks: nothing here changes the game.
class BotSight {
public:
    // The names of the face's parts drawn between the camera and `world`; empty when it is in sight.
    std::vector<std::string> InTheWay(const Vector3& world);
    bool InSight(const Vector3& world);
    // The screen's y below which the play area lies: the bottom of the task row.
    static float PlayAreaTop();
    // How far inside the play area `world` shows, in pixels; negative outside it or behind the camera.
    static float InsidePlayArea(const Vector3& world);

private:
    // Calls `hit` with each part in the way until it returns false.
    template <class F>
    void ForEachInTheWay(const Vector3& world, F&& hit);
    Face* CurrentFace();

    Ref<Face> _face;
};

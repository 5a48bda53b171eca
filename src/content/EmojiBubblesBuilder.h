#pragma once

class GameObject;

// The client's two emoji bubbles on the heads-up display, one at each upper corner of the mouth, in units of
// the 1080 x 1920 reference canvas.
class EmojiBubblesBuilder {
public:
    static void Build(GameObject& hud);
};

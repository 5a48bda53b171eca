#pragma once

class GameObject;

// The tutorial's layer over the whole interface: the darkening with its hole, the tap that ends a step,
// the hint and the gesture pointers, and the greeting of the first stage. In units of the 1080 x 1920
// reference canvas.
class GuideBuilder {
public:
    static void Build(GameObject& canvas);
};

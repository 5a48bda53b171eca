#pragma once

class GameObject;
class Graphic;

// One target under a screen point; valid for the frame it was found in.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
};

#pragma once

// Every client's two templates: the body ("Body_<id>") that sits in the menu, the queue and the stress
// meter, and the face ("Face_<id>") the camera looks into, with the mouth, the jaw and the pivots the
// teeth hang from.
class ClientTemplates {
public:
    // Where the camera looks from and at: the face is laid out so the mouth fills its view.
    static constexpr float cameraZ = -0.6f;
    // The body animator's triggers.
    static constexpr const char* triggers[] = {"Out", "Sad", "Happy", "Stress_Happy", "Stress_Sad"};

    // Registers (again, by name) both templates of every client; needs ClientArt's materials when they
    // are built.
    static void Register();
};

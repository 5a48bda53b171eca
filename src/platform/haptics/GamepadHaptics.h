#pragma once

#include <utility>
#include <vector>

#include "platform/haptics/LoggedHaptics.h"

union SDL_Event;
struct _SDL_GameController;

// The desktop window's haptics: a pattern rumbles every attached game controller that can rumble, and goes
// to the log as LoggedHaptics logs it, whether one felt it or not. Controllers are opened as SDL announces
// them and let go as they leave; with none, or when never opened, playing only logs.
class GamepadHaptics : public LoggedHaptics {
public:
    GamepadHaptics() = default;
    ~GamepadHaptics() override;
    GamepadHaptics(const GamepadHaptics&) = delete;
    GamepadHaptics& operator=(const GamepadHaptics&) = delete;

    // Starts SDL's game controller support and opens the controllers already attached; false (logged) when
    // SDL cannot, and the service then only logs.
    bool Open();
    void Close();
    // Takes SDL's controller events: an added controller is opened, a removed one closed; others are ignored.
    void HandleEvent(const SDL_Event& event);

    // A controller that can rumble is attached.
    bool IsSupported() const override;
    void Play(HapticKind kind) override;

    int controllerCount() const { return static_cast<int>(_controllers.size()); }

private:
    void Add(int deviceIndex);
    void Remove(int instanceId);

    bool _open = false;
    // By joystick instance id, which stays the same while the controller is attached.
    std::vector<std::pair<int, _SDL_GameController*>> _controllers;
};

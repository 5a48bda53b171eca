/*
 * Keeps a list of open SDL game controllers and sends each haptic pattern to them as a rumble.
 * Open starts SDL's controller subsystem and takes in what is attached; from then on HandleEvent
 * adds and removes controllers as events arrive. Play logs the pattern through the base class,
 * then rumbles whatever is in the list. Close undoes Open, and the destructor calls it.
 */
#include "platform/haptics/GamepadHaptics.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/haptics/Rumble.h"
#include "platform/log/Log.h"

GamepadHaptics::~GamepadHaptics() {
    Close();
}

bool GamepadHaptics::Open() {
    if (_open) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("Haptics: no game controller support (") + SDL_GetError() + "); no rumble");
        return false;
    }
    _open = true;
    // SDL announces these too, as added; Add opens each once.
    for (int index = 0; index < SDL_NumJoysticks(); ++index) Add(index);
    return true;
}

// The controllers are closed while the subsystem is still up, and only then is it quit. The _open
// check keeps the quit paired with a successful Open, so a second Close does nothing.
void GamepadHaptics::Close() {
    if (!_open) return;
    for (auto& [id, controller] : _controllers) SDL_GameControllerClose(controller);
    _controllers.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    _open = false;
}

void GamepadHaptics::HandleEvent(const SDL_Event& event) {
    if (!_open) return;
    // SDL fills `which` differently for the two events: a device index when added, an instance id
    // when removed.
    if (event.type == SDL_CONTROLLERDEVICEADDED) Add(event.cdevice.which);
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) Remove(event.cdevice.which);
}

void GamepadHaptics::Add(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // Device indices shift as controllers come and go, so the list is keyed by instance id; a
    // controller found by both Open and an added event is recognised here.
    const int id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (std::any_of(_controllers.begin(), _controllers.end(),
                    [&](const auto& open) { return open.first == id; }))
        return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        Log::Warning(std::string("Haptics: cannot open a game controller (") + SDL_GetError() + ")");
        return;
    }
    _controllers.emplace_back(id, controller);
    const char* name = SDL_GameControllerName(controller);
    Log::Info(std::string("Haptics: game controller ") + (name != nullptr ? name : "without a name") +
              (SDL_GameControllerHasRumble(controller) ? ", rumbles" : ", cannot rumble"));
}

void GamepadHaptics::Remove(int instanceId) {
    auto found = std::find_if(_controllers.begin(), _controllers.end(),
                              [&](const auto& open) { return open.first == instanceId; });
    // A controller that was never opened has no entry, and its removal is ignored.
    if (found == _controllers.end()) return;
    SDL_GameControllerClose(found->second);
    _controllers.erase(found);
    Log::Info("Haptics: game controller removed");
}

bool GamepadHaptics::IsSupported() const {
    return std::any_of(_controllers.begin(), _controllers.end(),
                       [](const auto& open) { return SDL_GameControllerHasRumble(open.second) == SDL_TRUE; });
}

void GamepadHaptics::Play(HapticKind kind) {
    LoggedHaptics::Play(kind);
    const Rumble rumble = Rumble::For(kind);
    // HapticKind::None has zero length and stops here, after being logged.
    if (rumble.milliseconds <= 0) return;
    // Scales to SDL's 16-bit range, rounding to nearest: 0.5 gives 32768, and 1.0 gives 65535.5,
    // cut to 65535.
    const auto speed = static_cast<Uint16>(std::clamp(rumble.strength, 0.0f, 1.0f) * 0xFFFF + 0.5f);
    for (auto& [id, controller] : _controllers)
        SDL_GameControllerRumble(controller, speed, speed, static_cast<Uint32>(rumble.milliseconds));
}

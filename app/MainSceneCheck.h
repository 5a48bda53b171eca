#pragma once

#include <string>
#include <vector>

// Builds the main scene from the loaded content, headless and with a throw-away store, runs its first
// frames and returns the errors it logged meanwhile: every lookup by name that found nothing among them.
class MainSceneCheck {
public:
    // Frames after the loader's: enough for every component to wake and start, and the first stage to be
    // requested and spawned.
    static constexpr int frames = 10;

    static std::vector<std::string> Run();
};

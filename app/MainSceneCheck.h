#pragma once

#include <string>
#include <vector>

#include "ContentFaults.h"

// Builds the main scene from the loaded content, headless and with a throw-away store, runs its first
// frames and returns the errors it logged meanwhile: every lookup by name that found nothing among them.
class MainSceneCheck {
public:
    // Frames after the loader's: enough for every component to wake and start, and the first stage to be
    // requested and spawned.
    static constexpr int frames = 10;

    // With teethIds, also builds every client's teeth template once in the loaded scene and writes down
    // the ids of its teeth.
    static std::vector<std::string> Run(ContentFaults::TeethIds* teethIds = nullptr);
};

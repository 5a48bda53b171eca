// Scenario files: timed input actions, one JSON object a line, written by testers or by hand.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<Scenario> scenario = Scenario::Parse(text, "fuzz.jsonl", &error);
    if (!scenario) {
        if (error.empty()) fuzz::Broken("a refused scenario says nothing");
        return 0;
    }
    float last = -1e30f;
    for (const Scenario::Action& action : scenario->actions()) {
        if (action.time < last) fuzz::Broken("actions are not in time order");
        last = action.time;
    }
    return 0;
}

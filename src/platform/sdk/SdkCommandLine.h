#pragma once

#include <optional>
#include <string>

// What the command line says to the local publisher SDK; it wins over the settings file.
struct SdkCommandLine {
    // --channel NAME
    std::optional<std::string> channel;
    // --review: the store-review switch reads "under review".
    bool review = false;
    // --debug: a development run.
    bool debug = false;
};

// The publisher SDK's settings file in the data directory, which people edit by hand.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/sdk/PublisherSdkSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<PublisherSdkSettings> settings = PublisherSdkSettings::FromJson(text, &error);
    if (!settings) {
        if (error.empty()) fuzz::Broken("refused settings say nothing");
        return 0;
    }
    // The file the game writes back must read as the same settings.
    const std::string written = settings->ToJson();
    const std::optional<PublisherSdkSettings> again = PublisherSdkSettings::FromJson(written, &error);
    if (!again) fuzz::Broken("written settings do not read back");
    if (again->ToJson() != written) fuzz::Broken("written settings read back as other settings");
    return 0;
}

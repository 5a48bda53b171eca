// The stored lists of unlocked skin ids ("0;3;5"), which a player's device may hold in any state.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "economy/SkinsController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    if (size == 0) return 0;
    const int lookCount = 1 + data[0] % 16;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::vector<int> ids = SkinsController::ParseSkinIds(text, lookCount, "UnlockedToothSkins");
    if (std::find(ids.begin(), ids.end(), 0) == ids.end()) fuzz::Broken("skin 0 is not owned");
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] < 0 || ids[i] >= lookCount) fuzz::Broken("an id out of range was kept");
        if (std::find(ids.begin() + i + 1, ids.end(), ids[i]) != ids.end()) fuzz::Broken("an id is repeated");
    }
    // What the game stores back must read as the same list.
    const std::string joined = SkinsController::JoinSkinIds(ids);
    if (SkinsController::ParseSkinIds(joined, lookCount, "UnlockedToothSkins") != ids)
        fuzz::Broken("a stored list does not read back as itself");
    return 0;
}

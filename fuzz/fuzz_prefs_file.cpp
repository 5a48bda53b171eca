// The prefs database as a device may hold it after a crash, a bad copy or a damaged disk: any bytes.
// Opening it, reading every key back as a number and a text, and writing progress must never crash.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "platform/prefs/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::filesystem::path dir = fuzz::FreshScratch("prefs-file");
    const std::filesystem::path file = dir / "prefs.db";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Prefs::Open(file);
    for (const Prefs::Entry& entry : Prefs::All()) {
        Prefs::GetInt(entry.key);
        Prefs::GetString(entry.key);
        Prefs::HasKey(entry.key);
    }
    const int stage = Prefs::GetInt("Stage", 0);
    Prefs::SetInt("Stage", stage == 2147483647 ? 0 : stage + 1);
    Prefs::SetString("UnlockedToothSkins", "0;1");
    // Whatever the file held, what was just written reads back: from the file, or from the memory store
    // the game falls back to.
    if (Prefs::GetString("UnlockedToothSkins") != "0;1") fuzz::Broken("a written text does not read back");
    Prefs::Close();
    return 0;
}

// The label text table: one "key=text" a line, as designers edit it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "flow/FontMrg.h"
#include "platform/content/TextAsset.h"

// Reads the input into a new FontMrg and checks that no kept entry has an empty key or a line feed
// in its key or text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    TextAsset table;
    table.assetName = "Texts";
    // Given a length, assign also keeps zero bytes inside the input.
    table.text.assign(reinterpret_cast<const char*>(data), size);
    FontMrg fonts;
    fonts.ReadTable(table);
    for (const auto& [key, text] : fonts.objectInfoDict) {
        if (key.empty()) fuzz::Broken("an empty key was kept");
        if (key.find('\n') != std::string::npos || text.find('\n') != std::string::npos)
            fuzz::Broken("a key or text runs over a line end");
    }
    return 0;
}

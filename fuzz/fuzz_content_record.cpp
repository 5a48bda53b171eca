// One content file of records, as a designer may save it: any JSON, any record type, any field.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "content/GameContent.h"
#include "platform/content/AssetDatabase.h"

// Writes the input to a file and loads it into a database that lives as long as the process. An
// accepted file is also validated, and the verdict is dropped because either answer is fine; a
// refused one must leave no records and give a message naming the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    // Made once, since FreshScratch empties its folder on each call.
    static const std::filesystem::path root = [] {
        const std::filesystem::path dir = fuzz::FreshScratch("content-record") / "content";
        std::filesystem::create_directories(dir);
        return dir;
    }();
    static AssetDatabase& database = []() -> AssetDatabase& {
        static AssetDatabase created;
        GameContent::RegisterTypes(created);
        return created;
    }();
    const std::filesystem::path file = root / "fuzz.json";
    {
        // The inner scope closes the stream, so the bytes are written out before LoadFile reads
        // them.
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // Records of the previous input would otherwise fail the size check below.
    database.Clear();
    std::string error;
    if (database.LoadFile(file, root, &error)) {
        std::string problem;
        GameContent::Validate(database, &problem);
    } else {
        if (error.empty()) fuzz::Broken("a refused file says nothing");
        if (database.size() != 0) fuzz::Broken("a refused file left records behind");
        if (error.find("fuzz.json") == std::string::npos) fuzz::Broken("the message does not name the file");
    }
    return 0;
}

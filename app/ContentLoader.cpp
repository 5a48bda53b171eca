#include "ContentLoader.h"

#include <locale.h>
#include <malloc.h>

#include <system_error>

#include "content/GameContent.h"

ContentLoader::~ContentLoader() {
    if (_thread.joinable()) _thread.join();
}

void ContentLoader::Start(const std::filesystem::path& dir) {
    try {
        _thread = std::thread([this, dir] { Load(dir); });
    } catch (const std::system_error&) {
        // No thread to be had: the load runs here, only later than it could have.
        Load(dir);
    }
}

void ContentLoader::Load(const std::filesystem::path& dir) {
    // Numbers in content files are read as the game reads them everywhere, in the "C" locale, whatever
    // the window system sets for the process meanwhile (opening the X input method switches it to the
    // user's for a moment, and a decimal comma would misread every fraction).
    locale_t plain = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (plain != static_cast<locale_t>(nullptr)) uselocale(plain);
    Log::HoldOnThisThread(&_lines);
    const struct mallinfo2 before = mallinfo2();
    _loaded = GameContent::Load(dir, &_error);
    const struct mallinfo2 after = mallinfo2();
    const size_t inUseBefore = before.uordblks + before.hblkhd;
    const size_t inUseAfter = after.uordblks + after.hblkhd;
    _heapGrowth = inUseAfter > inUseBefore ? inUseAfter - inUseBefore : 0;
    Log::HoldOnThisThread(nullptr);
    if (plain != static_cast<locale_t>(nullptr)) {
        uselocale(LC_GLOBAL_LOCALE);
        freelocale(plain);
    }
}

bool ContentLoader::Finish(std::string* error) {
    if (_thread.joinable()) _thread.join();
    for (const LogLine& line : _lines) Log::Write(line.level, line.text);
    _lines.clear();
    if (!_loaded && error != nullptr) *error = _error;
    return _loaded;
}

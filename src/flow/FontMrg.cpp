/*
 * Parses "key=text" lines into a dictionary and answers lookups from it. Awake makes this object
 * the shared instance, empties the dictionary and refills it through ReadTable, while
 * GetObjectInfoByID reads whichever instance is current. Lookups therefore need Awake to have run;
 * a missing instance or key gives an empty text and a logged error.
 */
#include "flow/FontMrg.h"

#include <string>

#include "platform/content/TextAsset.h"
#include "platform/log/Log.h"

FontMrg::~FontMrg() {
    // A newer table may already have taken over, and the end of the older one must not clear it.
    if (_instance == this) _instance = nullptr;
}

void FontMrg::Awake() {
    _instance = this;
    objectInfoDict.clear();
    if (objectsInfoListText == nullptr) {
        Log::Error("FontMrg: no text table set in objectsInfoListText; every label looked up stays empty");
        return;
    }
    ReadTable(*objectsInfoListText);
}

void FontMrg::ReadTable(const TextAsset& table) {
    const std::string source = table.file.empty() ? table.assetName : table.file;
    std::string_view rest = table.text;
    // The count goes up for blank and skipped lines too, so a logged number matches the line in
    // the source.
    for (int number = 1; !rest.empty(); ++number) {
        // The last line may have no line end: end is then npos, substr takes all that is left and
        // rest becomes empty, which ends the loop.
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        // A table saved with Windows line ends must read the same.
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty()) continue;
        const std::string where = source + " line " + std::to_string(number);
        const size_t separator = line.find('=');
        if (separator == std::string_view::npos) {
            Log::Error("FontMrg: " + where +
                       " has no \"=\" between key and text; skipped: " + std::string(line));
            continue;
        }
        if (separator == 0) {
            Log::Error("FontMrg: " + where + " has no key before \"=\"; skipped: " + std::string(line));
            continue;
        }
        // Everything after the first "=" is the text, so a text may hold "=" itself.
        std::string key(line.substr(0, separator));
        if (objectInfoDict.contains(key)) {
            Log::Warning("FontMrg: " + where + " repeats the key \"" + key + "\"; the first text is kept");
            continue;
        }
        // "Retry=a=b" stores "a=b" under "Retry", and "Retry=" stores an empty text. Spaces around
        // the "=" are kept, so "Retry =a" would not be found as "Retry".
        objectInfoDict.emplace(std::move(key), std::string(line.substr(separator + 1)));
    }
    Log::Info("FontMrg: " + std::to_string(objectInfoDict.size()) + " texts read from " + source);
}

std::string FontMrg::GetObjectInfoByID(std::string_view id) {
    if (_instance == nullptr) {
        Log::Error("FontMrg: no text table in the scene to look up \"" + std::string(id) + "\"");
        return {};
    }
    auto found = _instance->objectInfoDict.find(std::string(id));
    if (found == _instance->objectInfoDict.end()) {
        // A key renamed in the table would otherwise leave its label blank without a word.
        Log::Error("FontMrg: no text for \"" + std::string(id) + "\" in the text table");
        return {};
    }
    return found->second;
}

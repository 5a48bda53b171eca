/*
 * Decides which addresses may leave the game and hands them to a concrete browser. Open asks
 * IsAllowed before it calls the subclass's OpenAllowed; a refusal and a failure are both logged
 * and returned as false. Current gives the browser set with SetCurrent, or a local
 * RecordingBrowser when none is set.
 */
#include "platform/browser/Browser.h"

#include <algorithm>
#include <cctype>

#include "platform/browser/RecordingBrowser.h"
#include "platform/log/Log.h"

namespace {

// Not owned: whoever sets a browser keeps it alive, and its destructor clears this pointer.
Browser* current = nullptr;

RecordingBrowser& Local() {
    static RecordingBrowser local;
    return local;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        // tolower is undefined for negative values other than EOF, hence the casts to unsigned
        // char.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

Browser::~Browser() {
    if (current == this) current = nullptr;
}

bool Browser::IsAllowed(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    // A host must follow, and nothing that a system opener could read as a second argument or option.
    if (rest.empty() || rest.front() == '/' || rest.front() == '-') return false;
    // Checks the whole address, not just the host; bytes from 0x80 up pass.
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

bool Browser::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        Log::Warning("browser: refused to open \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    if (!OpenAllowed(url)) {
        Log::Error("browser: the system could not open " + url);
        return false;
    }
    return true;
}

Browser& Browser::Current() {
    return current != nullptr ? *current : Local();
}

void Browser::SetCurrent(Browser* browser) {
    current = browser;
}

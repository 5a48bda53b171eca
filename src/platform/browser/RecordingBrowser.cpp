/*
 * Logs each address, appends it to the kept list, returns true.
 */
#include "platform/browser/RecordingBrowser.h"

#include "platform/log/Log.h"

bool RecordingBrowser::OpenAllowed(const std::string& url) {
    Log::Info("browser: open " + url);
    _opened.push_back(url);
    return true;
}

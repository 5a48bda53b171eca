#pragma once

#include <string>
#include <vector>

#include "platform/browser/Browser.h"

// The browser of runs without a window and of tests: it opens nothing, logs each address ("browser: open
// <address>", so that it shows in the trace) and keeps it.
class RecordingBrowser : public Browser {
public:
    const std::vector<std::string>& opened() const { return _opened; }
    void Clear() { _opened.clear(); }

protected:
    bool OpenAllowed(const std::string& url) override;

private:
    std::vector<std::string> _opened;
};

#pragma once

#include "platform/browser/Browser.h"

// The desktop's browser: SDL hands the address to the system's opener as one argument, with no shell and
// no command line made from it.
class SdlBrowser : public Browser {
protected:
    bool OpenAllowed(const std::string& url) override;
};

#pragma once

#include <string>
#include <string_view>

// The platform's browser: opens a web address outside the game. Only http and https addresses are handed
// on; anything else (a file, a custom scheme, a line with spaces or control characters) is refused with a
// log line, so that nothing the game shows can make the machine run or open something else.
class Browser {
public:
    virtual ~Browser();

    // True when the address was allowed and handed on.
    bool Open(const std::string& url);
    static bool IsAllowed(std::string_view url);

    static Browser& Current();
    // nullptr puts the recording browser back. A browser that is destroyed while current is taken out.
    static void SetCurrent(Browser* browser);

protected:
    // Only allowed addresses reach it. False when the system could not open it.
    virtual bool OpenAllowed(const std::string& url) = 0;
};

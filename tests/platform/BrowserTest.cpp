/*
 * Checks which addresses Open accepts, using a RecordingBrowser that keeps a list of what it
 * opened, and checks that a browser set as current is replaced by the earlier one once it is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/browser/RecordingBrowser.h"
#include "platform/log/Log.h"

namespace {

struct AddressCase {
    const char* url;
    bool allowed;
};

class BrowserTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(BrowserTest, OnlyHttpAndHttpsAddressesReachTheSystemAndARefusalIsLogged) {
    const AddressCase& c = GetParam();
    RecordingBrowser browser;
    LogCapture log;
    EXPECT_EQ(browser.Open(c.url), c.allowed);
    // Compares the whole list, so a refused address must leave no entry and an accepted one
    // appears once, unchanged.
    EXPECT_EQ(browser.opened(), c.allowed ? std::vector<std::string>{c.url} : std::vector<std::string>{});
    bool refusalLogged = false;
    for (const LogLine& line : log.lines()) refusalLogged |= line.text.find("refused") != std::string::npos;
    EXPECT_EQ(refusalLogged, !c.allowed);
}

// The scheme may be in either case, but it must be followed by a host that does not begin with a
// dash, and a space or newline anywhere refuses the address.
INSTANTIATE_TEST_SUITE_P(
    Addresses, BrowserTest,
    ::testing::Values(AddressCase{"https://molar.example/privacy", true},
                      AddressCase{"http://molar.example", true},
                      AddressCase{"HTTPS://MOLAR.EXAMPLE/terms?x=1", true},
                      AddressCase{"file:///etc/passwd", false}, AddressCase{"javascript:alert(1)", false},
                      AddressCase{"mailto:support@molar.example", false}, AddressCase{"molar.example", false},
                      AddressCase{"https://", false}, AddressCase{"https:///etc/passwd", false},
                      AddressCase{"https://-oProxyCommand=x", false},
                      AddressCase{"https://a.example/ b", false},
                      AddressCase{"https://a.example/\nrm", false}, AddressCase{"", false}));

TEST(BrowserCurrentTest, ABrowserSetCurrentIsTakenOutWhenItGoes) {
    // The cast is unchecked, so this relies on the default browser in the test program being a
    // RecordingBrowser.
    RecordingBrowser& fallback = static_cast<RecordingBrowser&>(Browser::Current());
    {
        RecordingBrowser mine;
        // Nothing here sets the current browser back, so the destructor of mine has to do it at
        // the closing brace.
        Browser::SetCurrent(&mine);
        Browser::Current().Open("https://molar.example");
        EXPECT_EQ(mine.opened().size(), 1u);
    }
    EXPECT_EQ(&Browser::Current(), &fallback);
}

}  // namespace

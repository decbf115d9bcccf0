/*
 * Tests how a log line is made, from format and arguments to the text that reaches the system log.
 * The formatter is tested directly. The other tests catch finished lines through a sink and check
 * the level filter, the prefix and the masking of the advertising identifier. Sink, device profile
 * and log level are shared by the process, so the fixture puts them back after each test.
 */
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/SystemLog.h"
#include "publisher/AdnexaSDK/Internal/MPFormat.h"
#include "publisher/AdnexaSDK/Internal/MPIdentityProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace adnexa;
using testing::ElementsAre;

class ConsoleCapture : public ::testing::Test
{
protected:
    ConsoleCapture()
    {
        // The sink captures this, so the destructor has to take it out before the lines it writes
        // to are gone.
        foundation::SetSystemLogSink([this](const std::string& line) { lines.push_back(line); });
        // Saved before the first SetAdvertisingIdentifier, which builds its profile from this
        // copy.
        m_Saved = foundation::GetDeviceProfile();
        SetAdvertisingIdentifier("6a5b4c3d-1111-4222-8333-444455556666");
    }
    ~ConsoleCapture() override
    {
        foundation::SetSystemLogSink(nullptr);
        foundation::SetDeviceProfile(m_Saved);
        // The first level test sets no level and counts on starting at warn, so the level has to
        // be reset here.
        MPLogSetLevel(MPLogLevelWarn);
    }
    void SetAdvertisingIdentifier(const std::string& identifier)
    {
        foundation::DeviceProfile profile = m_Saved;
        profile.advertisingService = true;
        profile.advertisingIdentifier = identifier;
        foundation::SetDeviceProfile(profile);
    }

    std::vector<std::string> lines;

private:
    foundation::DeviceProfile m_Saved;
};

TEST(MPFormat, PrintfConversionsAndTheTextPlaceholder)
{
    EXPECT_EQ(MPFormat("Backing off: %.1f", 60.0), "Backing off: 60.0");
    EXPECT_EQ(MPFormat("%@ of %@ at %ld%% (%d)", "one", 2, 50L, -3), "one of 2 at 50% (-3)");
    EXPECT_EQ(MPFormat("status code: %ld, %5.2f|%-4d|%x|%s", 404, 3.14159, 7, 255u, std::string("s")),
              "status code: 404,  3.14|7   |ff|s");
    // A placeholder without an argument becomes empty text. Below, a lone percent sign at the end
    // and an unknown conversion stay as written, and the unknown one uses up no argument: "x"
    // still goes to the %@ after it.
    EXPECT_EQ(MPFormat("%@ and %@", "only one"), "only one and ");
    EXPECT_EQ(MPFormat("100%"), "100%");
    EXPECT_EQ(MPFormat("%k %@", "x"), "%k x");
    // An argument is never a format.
    EXPECT_EQ(MPFormat("URL: %@", "http://a/b%20c%@%d"), "URL: http://a/b%20c%@%d");
}

TEST_F(ConsoleCapture, LinesBelowTheLevelAreDroppedAndEveryLineHasThePrefix)
{
    MPLogTraceFormat("trace");
    MPLogDebugFormat("debug");
    MPLogInfoFormat("Banner loaded for %@.", "unit");
    MPLogWarnFormat("warn %d", 40);
    MPLogErrorFormat("error %@", "x");
    EXPECT_THAT(lines, ElementsAre("ADNEXA: warn 40", "ADNEXA: error x"));

    lines.clear();
    // Level 10 lets trace through, and 60 is above error, so the last call prints nothing.
    MPLogSetLevel(10);
    MPLogTraceFormat("trace");
    MPLogSetLevel(60);
    MPLogErrorFormat("error");
    EXPECT_THAT(lines, ElementsAre("ADNEXA: trace"));
}

TEST_F(ConsoleCapture, AnArgumentWithPercentSignsPrintsUnchanged)
{
    MPLogWarnFormat("Failed request: %@.", "https://h/m/ad?q=a%2Cb%s%n&x=%25");
    EXPECT_THAT(lines, ElementsAre("ADNEXA: Failed request: https://h/m/ad?q=a%2Cb%s%n&x=%25."));
}

TEST_F(ConsoleCapture, NoLineShowsTheIdentifierAlsoAfterItChanged)
{
    // The profile holds the identifier in lower case and the line quotes it in upper case, so
    // masking must ignore case. The "ifa:" in front stays.
    MPLogWarnFormat("udid %@", "ifa:6A5B4C3D-1111-4222-8333-444455556666");
    SetAdvertisingIdentifier("0f0e0d0c-9999-4888-a777-666655554444");
    MPLogWarnFormat("new %@ old %@", "ifa:0F0E0D0C-9999-4888-A777-666655554444",
                    "ifa:6A5B4C3D-1111-4222-8333-444455556666");
    // The bare text, as a URL-encoded request carries it, in either case.
    MPLogWarnFormat("url udid=ifa%%3A%@&raw=%@", "0F0E0D0C-9999-4888-A777-666655554444",
                    "0f0e0d0c-9999-4888-a777-666655554444");
    EXPECT_THAT(lines, ElementsAre("ADNEXA: udid ifa:XXXX", "ADNEXA: new ifa:XXXX old ifa:XXXX",
                                   "ADNEXA: url udid=ifa%3AXXXX&raw=XXXX"));
}
TEST_F(ConsoleCapture, AnIdentifierHandedOutButNeverLoggedIsMaskedAfterItChanged)
{
    // A request URL was built while no line was printed; later a line quotes
    // that URL (as a failover URL from the server does) under a new identifier.
    SetAdvertisingIdentifier("1a2b3c4d-2222-4333-8444-555566667777");
    // Asking for the identifier is enough for it to be remembered; no line is logged before it
    // changes. The later line must still have the old value masked.
    const std::string earlier = adnexa::MPIdentityProvider::identifier();
    SetAdvertisingIdentifier("9f8e7d6c-3333-4444-8555-666677778888");
    MPLogWarnFormat("failover %@", "http://h/m/ad?udid=" + earlier);
    EXPECT_THAT(lines, ElementsAre("ADNEXA: failover http://h/m/ad?udid=ifa:XXXX"));
}
} // namespace

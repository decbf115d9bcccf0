/*
 * Drives the hardware reporter against a loopback TLS server and checks when it posts the first
 * report and when it posts updates. The fixture hands the reporter callbacks that read its own
 * members, so a test can move the clock or flip a setting after the reporter is built. Pause
 * changes arrive through the engine's global callbacks, requests end up in the server's log, and a
 * stored preference marks the report as done. The preference, the extra certificate and the
 * process arguments outlive a single test, so they are put back afterwards.
 */
#include "Runtime/Player/HardwareInfoReporter.h"

#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/PlatformEntry/PlayerPrefs.h"
#include "Runtime/Web/PlatformWebRequest.h"
#include "platform/foundation/Bundle.h"
#include "platform/net/TrustedCertificates.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
// The reporter's source and the expected bodies both come from here, so a posted body can be
// compared whole with one built in the test.
HardwareFacts SomeFacts()
{
    HardwareFacts facts;
    facts.operatingSystem = "iPhone OS 9.3";
    facts.deviceUniqueIdentifier = "UUID-1";
    facts.bundleIdentifier = "com.orvex.bilm";
    facts.engineVersion = "5.3.5d1";
    facts.languageCode = "en";
    facts.screenWidth = 1136;
    facts.screenHeight = 640;
    return facts;
}

class HardwareInfoReporterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PlatformWebRequest::InstallCallbacks();
        ASSERT_TRUE(net::SetExtraTrustedCertificate(LoopbackTlsAuthorityPem()));
        // A mark left by an earlier run would keep the reporter from posting at all.
        PlayerPrefs::DeleteKey(kHardwareReportDoneKey);
        m_Server.Answer("/HWStats.cgi", LoopbackReply{});
        m_Server.Answer("/HWStatsUpdate.cgi", LoopbackReply{});
    }
    void TearDown() override
    {
        PlayerPrefs::DeleteKey(kHardwareReportDoneKey);
        net::SetExtraTrustedCertificate("");
    }

    HardwareReportSettings Settings() const
    {
        // "https://127.0.0.1:<port>/" without scheme and path.
        const std::string url = m_Server.Url("/");
        return {url.substr(8, url.size() - 9), "salt-"};
    }
    HardwareReportSources Sources()
    {
        HardwareReportSources sources;
        // These lambdas read the members when they are called, not when the sources are made, and
        // they hold `this`, so a reporter must not use them after the fixture is gone.
        sources.submitsAnalytics = [this] { return m_SubmitsAnalytics; };
        sources.runsUnattended = [this] { return m_Unattended; };
        sources.gatherFacts = [] { return SomeFacts(); };
        sources.now = [this] { return m_Now; };
        return sources;
    }
    std::vector<LoopbackRequest> RequestsTo(const std::string& path) const
    {
        std::vector<LoopbackRequest> found;
        for (const LoopbackRequest& request : m_Server.Requests())
            if (request.Path() == path)
                found.push_back(request);
        return found;
    }
    static void Finish(PlatformWebRequest* request)
    {
        // A failed ASSERT leaves only this helper, not the test that called it; it does keep the
        // null request from being used below.
        ASSERT_NE(request, nullptr);
        request->WaitUntilDone();
        EXPECT_EQ(request->GetError(), "");
    }
    static void PauseChanged(bool paused) { GetGlobalCallbacks().playerPauseChanged.Invoke(paused); }

    LoopbackHttpServer m_Server{LoopbackTls{}};
    bool m_SubmitsAnalytics = true;
    bool m_Unattended = false;
    // Counted in seconds; the value is arbitrary, as the tests look only at differences.
    int64_t m_Now = 1'000'000;
};

TEST_F(HardwareInfoReporterTest, TheReportIsPostedOncePerInstall)
{
    HardwareInfoReporter reporter(Settings(), Sources());
    reporter.BuildHardwareReportQuery();
    Finish(reporter.GetHardwareReportRequest());
    EXPECT_TRUE(GetPrefsBool(kHardwareReportDoneKey, false));

    const std::vector<LoopbackRequest> posted = RequestsTo("/HWStats.cgi");
    // An ASSERT, because the lines below index the first element.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].method, "POST");
    ASSERT_NE(posted[0].Header("Content-Type"), nullptr);
    EXPECT_EQ(*posted[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(posted[0].body, BuildHardwareReportBody(SomeFacts(), "salt-"));
    EXPECT_NE(posted[0].body.find("&screen=1136+x+640&"), std::string::npos);

    // A later start of the same install, with a reporter of its own.
    reporter.Shutdown();
    // The two reporters share nothing but the stored preference, so a null request here shows that
    // the mark alone stops a second post.
    HardwareInfoReporter later(Settings(), Sources());
    later.BuildHardwareReportQuery();
    EXPECT_EQ(later.GetHardwareReportRequest(), nullptr);
}

TEST_F(HardwareInfoReporterTest, NothingIsSentWhenTheReportIsNotWanted)
{
    struct Case
    {
        const char* name;
        bool emptyHost;
        bool unattended;
        bool submitsAnalytics;
        // Updates answer to the analytics setting alone.
        bool resumeSendsUpdate;
    };
    // In the unattended case the first report is held back, yet a resume still sends an update;
    // the other two cases send neither.
    const Case cases[] = {
        {"no host", true, false, true, false},
        {"batch mode or automated", false, true, true, true},
        {"analytics off", false, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Unattended = c.unattended;
        m_SubmitsAnalytics = c.submitsAnalytics;
        HardwareReportSettings settings = Settings();
        if (c.emptyHost)
            settings.host.clear();
        HardwareInfoReporter reporter(settings, Sources());
        reporter.BuildHardwareReportQuery();
        EXPECT_EQ(reporter.GetHardwareReportRequest(), nullptr);
        // Not attempted, so not marked: a later wanted run still reports.
        EXPECT_FALSE(PlayerPrefs::HasKey(kHardwareReportDoneKey));
        // This is the first resume the new reporter hears, so no waiting time can hold the update
        // back.
        PauseChanged(false);
        EXPECT_EQ(reporter.GetUpdateReportRequest() != nullptr, c.resumeSendsUpdate);
        if (c.resumeSendsUpdate)
            Finish(reporter.GetUpdateReportRequest());
    }
    EXPECT_TRUE(RequestsTo("/HWStats.cgi").empty());
    // The server's log runs through all three cases, and only the unattended one adds an update,
    // hence one in total.
    EXPECT_EQ(RequestsTo("/HWStatsUpdate.cgi").size(), 1u);
}

TEST_F(HardwareInfoReporterTest, AResumeSendsAnUpdateOnlyHalfAnHourAfterTheLastPauseChange)
{
    // With the report marked as done, only updates can reach the server in this test.
    SetPrefsBool(kHardwareReportDoneKey, true);
    HardwareInfoReporter reporter(Settings(), Sources());
    reporter.BuildHardwareReportQuery();
    EXPECT_EQ(reporter.GetHardwareReportRequest(), nullptr);

    // The first resume sends at once.
    PauseChanged(false);
    Finish(reporter.GetUpdateReportRequest());
    ASSERT_EQ(RequestsTo("/HWStatsUpdate.cgi").size(), 1u);
    EXPECT_EQ(RequestsTo("/HWStatsUpdate.cgi")[0].body, BuildHardwareUpdateBody(SomeFacts()));

    struct Step
    {
        // Counted from the step before, not from the start of the test.
        int64_t secondsLater;
        bool paused;
        size_t updatesSent;
    };
    // The clock reads 1,000,000 at the first resume, then 1,000,600, 1,002,399, 1,004,199,
    // 1,005,999 and 1,007,799. The second row comes 2399 s after the last update but only 1799 s
    // after the pause, so it shows that a pause restarts the wait.
    const Step steps[] = {
        {600, true, 1},    // pausing never sends
        {1799, false, 1},  // 1799 s after the pause
        {1800, true, 1},
        {1800, false, 2},  // exactly half an hour after the pause
        {1800, false, 3},  // a resume counts as a change too
    };
    for (const Step& step : steps)
    {
        m_Now += step.secondsLater;
        PauseChanged(step.paused);
        // Done already unless this step sent a new one.
        Finish(reporter.GetUpdateReportRequest());
        EXPECT_EQ(RequestsTo("/HWStatsUpdate.cgi").size(), step.updatesSent) << "at " << m_Now;
    }

    // Shut down, the reporter hears no more pause changes.
    reporter.Shutdown();
    // Far more than 1800 s, so only the shutdown can explain that no update follows.
    m_Now += 10'000;
    PauseChanged(false);
    // Shutting down also lets go of the last finished request, which the loop could still read.
    EXPECT_EQ(reporter.GetUpdateReportRequest(), nullptr);
    EXPECT_EQ(RequestsTo("/HWStatsUpdate.cgi").size(), 3u);
    EXPECT_TRUE(RequestsTo("/HWStats.cgi").empty());
}

TEST(HardwareReportSettings, TheGamesContentLeavesTheReportOff)
{
    const char* const contentArguments[] = {"bilm", "--bundle", ORVEX_CONTENT_DIR};
    foundation::SetProcessArguments(3, contentArguments);
    const HardwareReportSettings content = ReadHardwareReportSettings();
    EXPECT_EQ(content.host, "");
    EXPECT_EQ(content.salt, kDefaultHardwareReportSalt);

    TemporaryFolder bundle;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the settings are read.
    std::ofstream(bundle / "Info.txt") << "HardwareReportHost = stats.example:8443\n";
    const char* const bundleArguments[] = {"bilm", "--bundle", bundle.Path().c_str()};
    foundation::SetProcessArguments(3, bundleArguments);
    const HardwareReportSettings set = ReadHardwareReportSettings();
    EXPECT_EQ(set.host, "stats.example:8443");
    // The file names only a host, so the salt keeps its default: each setting falls back by
    // itself.
    EXPECT_EQ(set.salt, kDefaultHardwareReportSalt);

    // Later tests in this process must not find arguments that point at the temporary folder.
    const char* const noArguments[] = {"bilm"};
    foundation::SetProcessArguments(1, noArguments);
}
} // namespace

#pragma once
// Runs banner and interstitial request cycles against a loopback ad server on
// a virtual clock, with stand-in custom events registered under the real
// class names the server's ad types map to. The clock moves only between
// settled moments: no transfer runs and the main loop has run what they sent.

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/Connection.h"
#include "publisher/AdnexaSDK/Internal/MPAPIEndpoints.h"
#include "publisher/AdnexaSDK/Internal/MPClassRegistry.h"
#include "publisher/AdnexaSDK/Internal/MPLogProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/Internal/MPRandom.h"
#include "publisher/AdnexaSDK/MPBannerCustomEvent.h"
#include "publisher/AdnexaSDK/MPInterstitialCustomEvent.h"
#include "tests/publisher/AdnexaSDK/LibraryTestBundle.h"
#include "tests/publisher/AdnexaSDK/RecordedLines.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

// What a stand-in custom event does when asked to load.
enum class StandInLoad
{
    Succeeds,
    Fails,
    StaysSilent,
};

struct StandInScript
{
    StandInLoad load = StandInLoad::Succeeds;
    bool automaticTracking = true;
};

class StandInBannerEvent : public adnexa::MPBannerCustomEvent
{
public:
    explicit StandInBannerEvent(const StandInScript& script) : m_Script(script) {}
    void requestAdWithSize(adnexa::MPSize, const foundation::Dictionary&) override
    {
        const auto adapter = delegate.lock();
        if (!adapter || m_Script.load == StandInLoad::StaysSilent)
            return;
        if (m_Script.load == StandInLoad::Succeeds)
            adapter->bannerCustomEventDidLoadAd(*this, std::make_shared<foundation::View>(foundation::Rect{0, 0, 320, 50}));
        else
            adapter->bannerCustomEventDidFailToLoadAdWithError(*this, std::nullopt);
    }
    bool enableAutomaticImpressionAndClickTracking() override { return m_Script.automaticTracking; }
    void didDisplayAd() override { ++displays; }
    bool invalidate() override
    {
        ++invalidations;
        return true;
    }

    int displays = 0;
    int invalidations = 0;

private:
    StandInScript m_Script;
};

class StandInInterstitialEvent : public adnexa::MPInterstitialCustomEvent
{
public:
    explicit StandInInterstitialEvent(const StandInScript& script) : m_Script(script) {}
    void requestInterstitialWithCustomEventInfo(const foundation::Dictionary&) override
    {
        const auto adapter = delegate.lock();
        if (!adapter || m_Script.load == StandInLoad::StaysSilent)
            return;
        if (m_Script.load == StandInLoad::Succeeds)
            adapter->interstitialCustomEventDidLoadAd(*this, nullptr);
        else
            adapter->interstitialCustomEventDidFailToLoadAdWithError(*this, std::nullopt);
    }
    bool enableAutomaticImpressionAndClickTracking() override { return m_Script.automaticTracking; }
    void showInterstitialFromRootViewController(const std::shared_ptr<foundation::ViewController>&) override
    {
        ++shows;
    }

    int shows = 0;

private:
    StandInScript m_Script;
};

// Registers the stand-ins for the HTML and MRAID ad types while it lives;
// every event made is kept so that a test can drive it.
class StandInCustomEvents
{
public:
    StandInCustomEvents() { Register(); }
    // Registers them again, over the real classes a start of the library
    // registered meanwhile.
    void Register()
    {
        adnexa::MPClassRegistry& registry = adnexa::MPClassRegistry::shared();
        for (const char* name : {"MPHTMLBannerCustomEvent", "MPMRAIDBannerCustomEvent"})
            registry.registerClass(name,
                                   [this]
                                   {
                                       banners.push_back(std::make_shared<StandInBannerEvent>(script));
                                       return banners.back();
                                   });
        for (const char* name : {"MPHTMLInterstitialCustomEvent", "MPMRAIDInterstitialCustomEvent"})
            registry.registerClass(name,
                                   [this]
                                   {
                                       interstitials.push_back(std::make_shared<StandInInterstitialEvent>(script));
                                       return interstitials.back();
                                   });
    }
    ~StandInCustomEvents()
    {
        for (const char* name : {"MPHTMLBannerCustomEvent", "MPMRAIDBannerCustomEvent", "MPHTMLInterstitialCustomEvent",
                                 "MPMRAIDInterstitialCustomEvent"})
            adnexa::MPClassRegistry::shared().unregisterClass(name);
    }

    StandInScript script;
    std::vector<std::shared_ptr<StandInBannerEvent>> banners;
    std::vector<std::shared_ptr<StandInInterstitialEvent>> interstitials;
};

class AdCycleOnVirtualTime : public ::testing::Test
{
protected:
    // The ad server is `host` ("host:port"); the loopback server by default.
    explicit AdCycleOnVirtualTime(const std::string* host = nullptr)
        : m_Bundle("AdnexaAdServerHost = " + (host ? *host : server.Url("").substr(7)) + "\n")
    {
        adnexa::MPAPIEndpoints::setUsesHTTPS(false);
        // Every ad event is sampled out: nothing is uploaded during a test.
        adnexa::MPSetRandomSource([] { return 99u; });
        adnexa::MPLogProvider::sharedLogProvider().addLogger(lines);
        foundation::SetClockVirtual(true);
        m_Start = foundation::GetClockTime();
    }
    ~AdCycleOnVirtualTime() override
    {
        Settle();
        foundation::SetClockVirtual(false);
        adnexa::MPLogProvider::sharedLogProvider().removeLogger(lines);
        adnexa::MPSetRandomSource(nullptr);
        adnexa::MPAPIEndpoints::setUsesHTTPS(true);
    }

    double Now() const { return foundation::GetClockTime() - m_Start; }

    // Until nothing has run on the network nor arrived on the main loop for
    // a few rounds in a row. A transfer the turns started may already have
    // ended when the round is judged: what it delivered is still queued, so
    // a round with work left on the queue is not quiet either.
    static void Settle()
    {
        using namespace std::chrono_literals;
        foundation::RunLoop& loop = foundation::RunLoop::Main();
        for (int quietRounds = 0; quietRounds < 3;)
        {
            const bool wasIdle = net::Connection::WaitUntilNoneRunning(0ms);
            ASSERT_TRUE(net::Connection::WaitUntilNoneRunning(10s));
            for (int turn = 0; turn < 4; ++turn)
                loop.RunTurn();
            const bool quiet = wasIdle && net::Connection::WaitUntilNoneRunning(0ms) && !loop.HasQueuedWork();
            quietRounds = quiet ? quietRounds + 1 : 0;
        }
    }

    // Moves the clock `seconds` on, `step` at a time, settling at each step.
    void Advance(double seconds, double step = 5.0)
    {
        Settle();
        for (double moved = 0; moved < seconds; moved += step)
        {
            foundation::AdvanceVirtualClock(step);
            Settle();
        }
    }

    // Clock times, from the start, of the requests for `path`.
    std::vector<double> RequestTimes(const std::string& path) const
    {
        std::vector<double> times;
        for (const LoopbackRequest& request : server.Requests())
        {
            if (request.Path() == path)
                times.push_back(request.clockTime - m_Start);
        }
        return times;
    }

    // An ad answer of `adType` with the extra "X-" fields.
    static LoopbackReply Ad(const std::string& adType,
                            std::vector<std::pair<std::string, std::string>> fields = {})
    {
        fields.emplace_back("X-Adtype", adType);
        return LoopbackReply{200, "OK", std::move(fields), "<html>ad</html>"};
    }

    LoopbackHttpServer server;
    StandInCustomEvents events;
    std::shared_ptr<RecordedLines> lines = std::make_shared<RecordedLines>();
    LibraryTestBundle m_Bundle;

private:
    double m_Start = 0.0;
};

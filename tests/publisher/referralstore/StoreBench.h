#pragma once
// A referral store against a loopback server on a virtual clock: a bundle
// whose Info file names the store's credentials (and the hosts a test gives),
// a phone of 320 x 568 points at scale 2 in en-US on Wi-Fi, and the store
// events recorded. The clock moves only when a test says.

#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/Connection.h"
#include "publisher/referralstore/VKRReferralStoreViewController.h"
#include "publisher/referralstore/VKRStoreAnalytics.h"
#include "tests/publisher/AdnexaSDK/LibraryTestBundle.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

inline constexpr const char* kTestClientId = "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9";
inline constexpr const char* kTestClientSecret = "00112233445566778899AABBCCDDEEFF0011223344556677";

// The bootstrap page: keeps every configuration it is handed.
inline const std::string kBootstrapPage =
    "<html><script>var handed = []; function getZPHData(c) { handed.push(JSON.stringify(c)); }</script></html>";

struct StoreEvent
{
    std::string name;
    referralstore::VKRStoreEventContext context;
};

class StoreBench : public ::testing::Test
{
protected:
    explicit StoreBench(const std::string& extraInfo = "")
        : m_Bundle(std::string("ReferralStoreClientId = ") + kTestClientId + "\nReferralStoreClientSecret = " +
                   kTestClientSecret + "\n" + extraInfo)
    {
        foundation::DeviceProfile profile = m_SavedProfile;
        profile.screenWidth = 320;
        profile.screenHeight = 568;
        profile.screenScale = 2.0f;
        profile.languages = {"en"};
        profile.region = "US";
        profile.network = foundation::NetworkConnection::LocalArea;
        foundation::SetDeviceProfile(profile);
        foundation::SetClockVirtual(true);
        referralstore::SetStoreAnalyticsClient(
            [this](const std::string& name, const referralstore::VKRStoreEventContext& context)
            { events.push_back({name, context}); });
        server.Answer("/boot", {200, "OK", {{"Content-Type", "text/html"}}, kBootstrapPage});
        server.Answer("/default", {200, "OK", {{"Content-Type", "text/html"}}, "<p>default store</p>"});
    }
    ~StoreBench() override
    {
        store.reset();
        referralstore::SetStoreAnalyticsClient(nullptr);
        server.SetSilent(false);
        EXPECT_TRUE(net::Connection::WaitUntilNoneRunning(std::chrono::seconds(10)));
        Turns(4);
        foundation::SetClockVirtual(false);
        foundation::SetDeviceProfile(m_SavedProfile);
    }

    // A store on the loopback server's /config, /boot and /default.
    std::shared_ptr<referralstore::VKRReferralStoreViewController> MakeStore()
    {
        auto made = referralstore::VKRReferralStoreViewController::init();
        made->zphUrl = server.Url("/config");
        made->bootStrapUrl = server.Url("/boot");
        made->defaultStoreUrl = server.Url("/default");
        made->view = std::make_shared<foundation::View>(foundation::Rect{0, 0, 320, 568});
        return made;
    }

    void Open()
    {
        if (!store)
            store = MakeStore();
        store->viewDidLoad();
        store->ViewWillAppear(true);
    }

    static void Turns(int count)
    {
        for (int i = 0; i < count; ++i)
            foundation::RunLoop::Main().RunTurn();
    }

    // Turns until `done` (or ten seconds of real time).
    static bool TurnUntil(const std::function<bool()>& done)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done())
        {
            if (std::chrono::steady_clock::now() > limit)
                return false;
            foundation::RunLoop::Main().RunTurn();
        }
        return true;
    }

    // Until the store's page has loaded, and a few turns more so nothing
    // that follows from it is left.
    bool Settle()
    {
        const bool loaded = TurnUntil(
            [this]
            {
                return store->webView && !store->webView->IsLoading() && !store->webView->GetHTML().empty() &&
                       net::Connection::WaitUntilNoneRunning(std::chrono::milliseconds(0)) &&
                       !foundation::RunLoop::Main().HasQueuedWork();
            });
        Turns(4);
        return loaded;
    }

    std::vector<std::string> Paths() const
    {
        std::vector<std::string> paths;
        for (const LoopbackRequest& request : server.Requests())
            paths.push_back(request.Path());
        return paths;
    }

    std::vector<std::string> Creatives() const
    {
        std::vector<std::string> creatives;
        for (const StoreEvent& event : events)
            creatives.push_back(event.context.at("creative"));
        return creatives;
    }

    std::string Handed() { return store->webView->EvaluateScript("handed.join('|')"); }

    LoopbackHttpServer server;
    std::shared_ptr<referralstore::VKRReferralStoreViewController> store;
    std::vector<StoreEvent> events;

private:
    foundation::DeviceProfile m_SavedProfile = foundation::GetDeviceProfile();
    LibraryTestBundle m_Bundle;
};

/*
 * Runs the store through the bridge functions and its named control, as the game would, with
 * recorders in place of the engine's hooks. Showing pauses the engine and opens a modal; closing
 * resumes it and sends the game a message. ReferralStoreManager holds the open store, and the
 * tests take a second reference to look at it after it closes. The fixture installs table, hooks
 * and certificate on top of the bench and takes them back before the bench is torn down.
 */
#include "platform/foundation/Application.h"
#include "platform/foundation/EngineHooks.h"
#include "platform/net/TrustedCertificates.h"
#include "publisher/bridges/ReferralStoreBridgeRows.h"
#include "publisher/referralstore/VKROfflinePage.h"
#include "tests/publisher/referralstore/StoreBench.h"

#include <gtest/gtest.h>

namespace
{
// File-wide because the recorders are free functions that cannot reach a fixture; the constructor
// empties it for each test.
std::vector<std::string> g_EngineCalls;
// Set by a test: the next resume opens the store again from inside the hook.
bool g_ShowOnResume = false;

void RecordMessage(const char* gameObject, const char* method, const char* message)
{
    g_EngineCalls.push_back(std::string("message ") + gameObject + " " + method + " '" + message + "'");
}

void RecordPause(bool paused)
{
    g_EngineCalls.push_back(paused ? "pause" : "resume");
    if (!paused && g_ShowOnResume)
    {
        // Cleared before the store is shown, so one request opens one store. Otherwise the resume
        // of the next close would open yet another.
        g_ShowOnResume = false;
        ReferralStoreBridgeShow();
    }
}

// Made before the bench, whose bundle names it as the API host.
struct ApiHost
{
    LoopbackHttpServer tlsServer{LoopbackTls{}};
};

// Bases are built in the order written, so the server is running when the bench's argument asks
// for its address. Swapping them would read a server that does not exist yet.
class StoreRows : public ApiHost, public StoreBench
{
protected:
    StoreRows() : StoreBench("ReferralStoreApiHost = " + tlsServer.Url("").substr(8) + "\n")
    {
        publisher::PublisherBridgeTable table = publisher::NativePublisherBridgeTable();
        publisher::FillReferralStoreBridgeRows(table);
        m_SavedTable = publisher::SwapPublisherBridgeTable(table);
        m_SavedHooks = foundation::GetEngineHooks();
        foundation::SetEngineHooks({RecordMessage, RecordPause});
        g_EngineCalls.clear();
        // Without this authority the https request to the loopback server would fail its
        // certificate check.
        net::SetExtraTrustedCertificate(LoopbackTlsAuthorityPem());
    }
    ~StoreRows() override
    {
        // A test may end with its store open. It is closed while the recorders are still
        // installed; after the next line the resume and the message would go to the saved hooks.
        if (ReferralStoreBridgeIsOpen() != 0)
            foundation::DriveStandIn(publisher::kReferralStoreControlName, "close", "");
        foundation::SetEngineHooks(m_SavedHooks);
        publisher::SwapPublisherBridgeTable(m_SavedTable);
        net::SetExtraTrustedCertificate("");
    }

private:
    publisher::PublisherBridgeTable m_SavedTable{};
    foundation::EngineHooks m_SavedHooks;
};

TEST_F(StoreRows, ShowPausesOnceASecondShowDoesNothingAndCloseResumesAndTellsTheGame)
{
    tlsServer.Answer("/mobilenetwork/referralstore/v1/config", {200, "OK", {}, R"({"from":"tls"})"});
    EXPECT_EQ(ReferralStoreBridgeIsOpen(), 0);
    ReferralStoreBridgeShow();
    EXPECT_EQ(ReferralStoreBridgeIsOpen(), 1);
    ReferralStoreBridgeShow();
    // The second show adds neither a pause nor, as the next line checks, a modal.
    EXPECT_EQ(g_EngineCalls, (std::vector<std::string>{"pause"}));
    EXPECT_EQ(foundation::GetOpenModalCount(), 1);

    // The configuration comes over the fixed https endpoint of the API host;
    // no content host is set, so the bootstrap page is the offline page.
    store = publisher::ReferralStoreManager::sharedManager().openStore();
    // Held in the fixture's own member, because Settle works on `store` and the object must
    // outlive its closing to be examined below.
    ASSERT_TRUE(store);
    ASSERT_TRUE(TurnUntil([&] { return !tlsServer.Requests().empty(); }));
    EXPECT_EQ(tlsServer.Requests().front().Path(), "/mobilenetwork/referralstore/v1/config");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(store->webView->GetHTML(), referralstore::kVKROfflinePage);

    EXPECT_TRUE(foundation::DriveStandIn(publisher::kReferralStoreControlName, "close", ""));
    EXPECT_EQ(ReferralStoreBridgeIsOpen(), 0);
    // The engine resumes before the game hears the message.
    EXPECT_EQ(g_EngineCalls, (std::vector<std::string>{"pause", "resume",
                                                       "message GameController UpdateIpodMusicIsOn ''"}));
    EXPECT_EQ(foundation::GetOpenModalCount(), 0);
    EXPECT_FALSE(publisher::ReferralStoreManager::sharedManager().openStore());
    EXPECT_FALSE(store->webView) << "the closed store let its page go";
    // With nothing open the control refuses a second close.
    EXPECT_FALSE(foundation::DriveStandIn(publisher::kReferralStoreControlName, "close", ""));
    EXPECT_EQ(Creatives().back(), "Close_Button");
}

TEST_F(StoreRows, TheControlTapsLinksOnTheOpenStoreAndRefusesWhatItDoesNotKnow)
{
    // A tap needs an open store, so even a well-formed link is refused here.
    EXPECT_FALSE(foundation::DriveStandIn(publisher::kReferralStoreControlName, "tap", "vkaanalytics://e?a=1"));
    ReferralStoreBridgeShow();
    events.clear();
    EXPECT_TRUE(foundation::DriveStandIn(publisher::kReferralStoreControlName, "tap", "vkaanalytics://e?creative=G"));
    ASSERT_EQ(Creatives(), (std::vector<std::string>{"G"}));
    const size_t opened = foundation::Application::Shared().GetOpenedURLs().size();
    EXPECT_TRUE(foundation::DriveStandIn(publisher::kReferralStoreControlName, "tap", "https://apps.test/game1"));
    EXPECT_EQ(foundation::Application::Shared().GetOpenedURLs().size(), opened + 1) << "handed to the system once";
    // An empty link, an unknown action and a close with an argument are each refused.
    EXPECT_FALSE(foundation::DriveStandIn(publisher::kReferralStoreControlName, "tap", ""));
    EXPECT_FALSE(foundation::DriveStandIn(publisher::kReferralStoreControlName, "press", ""));
    EXPECT_FALSE(foundation::DriveStandIn(publisher::kReferralStoreControlName, "close", "now"));
}
TEST_F(StoreRows, AStoreOpenedFromInsideTheLastOnesCloseIsTheOneLeftOpen)
{
    ReferralStoreBridgeShow();
    // While this reference is held, the next store cannot be given the same address, so comparing
    // the two pointers below is reliable.
    const auto first = publisher::ReferralStoreManager::sharedManager().openStore();
    ASSERT_TRUE(first);
    g_ShowOnResume = true;
    // The resume hook runs within this close and shows a new store before the first has finished.
    // What remains of the close must then let go of the first store only, not of the one the
    // manager now holds.
    EXPECT_TRUE(foundation::DriveStandIn(publisher::kReferralStoreControlName, "close", ""));
    store = publisher::ReferralStoreManager::sharedManager().openStore();
    ASSERT_TRUE(store);
    EXPECT_NE(store, first);
    EXPECT_EQ(ReferralStoreBridgeIsOpen(), 1);
    EXPECT_EQ(foundation::GetOpenModalCount(), 1);
    EXPECT_TRUE(store->webView) << "the store opened last keeps its page";
    EXPECT_FALSE(first->webView) << "the closed one let its page go";

    // The flag was used up by the first close, so this one leaves nothing open.
    EXPECT_TRUE(foundation::DriveStandIn(publisher::kReferralStoreControlName, "close", ""));
    EXPECT_EQ(ReferralStoreBridgeIsOpen(), 0);
    EXPECT_EQ(foundation::GetOpenModalCount(), 0);
    EXPECT_FALSE(publisher::ReferralStoreManager::sharedManager().openStore());
}
} // namespace

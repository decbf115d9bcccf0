/*
 * Puts the connectivity check and the remote refresh through simulated frames and checks what
 * comes of them and in which frame. The connection tests set the device's network, hand a
 * listener's game object to the check, run two frames and then read the calls the listener
 * recorded. The refresh tests set two config switches before the service exists and read its own
 * counters instead. The config and the device profile outlive the scene, so the fixtures undo what
 * they changed there before the base tear-down.
 */
#include "game/data/GameConfig.h"
#include "game/data/WebRequestQueue.h"
#include "game/services/HttpHelper.h"
#include "game/services/RemoteRequestService.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/foundation/DeviceProfile.h"
#include "tests/game/data/Frames/GameFrameFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{
using brisol::Ref;
using testing::ElementsAre;
using testing::IsEmpty;

// What a download waiting on the connection hears.
class ConnectionListener : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ConnectionListener, OrvexEngine::MonoBehaviour)

public:
    void StartDownload() { heard.push_back("start"); }
    // The argument is recorded with the call, so a close with the wrong flag fails the comparison
    // too.
    void Close(bool done) { heard.push_back(done ? "close true" : "close false"); }

    std::vector<std::string> heard;
};

BRISOL_REGISTER_NAMED(ConnectionListener, "Bilm", "ServiceTests", "ConnectionListener")
void ConnectionListener::Bind(brisol::ClassBuilder<ConnectionListener>& c)
{
    // CheckConnection is given a game object, which says nothing of this type, so the names bound
    // here are how the two methods can be reached at run time.
    c.Method<&ConnectionListener::StartDownload>("StartDownload");
    c.Method<&ConnectionListener::Close>("Close");
}

// The connectivity service on a device whose network the test sets.
class ConnectionCheckTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<ConnectionListener>();
        GameFrameTest::SetUp();
        // Saved before a test touches the network, so that TearDown can put the whole profile
        // back.
        m_SavedProfile = foundation::GetDeviceProfile();
        m_Helper = Make("Services")->AddComponent<Game::HttpHelper>();
        m_Listener = Make("Download")->AddComponent<ConnectionListener>();
    }
    void TearDown() override
    {
        Game::GameConfig::Reset();
        foundation::SetDeviceProfile(m_SavedProfile);
        GameFrameTest::TearDown();
    }

    static void SetOffline(bool offline)
    {
        // Works on a copy of the current profile and changes one field, which leaves the rest of
        // the device as it was.
        foundation::DeviceProfile profile = foundation::GetDeviceProfile();
        profile.network = offline ? foundation::NetworkConnection::Offline : foundation::NetworkConnection::LocalArea;
        foundation::SetDeviceProfile(profile);
    }

    foundation::DeviceProfile m_SavedProfile;
    Ref<Game::HttpHelper> m_Helper;
    Ref<ConnectionListener> m_Listener;
};

struct CheckCase
{
    // Becomes the suffix of the test's name, so it must be unique in the list and made of letters
    // and digits.
    const char* name;
    bool offline;
    bool checkSwitchedOff;
    const char* answer;
    // Heard in the same frame, without waiting for the next.
    bool atOnce;
};

class ConnectionAnswerTest : public ConnectionCheckTest, public ::testing::WithParamInterface<CheckCase>
{
};

TEST_P(ConnectionAnswerTest, TheListenerHearsTheDevicesConnectionOnce)
{
    SetOffline(GetParam().offline);
    // The switch is written only for the cases that turn the check off; the others run on the
    // value the config gives without it.
    if (GetParam().checkSwitchedOff)
        Game::GameConfig::SetBool(Game::HttpHelper::kConnectionCheckKey, false, 5);
    // The plain query follows the device even with the check switched off: OfflineCheckOff still
    // expects false here.
    EXPECT_EQ(Game::HttpHelper::IsConnected(), !GetParam().offline);

    m_Helper->CheckConnection(m_Listener->get_gameObject());
    // With the check on, nothing may be heard inside the call itself; with it off, the answer must
    // already be there when the call returns.
    if (GetParam().atOnce)
        EXPECT_THAT(m_Listener->heard, ElementsAre(GetParam().answer));
    else
        EXPECT_THAT(m_Listener->heard, IsEmpty());
    // The frames run for the immediate cases as well, so the final comparison also shows that
    // their answer is not repeated later.
    Frame(0.02);
    Frame(0.02);

    EXPECT_THAT(m_Listener->heard, ElementsAre(GetParam().answer));
}

INSTANTIATE_TEST_SUITE_P(Devices, ConnectionAnswerTest,
                         ::testing::Values(CheckCase{"Online", false, false, "start", false},
                                           CheckCase{"Offline", true, false, "close false", false},
                                           CheckCase{"OnlineCheckOff", false, true, "start", true},
                                           CheckCase{"OfflineCheckOff", true, true, "close false", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second check while one runs starts none: the latest listener hears the
// one answer.
TEST_F(ConnectionCheckTest, ASecondCheckWhileOneRunsAnswersOnlyTheLatestListener)
{
    Ref<ConnectionListener> second = Make("Second")->AddComponent<ConnectionListener>();
    m_Helper->CheckConnection(m_Listener->get_gameObject());
    m_Helper->CheckConnection(second->get_gameObject());
    Frame(0.02);
    Frame(0.02);

    EXPECT_THAT(m_Listener->heard, IsEmpty());
    EXPECT_THAT(second->heard, ElementsAre("start"));
}

struct RefreshCase
{
    const char* name;
    bool requestsOn;
    bool refreshOn;
    // Requests counted after two refreshes in the same frame: 1 with both switches on, otherwise
    // 0.
    int32_t sent;
};

class RemoteRefreshTest : public GameFrameTest, public ::testing::WithParamInterface<RefreshCase>
{
protected:
    void TearDown() override
    {
        Game::GameConfig::Reset();
        GameFrameTest::TearDown();
    }
};

// Two refreshes in one frame send one request, a frame later, unless a
// switch is off.
TEST_P(RemoteRefreshTest, ARefreshHandsOneRequestToTheQueueUnlessSwitchedOff)
{
    Game::GameConfig::SetBool(Game::RemoteRequestService::kEnabledKey, GetParam().requestsOn, 5);
    Game::GameConfig::SetBool(Game::RemoteRequestService::kRefreshEnabledKey, GetParam().refreshOn, 5);
    Ref<Game::RemoteRequestService> service = Make("Services")->AddComponent<Game::RemoteRequestService>();

    service->Refresh();
    service->Refresh();
    // Holds in the BothOn case too: a refresh only schedules the request and counts nothing by
    // itself.
    EXPECT_EQ(service->requestsSent, 0);
    Frame(0.02);
    Frame(0.02);

    EXPECT_EQ(service->requestsSent, GetParam().sent);
    // The busy flag is down again in all three cases, including those in which no request went
    // out.
    EXPECT_FALSE(service->requesting);
}

INSTANTIATE_TEST_SUITE_P(Switches, RemoteRefreshTest,
                         ::testing::Values(RefreshCase{"BothOn", true, true, 1}, RefreshCase{"RequestsOff", false, true, 0},
                                           RefreshCase{"RefreshOff", true, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace

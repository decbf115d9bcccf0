// Received push payloads and the push token as scripts read them, from what
// the shell recorded.
#include "tests/support/FrameFixture.h"

#include "Runtime/Player/PlayerEntryPoints.h"
#include "Runtime/Player/PlayerState.h"
#include "platform/brisol/Boxing.h"
#include "platform/foundation/Json.h"
#include "scriptapi/NotificationServices.h"
#include "scriptapi/ScriptAPIClasses.h"

#include <string>

namespace
{
using OrvexEngine::iOS::NotificationServices;
using OrvexEngine::iOS::RemoteNotification;

class NotificationScriptTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        FrameFixture::SetUp();
        GetPlayerState().remoteNotifications.clear();
        GetPlayerState().localNotifications.clear();
        GetPlayerState().deviceToken = foundation::Value();
    }
    void TearDown() override
    {
        GetPlayerState().remoteNotifications.clear();
        GetPlayerState().localNotifications.clear();
        GetPlayerState().deviceToken = foundation::Value();
        FrameFixture::TearDown();
    }

    static void Receive(const char* json) { RecordRemoteNotification(*foundation::ReadJson(json)); }
};

TEST_F(NotificationScriptTest, EachReceivedPayloadReadsAsItsOwnNotificationInArrivalOrder)
{
    Receive(R"({"aps":{"alert":"hello","badge":4,"sound":"ping.caf"},"level":7})");
    Receive(R"({"aps":{"alert":{"body":"second","show-view":false}}})");
    ASSERT_EQ(NotificationServices::get_receivedRemoteTotal(), 2);

    brisol::Ref<RemoteNotification> first = NotificationServices::ReceivedRemoteAt(0);
    ASSERT_FALSE(first.IsNull());
    EXPECT_EQ(first->get_alertBody()->ToUTF8(), "hello");
    EXPECT_TRUE(first->get_hasAction());
    EXPECT_EQ(first->get_applicationIconBadgeNumber(), 4);
    EXPECT_EQ(first->get_soundName()->ToUTF8(), "ping.caf");
    brisol::Ref<brisol::Hashtable> info = first->get_userInfo();
    ASSERT_FALSE(info.IsNull());
    EXPECT_EQ(info->get_Count(), 1);
    EXPECT_EQ(*brisol::Unbox<int64_t>(info->get_Item(brisol::NewStringFromUTF8("level")).Get()), 7);

    brisol::Ref<RemoteNotification> second = NotificationServices::ReceivedRemoteAt(1);
    ASSERT_FALSE(second.IsNull());
    EXPECT_EQ(second->get_alertBody()->ToUTF8(), "second");
    EXPECT_FALSE(second->get_hasAction());
    EXPECT_EQ(second->get_soundName()->ToUTF8(), "");
    EXPECT_EQ(second->get_userInfo()->get_Count(), 0);

    EXPECT_TRUE(NotificationServices::ReceivedRemoteAt(2).IsNull());
    EXPECT_TRUE(NotificationServices::ReceivedRemoteAt(-1).IsNull());
}

TEST_F(NotificationScriptTest, ADestroyedNotificationReadsAsAnEmptyOneAndDestroysOnce)
{
    Receive(R"({"aps":{"alert":"gone","badge":2},"k":"v"})");
    brisol::Ref<RemoteNotification> notification = NotificationServices::ReceivedRemoteAt(0);
    ASSERT_FALSE(notification.IsNull());
    notification->Destroy();
    notification->Destroy();
    EXPECT_EQ(notification->get_alertBody()->ToUTF8(), "");
    EXPECT_TRUE(notification->get_hasAction());
    EXPECT_EQ(notification->get_applicationIconBadgeNumber(), 0);
    EXPECT_EQ(notification->get_userInfo()->get_Count(), 0);
}

TEST_F(NotificationScriptTest, TheDeviceTokenIsNullUntilTheShellRecordsOne)
{
    EXPECT_TRUE(NotificationServices::get_deviceToken().IsNull());
    RecordDeviceToken(foundation::Value(foundation::Data{0xDE, 0xAD, 0x01}));
    brisol::Ref<brisol::Array> token = NotificationServices::get_deviceToken();
    ASSERT_FALSE(token.IsNull());
    ASSERT_EQ(token->GetLength(), 3u);
    EXPECT_EQ(token->At<uint8_t>(0), 0xDE);
    EXPECT_EQ(token->At<uint8_t>(2), 0x01);
}
} // namespace

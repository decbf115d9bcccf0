// Received push payloads and the push token as scripts read them, from what
// the shell recorded.
#include "tests/support/FrameFixture.h"

#include "Runtime/Player/LocalNotificationInternalCalls.h"
#include "Runtime/Player/PlayerEntryPoints.h"
#include "Runtime/Player/PlayerState.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/Exception.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/LocalNotification.h"
#include "scriptapi/NotificationServices.h"
#include "scriptapi/ScriptAPIClasses.h"

#include <functional>
#include <string>

namespace
{
using brisol::Ref;
using OrvexEngine::iOS::LocalNotification;
using OrvexEngine::iOS::NotificationServices;
using OrvexEngine::iOS::RemoteNotification;

// Feeds payloads through the shell's recording functions and reads them back through the script
// classes. The records live in the player state, which outlasts a test, so they are cleared both
// before and after each one.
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

    // The parse result is dereferenced unchecked, so the text passed in has to be valid JSON.
    static void Receive(const char* json) { RecordRemoteNotification(*foundation::ReadJson(json)); }
};

TEST_F(NotificationScriptTest, EachReceivedPayloadReadsAsItsOwnNotificationInArrivalOrder)
{
    // "aps" supplies the notification's own properties and whatever stands beside it becomes user
    // info. Here that leaves one entry, "level".
    Receive(R"({"aps":{"alert":"hello","badge":4,"sound":"ping.caf"},"level":7})");
    Receive(R"({"aps":{"alert":{"body":"second","show-view":false}}})");
    ASSERT_EQ(NotificationServices::get_receivedRemoteTotal(), 2);

    brisol::Ref<RemoteNotification> first = NotificationServices::ReceivedRemoteAt(0);
    ASSERT_FALSE(first.IsNull());
    EXPECT_EQ(first->get_alertBody()->ToUTF8(), "hello");
    // No "show-view" in the payload means that the action is present. The second payload sets it
    // to false and reads false.
    EXPECT_TRUE(first->get_hasAction());
    EXPECT_EQ(first->get_applicationIconBadgeNumber(), 4);
    EXPECT_EQ(first->get_soundName()->ToUTF8(), "ping.caf");
    brisol::Ref<brisol::Hashtable> info = first->get_userInfo();
    ASSERT_FALSE(info.IsNull());
    EXPECT_EQ(info->get_Count(), 1);
    // Whole numbers from JSON arrive boxed as 64-bit integers, so unboxing has to name int64_t.
    EXPECT_EQ(*brisol::Unbox<int64_t>(info->get_Item(brisol::NewStringFromUTF8("level")).Get()), 7);

    brisol::Ref<RemoteNotification> second = NotificationServices::ReceivedRemoteAt(1);
    ASSERT_FALSE(second.IsNull());
    EXPECT_EQ(second->get_alertBody()->ToUTF8(), "second");
    EXPECT_FALSE(second->get_hasAction());
    // A payload without a sound reads as an empty string and one without extra keys as an empty
    // table, neither of them null.
    EXPECT_EQ(second->get_soundName()->ToUTF8(), "");
    EXPECT_EQ(second->get_userInfo()->get_Count(), 0);

    // With two notifications the valid indexes are 0 and 1. An index past the end or below zero
    // gives null and does not raise.
    EXPECT_TRUE(NotificationServices::ReceivedRemoteAt(2).IsNull());
    EXPECT_TRUE(NotificationServices::ReceivedRemoteAt(-1).IsNull());
}

TEST_F(NotificationScriptTest, ADestroyedNotificationReadsAsAnEmptyOneAndDestroysOnce)
{
    Receive(R"({"aps":{"alert":"gone","badge":2},"k":"v"})");
    brisol::Ref<RemoteNotification> notification = NotificationServices::ReceivedRemoteAt(0);
    ASSERT_FALSE(notification.IsNull());
    notification->Destroy();
    // The second call must find nothing left to release. The getters then fall back to the
    // defaults of an empty notification: empty text, badge 0, an action present and an empty
    // table.
    notification->Destroy();
    EXPECT_EQ(notification->get_alertBody()->ToUTF8(), "");
    EXPECT_TRUE(notification->get_hasAction());
    EXPECT_EQ(notification->get_applicationIconBadgeNumber(), 0);
    EXPECT_EQ(notification->get_userInfo()->get_Count(), 0);
}

TEST_F(NotificationScriptTest, TheDeviceTokenIsNullUntilTheShellRecordsOne)
{
    EXPECT_TRUE(NotificationServices::get_deviceToken().IsNull());
    // The three bytes come back as a script byte array of the same length and order. Before this
    // call the token is null, not an empty array.
    RecordDeviceToken(foundation::Value(foundation::Data{0xDE, 0xAD, 0x01}));
    brisol::Ref<brisol::Array> token = NotificationServices::get_deviceToken();
    ASSERT_FALSE(token.IsNull());
    ASSERT_EQ(token->GetLength(), 3u);
    EXPECT_EQ(token->At<uint8_t>(0), 0xDE);
    EXPECT_EQ(token->At<uint8_t>(2), 0x01);
}

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

// Runs the call and returns the message of the script exception it raises, or an empty string if
// it raises none. Other kinds of C++ exception pass through to the test.
std::string RaisedMessage(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const brisol::ScriptException& raised)
    {
        return raised.GetException()->GetMessageUTF8();
    }
    return "";
}

TEST_F(NotificationScriptTest, FireDatesCountFromTheReferenceDateInUniversalTime)
{
    brisol::Ref<LocalNotification> notification = brisol::New<LocalNotification>();
    // A new notification holds zero seconds, which reads as the reference date itself, the start
    // of 2001.
    EXPECT_EQ(notification->get_fireDate().ToString(), "01/01/2001 00:00:00");
    notification->set_fireDate(brisol::DateTime::FromParts(2001, 1, 1, 0, 0, 1, 0, brisol::DateTime::kUtc));
    // The native side stores seconds since the reference date, so one second past midnight is
    // exactly 1.0.
    EXPECT_EQ(LocalNotificationInternalCalls::GetFireDate(notification.Get()), 1.0);
    notification->set_fireDate(
        brisol::DateTime::FromParts(2030, 6, 15, 12, 30, 5, 0, brisol::DateTime::kUtc));
    EXPECT_EQ(notification->get_fireDate().ToString(), "06/15/2030 12:30:05");
    // Only the seconds are stored, not the kind. A date set as UTC therefore comes back with the
    // same clock reading but an unspecified kind.
    EXPECT_EQ(notification->get_fireDate().get_Kind(), brisol::DateTime::kUnspecified);
}

TEST_F(NotificationScriptTest, CalendarsAndTimeZonesTakeOnlyWhatTheDeviceKnows)
{
    brisol::Ref<LocalNotification> notification = brisol::New<LocalNotification>();
    EXPECT_EQ(notification->get_repeatCalendar(), 0);
    notification->set_repeatCalendar(3);
    EXPECT_EQ(notification->get_repeatCalendar(), 3);
    // Values the device does not know leave the earlier setting alone, so the calendar stays at 3
    // after both 11 and -1.
    for (int32_t ignored : {11, -1})
    {
        notification->set_repeatCalendar(ignored);
        EXPECT_EQ(notification->get_repeatCalendar(), 3) << ignored;
    }
    EXPECT_TRUE(notification->get_timeZone().IsNull());
    notification->set_timeZone(Text("Asia/Tokyo"));
    EXPECT_EQ(notification->get_timeZone()->ToUTF8(), "Asia/Tokyo");
    // Unlike the calendar, an unknown zone name does not keep the previous value: it clears the
    // zone to null.
    notification->set_timeZone(Text("Nowhere/Atlantis"));
    EXPECT_TRUE(notification->get_timeZone().IsNull());
    // A known zone is set again so that the null read below is the work of set_timeZone(nullptr)
    // and not left over from the unknown name.
    notification->set_timeZone(Text("Asia/Tokyo"));
    notification->set_timeZone(nullptr);
    EXPECT_TRUE(notification->get_timeZone().IsNull());
}

TEST_F(NotificationScriptTest, TextsAreNullUntilSetAndUserInfoKeepsOnlyWhatConverts)
{
    brisol::Ref<LocalNotification> notification = brisol::New<LocalNotification>();
    // On a local notification an unset text is null, whereas a received remote one without a sound
    // gives an empty string.
    EXPECT_TRUE(notification->get_alertBody().IsNull());
    EXPECT_TRUE(notification->get_hasAction());
    notification->set_alertBody(Text("due"));
    notification->set_hasAction(false);
    notification->set_applicationIconBadgeNumber(5);
    EXPECT_EQ(notification->get_alertBody()->ToUTF8(), "due");
    EXPECT_FALSE(notification->get_hasAction());
    EXPECT_EQ(notification->get_applicationIconBadgeNumber(), 5);
    notification->set_alertBody(nullptr);
    EXPECT_TRUE(notification->get_alertBody().IsNull());

    Ref<brisol::Hashtable> info = brisol::New<brisol::Hashtable>();
    info->Add(Text("level"), brisol::Box<int32_t>(3));
    notification->set_userInfo(info);
    // A table with an integer key cannot be converted. The setter raises before replacing
    // anything, so the table stored earlier is still there with its one entry.
    Ref<brisol::Hashtable> integerKey = brisol::New<brisol::Hashtable>();
    integerKey->Add(brisol::Box<int32_t>(1), Text("one"));
    EXPECT_EQ(RaisedMessage([&] { notification->set_userInfo(integerKey); }), "Invalid key/value type.");
    Ref<brisol::Hashtable> kept = notification->get_userInfo();
    ASSERT_EQ(kept->get_Count(), 1);
    // The value returns as the 32-bit integer it was boxed as, so the round trip keeps its type.
    EXPECT_EQ(*brisol::Unbox<int32_t>(kept->get_Item(Text("level")).Get()), 3);

    notification->Destroy();
    // After Destroy the setter has no effect and the getters answer null or false. This differs
    // from a destroyed remote notification, which reads as empty text and an empty table.
    notification->set_alertBody(Text("after"));
    EXPECT_TRUE(notification->get_alertBody().IsNull());
    EXPECT_TRUE(notification->get_userInfo().IsNull());
    EXPECT_FALSE(notification->get_hasAction());
}

TEST_F(NotificationScriptTest, ShownLocalNotificationsReadBackInArrivalOrder)
{
    foundation::LocalNotification shown;
    shown.alertBody = "due";
    // The notification is recorded in its value form, as the shell would hand it over, so the test
    // covers the conversion in both directions.
    RecordLocalNotification(foundation::LocalNotificationToValue(shown));
    ASSERT_EQ(NotificationServices::get_receivedLocalTotal(), 1);
    brisol::Ref<LocalNotification> read = NotificationServices::ReceivedLocalAt(0);
    ASSERT_FALSE(read.IsNull());
    EXPECT_EQ(read->get_alertBody()->ToUTF8(), "due");
    // One past the last index gives null, as it does for remote notifications.
    EXPECT_TRUE(NotificationServices::ReceivedLocalAt(1).IsNull());
}
} // namespace

/*
 * Drives the "notifications" control with text verbs and follows the results through the running
 * application to a recording delegate. The fixture steps the main run loop and registers the
 * control, then each test does its work from the launch callback, because the application must be
 * running for anything to be delivered, and ends the run by injecting a terminate. The remaining
 * tests need no application: they cover parsing of the push token, the value form of a local
 * notification, time zone names and the calendar list.
 */
#include "platform/foundation/Application.h"
#include "platform/foundation/Calendars.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/EngineHooks.h"
#include "platform/foundation/LocalNotification.h"
#include "platform/foundation/NotificationControl.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/TimeZoneNames.h"
#include "platform/foundation/Timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{
using namespace foundation;

// Records what reaches the delegate, with the clock reading of each arrival.
class NotificationDelegate : public ApplicationDelegate
{
public:
    std::vector<std::string> calls;
    std::vector<Value> locals;
    // Called inside the launch, which lets a test act once the application is up although its run
    // call has not returned yet.
    std::function<void()> afterLaunch;
    std::function<void()> onLocal;

    bool DidFinishLaunching(const Dictionary&) override
    {
        if (afterLaunch)
            afterLaunch();
        return true;
    }
    void DidReceiveRemoteNotification(const Value& payload) override
    {
        const Value* id = payload.Find("id");
        // A payload without a text id is recorded as "remote " with nothing after it, not dropped.
        calls.push_back("remote " + (id != nullptr && id->As<std::string>() ? *id->As<std::string>() : ""));
    }
    void DidReceiveLocalNotification(const Value& notification) override
    {
        // The cast cuts off the fraction, so adding 0.5 rounds to the nearest second: 12.7 becomes
        // 13 and 12.2 becomes 12.
        calls.push_back("local at " + std::to_string(static_cast<int>(GetClockTime() + 0.5)));
        locals.push_back(notification);
        if (onLocal)
            onLocal();
    }
    void DidRegisterForRemoteNotifications(const Value& token) override
    {
        // Records the byte count of the token; 99 marks a value that is not data at all, which no
        // expectation here matches.
        calls.push_back("token " +
                        std::to_string(token.As<Data>() != nullptr ? token.As<Data>()->size() : 99));
    }
    void DidFailToRegisterForRemoteNotifications(const Value& error) override
    {
        calls.push_back("fail " + *error.As<std::string>());
    }
};

class NotificationControlRun : public ::testing::Test
{
protected:
    // The profile is copied before the test body can change it, so the destructor can restore it.
    NotificationControlRun() : m_Profile(GetDeviceProfile())
    {
        RunLoop::Main().SetStepped(true);
        RegisterNotificationControl();
    }
    ~NotificationControlRun() override
    {
        // Replaces the registration made in the constructor, so the control does not stay in place
        // for tests that follow. The loop and the clock are shared as well and go back to real
        // time below.
        RegisterStandInControl("notifications", nullptr);
        SetDeviceProfile(m_Profile);
        RunLoop::Main().SetStepped(false);
        SetClockVirtual(false);
    }

private:
    DeviceProfile m_Profile;
};

TEST_F(NotificationControlRun, VerbsReachTheDelegateAndMalformedOnesAreRefused)
{
    NotificationDelegate delegate;
    Application& application = Application::Shared();
    std::vector<bool> taken;
    delegate.afterLaunch = [&]
    {
        // Remote payloads must be complete JSON with a dictionary on top, so the array and the
        // cut-off text are refused. Tokens are pairs of hex digits in either case: "0aFF10" gives
        // three bytes, while "0aF" has an odd digit and "zz" is not hex. A local notification
        // needs a number of seconds first, and "ring" is no known verb.
        for (const auto& [verb, arguments] : std::vector<std::pair<const char*, const char*>>{
                 {"remote", R"({"aps":{"alert":"hello"},"id":"a"})"},
                 {"remote", R"(["not", "a dictionary"])"},
                 {"remote", R"({"id":)"},
                 {"token", "0aFF10"},
                 {"token", "0aF"},
                 {"token", "zz"},
                 {"fail", "no network"},
                 {"local", "soon due"},
                 {"ring", ""},
             })
            taken.push_back(DriveStandIn("notifications", verb, arguments));
        application.InjectTerminate();
    };
    application.Run(delegate);
    // One result for each verb in list order. The three that were taken match the three delegate
    // calls below, so a refused verb leaves no trace in the delegate.
    EXPECT_EQ(taken, (std::vector<bool>{true, false, false, true, false, false, true, false, false}));
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"remote a", "token 3", "fail no network"}));
}

TEST_F(NotificationControlRun, ALocalNotificationFiresAtItsTimeOnTheSteppedClockWithItsBody)
{
    NotificationDelegate delegate;
    Application& application = Application::Shared();
    double launchedAt = 0.0;
    delegate.afterLaunch = [&]
    {
        launchedAt = GetClockTime();
        // The argument is a delay in seconds followed by the body, so this one is due two seconds
        // after launch with the body "due".
        ASSERT_TRUE(DriveStandIn("notifications", "local", "2 due"));
    };
    // The delivery itself ends the run, so the application keeps turning until the notification
    // has arrived.
    delegate.onLocal = [&] { application.InjectTerminate(); };
    application.Run(delegate);
    ASSERT_EQ(delegate.locals.size(), 1u);
    // The 2.5 is the two second delay plus the 0.5 the delegate adds for rounding. Launched at
    // 10.2, both sides give 12.
    EXPECT_EQ(delegate.calls.back(), "local at " + std::to_string(static_cast<int>(launchedAt + 2.5)));
    const LocalNotification received = LocalNotificationFromValue(delegate.locals[0]);
    EXPECT_EQ(received.alertBody, std::optional<std::string>("due"));
    EXPECT_TRUE(received.hasAction);
}

TEST_F(NotificationControlRun, TheProfilesPushTokenIsGrantedAtLaunch)
{
    for (const std::optional<Data>& token : {std::optional<Data>(), std::optional<Data>(Data{1, 2, 3, 4})})
    {
        DeviceProfile profile = GetDeviceProfile();
        profile.pushToken = token;
        SetDeviceProfile(profile);
        // A new delegate for each pass keeps the calls of the first pass out of the second.
        NotificationDelegate delegate;
        Application& application = Application::Shared();
        // The grant follows the launch, so the run ends a little later.
        delegate.afterLaunch = [&]
        { RunLoop::Main().Schedule(Timer::Make(0.5, false, [&] { application.InjectTerminate(); })); };
        application.Run(delegate);
        // Without a token in the profile the delegate hears nothing, not even a failure.
        EXPECT_EQ(delegate.calls, token ? std::vector<std::string>{"token 4"} : std::vector<std::string>{});
    }
}

TEST(DeviceProfilePushToken, ReadsHexPairsAndRefusesAnythingElse)
{
    // An empty value is a valid way to say there is no token, so it reports no problem. An odd
    // number of digits or a character that is not hex reports one and also leaves the token unset.
    const struct
    {
        const char* line;
        std::optional<Data> token;
        bool problem;
    } cases[] = {
        {"pushToken = 00ff10Ab", Data{0x00, 0xFF, 0x10, 0xAB}, false},
        {"pushToken =", std::nullopt, false},
        {"pushToken = abc", std::nullopt, true},
        {"pushToken = 0g", std::nullopt, true},
    };
    for (const auto& c : cases)
    {
        DeviceProfile profile;
        std::vector<std::string> problems;
        ParseDeviceProfile(c.line, profile, &problems);
        EXPECT_EQ(profile.pushToken, c.token) << c.line;
        EXPECT_EQ(!problems.empty(), c.problem) << c.line;
    }
}

TEST(LocalNotificationForm, EveryFieldSurvivesTheDeliveredFormAndWrongKindsReadUnset)
{
    LocalNotification full;
    full.fireDate = Date{978307200.0};
    full.timeZoneName = "Europe/Berlin";
    full.repeatInterval = 16;
    full.repeatCalendar = "hebrew";
    full.alertBody = "body";
    full.alertAction = "open";
    full.alertLaunchImage = "Launch.png";
    full.soundName = "chime.caf";
    full.hasAction = false;
    full.applicationIconBadgeNumber = 9;
    full.userInfo = Dictionary{{"k", Value("v")}};
    EXPECT_EQ(LocalNotificationFromValue(LocalNotificationToValue(full)), full);
    EXPECT_EQ(LocalNotificationFromValue(LocalNotificationToValue(LocalNotification())), LocalNotification());
    // A number as the body, a text as the date and a text as the user info are each ignored, so
    // the result equals a notification nobody filled in.
    EXPECT_EQ(LocalNotificationFromValue(Value(Dictionary{{"alertBody", Value(Number::Integer(3))},
                                                          {"fireDate", Value("tomorrow")},
                                                          {"userInfo", Value("none")}})),
              LocalNotification());
}

TEST(TimeZoneNames, OnlyZoneFilesInsideTheDatabaseAreKnown)
{
    // A bare check that the path exists would not do: a doubled slash or a detour through ".." can
    // still lead to a real zone file, "Europe" is a directory, and "zone1970.tab" is a table and
    // not a zone.
    const struct
    {
        const char* name;
        bool known;
    } cases[] = {
        {"Europe/Berlin", true},
        {"UTC", true},
        {"America/New_York", true},
        {"Mars/Olympus", false},
        {"", false},
        {"/etc/passwd", false},
        {"../zoneinfo/UTC", false},
        {"Europe//Berlin", false},
        {"Europe", false},
        {"zone1970.tab", false},
        {"Europe/Berlin/", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsKnownTimeZoneName(c.name), c.known) << c.name;
}

TEST(Calendars, SystemsBefore4LackTheLastFour)
{
    EXPECT_EQ(CalendarIdentifiers(std::string("9.3")).size(), 11u);
    // Index 10 is the last of eleven, so this identifier is among the four that the older list of
    // seven lacks.
    EXPECT_EQ(CalendarIdentifiers(std::string("9.3"))[10], "iso8601");
    EXPECT_EQ(CalendarIdentifiers(std::string("3.2")).size(), 7u);
    // With no system version given, the short list applies.
    EXPECT_EQ(CalendarIdentifiers(std::nullopt).size(), 7u);
}
} // namespace

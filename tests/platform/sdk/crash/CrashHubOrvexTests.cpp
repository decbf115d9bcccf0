#include "platform/sdk/crash/CrashHubOrvex.h"

#include "platform/foundation/InfoDictionary.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/platform/sdk/StandInHooks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class CrashHubOrvexTest : public StandInHooksTest
{
protected:
    void SetUp() override
    {
        StandInHooksTest::SetUp();
        crashhub::Reset();
    }
    static std::string Taken(char* copy)
    {
        EXPECT_NE(copy, nullptr);
        std::string text = copy != nullptr ? copy : "";
        std::free(copy);
        return text;
    }
};

TEST_F(CrashHubOrvexTest, StartCallsAreRecordedWithNullTextsEmptyAndFlagsByTheirLowByte)
{
    CrashHubStartManager("app", "https://crash.invalid/", "secret-type", "s3cret", 1, 0x100);
    CrashHubStartManager(nullptr, nullptr, nullptr, nullptr, 0, 2);
    const std::vector<crashhub::StartCall> calls = crashhub::GetStartCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].identifier, "app");
    EXPECT_EQ(calls[0].serverUrl, "https://crash.invalid/");
    EXPECT_EQ(calls[0].authenticationType, "secret-type");
    EXPECT_EQ(calls[0].secret, "s3cret");
    EXPECT_TRUE(calls[0].updateManagerEnabled);
    EXPECT_FALSE(calls[0].autoSendEnabled);
    EXPECT_EQ(calls[1].identifier, "");
    EXPECT_EQ(calls[1].secret, "");
    EXPECT_TRUE(calls[1].autoSendEnabled);
}

TEST_F(CrashHubOrvexTest, VersionAndBundleIdentifierAreFreshHeapCopiesOfTheBundlesEntries)
{
    const foundation::Dictionary info = foundation::GetMainBundleInfo();
    char* first = CrashHubCopyAppVersion();
    char* second = CrashHubCopyAppVersion();
    EXPECT_NE(first, second);
    EXPECT_EQ(Taken(first), foundation::GetInfoString(info, "CFBundleShortVersionString", ""));
    Taken(second);
    EXPECT_EQ(Taken(CrashHubCopyBundleIdentifier()),
              foundation::GetInfoString(info, "CFBundleIdentifier", ""));
}

TEST_F(CrashHubOrvexTest, EachAppearanceOfTheGameViewTellsTheComponentOnce)
{
    foundation::NotificationCenter::Default().Post("kOrvexViewWillAppear");
    EXPECT_THAT(Events(), IsEmpty());
    foundation::NotificationCenter::Default().Post(crashhub::kViewAppearedNotification);
    foundation::NotificationCenter::Default().Post(crashhub::kViewAppearedNotification);
    EXPECT_THAT(Events(), ElementsAre("CrashHub.GameViewLoaded()", "CrashHub.GameViewLoaded()"));
    Events().clear();

    EXPECT_TRUE(foundation::DriveStandIn(crashhub::kControlName, "loaded", ""));
    EXPECT_FALSE(foundation::DriveStandIn(crashhub::kControlName, "loaded", "twice"));
    EXPECT_FALSE(foundation::DriveStandIn(crashhub::kControlName, "crash", ""));
    EXPECT_THAT(Events(), ElementsAre("CrashHub.GameViewLoaded()"));
}
} // namespace

/*
 * Feeds JSON payloads through the parser for remote notifications and compares the resulting
 * record with the expected fields, one table row for each test. The rows concentrate on payloads
 * of the wrong shape and numbers out of range, which must fall back to defaults or saturate and
 * not fail.
 */
#include "platform/foundation/Json.h"
#include "platform/foundation/RemoteNotificationRecord.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{
struct PayloadCase
{
    // Also becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    const char* json;
    std::string body;
    bool hasAction;
    int32_t badge;
    std::string sound;
    // The user info written back as JSON, or null when there is none.
    const char* userInfo;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const PayloadCase& payloadCase, std::ostream* out)
{
    *out << payloadCase.name;
}

class RemoteNotificationPayloads : public ::testing::TestWithParam<PayloadCase>
{
};

TEST_P(RemoteNotificationPayloads, ReadTheAlertBadgeSoundAndUserInfo)
{
    const PayloadCase& c = GetParam();
    const std::optional<foundation::Value> payload = foundation::ReadJson(c.json);
    ASSERT_TRUE(payload);
    const foundation::RemoteNotificationRecord record = foundation::ParseRemoteNotification(*payload);
    EXPECT_EQ(record.alertBody, c.body);
    EXPECT_EQ(record.hasAction, c.hasAction);
    EXPECT_EQ(record.badgeNumber, c.badge);
    EXPECT_EQ(record.soundName, c.sound);
    // Having no user info is different from an empty dictionary: when "aps" is the only key, the
    // record holds none.
    if (c.userInfo == nullptr)
        EXPECT_FALSE(record.userInfo);
    else
    {
        ASSERT_TRUE(record.userInfo);
        // The comparison is on the written text, so the expected JSON must match in spacing and
        // key order too.
        EXPECT_EQ(foundation::WriteJson(foundation::Value(*record.userInfo)),
                  std::optional<std::string>(c.userInfo));
    }
}

// A badge of 1e300 becomes 2147483647 and -99999999999 becomes -2147483648, the ends of the 32-bit
// range. For "show-view" only zero or false clears the action: 0.5 counts as true, although
// cutting it to an integer would give 0. When "aps" is not a dictionary it is passed over, yet the
// other keys still become user info.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteNotificationPayloads,
    ::testing::Values(
        PayloadCase{"StringAlertIsTheBodyAndKeepsTheAction", R"({"aps":{"alert":"hello"}})", "hello", true, 0,
                    "", nullptr},
        PayloadCase{"DictionaryAlertWithShowViewFalseClearsTheAction",
                    R"({"aps":{"alert":{"body":"hi","show-view":false},"badge":7,"sound":"chime.caf"}})",
                    "hi", false, 7, "chime.caf", nullptr},
        PayloadCase{"DictionaryAlertWithoutShowViewKeepsTheAction", R"({"aps":{"alert":{"body":"hi"}}})",
                    "hi", true, 0, "", nullptr},
        PayloadCase{"WithoutApsEveryKeyIsUserInfo", R"({"a":1,"b":["x"]})", "", true, 0, "",
                    R"({"a":1,"b":["x"]})"},
        PayloadCase{"ApsStaysOutOfTheUserInfo", R"({"aps":{"badge":2},"id":"42"})", "", true, 2, "",
                    R"({"id":"42"})"},
        PayloadCase{"ApsThatIsNoDictionarySetsNothing", R"({"aps":"hello","k":true})", "", true, 0, "",
                    R"({"k":true})"},
        PayloadCase{"AlertNeitherTextNorDictionaryIsPassedOver", R"({"aps":{"alert":12,"sound":3}})", "",
                    true, 0, "", nullptr},
        PayloadCase{"HugeBadgeSaturates", R"({"aps":{"badge":1e300}})", "", true, 2147483647, "", nullptr},
        PayloadCase{"HugeNegativeBadgeSaturates", R"({"aps":{"badge":-99999999999}})", "", true, -2147483648,
                    "", nullptr},
        PayloadCase{"HugeShowViewCountsAsTrue", R"({"aps":{"alert":{"show-view":1e300}}})", "", true, 0, "",
                    nullptr},
        PayloadCase{"FractionalShowViewCountsAsTrue", R"({"aps":{"alert":{"show-view":0.5}}})", "", true, 0,
                    "", nullptr},
        PayloadCase{"ZeroShowViewClearsTheAction", R"({"aps":{"alert":{"show-view":0}}})", "", false, 0, "",
                    nullptr},
        PayloadCase{"PayloadThatIsNoDictionaryGivesTheDefaults", R"(["aps"])", "", true, 0, "", nullptr}),
    [](const ::testing::TestParamInfo<PayloadCase>& info) { return std::string(info.param.name); });
} // namespace

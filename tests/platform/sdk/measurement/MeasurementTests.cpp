#include "platform/sdk/measurement/Measurement.h"

#include <gtest/gtest.h>

namespace
{
TEST(Measurement, RecordsTheFourCallsAndNeverPrintsTheSecret)
{
    measurement::ResetConfiguration();
    const char* secret = "0123456789abcdef0123456789abcdef";
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    measurement::SetAppContext();
    measurement::SetCustomerNumber("12345");
    measurement::SetPublisherSecret(secret);
    measurement::SetAppName("Bilm");
    const std::string output =
        testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_EQ(output.find(secret), std::string::npos);
    EXPECT_NE(output.find("12345"), std::string::npos) << "a customer number of the wrong length is reported";
    const measurement::Configuration& configuration = measurement::GetConfiguration();
    EXPECT_EQ(configuration.calls, (std::vector<std::string>{"SetAppContext", "SetCustomerNumber",
                                                             "SetPublisherSecret", "SetAppName"}));
    EXPECT_TRUE(configuration.publisherSecretSet);
    EXPECT_TRUE(measurement::PublisherSecretMatches(secret));
    EXPECT_FALSE(measurement::PublisherSecretMatches("0123456789abcdef0123456789abcdee"));
    EXPECT_FALSE(measurement::PublisherSecretMatches("0123"));
    EXPECT_FALSE(measurement::PublisherSecretMatches(nullptr));
    measurement::ResetConfiguration();
    EXPECT_FALSE(measurement::PublisherSecretMatches(secret));
}
} // namespace

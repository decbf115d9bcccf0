#include "platform/net/TrustedCertificates.h"
#include "publisher/analytics/VKABackendConnection.h"
#include "publisher/analytics/VKABackendResponse.h"
#include "publisher/analytics/VKAEncodings.h"
#include "publisher/analytics/VKAPersistentAnalyticsConnection.h"
#include "publisher/analytics/VKASignature.h"
#include "tests/publisher/analytics/AnalyticsLoopback.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

using namespace analytics;
using foundation::Dictionary;
using foundation::Number;
using foundation::Value;

namespace
{
// The signature worked out with libcrypto alone from the posted fields.
std::string ExpectedSignature(std::map<std::string, std::string> fields, const std::string& secret)
{
    fields.erase("api_sig");
    Dictionary signedFields;
    for (const auto& [name, value] : fields)
        signedFields[name] = value;
    const std::string base = AnalyticsBaseString(signedFields);
    const std::string key = secret + "&";
    unsigned char digest[20];
    unsigned int length = 0;
    HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(base.data()), base.size(), digest, &length);
    unsigned char text[32] = {};
    EVP_EncodeBlock(text, digest, static_cast<int>(length));
    return encodedURLParameterString(reinterpret_cast<const char*>(text));
}
} // namespace

using ClientLoopbackTests = AnalyticsLoopback;

TEST_F(ClientLoopbackTests, EventsWaitWhileNetworkUseIsOffAndLeaveSignedAtTheNextFlush)
{
    MakeClient()->setCanUseNetwork(false);
    client->logAnalyticsEvent("game_action");
    client->flushAnalyticsQueue();
    Settle();
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(client->connection()->outboundQueueCount(), 1u);

    client->setCanUseNetwork(true);
    Settle();
    EXPECT_TRUE(server.Requests().empty()) << "switching posting on sends nothing by itself";
    client->flushAnalyticsQueue();
    Settle();

    const std::vector<LoopbackRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_NE(requests[0].Header("Authorization"), nullptr);
    EXPECT_EQ(*requests[0].Header("Authorization"),
              std::string("FD ") + kClientIdentifier + ":" + kClientSecret);
    EXPECT_EQ(*requests[0].Header("Content-Type"),
              "multipart/form-data; boundary=KGJV-16lss364e8625n866k9g884k92g4-LLU");
    EXPECT_TRUE(requests[0].body.ends_with("--KGJV-16lss364e8625n866k9g884k92g4-LLU--\r\n"));
    const std::map<std::string, std::string> fields = FormFields(requests[0].body);
    EXPECT_EQ(fields.at("method"), "game_action");
    EXPECT_EQ(fields.at("tag"), "game_action");
    EXPECT_EQ(fields.count("data"), 0u);
    EXPECT_EQ(fields.at("api_key"), "app-key");
    EXPECT_EQ(fields.at("VKALibVersion"), "3.1.12");
    EXPECT_EQ(fields.at("app_version"), "1.0.0");
    EXPECT_EQ(fields.at("bundle_id"), "com.orvex.bilm");
    EXPECT_EQ(fields.at("onlineflag"), "2");
    EXPECT_EQ(fields.at("m_token").size(), 64u);
    EXPECT_EQ(fields.at("ios_vendor_id").size(), 96u);
    EXPECT_EQ(fields.at("ios_advertising_id").size(), 96u);
    EXPECT_EQ(fields.at("session_hash"), client->backend()->sessionID());
    EXPECT_EQ(fields.at("api_sig"), ExpectedSignature(fields, "app secret"));
    // Confirmed: the queue let it go.
    EXPECT_EQ(client->connection()->outboundQueueCount(), 0u);
}

TEST_F(ClientLoopbackTests, RepeatsWithinASecondQueueOnceAndStartIsReportedOnce)
{
    MakeClient()->setCanUseNetwork(false);
    client->logAnalyticsEvent("tap");
    client->logAnalyticsEvent("tap");
    EXPECT_EQ(client->connection()->outboundQueueCount(), 1u);
    // Another context in the same second is another event.
    client->logAnalyticsEvent(std::string("tap"), Dictionary{{"a", "1"}});
    client->logAnalyticsEvent(std::string("tap"), Dictionary{{"a", "2"}});
    EXPECT_EQ(client->connection()->outboundQueueCount(), 3u);

    client->setCanUseNetwork(true);
    client->logAppStart();
    client->logAppStart();
    Settle();
    EXPECT_EQ(PostedMethods(), std::vector<std::string>{"app_start"});
    const auto start = Posts().front();
    EXPECT_EQ(start.at("tag"), "clicked_link");
    EXPECT_EQ(start.at("is_new_user"), "1");
    EXPECT_EQ(start.at("is_jailbroken"), "0");
}

TEST_F(ClientLoopbackTests, ContextsTravelAsTheLibrarysJsonAndAMissingNameAsNilScope)
{
    MakeClient();
    client->logAnalyticsEvent(std::nullopt, Dictionary{});
    const Dictionary fields{{"model", "override"}};
    client->logAnalyticsEvent(std::string("score"), Dictionary{{"best", Number::Integer(12)}}, &fields);
    Settle();
    const auto posts = Posts();
    ASSERT_EQ(posts.size(), 2u);
    const auto& nameless = posts[0].at("method") == "nil_scope" ? posts[0] : posts[1];
    const auto& score = posts[0].at("method") == "score" ? posts[0] : posts[1];
    EXPECT_EQ(nameless.at("data"), "{  }");
    EXPECT_EQ(score.at("data"), "{ \"best\" : 12  }");
    EXPECT_EQ(score.at("model"), "override");
    EXPECT_EQ(score.at("api_sig"), ExpectedSignature(score, "app secret"));
}

TEST_F(ClientLoopbackTests, TheDefaultEndpointIsHttpsOnTheConfiguredHost)
{
    LoopbackHttpServer secure(LoopbackTls{});
    LoopbackReply ok;
    ok.body = AnswerWithCode(Number::Integer(1));
    secure.Answer(kServicePath, ok);
    ASSERT_TRUE(net::SetExtraTrustedCertificate(LoopbackTlsAuthorityPem()));
    {
        const LibraryTestBundle secureBundle(InfoLines(secure.Url("").substr(8)));
        EXPECT_EQ(VKAAnalytics::endpoint(), secure.Url(kServicePath));
        client = VKAAnalytics::initWithAppKey("app-key", "app secret", false);
        client->logAnalyticsEvent("over_tls");
        Settle();
    }
    net::SetExtraTrustedCertificate("");
    const std::vector<LoopbackRequest> requests = secure.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(FormFields(requests[0].body).at("method"), "over_tls");
    EXPECT_EQ(client->connection()->outboundQueueCount(), 0u);
}

TEST_F(ClientLoopbackTests, WithoutAHostTheDefaultEndpointSendsNothing)
{
    const LibraryTestBundle noHost("PublisherApiHost = \n");
    EXPECT_EQ(VKAAnalytics::endpoint(), "");
    client = VKAAnalytics::initWithAppKey("app-key", "app secret", false);
    client->logAnalyticsEvent("nowhere");
    Settle();
    EXPECT_EQ(client->connection()->outboundQueueCount(), 1u);
    EXPECT_EQ(VKABackendResponse::fetchesInProgress(), 0u);
}

TEST_F(ClientLoopbackTests, AClientMadeBeforeTheIdentifierKeyWasSetLeavesLaterClientsTheirDeviceToken)
{
    {
        const LibraryTestBundle withoutKey("PublisherApiHost = \n");
        EXPECT_EQ(MakeClient()->backend()->macInfo(), std::nullopt);
        Settle();
        client.reset();
    }
    const LibraryTestBundle withKey(InfoLines(server.Url("").substr(7)));
    MakeClient()->logAnalyticsEvent("after_the_key");
    Settle();
    const auto posts = Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].at("m_token").size(), 64u);
}

TEST_F(ClientLoopbackTests, DeviceTokensGoToTheNotificationHostWithTheGenericSignature)
{
    const LibraryTestBundle withNotifications(InfoLines(server.Url("").substr(7)) +
                                              "AnalyticsNotificationHost = " + server.Url("").substr(7) +
                                              "\n");
    MakeClient();
    client->sendDeviceToken(foundation::Data{0x00, 0xFF, 0xAB}, "token-key", "token secret");
    Settle();
    const std::vector<LoopbackRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Path(), "/misc/notifications/save_notification");
    EXPECT_EQ(requests[0].Header("Authorization"), nullptr);
    std::map<std::string, std::string> fields = FormFields(requests[0].body);
    EXPECT_EQ(fields.at("device_token"), "00FFAB");
    EXPECT_EQ(fields.at("locale"), "en");
    EXPECT_EQ(fields.at("method"), "save_notification");
    EXPECT_EQ(fields.at("format"), "plist");
    EXPECT_EQ(fields.at("api_key"), "token-key");
    const std::string signature = fields.at("api_sig");
    fields.erase("api_sig");
    Dictionary signedFields;
    for (const auto& [name, value] : fields)
        signedFields[name] = value;
    EXPECT_EQ(signature,
              SignBaseString(GenericBaseString(signedFields, "POST",
                                               server.Url("/misc/notifications/save_notification")),
                             "token secret"));
}

namespace
{
class AlwaysOnline : public analytics::VKAAnalyticsDelegate
{
public:
    std::optional<bool> analyticsCanUseNetwork() override { return true; }
};
} // namespace

TEST_F(ClientLoopbackTests, RestrictedTrackingDropsEventsButNotTheStandardOnes)
{
    MakeClient()->restrictedTracking = true;
    client->logAnalyticsEvent("dropped");
    client->logAnalyticsEvent(std::string("dropped too"), Dictionary{});
    EXPECT_EQ(client->connection()->outboundQueueCount(), 0u);
    client->logAppStart();
    Settle();
    EXPECT_EQ(PostedMethods(), std::vector<std::string>{"app_start"});
}

TEST_F(ClientLoopbackTests, ADelegatesAnswerStandsForTheFlagWhenNetworkUseIsSet)
{
    MakeClient()->setCanUseNetwork(false);
    const auto online = std::make_shared<AlwaysOnline>();
    client->delegate = online;
    EXPECT_TRUE(client->canUseNetwork());
    // Already what the delegate answers: nothing changes, so posting stays off.
    client->setCanUseNetwork(true);
    client->logAnalyticsEvent("held");
    client->flushAnalyticsQueue();
    Settle();
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_FALSE(client->connection()->canPost());
}

#include "platform/foundation/PropertyList.h"
#include "publisher/analytics/VKABackendConnection.h"
#include "publisher/analytics/VKABackendResponse.h"
#include "publisher/analytics/VKASignature.h"
#include "tests/publisher/analytics/AnalyticsLoopback.h"

#include <functional>
#include <set>

using namespace analytics;
using foundation::Dictionary;

namespace
{
using Fields = std::map<std::string, std::string>;

// What the generic call adds to every call's own parameters.
const std::set<std::string> kGenericFields = {"method",    "format",  "api_key",       "m_token",
                                              "timestamp", "api_sig", "ios_vendor_id", "ios_advertising_id",
                                              "client_id"};

Fields OwnParameters(const Fields& posted)
{
    Fields own;
    for (const auto& [name, value] : posted)
    {
        if (kGenericFields.count(name) == 0)
            own[name] = value;
    }
    return own;
}

std::string Text(const Dictionary& fields, const char* name)
{
    return FieldText(fields.at(name));
}

std::string AnswerNamingUser(const std::string& user)
{
    const std::optional<foundation::Data> bytes = foundation::WriteBinaryPropertyList(
        Dictionary{{"status", Dictionary{{"code", foundation::Number::Integer(1)}}},
                   {"authenticated", user},
                   {"authenticated_id", "42"}});
    return std::string(bytes->begin(), bytes->end());
}
} // namespace

using RemoteCallsTests = AnalyticsLoopback;

TEST_F(RemoteCallsTests, EachCallPostsItsMethodWithExactlyItsParametersAndTheGenericSignature)
{
    MakeClient();
    VKABackendConnection& backend = *client->backend();
    const Dictionary core = backend.coreTrackingInfo();
    const Fields startStop = {{"app_version", Text(core, "app_version")},
                              {"model", Text(core, "model")},
                              {"os_version", Text(core, "os_version")},
                              {"session_hash", Text(core, "session_hash")}};
    struct Case
    {
        const char* method;
        std::function<std::shared_ptr<VKABackendResponse>()> call;
        Fields parameters;
    };
    const Case cases[] = {
        {"bronvale.auth.login",
         [&] { return backend.loginUsername("ana", "pa ss&=word"); },
         {{"username", "ana"}, {"password", "pa ss&=word"}}},
        {"bronvale.auth.logout", [&] { return backend.logout(); }, {}},
        {"bronvale.auth.create",
         [&] { return backend.createUsername("ana", "secret", "ana@example.org", std::nullopt); },
         {{"username", "ana"}, {"password", "secret"}, {"email", "ana@example.org"}, {"avatar", ""}}},
        {"bronvale.auth.create",
         [&] { return backend.createUsername("bo", "s", "bo@example.org", std::string("face.png")); },
         {{"username", "bo"}, {"password", "s"}, {"email", "bo@example.org"}, {"avatar", "face.png"}}},
        {"bronvale_comments_get",
         [&] { return backend.getCommentsForApp("bilm", "track-7", 3); },
         {{"app", "bilm"}, {"type", "3"}, {"entity_id", "track-7"}, {"page", "0"}, {"per_page", "20"}}},
        {"bronvale_comments_add",
         [&] { return backend.addComment("nice run", "track-7", "bilm", 2); },
         {{"comment", "nice run"}, {"app", "bilm"}, {"entity_id", "track-7"}, {"type", "2"}}},
        {"app_start", [&] { return backend.analyticsStart(); }, startStop},
        {"app_stop", [&] { return backend.analyticsEnd(); }, startStop},
        {"save_event",
         [&] { return backend.analyticsLogEventID(17, "level up"); },
         {{"event_id", "17"},
          {"value", "level up"},
          {"app_version", Text(core, "app_version")},
          {"model", Text(core, "model")},
          {"os_version", Text(core, "os_version")}}},
    };
    // One at a time, so the service sees them in this order.
    for (const Case& c : cases)
    {
        c.call()->ignoreReturn();
        Settle();
    }

    const std::vector<LoopbackRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), std::size(cases));
    for (size_t k = 0; k < requests.size(); ++k)
    {
        const Case& c = cases[k];
        Fields posted = FormFields(requests[k].body);
        EXPECT_EQ(posted["method"], c.method) << k;
        EXPECT_EQ(posted["format"], "plist") << c.method;
        EXPECT_EQ(OwnParameters(posted), c.parameters) << c.method;
        EXPECT_EQ(requests[k].Header("Authorization"), nullptr) << "the generic call carries no credentials";
        const std::string signature = posted.at("api_sig");
        posted.erase("api_sig");
        EXPECT_EQ(signature, SignBaseString(GenericBaseString(Dictionary(posted.begin(), posted.end()),
                                                              "POST", server.Url(kServicePath)),
                                            "app secret"))
            << c.method;
    }
}

TEST_F(RemoteCallsTests, ALoginAnswerAuthenticatesAndLogoutForgetsTheUserAtOnce)
{
    LoopbackReply named;
    named.body = AnswerNamingUser("ana");
    server.Answer(kServicePath, named);
    MakeClient();
    VKABackendConnection& backend = *client->backend();
    ASSERT_FALSE(backend.authenticated());

    bool answered = false;
    backend.loginUsername("ana", "secret")
        ->returnTarget(nullptr, [&](VKABackendResponse& response) { answered = response.ok(); });
    Settle();
    ASSERT_TRUE(answered);
    EXPECT_TRUE(backend.authenticated());
    EXPECT_EQ(backend.authenticatedID(), "42");

    Answer(foundation::Number::Integer(1));
    std::shared_ptr<VKABackendResponse> logout = backend.logout();
    EXPECT_FALSE(backend.authenticated()) << "before the answer arrives";
    EXPECT_EQ(backend.authenticatedID(), "");
    logout->ignoreReturn();
    Settle();
    EXPECT_FALSE(backend.authenticated());
}

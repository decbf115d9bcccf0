/*
 * Runs the analytics platform against a loopback HTTP server and reads what arrives there. A log
 * call builds an event, which the sender signs and posts as a form, or holds in its pending queue
 * while the network is offline or forbidden, until a flush. Posts make progress while frames are
 * stepped, so a test logs, steps frames with WaitForPosts or Frame, and only then looks at the
 * server's requests. The settings, the manager and the sender are shared by the tests, and SetUp
 * points them at the server of the current one. Expected signatures and ciphertexts are computed
 * with libcrypto, independently of the game code.
 */
#include "Runtime/Web/PlatformWebRequest.h"
#include "game/sdkclients/analytics/VKAAnalyticsHttpPlatform.h"
#include "game/sdkclients/analytics/VKAAnalyticsLifecycle.h"
#include "game/sdkclients/analytics/VKAAnalyticsManager.h"
#include "game/sdkclients/analytics/VKAAnalyticsSender.h"
#include "platform/brisol/Boxing.h"
#include "platform/foundation/DeviceProfile.h"
#include "scriptapi/PlayerPrefs.h"
#include "tests/game/data/Frames/GameFrameFixture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ProgramHome.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace
{
using brisol::Ref;
using Game::VKAAnalyticsEvent;
using Game::VKAAnalyticsHttpPlatform;
using Game::VKAAnalyticsManager;
using Game::VKAAnalyticsSender;
using Game::VKAAnalyticsSettings;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

std::string Base64(const unsigned char* bytes, size_t length)
{
    // Base64 takes 4 characters for each started group of 3 bytes: a 20-byte SHA-1 digest gives 4
    // * ((20 + 2) / 3) = 28. EVP_EncodeBlock also writes a closing NUL, which lands on the
    // string's own terminator.
    std::string text(4 * ((length + 2) / 3), '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes, static_cast<int>(length));
    return text;
}

// HMAC-SHA1 as libcrypto computes it, in Base64.
std::string Signed(const std::string& key, const std::string& text)
{
    // Room for the largest digest libcrypto makes; HMAC sets length to the bytes really written.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest, &length);
    return Base64(digest, length);
}

class VKAAnalyticsHttpTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        ProgramHome();
        GameFrameTest::SetUp();
        PlatformWebRequest::InstallCallbacks();
        // SetNetwork changes the shared device profile, so the one found here is put back in
        // TearDown.
        m_Profile = foundation::GetDeviceProfile();
        // Each test has its own server, so the address has to be set anew each time.
        VKAAnalyticsSettings::baseUrlB = Text(m_Server.Url("/events"));
        VKAAnalyticsSettings::clientIdB = Text("client");
        VKAAnalyticsSettings::clientSecretB = Text("client-secret");
        Manager()->set_appKey(Text("key"));
        Manager()->set_appSecret(Text("secret"));
        // WaitForPosts counts debug lines and would see no post end without this.
        Manager()->set_DebugLogging(true);
        platform = brisol::New<VKAAnalyticsHttpPlatform>(
            Ref<Game::IVKAAnalyticsSender>(VKAAnalyticsSender::get_Instance().Get()));
        Answer(Accepted());
        // Messages from the set-up are taken away, so that a test finds only its own.
        m_Log.Take();
    }
    void TearDown() override
    {
        foundation::SetDeviceProfile(m_Profile);
        GameFrameTest::TearDown();
    }

    static Ref<VKAAnalyticsManager> Manager() { return VKAAnalyticsManager::get_Instance(); }
    static Ref<VKAAnalyticsSender> Sender() { return VKAAnalyticsSender::get_Instance(); }

    void SetNetwork(foundation::NetworkConnection network)
    {
        foundation::DeviceProfile profile = foundation::GetDeviceProfile();
        profile.network = network;
        foundation::SetDeviceProfile(profile);
    }

    // The reply that counts as a success: a positive status header and a body. The test of the
    // answers alters copies of it, mostly in one respect each.
    static LoopbackReply Accepted()
    {
        LoopbackReply reply;
        reply.headers = {{VKAAnalyticsSender::kStatusHeader, "1"}};
        reply.body = "{}";
        return reply;
    }
    void Answer(LoopbackReply reply) { m_Server.Answer("/events", std::move(reply)); }

    // Steps frames until `count` posts have ended (their last debug line).
    std::vector<std::string> WaitForPosts(size_t count)
    {
        std::vector<std::string> lines;
        size_t ended = 0;
        // The bound of 3000 frames turns a post that never ends into a failed count instead of a
        // hang.
        for (int frame = 0; frame < 3000 && ended < count; ++frame)
        {
            Frame(0.02);
            // The count relies on each message being handed out once; a line returned again in the
            // next frame would count twice.
            for (std::string& line : MessagesOfType(kLogTypeLog))
            {
                ended += line.find("the post has ended") != std::string::npos ? 1 : 0;
                lines.push_back(std::move(line));
            }
            // Frames advance the game's time but hardly any real time, which the transfer over the
            // socket needs.
            if (ended < count)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The count is exact, so a surplus post that ends in the last frame fails as well.
        EXPECT_EQ(ended, count);
        return lines;
    }

    // Looks fields up by name. A repeated name keeps its last value, and indexing the map with a
    // missing name yields an empty string, which several tests use for optional fields.
    static std::map<std::string, std::string> Fields(const LoopbackRequest& request)
    {
        std::map<std::string, std::string> fields;
        for (const LoopbackFormPart& part : request.FormParts())
            fields[part.name] = part.body;
        return fields;
    }
    // Keeps the order of the parts in the form, which the map from Fields loses.
    static std::vector<std::string> FieldNames(const LoopbackRequest& request)
    {
        std::vector<std::string> names;
        for (const LoopbackFormPart& part : request.FormParts())
            names.push_back(part.name);
        return names;
    }

    // Adds the pairs in the given order, so a test can show that the signature does not depend on
    // it.
    static Ref<VKAAnalyticsEvent> Event(const std::vector<std::pair<std::string, std::string>>& pairs)
    {
        Ref<VKAAnalyticsEvent> event = brisol::New<VKAAnalyticsEvent>();
        for (const auto& [key, value] : pairs)
            event->Add(Text(key), Ref<brisol::Object>(Text(value)));
        return event;
    }

    int32_t Pending() { return Sender()->pending->get_Count(); }

    Ref<VKAAnalyticsHttpPlatform> platform;
    LoopbackHttpServer m_Server;
    foundation::DeviceProfile m_Profile;
};

TEST_F(VKAAnalyticsHttpTest, AnEventIsOneSignedFormPostedWithTheDeviceInformationInItsOrder)
{
    platform->LogEvent(Text("level_won"));
    WaitForPosts(1);
    const std::vector<LoopbackRequest> requests = m_Server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const LoopbackRequest& request = requests[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.Path(), "/events");
    ASSERT_NE(request.Header("Authorization"), nullptr);
    EXPECT_EQ(*request.Header("Authorization"), "Client client:client-secret");
    // ElementsAre fixes the order as well as the names. The signature stands last, being computed
    // over the fields before it.
    EXPECT_THAT(FieldNames(request), ElementsAre("app_key", "custom_1", "reachability", "os", "launch_id",
                                                 "timestamp", "event", "signature"));
    std::map<std::string, std::string> fields = Fields(request);
    EXPECT_EQ(fields["app_key"], "key");
    EXPECT_EQ(fields["event"], "level_won");
    EXPECT_EQ(fields["reachability"], VKAAnalyticsSettings::kLocalAreaText);
    EXPECT_EQ(fields["launch_id"].size(), 36u);
    EXPECT_EQ(fields["launch_id"], VKAAnalyticsSettings::get_LaunchId()->ToUTF8());
    // What arrived signs as what was sent: the service can check it.
    Ref<VKAAnalyticsEvent> received = brisol::New<VKAAnalyticsEvent>();
    for (const LoopbackFormPart& part : request.FormParts())
        if (part.name != "signature")
            received->Add(Text(part.name), Ref<brisol::Object>(Text(part.body)));
    EXPECT_EQ(fields["signature"], VKAAnalyticsSender::ComputeSignature(received)->ToUTF8());
}

// The signed text: pairs sorted by key, each value escaped (line ends as
// "\n"), the whole escaped again but for the pairs' own "=" and "&".
TEST_F(VKAAnalyticsHttpTest, TheSignatureIsHmacSha1OfTheSortedEscapedPairsUnderTheAppSecret)
{
    struct Case
    {
        std::vector<std::pair<std::string, std::string>> pairs;
        std::string signedText;
    };
    // Values are escaped twice: "x&y=z" becomes x%26y%3Dz, and then each "%" becomes "%25", giving
    // x%2526y%253Dz. A CR LF pair counts as one line end, so it turns into %0A and then %250A. "B"
    // comes before "a" because keys are sorted by character code, not alphabetically.
    const Case cases[] = {
        {{{"b", "2"}, {"a", "1"}}, "a=1&b=2"},
        {{{"a", "1"}, {"b", "2"}}, "a=1&b=2"},
        {{{"B", "x"}, {"a", "y"}}, "B=x&a=y"},
        {{{"a", "x&y=z"}}, "a=x%2526y%253Dz"},
        {{{"a", "\xC3\xA9 ~"}}, "a=%25C3%25A9%2520~"},
        {{{"a", "x\r\ny"}}, "a=x%250Ay"},
        {{{"a", ""}}, "a="},
    };
    // The HMAC key is the app secret with "&" appended, so the secret "secret" signs under
    // "secret&".
    for (const Case& c : cases)
        EXPECT_EQ(VKAAnalyticsSender::ComputeSignature(Event(c.pairs))->ToUTF8(),
                  Signed("secret&", c.signedText))
            << c.signedText;

    const std::vector<std::pair<std::string, std::string>> base = {{"event", "e"}, {"os", "9.3"}, {"t", "1"}};
    const std::string original = VKAAnalyticsSender::ComputeSignature(Event(base))->ToUTF8();
    // Alters one value at a time; a field left out of the signed text would keep the signature
    // unchanged.
    for (size_t changed = 0; changed < base.size(); ++changed)
    {
        std::vector<std::pair<std::string, std::string>> pairs = base;
        pairs[changed].second += "!";
        EXPECT_NE(VKAAnalyticsSender::ComputeSignature(Event(pairs))->ToUTF8(), original)
            << pairs[changed].first;
    }
    // The secret is read whenever a signature is computed, so a new one takes effect at once.
    Manager()->set_appSecret(Text("other"));
    EXPECT_NE(VKAAnalyticsSender::ComputeSignature(Event(base))->ToUTF8(), original);
}

TEST_F(VKAAnalyticsHttpTest, AnEventLoggedOfflineIsQueuedOnceAndGoesWithTheFlushOnceOnline)
{
    SetNetwork(foundation::NetworkConnection::Offline);
    Ref<brisol::Object> context = Ref<brisol::Object>(Event({{"level", "3"}}));
    platform->LogEvent(Text("first"));
    platform->LogEvent(Text("first")); // same name, same second: a copy
    platform->LogEvent(Text("second"));
    platform->LogEventWithContext(Text("shop"), context);
    platform->LogEventWithContext(Text("shop"), context);
    platform->LogEventWithContext(Text("shop"), Ref<brisol::Object>(Event({{"level", "4"}})));
    // Six calls leave four events: the second "first" and the second shop event with level 3 are
    // copies, while level 4 makes a different event through its context alone.
    EXPECT_EQ(Pending(), 4);
    std::vector<std::string> dropped = MessagesOfType(kLogTypeLog);
    // One debug line for each of the two copies, so a dropped event leaves a trace.
    EXPECT_EQ(std::count_if(dropped.begin(), dropped.end(),
                            [](const std::string& line)
                            { return line.find("dropped") != std::string::npos; }),
              2);

    // Offline still: the flush keeps every event instead of dropping them all.
    platform->Flush();
    EXPECT_EQ(Pending(), 4);
    Frame(0.02);
    EXPECT_THAT(m_Server.Requests(), IsEmpty());

    SetNetwork(foundation::NetworkConnection::Cellular);
    platform->Flush();
    // Flush empties the queue before it returns; the posts themselves end in later frames.
    EXPECT_EQ(Pending(), 0);
    WaitForPosts(4);
    // Four posts started by one flush may arrive in any order, so the texts are sorted before they
    // are compared.
    std::vector<std::string> events;
    for (const LoopbackRequest& request : m_Server.Requests())
        events.push_back(Fields(request)["event"] + " " + Fields(request)["context"] + " " +
                         Fields(request)["reachability"]);
    // Each as it was when logged: offline.
    std::sort(events.begin(), events.end());
    // Plain events have no context field, which reads as an empty string and leaves two spaces in
    // "first  NO". The flush ran on a cellular network, yet the reachability is still the queued
    // one.
    EXPECT_THAT(events, ElementsAre("first  NO", "second  NO", "shop {\"level\":\"3\"} NO",
                                    "shop {\"level\":\"4\"} NO"));
}

TEST_F(VKAAnalyticsHttpTest, WhileTheNetworkIsForbiddenEventsWaitAndNoFlushSendsThem)
{
    // The manager's switch holds events back even though the device itself is online.
    Manager()->set_CanUseNetwork(false);
    platform->LogAppPause();
    platform->Flush();
    Frame(0.02);
    EXPECT_EQ(Pending(), 1);
    EXPECT_THAT(m_Server.Requests(), IsEmpty());
    Manager()->set_CanUseNetwork(true);
    platform->Flush();
    WaitForPosts(1);
    ASSERT_EQ(m_Server.Requests().size(), 1u);
    EXPECT_EQ(Fields(m_Server.Requests()[0])["event"], "app_pause");
}

// The answer counts only through its status header; whatever it was, the
// event is neither retried nor kept.
TEST_F(VKAAnalyticsHttpTest, APostSucceedsOnlyWithAPositiveStatusHeaderAndABodyAndNothingIsRetried)
{
    struct Case
    {
        const char* what;
        LoopbackReply reply;
        const char* line;
    };
    LoopbackReply noHeader = Accepted();
    noHeader.headers.clear();
    LoopbackReply zero = Accepted();
    zero.headers = {{VKAAnalyticsSender::kStatusHeader, "0"}};
    // The lower-case header name is accepted in another case below, so this reply is refused for
    // its value alone.
    LoopbackReply text = Accepted();
    text.headers = {{"x-analytics-status", "ok"}};
    LoopbackReply noBody = Accepted();
    noBody.body.clear();
    // Status header and body stay good, so only the HTTP status 500 can make this post fail.
    LoopbackReply serverError = Accepted();
    serverError.status = 500;
    serverError.reason = "Internal Server Error";
    LoopbackReply dropped;
    dropped.dropConnection = true;
    // The value 7 shows that a positive number other than 1 counts too, and the name that header
    // names match in any case.
    LoopbackReply lowerCase = Accepted();
    lowerCase.headers = {{"x-analytics-status", "7"}};
    const Case cases[] = {
        {"accepted", Accepted(), "was accepted"},
        {"header in another case", lowerCase, "was accepted"},
        {"no status header", noHeader, "accepted nothing, status: (none)"},
        {"status 0", zero, "accepted nothing, status: 0"},
        {"no number", text, "accepted nothing, status: ok"},
        {"no body", noBody, "accepted nothing"},
        {"server error", serverError, "the post failed"},
        {"dropped connection", dropped, "the post failed"},
    };
    size_t posted = 0;
    // Each post ends before the next reply is set, so an answer cannot reach the wrong event.
    for (const Case& c : cases)
    {
        Answer(c.reply);
        platform->LogEvent(Text(c.what));
        const std::vector<std::string> lines = WaitForPosts(1);
        EXPECT_THAT(lines, ::testing::Contains(HasSubstr(c.line))) << c.what;
        // One request more per case: a retry of an earlier event would raise the total.
        EXPECT_EQ(m_Server.Requests().size(), ++posted) << c.what;
        // A failed event must not return to the queue, or a later flush would send it again.
        EXPECT_EQ(Pending(), 0) << c.what;
    }
    // A last, longer frame gives a delayed retry the chance to show up in the count.
    Frame(0.5);
    EXPECT_EQ(m_Server.Requests().size(), posted);
}

TEST_F(VKAAnalyticsHttpTest, AnInstallationsFirstAppStartCarriesTheOnFlagAndEveryLaterOneTheOffFlag)
{
    // The first-launch mark lives in the player preferences, which can outlast a test. Deleting it
    // plays a fresh installation here, and the deletion at the end leaves no mark for other tests.
    OrvexEngine::PlayerPrefs::DeleteKey(Text(VKAAnalyticsSettings::kFirstLaunchPreferenceKey));
    platform->LogAppStart();
    platform->LogAppStart();
    platform->LogAppResume();
    WaitForPosts(3);
    std::vector<std::string> flags;
    for (const LoopbackRequest& request : m_Server.Requests())
    {
        std::map<std::string, std::string> fields = Fields(request);
        flags.push_back(fields["event"] + " " + fields["first_launch"] + " " + fields["event_type"]);
        // Beyond the fields of a plain event, an app start carries sdk_version, custom_2,
        // device_model, first_launch and event_type. The resume form is left out of this check.
        if (fields["event"] == "app_start")
            EXPECT_THAT(FieldNames(request),
                        ElementsAre("sdk_version", "app_key", "custom_2", "custom_1", "device_model",
                                    "reachability", "os", "launch_id", "timestamp", "event", "first_launch",
                                    "event_type", "signature"));
    }
    // The three posts may arrive in any order; the flags were taken in order.
    std::sort(flags.begin(), flags.end());
    // Only one of the two app starts may say YES, and a resume says NO.
    EXPECT_THAT(flags, ElementsAre("app_resume NO application", "app_start NO application",
                                   "app_start YES application"));
    OrvexEngine::PlayerPrefs::DeleteKey(Text(VKAAnalyticsSettings::kFirstLaunchPreferenceKey));
}

TEST_F(VKAAnalyticsHttpTest, AValueThatIsNoTextStopsThePostBeforeAnythingIsSent)
{
    Ref<VKAAnalyticsEvent> event = Event({{"event", "bad"}});
    // A boxed integer among texts: the sender casts field values to strings, and this one fails
    // the cast.
    event->Add(Text("count"), brisol::Box<int32_t>(3));
    Sender()->Send(event);
    Frame(0.02);
    // The exception does not reach the caller of Send; it appears as a single logged message.
    EXPECT_THAT(MessagesOfType(kLogTypeException), ElementsAre(HasSubstr("InvalidCastException")));
    // Time for a post that was started all the same to reach the server.
    Frame(0.1);
    EXPECT_THAT(m_Server.Requests(), IsEmpty());
}

// The signature's escaping stops at the runtime's length limit: such an
// event fails alone, before anything is sent, and the next one goes.
TEST_F(VKAAnalyticsHttpTest, AnEventTooLongToSignFailsAloneAndTheNextOneIsPosted)
{
    // The letter "e" needs no escaping, so it is the length of the name itself that goes over the
    // limit.
    platform->LogEvent(Text(std::string(100000, 'e')));
    Frame(0.02);
    EXPECT_THAT(MessagesOfType(kLogTypeException), ElementsAre(HasSubstr("UriFormatException")));
    platform->LogEvent(Text("after"));
    WaitForPosts(1);
    ASSERT_EQ(m_Server.Requests().size(), 1u);
    EXPECT_EQ(Fields(m_Server.Requests()[0])["event"], "after");
}

TEST_F(VKAAnalyticsHttpTest, WithoutAHostTheSenderMakesItsOwnThatSurvivesAndWithoutAnEndpointSendsNothing)
{
    VKAAnalyticsSettings::baseUrlB = Text("");
    // Even a null event makes the sender create its host object, which can then be found by name.
    Sender()->Send(nullptr);
    EXPECT_TRUE(OrvexEngine::GameObject::Find(Text(VKAAnalyticsSender::kHostObjectName)));
    // SetHost refuses a second host with false, so the one the sender made stays in use.
    EXPECT_FALSE(Sender()->SetHost(Make("other")->AddComponent<Game::VKAAnalyticsLifecycle>()));
    platform->LogEvent(Text("nowhere"));
    Frame(0.1);
    EXPECT_THAT(m_Server.Requests(), IsEmpty());
    // The event is given up altogether: neither posted nor kept for a later flush.
    EXPECT_EQ(Pending(), 0);
}

TEST_F(VKAAnalyticsHttpTest, EncryptIdentifierPadsToWholeBlocksUnderTheKeyBuiltFromTheTable)
{
    // The default table without its bytes 3, 8, 12 and 17.
    const unsigned char key[16] = {0x5A, 0x3C, 0x91, 0xE4, 0x2B, 0x68, 0xD1, 0xB3,
                                   0x16, 0x8E, 0xC9, 0x05, 0xAD, 0x3F, 0xEB, 0x24};
    // Recomputes the result with libcrypto: zero bytes up to whole 16-byte blocks, AES-128 in ECB
    // mode, lower-case hex. "abc" grows to (3 + 15) / 16 * 16 = 16 bytes and the 36-character
    // identifier to 48, while "0123456789abcdef" is whole already and gets no extra block.
    const auto expected = [&](std::string data, const unsigned char* withKey)
    {
        data.resize((data.size() + 15) / 16 * 16, '\0');
        std::vector<unsigned char> out(data.size() + 16);
        EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
        int length = 0;
        EVP_EncryptInit_ex(context, EVP_aes_128_ecb(), nullptr, withKey, nullptr);
        // The data is already padded with zeros, and libcrypto's own padding would add bytes the
        // game code does not. With it off, EVP_EncryptUpdate puts out every whole block, so no
        // final call is needed.
        EVP_CIPHER_CTX_set_padding(context, 0);
        EVP_EncryptUpdate(context, out.data(), &length, reinterpret_cast<const unsigned char*>(data.data()),
                          static_cast<int>(data.size()));
        EVP_CIPHER_CTX_free(context);
        std::string hex;
        for (int i = 0; i < length; ++i)
        {
            // Two hex digits and the closing NUL.
            char digits[3];
            std::snprintf(digits, sizeof(digits), "%02x", out[i]);
            hex += digits;
        }
        return hex;
    };
    for (const std::string identifier :
         {"A1B2C3D4-E5F6-4789-8ABC-DEF012345678", "abc", "0123456789abcdef", ""})
    {
        const std::string encrypted = VKAAnalyticsSettings::EncryptIdentifier(Text(identifier))->ToUTF8();
        EXPECT_EQ(encrypted, expected(identifier, key)) << identifier;
        // Two digits for each padded byte: 36 characters make 3 blocks and thus 96 digits.
        EXPECT_EQ(encrypted.size(), (identifier.size() + 15) / 16 * 32) << identifier;
    }
    EXPECT_TRUE(VKAAnalyticsSettings::EncryptIdentifier(nullptr).IsNull());

    // A table holding its own indexes makes the choice of bytes visible: the key below runs from 0
    // to 19 without 3, 8, 12 and 17.
    VKAAnalyticsSettings::CipherKeyTable table{};
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<uint8_t>(i);
    VKAAnalyticsSettings::cipherKeyTable = table;
    const unsigned char otherKey[16] = {0, 1, 2, 4, 5, 6, 7, 9, 10, 11, 13, 14, 15, 16, 18, 19};
    // Encryption already ran under the default table, so this also shows that the key follows a
    // changed table and is not kept from the first use.
    EXPECT_EQ(VKAAnalyticsSettings::EncryptIdentifier(Text("abc"))->ToUTF8(), expected("abc", otherKey));
}
} // namespace

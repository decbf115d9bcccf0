/*
 * Checks how a WWW object turns a finished transfer into headers, text and textures, what its
 * constructors send, and which reads raise when the transfer is unfinished or came without an
 * access policy. Transfers come from two sources: a loopback server that chooses its reply by the
 * request's target, and ready-made WebDownload objects put straight into m_NativeHandle, which
 * need no network. The web request callbacks are installed in SetUp, before a test body creates
 * its first request.
 */
#include "Runtime/Textures/TextureInternalCalls.h"
#include "Runtime/Web/PlatformWebRequest.h"
#include "scriptapi/Rect.h"
#include "scriptapi/Texture2D.h"
#include "scriptapi/WWW.h"
#include "scriptapi/WWWForm.h"
#include "tests/Runtime/AssetBundles/BundleEngineFixture.h"
#include "tests/scriptapi/RaisedScriptException.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <map>
#include <fstream>
#include <string>
#include <thread>

namespace
{
using brisol::Ref;

// Passes through a C string, so text with a zero byte inside would be cut there.
Ref<brisol::String> Text(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.c_str());
}

// Gives "Class: message" for a raised script exception and an empty string when nothing was
// raised. Callers that compare rfind(prefix, 0) with 0 ask whether the text starts with the
// prefix, which an empty result fails.
std::string RaisedBy(const std::function<void()>& call)
{
    const RaisedScriptException raised = CatchRaised(call);
    return raised.exceptionClass == nullptr ? std::string()
                                            : std::string(raised.exceptionClass->GetName()) + ": " + raised.message;
}

// Only polls and sleeps, for at most 5000 turns. It says nothing when the turns run out, so the
// caller may be left with an unfinished request.
void WaitForWWW(OrvexEngine::WWW& www)
{
    for (int wait = 0; wait < 5000 && !www.get_isDone(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps the image bytes unaltered where text mode would translate line ends. A
    // file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A finished download of an image whose server gave no access policy.
class UnauthorisedImage : public WebDownload
{
public:
    explicit UnauthorisedImage(std::string bytes) : m_Bytes(std::move(bytes)) {}
    bool IsDone() const override { return true; }
    float GetProgress() const override { return 1.0f; }
    std::string GetError() const override { return ""; }
    bool CanReadBody() const override { return true; }
    // Everything else about this download reports success, so a refusal to hand out its bytes can
    // come only from this answer.
    bool HasAccessPolicy() const override { return false; }
    std::vector<uint8_t> CopyBytes() const override { return {m_Bytes.begin(), m_Bytes.end()}; }
    std::string GetResponseHeaders() const override { return ""; }
    void Abort() override {}
    void WaitUntilDone() override {}
    int32_t TakeAssetBundleInstanceID() override { return 0; }

private:
    std::string m_Bytes;
};

// A finished download with the given header block.
class FinishedReply : public UnauthorisedImage
{
public:
    explicit FinishedReply(std::string headers) : UnauthorisedImage(""), m_Headers(std::move(headers)) {}
    // Reverses the base's answer, so that a missing policy plays no part in the header checks. The
    // body stays empty.
    bool HasAccessPolicy() const override { return true; }
    std::string GetResponseHeaders() const override { return m_Headers; }

private:
    std::string m_Headers;
};

class WWWReaderTest : public BundleEngineTest
{
protected:
    void SetUp() override
    {
        BundleEngineTest::SetUp();
        PlatformWebRequest::InstallCallbacks();
    }
    // The policy test leaves screen reads forbidden, a state held outside the fixture that would
    // carry over to later tests. Lifting it here also covers a test that stopped early at an
    // ASSERT.
    void TearDown() override { ForbidScreenReads(false); }

    // A failed reply such as a 404 is not reported here; the object comes back all the same and
    // the caller judges it.
    Ref<OrvexEngine::WWW> Fetch(const std::string& path)
    {
        Ref<OrvexEngine::WWW> www = brisol::New<OrvexEngine::WWW>();
        www->ctor(Text(m_Server.Url(path)));
        WaitForWWW(*www);
        return www;
    }

    // Must stay declared before m_Server, whose handler reads it: members are built in order and
    // destroyed in reverse, so the image exists for as long as the server does.
    const std::string m_Image = ReadFile(std::string(ORVEX_CONTENT_DIR) + "/textures/Corners.png");
    LoopbackHttpServer m_Server{[this](const LoopbackRequest& request) {
        LoopbackReply reply;
        if (request.target == "/image.png")
            reply.body = m_Image;
        if (request.target == "/latin1")
            reply.headers = {{"Content-Type", "text/plain; charset=\"ISO-8859-1\""}};
        if (request.target == "/unknown")
            reply.headers = {{"Content-Type", "text/plain; charset=klingon"}};
        // The lone byte E9 is a whole character in ISO-8859-1 but an incomplete sequence in UTF-8,
        // so the text read shows which charset was applied.
        if (request.target == "/latin1" || request.target == "/unknown")
            reply.body = "caf\xE9";
        // The handler names no charset for this target, which leaves the reader to its default.
        if (request.target == "/utf8")
            reply.body = "caf\xC3\xA9";
        if (request.target == "/missing")
        {
            reply.status = 404;
            reply.reason = "Not Found";
        }
        // Keeps the transfer unfinished long enough for a test to read from it too early.
        if (request.target == "/slow")
            reply.delay = std::chrono::milliseconds(300);
        if (request.target == "/headers")
            reply.headers = {{"Content-Type", "text/plain"}};
        return reply;
    }};
};

TEST_F(WWWReaderTest, ResponseHeadersAreTabledByUpperCasedNameFoundInAnyCaseOnceDone)
{
    Ref<OrvexEngine::WWW> slow = brisol::New<OrvexEngine::WWW>();
    slow->ctor(Text(m_Server.Url("/slow")));
    EXPECT_EQ(RaisedBy([&] { slow->get_responseHeaders(); }).rfind("OrvexException: ", 0), 0u);
    slow->Dispose();

    // In the first block "x-token: a: b" splits at its first separator only, giving X-TOKEN the
    // value "a: b", while the status line is kept whole under STATUS and the line with no
    // separator is dropped. In the second a repeated name keeps its last value. The third has
    // neither a status line nor a line end and still yields its field.
    const struct
    {
        const char* block;
        std::vector<std::pair<const char*, const char*>> expected; // "(none)" for a name not in the table
    } cases[] = {
        {"Status: HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nx-token: a: b\r\nno separator\r\n",
         {{"STATUS", "Status: HTTP/1.1 200 OK"},
          {"CONTENT-TYPE", "text/plain"},
          {"X-TOKEN", "a: b"},
          {"Content-Type", "text/plain"},
          {"x-Token", "a: b"},
          {"NO SEPARATOR", "(none)"}}},
        // Only the first line is the status line; a later one is a field.
        {"Status: HTTP/1.1 200 OK\nX-Token: first\nX-TOKEN: last\nStatus: again\n",
         {{"STATUS", "again"}, {"x-token", "last"}}},
        {"Server: loopback", {{"SERVER", "loopback"}, {"STATUS", "(none)"}}},
    };
    for (const auto& entry : cases)
    {
        Ref<OrvexEngine::WWW> www = brisol::New<OrvexEngine::WWW>();
        // The constructor is not called, so no request goes out: the handle alone makes this
        // object a finished download.
        www->m_NativeHandle = static_cast<WebDownload*>(new FinishedReply(entry.block));
        // Any number of reads once done.
        for (int read = 0; read < 2; ++read)
        {
            Ref<OrvexEngine::WWW::HeaderTable> headers = www->get_responseHeaders();
            ASSERT_TRUE(headers);
            for (const auto& [name, value] : entry.expected)
            {
                Ref<brisol::String> found;
                EXPECT_EQ(headers->TryGetValue(Text(name), found) ? brisol::StringToUTF8(found.Get()) : "(none)",
                          value)
                    << entry.block << " / " << name;
            }
        }
        www->Dispose();
    }

    // What the transfers give: the status line first.
    Ref<OrvexEngine::WWW::HeaderTable> served = Fetch("/headers")->get_responseHeaders();
    Ref<brisol::String> status;
    ASSERT_TRUE(served->TryGetValue(Text("STATUS"), status));
    EXPECT_EQ(brisol::StringToUTF8(status.Get()).rfind("Status: HTTP/1.1 200", 0), 0u);
}

TEST_F(WWWReaderTest, EachConstructorSendsItsBodyAndHeaders)
{
    // The array is exactly as long as the text, with no terminator, so the body received can be
    // compared with the text itself.
    auto bytes = [](const std::string& text) {
        Ref<brisol::Array> array = brisol::NewArray(brisol::ClassOf<uint8_t>(), text.size());
        std::memcpy(array->GetData(), text.data(), text.size());
        return array;
    };
    Ref<OrvexEngine::WWWForm> form = brisol::New<OrvexEngine::WWWForm>();
    form->ctor();
    form->AddField(Text("q"), Text("b c"));
    Ref<OrvexEngine::WWW> posted = brisol::New<OrvexEngine::WWW>();
    posted->ctor(Text(m_Server.Url("/form")), form);
    WaitForWWW(*posted);

    Ref<OrvexEngine::WWW> raw = brisol::New<OrvexEngine::WWW>();
    raw->ctor(Text(m_Server.Url("/raw")), bytes("payload"));
    WaitForWWW(*raw);

    auto table = brisol::New<OrvexEngine::WWW::HeaderTable>();
    table->set_Item(Text("X-One"), Text("1"));
    Ref<OrvexEngine::WWW> tabled = brisol::New<OrvexEngine::WWW>();
    tabled->ctor(Text(m_Server.Url("/tabled")), bytes("x"), table);
    WaitForWWW(*tabled);

    const std::vector<LoopbackRequest> received = m_Server.Requests();
    ASSERT_EQ(received.size(), 3u);
    // Looked up by target, so the checks do not rest on the order of arrival. The pointers lead
    // into received, which must outlive the map.
    std::map<std::string, const LoopbackRequest*> byTarget;
    for (const LoopbackRequest& request : received)
        byTarget[request.target] = &request;
    // Three distinct targets are needed before the lookups below, as operator[] would insert a
    // null pointer for an absent one.
    ASSERT_EQ(byTarget.size(), 3u);
    EXPECT_EQ(byTarget["/form"]->method, "POST");
    // Form encoding writes the space in "b c" as a plus.
    EXPECT_EQ(byTarget["/form"]->body, "q=b+c");
    ASSERT_NE(byTarget["/form"]->Header("Content-Type"), nullptr);
    EXPECT_EQ(*byTarget["/form"]->Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(byTarget["/raw"]->body, "payload");
    // This constructor was given no table; a null pointer is how Header reports an absent name.
    EXPECT_EQ(byTarget["/raw"]->Header("X-One"), nullptr);
    ASSERT_NE(byTarget["/tabled"]->Header("X-One"), nullptr);
    EXPECT_EQ(*byTarget["/tabled"]->Header("X-One"), "1");

    // Flattening lays the table out as name, value, name, value, so one entry gives a length of 2
    // with the name at index 0. A null table gives null, not an empty array.
    EXPECT_FALSE(OrvexEngine::WWW::FlattenedHeadersFrom(nullptr));
    Ref<brisol::Array> flat = OrvexEngine::WWW::FlattenedHeadersFrom(table);
    ASSERT_EQ(flat->GetLength(), 2u);
    EXPECT_EQ(brisol::StringToUTF8(static_cast<brisol::String*>(flat->GetObject(0).Get())), "X-One");
    EXPECT_EQ(brisol::StringToUTF8(static_cast<brisol::String*>(flat->GetObject(1).Get())), "1");
}

TEST_F(WWWReaderTest, UnescapeURLDecodesOnlyTextWithEscapesOrPluses)
{
    Ref<brisol::String> plain = Text("plain/path");
    // Compares the pointers, not the text: with nothing to decode, the very same string object
    // must come back.
    EXPECT_EQ(OrvexEngine::WWW::UnescapeURL(plain).Get(), plain.Get());
    EXPECT_FALSE(OrvexEngine::WWW::UnescapeURL(nullptr));
    EXPECT_EQ(brisol::StringToUTF8(OrvexEngine::WWW::UnescapeURL(Text("caf%c3%a9+au+lait")).Get()),
              "caf\xC3\xA9 au lait");
    // In Latin-1 the single escape %e9 is the whole character, where UTF-8 above needs the pair
    // %c3%a9. Both must end as the same text.
    Ref<brisol::Encoding> latin = brisol::Encoding::GetEncoding(Text("iso-8859-1"));
    EXPECT_EQ(OrvexEngine::WWW::UnescapeURL(plain, latin).Get(), plain.Get());
    EXPECT_EQ(brisol::StringToUTF8(OrvexEngine::WWW::UnescapeURL(Text("caf%e9+au+lait"), latin).Get()),
              "caf\xC3\xA9 au lait");
}

TEST_F(WWWReaderTest, TextIsReadInTheRepliesCharsetAndAnUnknownOneFallsBackToUtf8)
{
    EXPECT_EQ(brisol::StringToUTF8(Fetch("/latin1")->get_text().Get()), "caf\xC3\xA9");
    EXPECT_EQ(brisol::StringToUTF8(Fetch("/latin1")->GetTextEncoder()->get_WebName().Get()), "iso-8859-1");
    EXPECT_EQ(brisol::StringToUTF8(Fetch("/utf8")->GetTextEncoder()->get_WebName().Get()), "utf-8");
    EXPECT_EQ(brisol::StringToUTF8(Fetch("/utf8")->get_text().Get()), "caf\xC3\xA9");
    // The capture begins after the known charsets were read, so the single message below belongs
    // to the unknown one, and it must name that charset.
    LogCapture log;
    // The Latin-1 byte is no UTF-8: it reads as the replacement character.
    EXPECT_EQ(brisol::StringToUTF8(Fetch("/unknown")->get_text().Get()), "caf\xEF\xBF\xBD");
    const std::vector<std::string> messages = log.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("klingon"), std::string::npos) << messages[0];

    Ref<OrvexEngine::WWW> slow = brisol::New<OrvexEngine::WWW>();
    slow->ctor(Text(m_Server.Url("/slow")));
    EXPECT_EQ(RaisedBy([&] { slow->get_text(); }).rfind("OrvexException: ", 0), 0u);
    slow->Dispose();
}

TEST_F(WWWReaderTest, ADownloadedImageBecomesATextureOrFillsOne)
{
    Ref<OrvexEngine::Texture2D> texture = Fetch("/image.png")->get_texture();
    ASSERT_TRUE(texture);
    // Corners.png is 2 x 2.
    EXPECT_EQ(texture->get_width(), 2);

    // Begins at 5 x 5, so a width of 2 afterwards can only have come from the image.
    Ref<OrvexEngine::Texture2D> filled = brisol::New<OrvexEngine::Texture2D>();
    filled->ctor(5, 5);
    Fetch("/image.png")->LoadImageIntoTexture(filled);
    EXPECT_EQ(filled->get_width(), 2);
    // A failed download has no body to decode: the texture stays as it was.
    Fetch("/missing")->LoadImageIntoTexture(filled);
    EXPECT_EQ(filled->get_width(), 2);

    // A body that is no image gives the placeholder.
    Ref<OrvexEngine::Texture2D> placeholder = Fetch("/utf8")->get_texture();
    ASSERT_TRUE(placeholder);
    // A width of 8 tells the placeholder from the downloaded image, which is 2 wide.
    EXPECT_EQ(placeholder->get_width(), 8);
}

TEST_F(WWWReaderTest, AnImageSeenWithoutAccessPolicyForbidsScreenReadsOnceMadeATexture)
{
    // This texture has nothing to do with the download, so the refusal below shows that the ban
    // covers screen reads in general.
    Ref<OrvexEngine::Texture2D> target = brisol::New<OrvexEngine::Texture2D>();
    target->ctor(4, 4);
    const OrvexEngine::Rect area(0, 0, 4, 4);
    Ref<OrvexEngine::WWW> www = brisol::New<OrvexEngine::WWW>();
    www->m_NativeHandle = static_cast<WebDownload*>(new UnauthorisedImage(m_Image));
    EXPECT_EQ(RaisedBy([&] { www->get_bytes(); }),
              "SecurityException: No valid crossdomain policy available to allow access");

    // The image may become a texture although its bytes were just refused. This step brings on the
    // ban, so it has to come before ReadPixels.
    ASSERT_TRUE(www->get_texture());
    EXPECT_EQ(RaisedBy([&] { target->ReadPixels(area, 0, 0); }),
              "SecurityException: Reading from the screen is not allowed when you have used a downloaded texture "
              "without proper crossdomain.xml authorization");
    www->Dispose();
}
} // namespace

#include "Runtime/Textures/TextureInternalCalls.h"
#include "Runtime/Web/PlatformWebRequest.h"
#include "scriptapi/Rect.h"
#include "scriptapi/Texture2D.h"
#include "scriptapi/WWW.h"
#include "tests/Runtime/AssetBundles/BundleEngineFixture.h"
#include "tests/scriptapi/RaisedScriptException.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace
{
using brisol::Ref;

Ref<brisol::String> Text(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.c_str());
}

std::string RaisedBy(const std::function<void()>& call)
{
    const RaisedScriptException raised = CatchRaised(call);
    return raised.exceptionClass == nullptr ? std::string()
                                            : std::string(raised.exceptionClass->GetName()) + ": " + raised.message;
}

void WaitForWWW(OrvexEngine::WWW& www)
{
    for (int wait = 0; wait < 5000 && !www.get_isDone(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string ReadFile(const std::string& path)
{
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
    bool HasAccessPolicy() const override { return false; }
    std::vector<uint8_t> CopyBytes() const override { return {m_Bytes.begin(), m_Bytes.end()}; }
    std::string GetResponseHeaders() const override { return ""; }
    void Abort() override {}
    void WaitUntilDone() override {}
    int32_t TakeAssetBundleInstanceID() override { return 0; }

private:
    std::string m_Bytes;
};

class WWWReaderTest : public BundleEngineTest
{
protected:
    void SetUp() override
    {
        BundleEngineTest::SetUp();
        PlatformWebRequest::InstallCallbacks();
    }
    void TearDown() override { ForbidScreenReads(false); }

    Ref<OrvexEngine::WWW> Fetch(const std::string& path)
    {
        Ref<OrvexEngine::WWW> www = brisol::New<OrvexEngine::WWW>();
        www->ctor(Text(m_Server.Url(path)));
        WaitForWWW(*www);
        return www;
    }

    const std::string m_Image = ReadFile(std::string(ORVEX_CONTENT_DIR) + "/textures/Corners.png");
    LoopbackHttpServer m_Server{[this](const LoopbackRequest& request) {
        LoopbackReply reply;
        if (request.target == "/image.png")
            reply.body = m_Image;
        if (request.target == "/latin1")
            reply.headers = {{"Content-Type", "text/plain; charset=\"ISO-8859-1\""}};
        if (request.target == "/unknown")
            reply.headers = {{"Content-Type", "text/plain; charset=klingon"}};
        if (request.target == "/latin1" || request.target == "/unknown")
            reply.body = "caf\xE9";
        if (request.target == "/utf8")
            reply.body = "caf\xC3\xA9";
        if (request.target == "/missing")
        {
            reply.status = 404;
            reply.reason = "Not Found";
        }
        if (request.target == "/slow")
            reply.delay = std::chrono::milliseconds(300);
        return reply;
    }};
};

TEST_F(WWWReaderTest, TextIsReadInTheRepliesCharsetAndAnUnknownOneFallsBackToUtf8)
{
    EXPECT_EQ(brisol::StringToUTF8(Fetch("/latin1")->get_text().Get()), "caf\xC3\xA9");
    EXPECT_EQ(brisol::StringToUTF8(Fetch("/utf8")->get_text().Get()), "caf\xC3\xA9");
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
    EXPECT_EQ(placeholder->get_width(), 8);
}

TEST_F(WWWReaderTest, AnImageSeenWithoutAccessPolicyForbidsScreenReadsOnceMadeATexture)
{
    Ref<OrvexEngine::Texture2D> target = brisol::New<OrvexEngine::Texture2D>();
    target->ctor(4, 4);
    const OrvexEngine::Rect area(0, 0, 4, 4);
    Ref<OrvexEngine::WWW> www = brisol::New<OrvexEngine::WWW>();
    www->m_NativeHandle = static_cast<WebDownload*>(new UnauthorisedImage(m_Image));
    EXPECT_EQ(RaisedBy([&] { www->get_bytes(); }),
              "SecurityException: No valid crossdomain policy available to allow access");

    ASSERT_TRUE(www->get_texture());
    EXPECT_EQ(RaisedBy([&] { target->ReadPixels(area, 0, 0); }),
              "SecurityException: Reading from the screen is not allowed when you have used a downloaded texture "
              "without proper crossdomain.xml authorization");
    www->Dispose();
}
} // namespace

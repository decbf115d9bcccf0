/*
 * Runs PlatformWebRequest against a loopback HTTP server and temporary files, and checks the error
 * text kept for failures. The fixture installs the callbacks before a test creates its requests. A
 * request starts from its constructor; tests then wait for it or poll IsDone, and read error,
 * status and bytes from the same object. The server's own record of requests shows what was really
 * sent, or that nothing was.
 */
#include "Runtime/Web/PlatformWebRequest.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
// Names are compared exactly, case included, and the first match wins. "(none)" keeps an absent
// header distinct from an empty one.
std::string HeaderOf(const LoopbackRequest& request, const std::string& name)
{
    for (const auto& [field, value] : request.headers)
        if (field == name)
            return value;
    return "(none)";
}

class PlatformWebRequestTest : public ::testing::Test
{
protected:
    void SetUp() override { PlatformWebRequest::InstallCallbacks(); }

    LoopbackHttpServer m_Server{[](const LoopbackRequest& request) {
        LoopbackReply reply;
        if (request.target == "/missing")
        {
            reply.status = 404;
            reply.reason = "Not Found";
        }
        reply.body = "body of " + request.target;
        return reply;
    }};
};

TEST_F(PlatformWebRequestTest, HttpRequestsCarryTheEngineVersionAndTheirOwnHeaders)
{
    // The caller's own X-Orvex-Version of 0.0 must lose to the engine's value, while the unrelated
    // header A passes through unchanged.
    PlatformWebRequest request(m_Server.Url("/page"), {}, {{"X-Orvex-Version", "0.0"}, {"A", "1"}});
    request.WaitUntilDone();
    ASSERT_TRUE(request.IsDone());
    EXPECT_EQ(request.GetError(), "");
    EXPECT_EQ(request.GetStatus(), 200);
    const std::vector<uint8_t> body = request.CopyBytes();
    EXPECT_EQ(std::string(body.begin(), body.end()), "body of /page");
    const std::vector<LoopbackRequest> received = m_Server.Requests();
    // An assertion that stops the test, since received[0] is indexed next.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(HeaderOf(received[0], "X-Orvex-Version"), "5.3.5d1");
    EXPECT_EQ(HeaderOf(received[0], "A"), "1");
}

TEST_F(PlatformWebRequestTest, AFileURLGivesTheFilesBytesAndAMissingFileAnError)
{
    TemporaryFolder folder;
    const std::string path = folder / "page.txt";
    // The unnamed stream is destroyed at the end of this statement, so the bytes are flushed and
    // the file closed before the request opens it.
    std::ofstream(path, std::ios::binary) << "file body";
    PlatformWebRequest file("file://" + path, {}, {});
    file.WaitUntilDone();
    ASSERT_TRUE(file.IsDone());
    EXPECT_EQ(file.GetError(), "");
    const std::vector<uint8_t> body = file.CopyBytes();
    EXPECT_EQ(std::string(body.begin(), body.end()), "file body");

    // A failure never reads as an empty success.
    PlatformWebRequest missing("file://" + (folder / "absent.txt"), {}, {});
    missing.WaitUntilDone();
    ASSERT_TRUE(missing.IsDone());
    EXPECT_NE(missing.GetError(), "");
}

TEST_F(PlatformWebRequestTest, AnErrorStatusEndsTheRequestWithItsError)
{
    PlatformWebRequest missing(m_Server.Url("/missing"), {}, {});
    missing.WaitUntilDone();
    EXPECT_TRUE(missing.IsDone());
    EXPECT_NE(missing.GetError().find("404"), std::string::npos) << missing.GetError();
}

// A report without a description must still fail the request: an empty
// error reads as success.
TEST(WebRequestErrorText, EveryErrorReportLeavesAnErrorText)
{
    // A positive code leads the text, with the message after it if there is one. For zero or a
    // negative code the message stands alone, and the code is shown only when there is no message.
    const struct
    {
        int code;
        const char* message;
        const char* expected;
    } cases[] = {
        {404, "Not Found", "404 Not Found"},
        {500, "", "500"},
        {-1004, "Could not connect to the server.", "Could not connect to the server."},
        {-1004, "", "Unknown error (code -1004)"},
        {0, nullptr, "Unknown error (code 0)"},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(WebRequestErrorText(entry.code, entry.message), entry.expected) << entry.code;
}

TEST_F(PlatformWebRequestTest, ALineBreakInAHeaderRefusesTheRequest)
{
    const PlatformWebRequest::Headers cases[] = {
        {{"A", "1\r\nInjected: yes"}},
        {{"Bad\nName", "1"}},
    };
    for (const PlatformWebRequest::Headers& headers : cases)
    {
        PlatformWebRequest request(m_Server.Url("/never"), {}, headers);
        // There is no wait here: the refusal must already be complete when the constructor
        // returns.
        EXPECT_TRUE(request.IsDone());
        EXPECT_NE(request.GetError(), "");
    }
    EXPECT_TRUE(m_Server.Requests().empty());
}
TEST_F(PlatformWebRequestTest, TheBodyIsReadWhileItGrowsOnTheTransfersWorker)
{
    LoopbackHttpServer big([](const LoopbackRequest&) {
        LoopbackReply reply;
        reply.generatedBytes = 4 << 20;
        return reply;
    });
    PlatformWebRequest request(big.Url("/big"), {}, {});
    size_t lastSize = 0;
    // Polls instead of waiting, so that copies overlap the transfer. A failed request also leaves
    // the loop, and the final size check then catches it.
    while (!request.IsDone())
    {
        // Each read sees a whole prefix of the body, never a buffer mid-growth.
        const std::vector<uint8_t> bytes = request.CopyBytes();
        EXPECT_GE(bytes.size(), lastSize);
        lastSize = bytes.size();
        // Samples the body instead of comparing each byte on every pass. Byte i should hold i %
        // 251, so the second sample, at 4093, must be 77.
        for (size_t i = 0; i < bytes.size(); i += 4093)
            ASSERT_EQ(bytes[i], static_cast<uint8_t>(i % 251));
        EXPECT_LE(request.GetProgress(), 1.0f);
    }
    EXPECT_EQ(request.GetSize(), size_t{4} << 20);
}

} // namespace

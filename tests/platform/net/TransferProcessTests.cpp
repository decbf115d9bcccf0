// The transfer thread lives for the process: a process that ends with
// transfers under way ends as it asked to, and a child process made by fork
// (which inherits no threads) still carries out its own transfers.
#include "platform/net/Connection.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using namespace std::chrono_literals;

// Hears only the end of a transfer.
class EndDelegate : public net::ConnectionDelegate
{
public:
    bool WillSendRequest(net::Connection&, const net::Request&, const net::Response&) override { return true; }
    std::optional<net::Credential> CredentialForChallenge(net::Connection&, const net::Response&) override
    {
        return std::nullopt;
    }
    void DidReceiveResponse(net::Connection&, const net::Response& response) override { status = response.statusCode; }
    void DidReceiveData(net::Connection&, const uint8_t*, size_t) override {}
    void DidSendBodyData(net::Connection&, int64_t, int64_t) override {}
    void DidFailWithError(net::Connection&, const net::Error&) override { m_Ended.set_value(); }
    void DidFinishLoading(net::Connection&) override { m_Ended.set_value(); }

    bool WaitForEnd() { return m_EndedFuture.wait_for(10s) == std::future_status::ready; }
    std::atomic<int> status{0};

private:
    std::promise<void> m_Ended;
    std::future<void> m_EndedFuture = m_Ended.get_future();
};

std::shared_ptr<EndDelegate> Get(const std::string& url)
{
    auto delegate = std::make_shared<EndDelegate>();
    net::Request request;
    request.url = url;
    net::Connection::Start(std::move(request), delegate);
    return delegate;
}

TEST(TransferProcessTest, AProcessEndingWithTransfersUnderWayExitsWithItsOwnCode)
{
    // A process of its own, so its transfer thread is its own too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    LoopbackHttpServer streaming([](const LoopbackRequest&)
                                 {
                                     LoopbackReply reply;
                                     reply.generatedBytes = size_t{1} << 30;
                                     return reply;
                                 });
    EXPECT_EXIT(
        {
            LoopbackHttpServer silent;
            silent.SetSilent(true);
            std::vector<std::shared_ptr<EndDelegate>> delegates;
            for (int i = 0; i < 8; ++i)
            {
                delegates.push_back(Get(silent.Url("/")));
                delegates.push_back(Get(streaming.Url("/")));
            }
            std::this_thread::sleep_for(50ms);
            std::exit(3);
        },
        testing::ExitedWithCode(3), "");
}

TEST(TransferProcessTest, AForkedChildCarriesOutItsOwnTransfers)
{
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the thread sanitizer lets no thread start after a fork";
#endif
    LoopbackHttpServer server([](const LoopbackRequest&) { return LoopbackReply{}; });
    // The parent's transfer thread exists before the fork.
    ASSERT_TRUE(Get(server.Url("/parent"))->WaitForEnd());
    const pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0)
    {
        const std::shared_ptr<EndDelegate> delegate = Get(server.Url("/child"));
        _exit(delegate->WaitForEnd() && delegate->status == 200 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
}
} // namespace

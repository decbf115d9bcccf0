/*
 * Fetches from a loopback TLS server and checks that adding a certificate authority changes the
 * verdict on one and the same URL from untrusted to accepted. Callbacks arrive while the fetch
 * helper turns the main run loop, and the delegate gathers status, body and error until the end is
 * reported. The added authority is not tied to any connection object, so a fixture sets it again
 * after each test.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/net/Connection.h"
#include "platform/net/LoopConnection.h"
#include "platform/net/TrustedCertificates.h"
#include "platform/net/UrlLoadingTexts.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace
{
using namespace std::chrono_literals;

class Outcome : public net::LoopConnectionDelegate
{
public:
    // Empty until a response comes, so that no response and any status code stay apart.
    std::optional<int> status;
    std::optional<int> error;
    std::string body;
    bool ended = false;

    void DidReceiveResponse(net::LoopConnection&, const net::Response& response) override
    {
        status = response.statusCode;
    }
    void DidReceiveData(net::LoopConnection&, const uint8_t* bytes, size_t length) override
    {
        body.append(reinterpret_cast<const char*>(bytes), length);
    }
    void DidFailWithError(net::LoopConnection&, const net::Error& failure) override
    {
        error = failure.code;
        ended = true;
    }
    void DidFinishLoading(net::LoopConnection&) override { ended = true; }
};

// Turns the main loop by hand, since the test body occupies the thread that would otherwise do so.
// After 10 s it gives up and returns the outcome with ended still false.
std::shared_ptr<Outcome> Fetch(const std::string& url)
{
    auto outcome = std::make_shared<Outcome>();
    net::Request request;
    request.url = url;
    net::LoopConnection::Start(request, outcome);
    const auto limit = std::chrono::steady_clock::now() + 10s;
    while (!outcome->ended && std::chrono::steady_clock::now() < limit)
        foundation::RunLoop::Main().RunTurn();
    return outcome;
}

class TrustedAuthority : public ::testing::Test
{
protected:
    // Placed in the destructor so that it also runs when an ASSERT leaves the test early.
    ~TrustedAuthority() override
    {
        net::SetExtraTrustedCertificate("");
        EXPECT_TRUE(net::Connection::WaitUntilNoneRunning(10s));
    }
};

TEST_F(TrustedAuthority, TheTestAuthorityIsTrustedForBothLoopbackNamesWithVerificationOn)
{
    LoopbackHttpServer server(LoopbackTls{});
    server.Answer("/m/ad", LoopbackReply{200, "OK", {{"X-Adtype", "clear"}}, "secure"});
    const std::string url = server.Url("/m/ad");
    // rfind with position 0 can match only at the start, so this tests a prefix.
    ASSERT_EQ(url.rfind("https://127.0.0.1:", 0), 0u);

    // The refusal shows that verification is on, and that the later success is owed to the added
    // certificate.
    EXPECT_EQ(Fetch(url)->error, net::kUrlErrorServerCertificateUntrusted);

    ASSERT_TRUE(net::SetExtraTrustedCertificate(LoopbackTlsAuthorityPem()));
    const std::shared_ptr<Outcome> byAddress = Fetch(url);
    EXPECT_EQ(byAddress->error, std::nullopt);
    EXPECT_EQ(byAddress->status, 200);
    EXPECT_EQ(byAddress->body, "secure");

    std::string byName = url;
    byName.replace(byName.find("127.0.0.1"), 9, "localhost");
    EXPECT_EQ(Fetch(byName)->status, 200);
}

TEST_F(TrustedAuthority, TextWithoutACertificateIsRefused)
{
    // The markers are in place but no certificate lies between them, so a check of the markers
    // alone would let this through.
    EXPECT_FALSE(net::SetExtraTrustedCertificate("-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n"));
}
} // namespace

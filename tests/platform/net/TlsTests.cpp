/*
 * Starts a connection to a TLS server with a self-signed certificate and expects it to fail with
 * the untrusted-certificate code. The server makes its key, certificate and listening socket in
 * its constructor, then handles one client on its own thread. The delegate turns the first
 * outcome, a response or an error, into a number that the test thread waits for through a future.
 */
#include "platform/net/Connection.h"
#include "platform/net/UrlLoadingTexts.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <future>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace
{
using namespace std::chrono_literals;

// Serves one HTTPS request on 127.0.0.1 with a freshly made self-signed
// certificate for "127.0.0.1", which no trust store knows.
class SelfSignedTlsServer
{
public:
    // The order matters: the certificate is complete before it is signed, and the thread starts
    // last, because ServeOne reads the context and the socket without a lock.
    SelfSignedTlsServer()
    {
        m_Key = EVP_EC_gen("P-256");
        m_Certificate = X509_new();
        // X.509 counts versions from zero, so 2 means version 3.
        X509_set_version(m_Certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(m_Certificate), 1);
        // The offsets are seconds from now: valid at once and for 3600 s, one hour, so the dates
        // are not what fails the check.
        X509_gmtime_adj(X509_getm_notBefore(m_Certificate), 0);
        X509_gmtime_adj(X509_getm_notAfter(m_Certificate), 3600);
        X509_set_pubkey(m_Certificate, m_Key);
        X509_NAME* name = X509_get_subject_name(m_Certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // The issuer equals the subject and the certificate is signed with its own key, so no
        // other authority vouches for it.
        X509_set_issuer_name(m_Certificate, name);
        X509_sign(m_Certificate, m_Key, EVP_sha256());
        m_Context = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(m_Context, m_Certificate);
        SSL_CTX_use_PrivateKey(m_Context, m_Key);

        m_Listen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        // sin_port is still zero, so the kernel picks a free port, and getsockname below reads
        // back which one.
        bind(m_Listen, reinterpret_cast<sockaddr*>(&address), length);
        listen(m_Listen, 4);
        getsockname(m_Listen, reinterpret_cast<sockaddr*>(&address), &length);
        m_Port = ntohs(address.sin_port);
        m_Thread = std::thread([this] { ServeOne(); });
    }
    ~SelfSignedTlsServer()
    {
        // On Linux this wakes a blocked accept with an error, so the join ends even if no client
        // ever came. The descriptor is closed only after the join, since its number could
        // otherwise be reused while the thread still holds it.
        shutdown(m_Listen, SHUT_RDWR);
        m_Thread.join();
        close(m_Listen);
        SSL_CTX_free(m_Context);
        X509_free(m_Certificate);
        EVP_PKEY_free(m_Key);
    }

    std::string Url() const { return "https://127.0.0.1:" + std::to_string(m_Port) + "/"; }

private:
    void ServeOne()
    {
        const int client = accept(m_Listen, nullptr, nullptr);
        if (client < 0)
            return;
        SSL* ssl = SSL_new(m_Context);
        SSL_set_fd(ssl, client);
        // A client that rejects the certificate breaks off the handshake; SSL_accept then does not
        // return 1 and no reply is written.
        if (SSL_accept(ssl) == 1)
        {
            char request[4096];
            SSL_read(ssl, request, sizeof(request));
            const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
            // One less than the array's size, to leave out the terminating zero.
            SSL_write(ssl, reply, sizeof(reply) - 1);
            SSL_shutdown(ssl);
        }
        SSL_free(ssl);
        close(client);
    }

    EVP_PKEY* m_Key = nullptr;
    X509* m_Certificate = nullptr;
    SSL_CTX* m_Context = nullptr;
    int m_Listen = -1;
    int m_Port = 0;
    std::thread m_Thread;
};

// The promise can be set only once, so this delegate suits a transfer that brings either a
// response or a failure. Outcome gives 1 when neither comes within 20 s, and it uses up the
// future, so it can be called once.
class FailureRecorder : public net::ConnectionDelegate
{
public:
    bool WillSendRequest(net::Connection&, const net::Request&, const net::Response&) override
    {
        return true;
    }
    std::optional<net::Credential> CredentialForChallenge(net::Connection&, const net::Response&) override
    {
        return std::nullopt;
    }
    void DidReceiveResponse(net::Connection&, const net::Response&) override { m_Result.set_value(0); }
    void DidReceiveData(net::Connection&, const uint8_t*, size_t) override {}
    void DidSendBodyData(net::Connection&, int64_t, int64_t) override {}
    void DidFailWithError(net::Connection&, const net::Error& error) override
    {
        m_Result.set_value(error.code);
    }
    void DidFinishLoading(net::Connection&) override {}

    // The failure's code, or 0 when a response came.
    int Outcome() { return m_Future.wait_for(20s) == std::future_status::ready ? m_Future.get() : 1; }

private:
    std::promise<int> m_Result;
    // Declared after m_Result because members are initialised in the order of declaration, and
    // get_future needs the promise to exist.
    std::future<int> m_Future = m_Result.get_future();
};

TEST(TlsConnection, AServerCertificateNoTrustStoreKnowsFailsTheConnectionBeforeAnyResponse)
{
    SelfSignedTlsServer server;
    auto delegate = std::make_shared<FailureRecorder>();
    net::Request request;
    request.url = server.Url();
    net::Connection::Start(request, delegate);
    EXPECT_EQ(net::kUrlErrorServerCertificateUntrusted, delegate->Outcome());
    EXPECT_TRUE(net::Connection::WaitUntilNoneRunning(5s));
}
} // namespace

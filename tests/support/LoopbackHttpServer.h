#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests and benchmarks of transfers.
// Every accepted connection is served on a thread of its own and kept alive
// between requests. The reply to a request is the answer set for its path
// (Answer), else what the handler chooses, else 404. Every request is
// recorded with the clock-service time it arrived at. A silent server reads
// requests and never answers them; ClosedPortUrl names a port nobody listens
// on. A reply marked dropConnection closes the connection once the request
// is read, answering nothing. Header-only, so benchmarks can use it without
// the test framework.
//
// A server made with LoopbackTls speaks HTTPS with a certificate for
// 127.0.0.1 and localhost (subjectAltName), signed by a certificate authority
// made with libcrypto at first use; a client trusts it through
// LoopbackTlsAuthorityPem (with verification on). Only programs that make
// such a server link OpenSSL.
//
// A path answered with AnswerWithDigest wants digest authentication (MD5,
// quality of protection "auth") for one account: a request whose
// "Authorization" answers the server's challenge for it gets the reply, any
// other a 401 with the challenge. Only programs that set one link libcrypto.

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdexcept>
#include <string>
#include <strings.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/foundation/Clock.h"

#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

// How a served connection's bytes travel: plain on the socket, or through TLS.
class LoopbackChannel
{
public:
    explicit LoopbackChannel(int socket) : m_Socket(socket) {}
    virtual ~LoopbackChannel() = default;
    virtual ssize_t Receive(char* buffer, size_t length) { return recv(m_Socket, buffer, length, 0); }
    virtual ssize_t Send(const char* data, size_t length) { return send(m_Socket, data, length, MSG_NOSIGNAL); }
    int Socket() const { return m_Socket; }

private:
    int m_Socket;
};

struct LoopbackTls
{
};

// The test certificate authority and the server context whose certificate it signed.
class LoopbackTlsIdentity
{
public:
    static const LoopbackTlsIdentity& Get()
    {
        static const LoopbackTlsIdentity identity;
        return identity;
    }

    std::string authorityPem;
    SSL_CTX* serverContext = nullptr;

private:
    LoopbackTlsIdentity()
    {
        EVP_PKEY* authorityKey = EVP_EC_gen("P-256");
        X509* authority = MakeCertificate(authorityKey, "Loopback Test Authority", nullptr, authorityKey,
                                          {{NID_basic_constraints, "critical,CA:TRUE"},
                                           {NID_key_usage, "critical,keyCertSign,cRLSign"}});
        EVP_PKEY* serverKey = EVP_EC_gen("P-256");
        X509* server = MakeCertificate(serverKey, "127.0.0.1", authority, authorityKey,
                                       {{NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                                        {NID_basic_constraints, "critical,CA:FALSE"}});
        BIO* pem = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(pem, authority);
        char* text = nullptr;
        const long length = BIO_get_mem_data(pem, &text);
        authorityPem.assign(text, static_cast<size_t>(length));
        BIO_free(pem);
        serverContext = SSL_CTX_new(TLS_server_method());
        if (serverContext == nullptr || SSL_CTX_use_certificate(serverContext, server) != 1 ||
            SSL_CTX_use_PrivateKey(serverContext, serverKey) != 1)
            throw std::runtime_error("loopback server: no TLS identity");
        X509_free(server);
        X509_free(authority);
        EVP_PKEY_free(serverKey);
        EVP_PKEY_free(authorityKey);
    }

    // Signed by `issuerKey`; `issuer` null makes it self-signed.
    static X509* MakeCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
                                 std::vector<std::pair<int, const char*>> extensions)
    {
        static long serial = 1;
        X509* certificate = X509_new();
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial++);
        X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 7 * 24 * 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName),
                                   -1, -1, 0);
        X509_set_issuer_name(certificate, issuer != nullptr ? X509_get_subject_name(issuer) : name);
        X509V3_CTX context;
        X509V3_set_ctx(&context, issuer != nullptr ? issuer : certificate, certificate, nullptr, nullptr, 0);
        for (const auto& [nid, value] : extensions)
        {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
            X509_add_ext(certificate, extension, -1);
            X509_EXTENSION_free(extension);
        }
        X509_sign(certificate, issuerKey, EVP_sha256());
        return certificate;
    }
};

// The PEM certificate of the authority every LoopbackTls server's certificate comes from.
inline std::string LoopbackTlsAuthorityPem()
{
    return LoopbackTlsIdentity::Get().authorityPem;
}

class LoopbackTlsChannel : public LoopbackChannel
{
public:
    explicit LoopbackTlsChannel(int socket) : LoopbackChannel(socket)
    {
        // TLS writes with write(2), not send(MSG_NOSIGNAL): a client that hung
        // up must give this serving thread an error, not the process SIGPIPE.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        m_Ssl = SSL_new(LoopbackTlsIdentity::Get().serverContext);
        SSL_set_fd(m_Ssl, socket);
        m_Ready = SSL_accept(m_Ssl) == 1;
    }
    ~LoopbackTlsChannel() override { SSL_free(m_Ssl); }
    ssize_t Receive(char* buffer, size_t length) override
    {
        return m_Ready ? SSL_read(m_Ssl, buffer, static_cast<int>(length)) : -1;
    }
    ssize_t Send(const char* data, size_t length) override
    {
        return m_Ready ? SSL_write(m_Ssl, data, static_cast<int>(length)) : -1;
    }

private:
    SSL* m_Ssl = nullptr;
    bool m_Ready = false;
};

// One part of a multipart/form-data body.
struct LoopbackFormPart
{
    std::string name;
    // Empty for a part that is no file.
    std::string filename;
    std::string contentType;
    std::string body;
};

struct LoopbackRequest
{
    std::string method;
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // foundation::GetClockTime() when the request had been read.
    double clockTime = 0.0;

    // The target without its query.
    std::string Path() const { return target.substr(0, target.find('?')); }

    // Null when the request has no such field.
    const std::string* Header(const char* name) const
    {
        for (const auto& [fieldName, value] : headers)
        {
            if (strcasecmp(fieldName.c_str(), name) == 0)
                return &value;
        }
        return nullptr;
    }

    // The query's items in the order sent, name and value percent-decoded
    // ("+" stays "+": only form bodies mean a space by it). An item without
    // "=" has an empty value; every "&" starts an item, so an empty one
    // shows as ("", "").
    std::vector<std::pair<std::string, std::string>> QueryItems() const
    {
        std::vector<std::pair<std::string, std::string>> items;
        const size_t question = target.find('?');
        if (question == std::string::npos || question + 1 == target.size())
            return items;
        const std::string query = target.substr(question + 1);
        for (size_t start = 0;;)
        {
            const size_t end = std::min(query.find('&', start), query.size());
            const std::string item = query.substr(start, end - start);
            const size_t equals = item.find('=');
            items.emplace_back(PercentDecoded(item.substr(0, equals)),
                               equals == std::string::npos ? "" : PercentDecoded(item.substr(equals + 1)));
            if (end == query.size())
                return items;
            start = end + 1;
        }
    }

    // The parts of a multipart/form-data body in order; none when the
    // content type is another or names no boundary.
    std::vector<LoopbackFormPart> FormParts() const
    {
        std::vector<LoopbackFormPart> parts;
        const std::string* type = Header("Content-Type");
        if (type == nullptr || type->find("multipart/form-data") == std::string::npos)
            return parts;
        const std::string boundary = Parameter(*type, "boundary");
        if (boundary.empty())
            return parts;
        const std::string delimiter = "--" + boundary;
        size_t at = body.find(delimiter);
        while (at != std::string::npos)
        {
            const size_t headStart = at + delimiter.size();
            if (body.compare(headStart, 2, "--") == 0)
                break;
            const size_t headEnd = body.find("\r\n\r\n", headStart);
            if (headEnd == std::string::npos)
                break;
            const size_t next = body.find("\r\n" + delimiter, headEnd + 4);
            if (next == std::string::npos)
                break;
            LoopbackFormPart part;
            const std::string head = body.substr(headStart, headEnd - headStart);
            for (size_t lineStart = 0; lineStart < head.size();)
            {
                const size_t lineEnd = std::min(head.find("\r\n", lineStart), head.size());
                const std::string line = head.substr(lineStart, lineEnd - lineStart);
                const size_t colon = line.find(':');
                if (colon != std::string::npos)
                {
                    const std::string fieldName = line.substr(0, colon);
                    const size_t valueStart = line.find_first_not_of(' ', colon + 1);
                    const std::string value = valueStart == std::string::npos ? "" : line.substr(valueStart);
                    if (strcasecmp(fieldName.c_str(), "Content-Disposition") == 0)
                    {
                        part.name = Parameter(value, "name");
                        part.filename = Parameter(value, "filename");
                    }
                    else if (strcasecmp(fieldName.c_str(), "Content-Type") == 0)
                        part.contentType = value;
                }
                lineStart = lineEnd + 2;
            }
            part.body = body.substr(headEnd + 4, next - headEnd - 4);
            parts.push_back(std::move(part));
            at = next + 2;
        }
        return parts;
    }

private:
    static std::string PercentDecoded(const std::string& text)
    {
        std::string decoded;
        for (size_t index = 0; index < text.size(); ++index)
        {
            const auto digit = [&](size_t at) -> int
            {
                const char c = at < text.size() ? text[at] : '\0';
                if (c >= '0' && c <= '9')
                    return c - '0';
                if (c >= 'a' && c <= 'f')
                    return c - 'a' + 10;
                if (c >= 'A' && c <= 'F')
                    return c - 'A' + 10;
                return -1;
            };
            if (text[index] == '%' && digit(index + 1) >= 0 && digit(index + 2) >= 0)
            {
                decoded += static_cast<char>(digit(index + 1) * 16 + digit(index + 2));
                index += 2;
            }
            else
                decoded += text[index];
        }
        return decoded;
    }

    // The value of `name=value` or `name="value"` among the "; "-separated
    // parameters of a header value; empty when absent.
    static std::string Parameter(const std::string& headerValue, const std::string& name)
    {
        for (size_t at = headerValue.find(';'); at != std::string::npos; at = headerValue.find(';', at + 1))
        {
            const size_t nameStart = headerValue.find_first_not_of(' ', at + 1);
            if (nameStart == std::string::npos || headerValue.compare(nameStart, name.size(), name) != 0 ||
                headerValue.compare(nameStart + name.size(), 1, "=") != 0)
                continue;
            const size_t valueStart = nameStart + name.size() + 1;
            if (headerValue.compare(valueStart, 1, "\"") == 0)
                return headerValue.substr(valueStart + 1, headerValue.find('"', valueStart + 1) - valueStart - 1);
            return headerValue.substr(valueStart, headerValue.find(';', valueStart) - valueStart);
        }
        return "";
    }
};

// The one account a digest-protected path lets in.
struct LoopbackDigestAccount
{
    std::string user;
    std::string password;
    std::string realm = "loopback";
    std::string nonce = "dcd98b7102dd2f0e8b11d0f600bfb0c093";
    std::string opaque = "5ccc069c403ebaf9f0171e9517f40e41";
};

// Whether the request's "Authorization" is a digest answer for the account,
// checked field by field as a server does.
inline bool LoopbackDigestAccepts(const LoopbackRequest& request, const LoopbackDigestAccount& account);

struct LoopbackReply
{
    int status = 200;
    std::string reason = "OK";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Bytes of a repeating pattern sent after `body` without being held in
    // memory (i % 251 for the i-th generated byte).
    size_t generatedBytes = 0;
    // Without a Content-Length field the body ends when the server closes the
    // connection after it.
    bool sendContentLength = true;
    // Waited before the reply; cut short when the server stops.
    std::chrono::milliseconds delay{0};
    // The body's first byte goes out alone, with a pause after it (and no
    // coalescing), so the client's first read holds that byte only.
    bool firstByteAlone = false;
    // The body goes on after `body` with what the test hands the server's
    // Feed, as it comes, until the server stops; no Content-Length is sent.
    bool fed = false;
    // Above 0, the body (and the generated bytes) goes out at about this
    // many bytes a second, a tenth of a second's worth at a time, as over a
    // slow network.
    size_t bytesPerSecond = 0;
    // No reply at all: the connection is closed once the request is read
    // (after `delay`), as a server that fails mid-way does.
    bool dropConnection = false;
};

class LoopbackHttpServer
{
public:
    using Handler = std::function<LoopbackReply(const LoopbackRequest&)>;

    explicit LoopbackHttpServer(Handler handler = nullptr) : m_Handler(std::move(handler)) { Listen(); }

    // An HTTPS server (see above).
    explicit LoopbackHttpServer(LoopbackTls, Handler handler = nullptr)
        : m_Handler(std::move(handler)),
          m_Scheme("https"),
          m_MakeChannel([](int socket) { return std::make_unique<LoopbackTlsChannel>(socket); })
    {
        LoopbackTlsIdentity::Get();
        Listen();
    }

private:
    void Listen()
    {
        m_ListenSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (m_ListenSocket < 0 || bind(m_ListenSocket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(m_ListenSocket, 64) != 0 ||
            getsockname(m_ListenSocket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("loopback server: cannot listen");
        m_Port = ntohs(address.sin_port);
        m_AcceptThread = std::thread([this] { AcceptConnections(); });
    }

public:
    ~LoopbackHttpServer()
    {
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            m_Stopping = true;
            for (int client : m_ClientSockets)
                shutdown(client, SHUT_RDWR);
        }
        m_StopChanged.notify_all();
        shutdown(m_ListenSocket, SHUT_RDWR);
        m_AcceptThread.join();
        for (std::thread& thread : m_ClientThreads)
            thread.join();
        close(m_ListenSocket);
    }

    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // "http://127.0.0.1:<port><path>" ("https" for a TLS server); `userInfo` ("user:password") goes before the host.
    std::string Url(const std::string& path, const std::string& userInfo = "") const
    {
        return m_Scheme + "://" + (userInfo.empty() ? "" : userInfo + "@") + "127.0.0.1:" +
               std::to_string(m_Port) + path;
    }

    std::vector<LoopbackRequest> Requests() const
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Requests;
    }

    // The reply to every later request whose path (the target without its
    // query) is `path`.
    void Answer(const std::string& path, LoopbackReply reply)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Answers[path] = std::move(reply);
    }

    // The reply to every later request for `path` that answers the digest
    // challenge for `account`; the others get the challenge.
    void AnswerWithDigest(const std::string& path, LoopbackDigestAccount account, LoopbackReply reply)
    {
        // Only programs that guard a path reach libcrypto.
        DigestGuard guard{[account](const LoopbackRequest& request) { return LoopbackDigestAccepts(request, account); },
                          DigestChallenge(account), std::move(reply)};
        std::lock_guard<std::mutex> lock(m_Lock);
        m_DigestAnswers[path] = std::move(guard);
    }

    // Bytes for the fed reply (LoopbackReply::fed) under way or the next one.
    void Feed(const std::string& bytes)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Fed += bytes;
        m_StopChanged.notify_all();
    }

    // While silent, requests are recorded and left unanswered.
    void SetSilent(bool silent)
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Silent = silent;
        m_StopChanged.notify_all();
    }

    // "http://127.0.0.1:<port><path>" with a port that was free a moment ago:
    // a connection there is refused.
    static std::string ClosedPortUrl(const std::string& path)
    {
        const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (probe < 0 || bind(probe, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("loopback server: no port to close");
        close(probe);
        return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + path;
    }

private:
    void AcceptConnections()
    {
        for (;;)
        {
            const int client = accept4(m_ListenSocket, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                return;
            std::vector<std::thread> done;
            {
                std::lock_guard<std::mutex> lock(m_Lock);
                if (m_Stopping)
                {
                    close(client);
                    return;
                }
                done = TakeFinishedThreads();
                m_ClientSockets.push_back(client);
                m_ClientThreads.emplace_back([this, client] { Serve(client); });
            }
            // A server that answers many thousands of requests (a benchmark)
            // would otherwise keep a finished thread for each until it goes.
            for (std::thread& thread : done)
                thread.join();
        }
    }

    // The client threads that have served their connection; under m_Lock.
    std::vector<std::thread> TakeFinishedThreads()
    {
        std::vector<std::thread> done;
        for (auto thread = m_ClientThreads.begin(); thread != m_ClientThreads.end();)
        {
            const auto finished = std::find(m_FinishedThreads.begin(), m_FinishedThreads.end(), thread->get_id());
            if (finished == m_FinishedThreads.end())
            {
                ++thread;
                continue;
            }
            m_FinishedThreads.erase(finished);
            done.push_back(std::move(*thread));
            thread = m_ClientThreads.erase(thread);
        }
        return done;
    }

    void Serve(int socket)
    {
        const std::unique_ptr<LoopbackChannel> channel = m_MakeChannel(socket);
        ServeOn(*channel);
        std::lock_guard<std::mutex> lock(m_Lock);
        std::erase(m_ClientSockets, socket);
        close(socket);
        m_FinishedThreads.push_back(std::this_thread::get_id());
    }

    void ServeOn(LoopbackChannel& client)
    {
        std::string pending;
        LoopbackRequest request;
        while (ReadRequest(client, pending, request))
        {
            request.clockTime = foundation::GetClockTime();
            LoopbackReply reply;
            bool answered = false;
            {
                std::unique_lock<std::mutex> lock(m_Lock);
                m_Requests.push_back(request);
                // A silent server holds the request until it stops.
                m_StopChanged.wait(lock, [this] { return m_Stopping || !m_Silent; });
                if (m_Stopping)
                    break;
                const auto answer = m_Answers.find(request.Path());
                answered = answer != m_Answers.end();
                if (answered)
                    reply = answer->second;
                const auto guarded = m_DigestAnswers.find(request.Path());
                if (guarded != m_DigestAnswers.end())
                {
                    answered = true;
                    reply = guarded->second.accepts(request) ? guarded->second.granted : guarded->second.challenge;
                }
            }
            if (!answered && m_Handler)
                reply = m_Handler(request);
            else if (!answered)
                reply = NotFound();
            if (!WaitUnlessStopping(reply.delay) || reply.dropConnection || !SendReply(client, request, reply) ||
                (reply.fed && !SendFed(client)) || !reply.sendContentLength || reply.fed)
                break;
        }
    }

    // Until the server stops or the client has gone.
    bool SendFed(LoopbackChannel& client)
    {
        for (;;)
        {
            std::string bytes;
            {
                std::unique_lock<std::mutex> lock(m_Lock);
                m_StopChanged.wait(lock, [this] { return m_Stopping || !m_Fed.empty(); });
                if (m_Stopping)
                    return false;
                bytes.swap(m_Fed);
            }
            if (!SendAll(client, bytes.data(), bytes.size()))
                return false;
        }
    }

    static LoopbackReply DigestChallenge(const LoopbackDigestAccount& account)
    {
        LoopbackReply reply;
        reply.status = 401;
        reply.reason = "Unauthorized";
        reply.body = "digest wanted";
        reply.headers.emplace_back("WWW-Authenticate", "Digest realm=\"" + account.realm + "\", qop=\"auth,auth-int\", "
                                                       "algorithm=MD5, nonce=\"" + account.nonce + "\", opaque=\"" +
                                                       account.opaque + "\"");
        return reply;
    }

    static LoopbackReply NotFound()
    {
        LoopbackReply reply;
        reply.status = 404;
        reply.reason = "Not Found";
        return reply;
    }

    bool WaitUnlessStopping(std::chrono::milliseconds delay)
    {
        std::unique_lock<std::mutex> lock(m_Lock);
        return !m_StopChanged.wait_for(lock, delay, [this] { return m_Stopping; });
    }

    static bool ReadMore(LoopbackChannel& client, std::string& pending)
    {
        char buffer[16384];
        const ssize_t received = client.Receive(buffer, sizeof(buffer));
        if (received <= 0)
            return false;
        pending.append(buffer, static_cast<size_t>(received));
        return true;
    }

    static bool ReadRequest(LoopbackChannel& client, std::string& pending, LoopbackRequest& request)
    {
        size_t headerEnd;
        while ((headerEnd = pending.find("\r\n\r\n")) == std::string::npos)
        {
            if (!ReadMore(client, pending))
                return false;
        }
        request = LoopbackRequest{};
        const std::string head = pending.substr(0, headerEnd);
        pending.erase(0, headerEnd + 4);

        size_t lineEnd = head.find("\r\n");
        const std::string requestLine = head.substr(0, lineEnd);
        const size_t firstSpace = requestLine.find(' ');
        const size_t secondSpace = requestLine.find(' ', firstSpace + 1);
        request.method = requestLine.substr(0, firstSpace);
        request.target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
        while (lineEnd != std::string::npos)
        {
            const size_t start = lineEnd + 2;
            lineEnd = head.find("\r\n", start);
            const std::string line =
                head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
            const size_t colon = line.find(':');
            if (colon != std::string::npos)
                request.headers.emplace_back(line.substr(0, colon),
                                             line.substr(line.find_first_not_of(' ', colon + 1)));
        }
        const std::string* length = request.Header("Content-Length");
        const size_t bodyLength = length != nullptr ? std::stoul(*length) : 0;
        while (pending.size() < bodyLength)
        {
            if (!ReadMore(client, pending))
                return false;
        }
        request.body = pending.substr(0, bodyLength);
        pending.erase(0, bodyLength);
        return true;
    }

    static bool SendAll(LoopbackChannel& client, const char* data, size_t length)
    {
        while (length > 0)
        {
            const ssize_t sent = client.Send(data, length);
            if (sent <= 0)
                return false;
            data += sent;
            length -= static_cast<size_t>(sent);
        }
        return true;
    }

    static bool SendReply(LoopbackChannel& client, const LoopbackRequest& request, const LoopbackReply& reply)
    {
        std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\n";
        for (const auto& [name, value] : reply.headers)
            head += name + ": " + value + "\r\n";
        if (reply.sendContentLength && !reply.fed)
            head += "Content-Length: " + std::to_string(reply.body.size() + reply.generatedBytes) + "\r\n";
        else
            head += "Connection: close\r\n";
        head += "\r\n";
        if (!SendAll(client, head.data(), head.size()))
            return false;
        if (request.method == "HEAD")
            return true;
        size_t sentAlone = 0;
        if (reply.firstByteAlone && !reply.body.empty())
        {
            const int noDelay = 1;
            setsockopt(client.Socket(), IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof(noDelay));
            if (!SendAll(client, reply.body.data(), 1))
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            sentAlone = 1;
        }
        const size_t slice = reply.bytesPerSecond > 0 ? std::max<size_t>(reply.bytesPerSecond / 10, 1) : 0;
        // A throttled reply pauses after each slice; the pause is the
        // server's pace, not a test's wait.
        const auto sendPaced = [&](const char* data, size_t length) {
            if (slice == 0)
                return SendAll(client, data, length);
            for (size_t at = 0; at < length; at += slice)
            {
                if (!SendAll(client, data + at, std::min(slice, length - at)))
                    return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            return true;
        };
        if (!sendPaced(reply.body.data() + sentAlone, reply.body.size() - sentAlone))
            return false;

        std::vector<char> pattern(251 * 256);
        for (size_t i = 0; i < pattern.size(); ++i)
            pattern[i] = static_cast<char>(i % 251);
        for (size_t left = reply.generatedBytes; left > 0;)
        {
            const size_t chunk = std::min(left, pattern.size());
            if (!sendPaced(pattern.data(), chunk))
                return false;
            left -= chunk;
        }
        return true;
    }

    Handler m_Handler;
    std::string m_Scheme = "http";
    std::function<std::unique_ptr<LoopbackChannel>(int)> m_MakeChannel = [](int socket)
    { return std::make_unique<LoopbackChannel>(socket); };
    int m_ListenSocket = -1;
    int m_Port = 0;
    std::thread m_AcceptThread;
    mutable std::mutex m_Lock;
    std::condition_variable m_StopChanged;
    bool m_Stopping = false;
    std::vector<int> m_ClientSockets;
    std::vector<std::thread> m_ClientThreads;
    std::vector<std::thread::id> m_FinishedThreads;
    std::vector<LoopbackRequest> m_Requests;
    std::map<std::string, LoopbackReply> m_Answers;
    struct DigestGuard
    {
        std::function<bool(const LoopbackRequest&)> accepts;
        LoopbackReply challenge;
        LoopbackReply granted;
    };
    std::map<std::string, DigestGuard> m_DigestAnswers;
    bool m_Silent = false;
    std::string m_Fed;
};

inline bool LoopbackDigestAccepts(const LoopbackRequest& request, const LoopbackDigestAccount& account)
{
    const std::string* authorization = request.Header("Authorization");
    if (authorization == nullptr || authorization->rfind("Digest ", 0) != 0)
        return false;
    // name=value or name="value", separated by commas.
    std::map<std::string, std::string> fields;
    size_t at = 7;
    while (at < authorization->size())
    {
        while (at < authorization->size() && (authorization->at(at) == ' ' || authorization->at(at) == ','))
            ++at;
        const size_t equals = authorization->find('=', at);
        if (equals == std::string::npos)
            break;
        const std::string name = authorization->substr(at, equals - at);
        at = equals + 1;
        std::string value;
        if (at < authorization->size() && authorization->at(at) == '"')
        {
            for (++at; at < authorization->size() && authorization->at(at) != '"'; ++at)
            {
                if (authorization->at(at) == '\\')
                    ++at;
                value += authorization->at(at);
            }
            ++at;
        }
        else
        {
            const size_t end = std::min(authorization->find(',', at), authorization->size());
            value = authorization->substr(at, end - at);
            at = end;
        }
        fields[name] = value;
    }
    const auto md5 = [](const std::string& text)
    {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned length = 0;
        EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
        std::string hex;
        for (unsigned i = 0; i < length; ++i)
        {
            hex += "0123456789abcdef"[digest[i] >> 4];
            hex += "0123456789abcdef"[digest[i] & 0xF];
        }
        return hex;
    };
    if (fields["username"] != account.user || fields["realm"] != account.realm || fields["nonce"] != account.nonce ||
        fields["uri"] != request.target || fields["opaque"] != account.opaque || fields["qop"] != "auth" ||
        fields["nc"].empty() || fields["cnonce"].empty())
        return false;
    const std::string secret = md5(account.user + ":" + account.realm + ":" + account.password);
    const std::string exchange = md5(request.method + ":" + request.target);
    return fields["response"] == md5(secret + ":" + account.nonce + ":" + fields["nc"] + ":" + fields["cnonce"] +
                                     ":auth:" + exchange);
}

// Compressed answers (zlib): a reply whose body is `body` in the
// "Content-Encoding" named, "gzip" or "deflate" (the zlib format). Only
// programs that make such a reply link zlib.
#include <zlib.h>

inline LoopbackReply LoopbackCompressedReply(const std::string& body, const std::string& encoding)
{
    z_stream stream{};
    // Window bits 15 + 16 write the gzip wrapper, 15 alone the zlib one.
    const int windowBits = encoding == "gzip" ? 15 + 16 : 15;
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("loopback server: no deflate stream");
    std::string compressed(deflateBound(&stream, body.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    stream.avail_in = static_cast<uInt>(body.size());
    stream.next_out = reinterpret_cast<Bytef*>(compressed.data());
    stream.avail_out = static_cast<uInt>(compressed.size());
    const int result = deflate(&stream, Z_FINISH);
    compressed.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("loopback server: deflate failed");
    LoopbackReply reply;
    reply.headers.emplace_back("Content-Encoding", encoding);
    reply.body = std::move(compressed);
    return reply;
}

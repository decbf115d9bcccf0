#pragma once
// Stands in for the platform's URL connection (NSURLConnection): one HTTP or
// HTTPS transfer carried out with libcurl on the one transfer thread that
// every connection shares (TransferThread.h), whose delegate hears of
// redirects, credential challenges, the response, body data, upload progress
// and the end, in that order and always on that thread. A delegate call holds
// up every transfer while it runs: it must not wait for another transfer.
//
// Where it differs from what libcurl does by itself:
// - Redirects are offered to the delegate one by one (libcurl never follows
//   them); a redirect the delegate declines is the final response.
// - A 401 response with a challenge is not a response: the delegate is asked
//   for a credential, which is sent on a second try of the same request,
//   with digest authentication when the challenge offers one this side can
//   answer (DigestAuthentication.h), else with basic; without a credential
//   the connection fails with kUrlErrorUserCancelledAuthentication.
// - A cancelled connection reports nothing more: the codes libcurl ends an
//   aborted transfer with are never reported as failures.
// - Errors carry the URL-loading codes and texts of UrlLoadingTexts.h.
// - Server certificates are always verified; only http and https are loaded.
// - A request times out after 60 seconds without progress, as the platform's
//   default request does.
// - Before each request it sends (redirects included) it asks the process's
//   refusal check (RequestRefusal.h); a request that handles cookies uses the
//   shared jar (SharedCookies.h).
// LoopConnection.h is the form whose calls arrive on a run loop.

#include "platform/net/Messages.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>

namespace net
{
class Connection;

class ConnectionDelegate
{
public:
    virtual ~ConnectionDelegate() = default;

    // A redirect response pointing at `proposed`: true follows it, false keeps
    // the redirect as the final response.
    virtual bool WillSendRequest(Connection& connection, const Request& proposed,
                                 const Response& redirect) = 0;
    // The server asked for credentials; no credential fails the connection.
    virtual std::optional<Credential> CredentialForChallenge(Connection& connection,
                                                             const Response& challenge) = 0;
    virtual void DidReceiveResponse(Connection& connection, const Response& response) = 0;
    virtual void DidReceiveData(Connection& connection, const uint8_t* bytes, size_t length) = 0;
    virtual void DidSendBodyData(Connection& connection, int64_t totalWritten, int64_t totalExpected) = 0;
    virtual void DidFailWithError(Connection& connection, const Error& error) = 0;
    virtual void DidFinishLoading(Connection& connection) = 0;
};

class Connection
{
public:
    // Hands the transfer to the transfer thread, which keeps the connection
    // and the delegate alive until it ends. The first start initialises
    // libcurl on the calling thread, which must be the main thread, before the
    // transfer thread exists.
    static std::shared_ptr<Connection> Start(Request request, std::shared_ptr<ConnectionDelegate> delegate);

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // From any thread, delegate calls included. Delegate calls not yet begun
    // are dropped and the transfer ends soon; a call already under way finishes.
    void Cancel();
    bool IsCancelled() const { return m_Cancelled.load(std::memory_order_acquire); }

    // Redirects followed before a connection fails with
    // kUrlErrorHTTPTooManyRedirects.
    static constexpr int kMaximumRedirects = 16;

    // Waits until every connection started has ended; false on time-out.
    static bool WaitUntilNoneRunning(std::chrono::milliseconds timeout);

private:
    friend class TransferThread;
    struct Private;
    struct Callbacks;
    Connection(Request request, std::shared_ptr<ConnectionDelegate> delegate);
    // On the transfer thread. Prepares the handle for the next exchange (the
    // first, a redirect's, a retry with a credential); false once there is
    // none to make.
    bool BeginExchange();
    // What the ended exchange (its libcurl result code) leads to.
    void EndExchange(int curlResult);
    // The credential for the retry: a digest answer when the challenge
    // allows one, else basic authentication.
    static void AnswerChallenge(Private& p);
    // The delegate's last call (finish or failure, nothing once cancelled);
    // the delegate is let go.
    void End();
    void* EasyHandle() const;

    std::unique_ptr<Private> m;
    std::atomic<bool> m_Cancelled{false};
};
} // namespace net

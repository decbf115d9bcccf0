#pragma once
// One transfer of an engine web request (see WWWConnection.h for the entry
// points): it owns the request, runs it on a connection of its own worker and
// turns the connection's events into the engine's callbacks.
//
// The engine frees its record right after an abort or a destroy while the
// worker may be about to call back with it. Every engine callback therefore
// runs under the transfer's callback lock and only while the transfer is not
// aborted; abort and destroy take the same lock, so once they return no
// callback is running and none will start. A callback may abort or destroy
// its own transfer; nothing reaches the record after that.

#include "Classes/Orvex/WWWConnection.h"
#include "platform/net/Connection.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

class OrvexWWWConnectionDelegate : public net::ConnectionDelegate,
                                   public std::enable_shared_from_this<OrvexWWWConnectionDelegate>
{
public:
    // The URL's user and password are kept for the first credential challenge
    // from the URL's own scheme, host and port, and taken out of the URL the
    // request goes to.
    OrvexWWWConnectionDelegate(const std::string& urlText, void* record,
                               const WebRequestCallbacks& callbacks);

    // The request comes from the request provider the setting names
    // (WWWConnectionClasses.h).
    void SetRequest(const std::string& method, const net::HeaderFields* headers);
    void Start(const void* body, uint32_t length, bool blocking);
    bool IsDone();
    void Wait();
    void Abort();
    void Cleanup();

    const std::string& GetUrl() const { return url; }

    // The reference the engine holds between create and destroy.
    std::shared_ptr<OrvexWWWConnectionDelegate> callerReference;

protected:
    // Asked first for every credential challenge, on the transfer's worker:
    // true when it answered, `answer` then being the credential to send (none
    // cancels the challenge). The base answers none, which leaves the
    // challenge to the URL's credentials.
    virtual bool HandleAuthenticationChallenge(const net::Response& challenge,
                                               std::optional<net::Credential>& answer);

private:
    bool WillSendRequest(net::Connection& connection, const net::Request& proposed,
                         const net::Response& redirect) override;
    std::optional<net::Credential> CredentialForChallenge(net::Connection& connection,
                                                          const net::Response& challenge) override;
    void DidReceiveResponse(net::Connection& connection, const net::Response& response) override;
    void DidReceiveData(net::Connection& connection, const uint8_t* bytes, size_t length) override;
    void DidSendBodyData(net::Connection& connection, int64_t totalWritten, int64_t totalExpected) override;
    void DidFailWithError(net::Connection& connection, const net::Error& error) override;
    void DidFinishLoading(net::Connection& connection) override;

    // Called with the callback lock held and the transfer not aborted.
    void HandleResponse(const net::Response& response);
    // Ends the transfer: the request goes and waiters wake.
    void GiveFinishSignal();

    void* const udata;
    const WebRequestCallbacks m_Callbacks;
    std::string url;
    std::string user;
    std::string password;

    // Held around every engine callback; taken by abort and cleanup. An
    // engine callback may itself abort or destroy the transfer, so the lock is
    // re-entrant and each callback is made only while the transfer is not
    // aborted.
    std::recursive_mutex m_CallbackLock;
    std::shared_ptr<net::Connection> connection; // under m_CallbackLock
    std::string _responseHeader;
    int _status = 0;
    uint32_t _estimatedLength = 0;
    int _retryCount = 0;
    std::atomic<bool> shouldAbort{false};
    std::atomic<bool> manuallyHandleRedirect{false};

    // The transfer is done exactly when `request` is empty.
    std::mutex m_ConditionLock;
    std::condition_variable condition;
    std::unique_ptr<net::Request> request; // under m_ConditionLock
};

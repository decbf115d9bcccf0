#pragma once
// One analytics request and its answer. The request is a multipart POST of
// the fields to the connection's URL; sending it asks for the answer on a
// run-loop connection (VKAHTTPRequest.h) and calls the target's action with
// this response on the main loop when the answer, or the failure, is in.
//
// The answer is a property list whose root dictionary has "status" {"code",
// "reason"} and "content"; it is ok when "status"/"code" is 1. A failed
// transfer, or a body that is no property list, is an empty answer.
//
// A connection with no URL sends nothing: its sends fail on the next turn.
// Main thread only.

#include "platform/foundation/Value.h"
#include "platform/net/Messages.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace analytics
{
class VKABackendConnection;
class VKAHTTPRequest;

inline constexpr const char* kMultipartBoundary = "KGJV-16lss364e8625n866k9g884k92g4-LLU";
inline constexpr const char* kBackendConnectionFailureNotification = "BackendConnectionFailureNotification";

class VKABackendResponse : public std::enable_shared_from_this<VKABackendResponse>
{
public:
    using Action = std::function<void(VKABackendResponse&)>;

    static std::shared_ptr<VKABackendResponse>
    initWithConnection(std::shared_ptr<VKABackendConnection> connection, foundation::Dictionary fields,
                       std::vector<std::pair<std::string, std::string>> headers);
    ~VKABackendResponse();
    VKABackendResponse(const VKABackendResponse&) = delete;
    VKABackendResponse& operator=(const VKABackendResponse&) = delete;

    const foundation::Dictionary& params() const { return m_Params; }
    const net::Request& request() const { return m_Request; }
    const std::shared_ptr<VKABackendConnection>& connection() const { return m_Connection; }

    // Sends the request; `action` runs with this response once it is answered.
    // `target` is kept alive until then. A send while one is under way starts
    // another with the same request.
    void returnTarget(std::shared_ptr<void> target, Action action);
    void ignoreReturn();
    // Stops the send under way: no action, the fetch count lowered, the
    // target let go.
    void cancel();
    // The action is not called; the answer is still stored.
    void clearReturnTarget() { m_DontReturn = true; }

    // Sends the request and waits for the whole answer, without storing it:
    // the decoded property list, or an empty dictionary. No body, a status of
    // 400 or more or a failed transfer also post
    // "BackendConnectionFailureNotification". Blocks the calling thread.
    foundation::Value fetchResponseSyncronously();

    // The stored answer when it is a dictionary, else null. Before an answer
    // is stored it is fetched synchronously (and stored); the library itself
    // asks only from the action, when the answer is in. The connection reads
    // its standard fields from it each time.
    const foundation::Value* response();
    bool ok() { return statusCode() == 1; }
    // Whole, so a code past 32 bits never reads as 1.
    int64_t statusCode();
    std::string statusText();
    // "content", none when it is an empty text or absent.
    const foundation::Value* content();

    // Asynchronous fetches started and not yet answered or cancelled.
    static size_t fetchesInProgress();

    std::string authUsername;
    std::string authPassword;

    // The multipart body of the fields, in their order.
    static std::vector<uint8_t> multipartBody(const foundation::Dictionary& fields);

private:
    VKABackendResponse(std::shared_ptr<VKABackendConnection> connection, foundation::Dictionary fields,
                       const std::vector<std::pair<std::string, std::string>>& headers);
    void httpRequestDone(VKAHTTPRequest& request);
    void asyncResponseDone(foundation::Value answer, const Action& action, const std::shared_ptr<void>& target);

    std::shared_ptr<VKABackendConnection> m_Connection;
    foundation::Dictionary m_Params;
    net::Request m_Request;
    std::optional<foundation::Value> m_Response;
    bool m_DontReturn = false;
    std::shared_ptr<VKAHTTPRequest> m_HttpRequest;
};
} // namespace analytics

#include "publisher/analytics/VKABackendResponse.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/SynchronousRequest.h"
#include "publisher/analytics/VKABackendConnection.h"
#include "publisher/analytics/VKAHTTPRequest.h"
#include "publisher/analytics/VKASignature.h"

#include <mutex>

namespace analytics
{
namespace
{
std::mutex& FetchCountLock()
{
    static std::mutex lock;
    return lock;
}

size_t& FetchCount()
{
    static size_t count = 0;
    return count;
}

void ChangeFetchCount(bool up)
{
    std::lock_guard<std::mutex> lock(FetchCountLock());
    if (up)
        ++FetchCount();
    else if (FetchCount() > 0)
        --FetchCount();
}

void AppendText(std::vector<uint8_t>& body, const std::string& text)
{
    body.insert(body.end(), text.begin(), text.end());
}
} // namespace

std::vector<uint8_t> VKABackendResponse::multipartBody(const foundation::Dictionary& fields)
{
    const std::string boundary = kMultipartBoundary;
    std::vector<uint8_t> body;
    for (const auto& [name, value] : fields)
    {
        if (const foundation::Data* data = value.As<foundation::Data>())
        {
            AppendText(body, "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name +
                                 "\"; filename=\"uplodedPhoto\"\r\nContent-Type: application/octet-stream\r\n\r\n");
            body.insert(body.end(), data->begin(), data->end());
            AppendText(body, "\r\n");
            continue;
        }
        AppendText(body, "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" +
                             FieldText(value) + "\r\n");
    }
    AppendText(body, "--" + boundary + "--\r\n");
    return body;
}

VKABackendResponse::VKABackendResponse(std::shared_ptr<VKABackendConnection> connection, foundation::Dictionary fields,
                                       const std::vector<std::pair<std::string, std::string>>& headers)
    : m_Connection(std::move(connection)), m_Params(std::move(fields))
{
    m_Request.url = m_Connection->URL();
    m_Request.method = "POST";
    m_Request.headers.Set("Content-Type", std::string("multipart/form-data; boundary=") + kMultipartBoundary);
    for (const auto& [name, value] : headers)
        m_Request.headers.Set(name, value);
    m_Request.body = multipartBody(m_Params);
}

std::shared_ptr<VKABackendResponse>
VKABackendResponse::initWithConnection(std::shared_ptr<VKABackendConnection> connection, foundation::Dictionary fields,
                                       std::vector<std::pair<std::string, std::string>> headers)
{
    return std::shared_ptr<VKABackendResponse>(new VKABackendResponse(std::move(connection), std::move(fields), headers));
}

VKABackendResponse::~VKABackendResponse() = default;

size_t VKABackendResponse::fetchesInProgress()
{
    std::lock_guard<std::mutex> lock(FetchCountLock());
    return FetchCount();
}

void VKABackendResponse::returnTarget(std::shared_ptr<void> target, Action action)
{
    ChangeFetchCount(true);
    m_DontReturn = false;
    if (m_Request.url.empty())
    {
        // No endpoint: nothing goes out and nothing waits; the answer is the
        // empty one of a failed transfer, on the next turn like any answer.
        std::weak_ptr<VKABackendResponse> weak = weak_from_this();
        foundation::RunLoop::Main().AddTimer(0.0, 0.0, [weak, action = std::move(action), target = std::move(target)] {
            if (const std::shared_ptr<VKABackendResponse> self = weak.lock())
                self->asyncResponseDone(foundation::Dictionary{}, action, target);
            else
                ChangeFetchCount(false);
        });
        return;
    }
    if (m_HttpRequest && m_HttpRequest->connectionStarted())
    {
        // The earlier send is let go unanswered: its count goes with it.
        m_HttpRequest->cancelRequest();
        ChangeFetchCount(false);
    }
    m_HttpRequest = VKAHTTPRequest::dataWithRequest(m_Request);
    // The transfer holds this response (and through it the target) until it ends.
    std::shared_ptr<VKABackendResponse> self = shared_from_this();
    m_HttpRequest->setDoneAction([self, action = std::move(action), target = std::move(target)](VKAHTTPRequest& request) {
        std::optional<foundation::Value> answer = foundation::ReadPropertyList(request.data());
        if (!answer || answer->As<foundation::Dictionary>() == nullptr)
            answer = foundation::Dictionary{};
        if (self->m_HttpRequest.get() == &request)
            self->m_HttpRequest.reset();
        self->asyncResponseDone(std::move(*answer), action, target);
    });
    m_HttpRequest->startRequestWithUsername(authUsername, authPassword);
}

void VKABackendResponse::ignoreReturn()
{
    returnTarget(nullptr, nullptr);
}

void VKABackendResponse::cancel()
{
    m_DontReturn = true;
    if (m_HttpRequest && m_HttpRequest->connectionStarted())
    {
        m_HttpRequest->cancelRequest();
        ChangeFetchCount(false);
    }
    m_HttpRequest.reset();
}

void VKABackendResponse::asyncResponseDone(foundation::Value answer, const Action& action,
                                           const std::shared_ptr<void>& /*target, let go after the action*/)
{
    ChangeFetchCount(false);
    m_Response = std::move(answer);
    m_Connection->processStandardResponseFields(*m_Response);
    if (!m_DontReturn && action)
        action(*this);
}

foundation::Value VKABackendResponse::fetchResponseSyncronously()
{
    const net::SynchronousResult result =
        net::SendSynchronousRequest(m_Request, nullptr, VKAHTTPRequest::kMaximumBodyLength);
    if (result.data.empty() || result.error || (result.response && result.response->statusCode >= 400))
        foundation::NotificationCenter::Default().Post(kBackendConnectionFailureNotification);
    std::optional<foundation::Value> answer = foundation::ReadPropertyList(result.data);
    if (!answer)
        return foundation::Dictionary{};
    return std::move(*answer);
}

const foundation::Value* VKABackendResponse::response()
{
    if (!m_Response)
        m_Response = fetchResponseSyncronously();
    m_Connection->processStandardResponseFields(*m_Response);
    if (m_Response->As<foundation::Dictionary>() == nullptr)
        return nullptr;
    return &*m_Response;
}

int64_t VKABackendResponse::statusCode()
{
    const foundation::Value* answer = response();
    const foundation::Value* status = answer != nullptr ? answer->Find("status") : nullptr;
    const foundation::Value* code = status != nullptr ? status->Find("code") : nullptr;
    const foundation::Number* number = code != nullptr ? code->As<foundation::Number>() : nullptr;
    return number != nullptr ? number->AsInteger() : 0;
}

std::string VKABackendResponse::statusText()
{
    const foundation::Value* answer = response();
    const foundation::Value* status = answer != nullptr ? answer->Find("status") : nullptr;
    const foundation::Value* reason = status != nullptr ? status->Find("reason") : nullptr;
    const std::string* text = reason != nullptr ? reason->As<std::string>() : nullptr;
    return text != nullptr ? *text : std::string();
}

const foundation::Value* VKABackendResponse::content()
{
    const foundation::Value* answer = response();
    const foundation::Value* found = answer != nullptr ? answer->Find("content") : nullptr;
    if (found == nullptr)
        return nullptr;
    const std::string* text = found->As<std::string>();
    return text != nullptr && text->empty() ? nullptr : found;
}
} // namespace analytics

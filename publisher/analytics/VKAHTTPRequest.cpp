/*
 * Runs one connection at a time and turns its delegate calls into a single done action.
 * startRequest resets the last result and takes the self-hold, the response and data calls fill
 * the body, and finish or cancelRequest closes the transfer through end, which releases both the
 * connection and the hold. After that the object can be started again, but the done action has
 * been used up and must be set anew.
 */
#include "publisher/analytics/VKAHTTPRequest.h"

#include "platform/foundation/NotificationCenter.h"
#include "publisher/analytics/VKABackendResponse.h"

namespace analytics
{
std::shared_ptr<VKAHTTPRequest> VKAHTTPRequest::dataWithRequest(net::Request request)
{
    // The constructor is private, so make_shared cannot reach it.
    return std::shared_ptr<VKAHTTPRequest>(new VKAHTTPRequest(std::move(request)));
}

namespace
{
// A challenge that has failed more than once is not answered again.
constexpr int kChallengeAnswers = 2;
} // namespace

void VKAHTTPRequest::startRequest()
{
    if (m_Started)
        return;
    m_Data.clear();
    m_LastResponseCode = 0;
    m_Failed = false;
    m_Started = true;
    m_SelfHold = shared_from_this();
    net::ChallengeAnswers answers;
    if (!m_AuthUsername.empty() || !m_AuthPassword.empty())
        answers = net::ChallengeAnswers{net::Credential{m_AuthUsername, m_AuthPassword}, kChallengeAnswers};
    m_Connection = net::LoopConnection::Start(m_Request, shared_from_this(), std::move(answers));
}

void VKAHTTPRequest::startRequestWithUsername(const std::string& username, const std::string& password)
{
    // Checked here as well, so that a running transfer keeps its stored credentials.
    if (m_Started)
        return;
    m_AuthUsername = username;
    m_AuthPassword = password;
    startRequest();
}

void VKAHTTPRequest::cancelRequest()
{
    if (!m_Started)
        return;
    if (m_Connection)
        m_Connection->Cancel();
    m_Done = nullptr;
    end();
}

void VKAHTTPRequest::DidReceiveResponse(net::LoopConnection&, const net::Response& response)
{
    // An error status is not a failed transfer: the body is still collected and completion calls
    // finish(false), so the done action must look at lastResponseCode.
    if (response.statusCode >= 400)
        foundation::NotificationCenter::Default().Post(kBackendConnectionFailureNotification);
    m_LastResponseCode = response.statusCode;
    m_Data.clear();
    m_ExpectedContentLength = response.expectedContentLength;
}

void VKAHTTPRequest::DidReceiveData(net::LoopConnection& connection, const uint8_t* bytes, size_t length)
{
    if (m_Data.size() + length > kMaximumBodyLength)
    {
        // No answer of the service is this long: hold no more of it.
        connection.Cancel();
        m_Data.clear();
        foundation::NotificationCenter::Default().Post(kBackendConnectionFailureNotification);
        finish(true);
        return;
    }
    m_Data.insert(m_Data.end(), bytes, bytes + length);
    // Left alone when the length is unknown; 512 of 2048 bytes give 25.
    if (m_ExpectedContentLength > 0)
        m_CompleteProgress = static_cast<unsigned>(static_cast<double>(m_Data.size()) * 100.0 /
                                                   static_cast<double>(m_ExpectedContentLength));
}

void VKAHTTPRequest::DidFailWithError(net::LoopConnection&, const net::Error&)
{
    foundation::NotificationCenter::Default().Post(kBackendConnectionFailureNotification);
    m_Data.clear();
    finish(true);
}

void VKAHTTPRequest::DidFinishLoading(net::LoopConnection&)
{
    finish(false);
}

void VKAHTTPRequest::finish(bool failed)
{
    m_Failed = failed;
    // Taken first: the action may drop the last other hold on this request.
    const std::shared_ptr<VKAHTTPRequest> keep = shared_from_this();
    std::function<void(VKAHTTPRequest&)> done = std::move(m_Done);
    // A moved-from std::function has unspecified content, so it is emptied explicitly. end runs
    // before the action, which may therefore start this request again.
    m_Done = nullptr;
    end();
    if (done)
        done(*this);
}

void VKAHTTPRequest::end()
{
    m_Started = false;
    m_Connection.reset();
    // Last, since dropping the hold may destroy this object.
    m_SelfHold.reset();
}
} // namespace analytics

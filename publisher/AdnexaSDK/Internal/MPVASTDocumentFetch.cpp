/*
 * Fetches a document over HTTP and hands its body, or nothing, to a single answer callback.
 * MPFetchVASTDocument checks the URL and starts a connection with a DocumentDownload as delegate,
 * which gathers the bytes and answers when the load ends, fails or is refused. No handle is
 * returned, so a caller cannot stop a fetch once it has begun.
 */
#include "publisher/AdnexaSDK/Internal/MPVASTDocumentFetch.h"

#include "platform/foundation/RunLoop.h"
#include "platform/net/LoopConnection.h"
#include "publisher/AdnexaSDK/Internal/MPResponseHelpers.h"
#include "publisher/AdnexaSDK/Internal/MPURLAdditions.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>

namespace adnexa
{
namespace
{
class DocumentDownload : public net::LoopConnectionDelegate
{
public:
    explicit DocumentDownload(MPVASTDocumentAnswer answer) : m_Answer(std::move(answer)) {}

    void DidReceiveResponse(net::LoopConnection& connection, const net::Response& response) override
    {
        // Each response starts a fresh body, so bytes that came before it are not mixed in.
        m_Body.clear();
        if (response.statusCode < 200 || response.statusCode > 299 || kMPPageBound.RefusesAnnounced(response))
            fail(connection);
    }
    void DidReceiveData(net::LoopConnection& connection, const uint8_t* bytes, size_t length) override
    {
        // The sum is checked before the append, which covers bodies that announced no length.
        if (kMPPageBound.RefusesMore(m_Body.size(), length))
            return fail(connection);
        m_Body.append(reinterpret_cast<const char*>(bytes), length);
    }
    void DidFailWithError(net::LoopConnection&, const net::Error&) override { answer(std::nullopt); }
    void DidFinishLoading(net::LoopConnection&) override { answer(std::move(m_Body)); }

private:
    // Cancelling silences the connection, so the answer goes out here.
    void fail(net::LoopConnection& connection)
    {
        connection.Cancel();
        answer(std::nullopt);
    }
    void answer(std::optional<std::string> body)
    {
        // Emptying m_Answer before the call makes every later answer a no-op, so the callback runs
        // at most once.
        if (MPVASTDocumentAnswer answer = std::exchange(m_Answer, nullptr))
            answer(std::move(body));
    }

    MPVASTDocumentAnswer m_Answer;
    std::string m_Body;
};
} // namespace

bool MPVASTURLIsFetchable(const std::string& url)
{
    std::string scheme = mp_URLScheme(url);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return (scheme == "http" || scheme == "https") && !mp_URLHost(url).empty();
}

void MPFetchVASTDocument(const std::string& url, MPVASTDocumentAnswer answer)
{
    if (!MPVASTURLIsFetchable(url))
    {
        // Posted to the main queue rather than called here, so a refused URL is not answered
        // before this function returns.
        foundation::RunLoop::Main().PerformOnMainQueue([answer = std::move(answer)]
                                                       { answer(std::nullopt); });
        return;
    }
    net::Request request;
    request.url = url;
    net::LoopConnection::Start(std::move(request), std::make_shared<DocumentDownload>(std::move(answer)));
}
} // namespace adnexa

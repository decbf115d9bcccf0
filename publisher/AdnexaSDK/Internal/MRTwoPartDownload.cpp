/*
 * Fetches one page as the delegate of its connection and answers through a callback. Each hop
 * updates the URL, a response empties the body and picks the encoding, data is appended, and the
 * end decodes it all. A callback is taken out of its member before it runs, so it cannot run
 * twice.
 */
#include "publisher/AdnexaSDK/Internal/MRTwoPartDownload.h"

#include "publisher/AdnexaSDK/Internal/MPResponseHelpers.h"

#include <utility>

namespace adnexa
{
std::shared_ptr<MRTwoPartDownload> MRTwoPartDownload::startWithURL(const std::string& url, Finished finished,
                                                                   Failed failed)
{
    // The private constructor rules out make_shared. A shared_ptr must own the object before
    // events arrive, because the closing handlers call shared_from_this().
    const std::shared_ptr<MRTwoPartDownload> download(new MRTwoPartDownload(std::move(finished), std::move(failed)));
    net::Request request;
    request.url = url;
    download->m_CurrentURL = url;
    download->m_Connection = net::LoopConnection::Start(std::move(request), download);
    return download;
}

MRTwoPartDownload::MRTwoPartDownload(Finished finished, Failed failed)
    : m_Finished(std::move(finished)), m_Failed(std::move(failed))
{
}

MRTwoPartDownload::~MRTwoPartDownload()
{
    cancel();
}

void MRTwoPartDownload::cancel()
{
    if (m_Connection)
        m_Connection->Cancel();
    // With both callbacks empty, an event that still arrives gives no answer, and whatever they
    // captured is released.
    m_Finished = nullptr;
    m_Failed = nullptr;
}

std::optional<bool> MRTwoPartDownload::WillSendRequest(net::LoopConnection&, const net::Request& request,
                                                       const net::Response*)
{
    // Noted for the page's base URL, which is where the last hop went.
    m_CurrentURL = request.url;
    return true;
}

void MRTwoPartDownload::DidReceiveResponse(net::LoopConnection& connection, const net::Response& response)
{
    if (kMPPageBound.RefusesAnnounced(response))
        return failTooLong(connection);
    m_Data.clear();
    const std::string* contentType = response.headers.Find("Content-Type");
    // A missing header is passed on as empty text, so the encoding then comes from the helper and
    // not from the member's initial value.
    m_ResponseEncoding = stringEncodingFromContentType(contentType != nullptr ? *contentType : "");
}

void MRTwoPartDownload::DidReceiveData(net::LoopConnection& connection, const uint8_t* bytes, size_t length)
{
    // Checked before appending, so a refused chunk never enters the buffer.
    if (kMPPageBound.RefusesMore(m_Data.size(), length))
        return failTooLong(connection);
    m_Data.append(reinterpret_cast<const char*>(bytes), length);
}

void MRTwoPartDownload::failTooLong(net::LoopConnection& connection)
{
    connection.Cancel();
    m_Data.clear();
    // Takes the same path as a network error; the callback has no argument that would tell the two
    // apart.
    DidFailWithError(connection, {});
}

void MRTwoPartDownload::DidFailWithError(net::LoopConnection&, const net::Error&)
{
    // The callback may drop the owner's last reference; this one keeps the object alive until the
    // handler returns.
    const std::shared_ptr<MRTwoPartDownload> keep = shared_from_this();
    if (const Failed failed = std::exchange(m_Failed, nullptr))
        failed();
}

void MRTwoPartDownload::DidFinishLoading(net::LoopConnection&)
{
    const std::shared_ptr<MRTwoPartDownload> keep = shared_from_this();
    const Finished finished = std::exchange(m_Finished, nullptr);
    m_Failed = nullptr;
    if (finished)
        finished(MPStringFromBytesInEncoding(m_Data, m_ResponseEncoding).value_or(""), m_CurrentURL);
}
} // namespace adnexa

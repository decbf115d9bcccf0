#pragma once
// The body of a two-part MRAID creative: the page its expand command names,
// fetched and decoded in the encoding its response announces. The answer
// comes on the main loop; cancelling (or dropping the download) ends it with
// no answer. A page past kMPMaximumPageLength (MPResponseHelpers.h) fails.

#include "platform/net/LoopConnection.h"

#include <functional>
#include <memory>
#include <string>

namespace adnexa
{
class MRTwoPartDownload : public net::LoopConnectionDelegate, public std::enable_shared_from_this<MRTwoPartDownload>
{
public:
    // The page's text and the URL it was fetched from, after redirects.
    using Finished = std::function<void(const std::string& html, const std::string& baseURL)>;
    using Failed = std::function<void()>;

    static std::shared_ptr<MRTwoPartDownload> startWithURL(const std::string& url, Finished finished, Failed failed);
    ~MRTwoPartDownload() override;
    void cancel();

    void DidReceiveResponse(net::LoopConnection& connection, const net::Response& response) override;
    void DidReceiveData(net::LoopConnection& connection, const uint8_t* bytes, size_t length) override;
    void DidFailWithError(net::LoopConnection& connection, const net::Error& error) override;
    void DidFinishLoading(net::LoopConnection& connection) override;
    std::optional<bool> WillSendRequest(net::LoopConnection& connection, const net::Request& request,
                                        const net::Response* redirect) override;

private:
    MRTwoPartDownload(Finished finished, Failed failed);
    void failTooLong(net::LoopConnection& connection);

    Finished m_Finished;
    Failed m_Failed;
    std::shared_ptr<net::LoopConnection> m_Connection;
    std::string m_CurrentURL;
    std::string m_Data;
    std::string m_ResponseEncoding = "utf-8";
};
} // namespace adnexa

#include "publisher/AdnexaSDK/Internal/MPVASTManager.h"

#include "platform/foundation/RunLoop.h"
#include "publisher/AdnexaSDK/Internal/MPBackgroundQueue.h"
#include "publisher/AdnexaSDK/Internal/MPVASTDocumentFetch.h"
#include "publisher/AdnexaSDK/Internal/MPXMLParser.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace adnexa
{
namespace
{
ErrorValue ManagerError(long code)
{
    return ErrorValue{kMPVASTManagerErrorDomain, code, "", nullptr, "", ""};
}

void Finish(const std::shared_ptr<MPVASTResponse>& response, const MPVASTManagerCompletion& completion)
{
    if (MPVASTManager::VASTResponseContainsAtLeastOneAd(*response))
        completion(response, std::nullopt);
    else
        completion(nullptr, ManagerError(MPVASTErrorNoAdsFound));
}

// The wrappers of one level finish on different threads in any order; the
// level completes once, whichever comes first: a nested error, or the last
// wrapper.
class WrapperLevel
{
public:
    WrapperLevel(std::shared_ptr<MPVASTResponse> response, size_t wrappers,
                 MPVASTManagerCompletion completion)
        : m_Response(std::move(response)), m_Remaining(wrappers), m_Completion(std::move(completion))
    {
    }

    void wrapperFinished()
    {
        MPVASTManagerCompletion completion;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (!m_Completion || --m_Remaining > 0)
                return;
            completion = std::exchange(m_Completion, nullptr);
        }
        Finish(m_Response, completion);
    }

    void fail(const ErrorValue& error)
    {
        MPVASTManagerCompletion completion;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            completion = std::exchange(m_Completion, nullptr);
        }
        if (completion)
            completion(nullptr, error);
    }

private:
    std::mutex m_Mutex;
    const std::shared_ptr<MPVASTResponse> m_Response;
    size_t m_Remaining;
    MPVASTManagerCompletion m_Completion;
};

// Wrappers may branch at every level, so depth alone would let ten levels
// of a few wrappers each ask for billions of documents; one fetch shares
// this allowance across all its levels.
class DocumentAllowance
{
public:
    bool take(size_t documents)
    {
        int left = m_Left.load();
        do
        {
            if (documents > static_cast<size_t>(left))
                return false;
        } while (!m_Left.compare_exchange_weak(left, left - static_cast<int>(documents)));
        return true;
    }

private:
    std::atomic<int> m_Left{kMPVASTMaximumWrapperDocuments};
};

void ParseLevel(const std::string& data, int depth, const std::shared_ptr<DocumentAllowance>& allowance,
                MPVASTManagerCompletion completion);

void ReadWrapper(const std::shared_ptr<MPVASTWrapper>& wrapper, int depth,
                 const std::shared_ptr<DocumentAllowance>& allowance,
                 const std::shared_ptr<WrapperLevel>& level)
{
    auto answered = [wrapper, depth, allowance, level](std::optional<std::string> body)
    {
        MPBackgroundQueue().AddOperation(
            [wrapper, depth, allowance, level, body = std::move(body)]
            {
                if (!body || body->empty())
                {
                    wrapper->wrappedVASTResponse = nullptr;
                    level->wrapperFinished();
                    return;
                }
                ParseLevel(*body, depth + 1, allowance,
                           [wrapper, level](std::shared_ptr<MPVASTResponse> response,
                                            std::optional<ErrorValue> error)
                           {
                               if (error)
                                   return level->fail(*error);
                               wrapper->wrappedVASTResponse = std::move(response);
                               level->wrapperFinished();
                           });
            });
    };
    // A wrapper without a usable tag URI finishes like a failed fetch.
    const std::string url = wrapper->VASTAdTagURI.value_or("");
    foundation::RunLoop::Main().PerformOnMainQueue([url, answered = std::move(answered)]() mutable
                                                   { MPFetchVASTDocument(url, std::move(answered)); });
}

void ParseLevel(const std::string& data, int depth, const std::shared_ptr<DocumentAllowance>& allowance,
                MPVASTManagerCompletion completion)
{
    if (depth >= kMPVASTMaximumWrapperDepth)
        return completion(nullptr, ManagerError(MPVASTErrorExceededMaximumWrapperDepth));
    std::optional<ErrorValue> readerError;
    const MPXMLElementRef root = MPXMLParser::dictionaryWithData(data, readerError);
    if (readerError || !root)
        return completion(nullptr, ManagerError(MPVASTErrorUnableToParseXML));
    auto response = std::make_shared<MPVASTResponse>(root);
    const std::vector<std::shared_ptr<MPVASTWrapper>> wrappers =
        MPVASTManager::wrappersForVASTResponse(*response);
    if (wrappers.empty())
        return Finish(response, completion);
    if (!allowance->take(wrappers.size()))
        return completion(nullptr, ManagerError(MPVASTErrorExceededMaximumWrapperDepth));
    const auto level = std::make_shared<WrapperLevel>(response, wrappers.size(), std::move(completion));
    for (const std::shared_ptr<MPVASTWrapper>& wrapper : wrappers)
        ReadWrapper(wrapper, depth, allowance, level);
}
} // namespace

void MPVASTManager::fetchVASTWithURL(const std::string& url, MPVASTManagerCompletion completion)
{
    MPFetchVASTDocument(url, [completion = std::move(completion)](std::optional<std::string> body) mutable
                        { fetchVASTWithData(body.value_or(""), std::move(completion)); });
}

void MPVASTManager::fetchVASTWithData(std::string data, MPVASTManagerCompletion completion)
{
    MPBackgroundQueue().AddOperation(
        [data = std::move(data), completion = std::move(completion)]
        {
            parseVASTResponseFromData(
                data, 0,
                [completion](std::shared_ptr<MPVASTResponse> response, std::optional<ErrorValue> error)
                {
                    foundation::RunLoop::Main().PerformOnMainQueue(
                        [completion, response = std::move(response), error = std::move(error)]
                        { completion(response, error); });
                });
        });
}

void MPVASTManager::parseVASTResponseFromData(const std::string& data, int depth,
                                              MPVASTManagerCompletion completion)
{
    ParseLevel(data, depth, std::make_shared<DocumentAllowance>(), std::move(completion));
}

std::vector<std::shared_ptr<MPVASTWrapper>>
MPVASTManager::wrappersForVASTResponse(const MPVASTResponse& response)
{
    std::vector<std::shared_ptr<MPVASTWrapper>> wrappers;
    for (const std::shared_ptr<MPVASTAd>& ad : response.ads)
        if (ad->wrapper)
            wrappers.push_back(ad->wrapper);
    return wrappers;
}

bool MPVASTManager::VASTResponseContainsAtLeastOneAd(const MPVASTResponse& response)
{
    for (const std::shared_ptr<MPVASTAd>& ad : response.ads)
        if (ad->inlineAd || (ad->wrapper && ad->wrapper->wrappedVASTResponse))
            return true;
    return false;
}
} // namespace adnexa

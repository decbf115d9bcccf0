#pragma once
// Reads a VAST document into a response that holds at least one ad,
// following every wrapper's tag URI (MPVASTDocumentFetch.h) and hanging the
// document read there under the wrapper, level by level, side by side.
// Errors carry the domain kMPVASTManagerErrorDomain and a code: 0 the
// document is unreadable (empty input too), 1 a document would be read at
// depth 10 or more (the given one is depth 0), or the wrappers of all levels
// together would fetch more than kMPVASTMaximumWrapperDocuments documents, 2
// no ad: no inline ad and no wrapper with a wrapped response. A wrapper whose fetch fails or answers
// nothing counts as finished without a wrapped response. Each fetch
// completes exactly once: with the first error of a nested level, or when
// every wrapper of the level has finished.

#include "publisher/AdnexaSDK/Internal/MPErrorValue.h"
#include "publisher/AdnexaSDK/Internal/MPVASTModel.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace adnexa
{
inline constexpr const char* kMPVASTManagerErrorDomain = "com.adnexa.MPVASTManager";
inline constexpr long MPVASTErrorUnableToParseXML = 0;
inline constexpr long MPVASTErrorExceededMaximumWrapperDepth = 1;
inline constexpr long MPVASTErrorNoAdsFound = 2;
inline constexpr int kMPVASTMaximumWrapperDepth = 10;
inline constexpr int kMPVASTMaximumWrapperDocuments = 32;

// Exactly one of the two is present.
using MPVASTManagerCompletion =
    std::function<void(std::shared_ptr<MPVASTResponse> response, std::optional<ErrorValue> error)>;

class MPVASTManager
{
public:
    // From the main thread; the completion runs on the main thread.
    static void fetchVASTWithURL(const std::string& url, MPVASTManagerCompletion completion);
    // From any thread; reads in the background, completes on the main thread.
    static void fetchVASTWithData(std::string data, MPVASTManagerCompletion completion);
    // One level at `depth`; completes on the background queue that finished it.
    static void parseVASTResponseFromData(const std::string& data, int depth,
                                          MPVASTManagerCompletion completion);

    static std::vector<std::shared_ptr<MPVASTWrapper>>
    wrappersForVASTResponse(const MPVASTResponse& response);
    static bool VASTResponseContainsAtLeastOneAd(const MPVASTResponse& response);
};
} // namespace adnexa

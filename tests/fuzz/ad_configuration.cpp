// The ad configuration read from arbitrary "X-" header sets and bodies: the
// text before the first empty line holds "Name: value" lines, the rest is the
// body. Whatever the values, the numbers stay inside their ranges.
#include "FuzzEntry.h"

#include "publisher/AdnexaSDK/Internal/MPAdConfiguration.h"

#include <cmath>
#include <cstdlib>
#include <string>

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t split = text.find("\n\n");
    const std::string head = text.substr(0, split);
    const std::string body = split == std::string::npos ? "" : text.substr(split + 2);
    net::HeaderFields headers;
    size_t start = 0;
    while (start <= head.size())
    {
        const size_t end = std::min(head.find('\n', start), head.size());
        const std::string line = head.substr(start, end - start);
        const size_t colon = line.find(':');
        if (colon != std::string::npos)
            headers.Set(line.substr(0, colon),
                        line.substr(colon + 1 + (colon + 1 < line.size() && line[colon + 1] == ' ')));
        start = end + 1;
    }
    const adnexa::MPAdConfiguration configuration(headers, std::vector<uint8_t>(body.begin(), body.end()));
    if (configuration.refreshInterval != -1 && !(configuration.refreshInterval >= 10))
        std::abort();
    if (configuration.adTimeoutInterval < -1 || configuration.nativeVideoMaxBufferingTime < -1)
        std::abort();
    for (const long percent :
         {configuration.nativeVideoPlayVisiblePercent, configuration.nativeVideoPauseVisiblePercent,
          configuration.nativeVideoImpressionMinVisiblePercent})
    {
        if (percent < -1 || percent > 100)
            std::abort();
    }
    if (configuration.rewardedVideoReward.amount < 0 || configuration.adResponseData.size() != body.size())
        std::abort();
    if (configuration.adType < -1 || configuration.adType > 1)
        std::abort();
    // Sizes go into events written as JSON, which holds finite numbers only.
    if (!std::isfinite(configuration.preferredSize.width) || !std::isfinite(configuration.preferredSize.height))
        std::abort();
    return 0;
}

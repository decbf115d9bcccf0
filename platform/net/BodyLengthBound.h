#pragma once

#include "platform/net/Messages.h"

#include <cstddef>
#include <cstdint>

namespace net
{
// A bound on the bytes of one response body, checked where the response
// announces its length and again as each piece arrives: a server that
// announces nothing, or lies, and answers without end must not fill memory.
struct BodyLengthBound
{
    size_t maximum;

    // An announced length past the bound; no announcement (-1) passes.
    bool RefusesAnnounced(const Response& response) const
    {
        return response.expectedContentLength > 0 &&
               static_cast<uint64_t>(response.expectedContentLength) > maximum;
    }
    // `arriving` more bytes after the `held` ones would pass the bound.
    bool RefusesMore(size_t held, size_t arriving) const { return held > maximum || arriving > maximum - held; }
};
} // namespace net

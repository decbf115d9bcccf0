#pragma once
// Stands in for the platform's synchronous URL loading
// (NSURLConnection sendSynchronousRequest): the calling thread waits while
// the transfer thread carries the request out. Redirects are followed, a
// credential challenge is refused. For worker threads only: the main thread
// must never wait on the network.

#include "platform/net/Messages.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace net
{
struct SynchronousResult
{
    // Set when the transfer ended with a response, whatever its status.
    std::optional<Response> response;
    std::vector<uint8_t> data;
    // Set when the transfer failed; then `data` is empty.
    std::optional<Error> error;
};

SynchronousResult SendSynchronousRequest(Request request);
} // namespace net

#pragma once
// A process-wide check that every connection asks before each request it
// sends, the first one and each redirect alike: a refusal ends the connection
// with the given URL-loading error instead of a transfer. Nothing is refused
// until a check is set (as a test does to take the network away). Safe from
// any thread; the check runs on the connection's worker.

#include "platform/net/Messages.h"

#include <functional>
#include <optional>

namespace net
{
// The error code that refuses `request`, or nothing to let it go.
using RequestRefusal = std::function<std::optional<int>(const Request& request)>;

// An empty function removes the check.
void SetRequestRefusal(RequestRefusal refusal);
std::optional<int> RefusalOf(const Request& request);
} // namespace net

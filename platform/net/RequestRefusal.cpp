/*
 * Holds one replaceable check for the process behind a mutex.
 */
#include "platform/net/RequestRefusal.h"

#include <mutex>

namespace net
{
namespace
{
std::mutex g_RefusalLock;
RequestRefusal g_Refusal;
} // namespace

void SetRequestRefusal(RequestRefusal refusal)
{
    std::lock_guard<std::mutex> lock(g_RefusalLock);
    g_Refusal = std::move(refusal);
}

std::optional<int> RefusalOf(const Request& request)
{
    RequestRefusal refusal;
    {
        std::lock_guard<std::mutex> lock(g_RefusalLock);
        // Copied so that the check runs outside the lock: a slow one blocks nobody, and it may
        // call SetRequestRefusal itself.
        refusal = g_Refusal;
    }
    return refusal ? refusal(request) : std::nullopt;
}
} // namespace net

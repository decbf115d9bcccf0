#pragma once
// Stands in for the platform's synchronous URL loading
// (NSURLConnection sendSynchronousRequest): the calling thread waits while
// the transfer thread carries the request out. Redirects are followed, a
// credential challenge is refused. For worker threads only: the main thread
// must never wait on the network.

#include "platform/net/Messages.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace net
{
class Connection;

struct SynchronousResult
{
    // Set when the transfer ended with a response, whatever its status.
    std::optional<Response> response;
    std::vector<uint8_t> data;
    // Set when the transfer failed; then `data` is empty.
    std::optional<Error> error;
};

// Lets another thread end the waits of the transfers sent with it (one at a
// time), for good:
// a server that holds or trickles its answer must not hold up a caller that
// is tearing down the worker the transfer waits on.
class SynchronousCancellation
{
public:
    // The wait under way (and every later one) returns at once with
    // kUrlErrorCancelled; its transfer stops soon after.
    void Cancel();

private:
    friend SynchronousResult SendSynchronousRequest(Request, SynchronousCancellation*, size_t);
    struct Waiter;
    bool IsCancelled();
    // False, with nothing kept, once cancelled.
    bool Track(const std::shared_ptr<Connection>& connection, const std::shared_ptr<Waiter>& waiter);
    void Untrack();

    std::mutex m_Lock;
    bool m_Cancelled = false;
    std::shared_ptr<Connection> m_Connection;
    std::shared_ptr<Waiter> m_Waiter;
};

// A body longer than `maximumLength`, announced or as it arrives, fails the
// transfer with kUrlErrorDataLengthExceedsMaximum.
SynchronousResult SendSynchronousRequest(Request request, SynchronousCancellation* cancellation = nullptr,
                                         size_t maximumLength = SIZE_MAX);
} // namespace net

#include "publisher/AdnexaSDK/Internal/MPBackgroundQueue.h"

#include "platform/foundation/RunLoop.h"

#include <future>
#include <memory>

namespace adnexa
{
foundation::OperationQueue& MPBackgroundQueue()
{
    // Never destroyed: a worker may still wait for the main thread while the
    // process exits, and joining it then would hang.
    static foundation::OperationQueue* queue = new foundation::OperationQueue(2);
    return *queue;
}

bool MPAskMainThread(std::function<bool()> question)
{
    auto answer = std::make_shared<std::promise<bool>>();
    std::future<bool> answered = answer->get_future();
    foundation::RunLoop::Main().PerformOnMainQueue([answer, question = std::move(question)]
                                                   { answer->set_value(question()); });
    try
    {
        return answered.get();
    }
    catch (const std::future_error&)
    {
        // The main queue let the question go unasked (the loop was torn
        // down): nobody is there to show anything.
        return false;
    }
}
} // namespace adnexa

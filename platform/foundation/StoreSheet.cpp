/*
 * Plays a product load without a store: the outcome depends only on whether the parameters hold a
 * non-empty "id", and it reaches the completion through the main queue.
 */
#include "platform/foundation/StoreSheet.h"

#include "platform/foundation/RunLoop.h"

namespace foundation
{
const char* const kStoreProductParameterItemIdentifier = "id";

void StoreSheet::LoadProductWithParameters(Parameters parameters, LoadCompletion completion)
{
    m_Parameters = std::move(parameters);
    if (!completion)
        return;
    const auto identifier = m_Parameters.find(kStoreProductParameterItemIdentifier);
    const bool loaded = identifier != m_Parameters.end() && !identifier->second.empty();
    // The lambda owns the completion and the result, so a later load that replaces m_Parameters
    // does not change this answer.
    RunLoop::Main().PerformOnMainQueue([completion = std::move(completion), loaded]
                                       { completion(loaded, loaded ? "" : "The product could not be found."); });
}

void StoreSheet::Finish()
{
    if (const std::shared_ptr<StoreSheetDelegate> listener = delegate.lock())
        listener->ProductViewControllerDidFinish(*this);
}
} // namespace foundation

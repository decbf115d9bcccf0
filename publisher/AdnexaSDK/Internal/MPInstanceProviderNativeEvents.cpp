/*
 * Makes a native custom event from a class chosen at run time, giving it the delegate only after a
 * cast has shown it to be of the right kind.
 */
#include "publisher/AdnexaSDK/Internal/MPInstanceProvider.h"

#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/MPNativeCustomEvent.h"

namespace adnexa
{
std::shared_ptr<MPNativeCustomEvent>
MPInstanceProvider::buildNativeCustomEventFromCustomClass(const MPClass& customClass,
                                                          std::weak_ptr<MPNativeCustomEventDelegate> delegate)
{
    const auto event = std::dynamic_pointer_cast<MPNativeCustomEvent>(customClass.instantiate());
    // Also taken when instantiate() gives null, since a null pointer casts to null.
    if (!event)
    {
        MPLogErrorFormat("**** Custom Event Class: %@ does not extend MPNativeCustomEvent ****",
                         customClass.name);
        return nullptr;
    }
    event->delegate = std::move(delegate);
    return event;
}
} // namespace adnexa

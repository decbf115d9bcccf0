/*
 * Passes injected location events on at once, first to the one application-wide delegate, then,
 * except for headings, to the live manager objects. The delegate is a plain pointer that is not
 * owned, so it must be replaced or set to null before it dies.
 */
#include "platform/foundation/Location.h"

namespace foundation
{
namespace
{
LocationDelegate* g_Delegate = nullptr;
}

void LocationManager::SetDelegate(LocationDelegate* delegate)
{
    g_Delegate = delegate;
}

LocationDelegate* LocationManager::GetDelegate()
{
    return g_Delegate;
}

void LocationManager::InjectLocations(const std::vector<Location>& locations)
{
    if (g_Delegate != nullptr)
        g_Delegate->DidUpdateLocations(locations);
    // Walks a copy, so a callback that adds a manager to the live list cannot invalidate the loop.
    for (CoreLocationManager* manager : std::vector<CoreLocationManager*>(LiveCoreLocationManagers()))
        manager->Receive(locations);
}

void LocationManager::InjectHeading(const Heading& heading)
{
    if (g_Delegate != nullptr)
        g_Delegate->DidUpdateHeading(heading);
}

void LocationManager::InjectFailure()
{
    if (g_Delegate != nullptr)
        g_Delegate->DidFail();
    // The platform's "location unknown for now".
    for (CoreLocationManager* manager : std::vector<CoreLocationManager*>(LiveCoreLocationManagers()))
        manager->ReceiveFailure(0);
}
} // namespace foundation

/*
 * Makes the manager on demand and passes the native half's two messages on to static events.
 * Subscribing runs EnsureManager, which sets off the class's static constructor, and that asks
 * PKRestKit for the manager; only then is the handler added. The events are static, so the handler
 * lists belong to the class and not to the manager object.
 */
#include "game/pluginbridges/sharing/SharingManager.h"

#include "scriptlibs/pkrestkit/PKRestKit.h"

namespace Game
{
BRISOL_REGISTER(SharingFinishedHandler, "Bilm", "Game")
void SharingFinishedHandler::Bind(brisol::ClassBuilder<SharingFinishedHandler>&) {}

BRISOL_REGISTER(SharingCancelledHandler, "Bilm", "Game")
void SharingCancelledHandler::Bind(brisol::ClassBuilder<SharingCancelledHandler>&) {}

BRISOL_REGISTER(SharingManager, "Bilm", "Game")
void SharingManager::Bind(brisol::ClassBuilder<SharingManager>& c)
{
    // EnsureManager depends on this registration: it ties the making of the manager to the class's
    // static initialisation.
    c.StaticConstructor(&SharingManager::StaticConstructor);
    c.Method<&SharingManager::add_sharingFinishedEvent>("add_sharingFinishedEvent");
    c.Method<&SharingManager::remove_sharingFinishedEvent>("remove_sharingFinishedEvent");
    c.Method<&SharingManager::add_sharingCancelledEvent>("add_sharingCancelledEvent");
    c.Method<&SharingManager::remove_sharingCancelledEvent>("remove_sharingCancelledEvent");
    c.Method<&SharingManager::sharingFinishedWithActivityType>("sharingFinishedWithActivityType");
    c.Method<&SharingManager::sharingCancelled>("sharingCancelled");
}

void SharingManager::StaticConstructor()
{
    ScriptLibs::PKRestKit::InitializeManager<SharingManager>();
}

void SharingManager::EnsureManager()
{
    StaticClass()->EnsureStaticInitialized();
}

void SharingManager::add_sharingFinishedEvent(Ref<SharingFinishedHandler> handler)
{
    EnsureManager();
    sharingFinishedEvent.Add(handler);
}

void SharingManager::add_sharingCancelledEvent(Ref<SharingCancelledHandler> handler)
{
    EnsureManager();
    sharingCancelledEvent.Add(handler);
}

void SharingManager::sharingFinishedWithActivityType(Ref<brisol::String> activityType)
{
    ScriptLibs::PKRestKit::Fire(sharingFinishedEvent.GetHandlers(), activityType);
}

// The message's text is dropped, as this event's handlers take no argument.
void SharingManager::sharingCancelled(Ref<brisol::String>)
{
    ScriptLibs::PKRestKit::Fire(sharingCancelledEvent.GetHandlers());
}
} // namespace Game

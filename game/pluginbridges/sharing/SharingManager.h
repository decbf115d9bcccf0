#pragma once

// SharingManager: the receiver of the sharing plugin's answers, on the game
// object "SharingManager" the native half addresses: the activity the user
// completed from the share sheet, or the sheet closed without one. Each
// answer raises its static event handler by handler (PKRestKit::Fire), so a
// handler left on a destroyed component is skipped and the others still run.
//
// The manager is made by PKRestKit the first time a script subscribes to one
// of its events.

#include "platform/brisol/Delegate.h"
#include "platform/brisol/Event.h"
#include "platform/brisol/String.h"
#include "scriptlibs/pkrestkit/ManagerBase.h"

namespace Game
{
using brisol::Ref;

// The system's identifier of the activity completed.
class SharingFinishedHandler : public brisol::DelegateType<void, Ref<brisol::String>>
{
    BRISOL_CLASS(SharingFinishedHandler, brisol::MulticastDelegate)
};

class SharingCancelledHandler : public brisol::DelegateType<void>
{
    BRISOL_CLASS(SharingCancelledHandler, brisol::MulticastDelegate)
};

class SharingManager : public ScriptLibs::ManagerBase
{
    BRISOL_CLASS(SharingManager, ScriptLibs::ManagerBase)

public:
    // Adding makes the manager first; removing takes out the last equal
    // handler and makes nothing.
    static void add_sharingFinishedEvent(Ref<SharingFinishedHandler> handler);
    static void remove_sharingFinishedEvent(Ref<SharingFinishedHandler> handler)
    {
        sharingFinishedEvent.Remove(handler);
    }
    static void add_sharingCancelledEvent(Ref<SharingCancelledHandler> handler);
    static void remove_sharingCancelledEvent(Ref<SharingCancelledHandler> handler)
    {
        sharingCancelledEvent.Remove(handler);
    }

    // The native half's messages.
    void sharingFinishedWithActivityType(Ref<brisol::String> activityType);
    void sharingCancelled(Ref<brisol::String> ignored);

    static inline brisol::StaticEvent<SharingFinishedHandler> sharingFinishedEvent;
    static inline brisol::StaticEvent<SharingCancelledHandler> sharingCancelledEvent;

private:
    static void StaticConstructor();
    static void EnsureManager();
};
} // namespace Game

#pragma once

// OrvexEngine.CullingGroup: the script side of a native culling group, whose
// change records the engine hands over through SendEvents; each record goes
// to the group's onStateChanged.

#include "Runtime/Mono/InternalCallConventions.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Registration.h"

#include <cstdint>

namespace OrvexEngine
{

// One sphere's change: its index and its state bytes before and now.
struct CullingGroupEvent
{
    BRISOL_CLASS(CullingGroupEvent, void)

public:
    int32_t m_Index;
    uint8_t m_PrevState;
    uint8_t m_ThisState;
};

static_assert(sizeof(CullingGroupEvent) == 8);

class StateChangedHandler : public brisol::DelegateType<void, CullingGroupEvent>
{
    BRISOL_CLASS(StateChangedHandler, brisol::MulticastDelegate)
};

class CullingGroup : public ScriptingHandleObject
{
    BRISOL_CLASS(CullingGroup, brisol::Object)

public:
    void Finalize();
    void Dispose();
    brisol::Ref<StateChangedHandler> get_onStateChanged() const { return onStateChanged; }
    void set_onStateChanged(brisol::Ref<StateChangedHandler> handler) { onStateChanged = std::move(handler); }

    // `events` points at `count` records laid out as CullingGroupEvent.
    static void SendEvents(brisol::Ref<CullingGroup> group, brisol::IntPtr events, int32_t count);

    brisol::Ref<StateChangedHandler> onStateChanged;

private:
    void FinalizerFailure();
};

} // namespace OrvexEngine

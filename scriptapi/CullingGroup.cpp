#include "scriptapi/CullingGroup.h"

#include "platform/brisol/Exception.h"
#include "scriptapi/InternalCall.h"

#include <cstring>

namespace OrvexEngine
{

BRISOL_REGISTER(CullingGroupEvent, "OrvexEngine", "OrvexEngine")
void CullingGroupEvent::Bind(brisol::ClassBuilder<CullingGroupEvent>& c)
{
    c.Field("m_Index", &CullingGroupEvent::m_Index, brisol::kFieldPrivate);
    c.Field("m_PrevState", &CullingGroupEvent::m_PrevState, brisol::kFieldPrivate);
    c.Field("m_ThisState", &CullingGroupEvent::m_ThisState, brisol::kFieldPrivate);
}

BRISOL_REGISTER(StateChangedHandler, "OrvexEngine", "OrvexEngine")
void StateChangedHandler::Bind(brisol::ClassBuilder<StateChangedHandler>&) {}

BRISOL_REGISTER(CullingGroup, "OrvexEngine", "OrvexEngine")
void CullingGroup::Bind(brisol::ClassBuilder<CullingGroup>& c)
{
    c.Field("m_NativeHandle", &CullingGroup::m_NativeHandle, brisol::kFieldPrivate);
    c.Field("onStateChanged", &CullingGroup::onStateChanged, brisol::kFieldPrivate);
    c.Method<&CullingGroup::Dispose>("Dispose");
    c.Method<&CullingGroup::get_onStateChanged>("get_onStateChanged");
    c.Method<&CullingGroup::set_onStateChanged>("set_onStateChanged");
    c.Method<&CullingGroup::SendEvents>("SendEvents");
}

void CullingGroup::Finalize()
{
    if (m_NativeHandle != nullptr)
        FinalizerFailure();
}

void CullingGroup::Dispose()
{
    static InternalCall<void(brisol::Object*)> icall{"OrvexEngine.CullingGroup::Dispose()"};
    icall(this);
}

void CullingGroup::FinalizerFailure()
{
    static InternalCall<void(brisol::Object*)> icall{"OrvexEngine.CullingGroup::FinalizerFailure()"};
    icall(this);
}

void CullingGroup::SendEvents(brisol::Ref<CullingGroup> group, brisol::IntPtr events, int32_t count)
{
    if (group.IsNull())
        brisol::RaiseNullReference();
    if (group->onStateChanged.IsNull() || count <= 0)
        return;
    const auto* records = static_cast<const unsigned char*>(events.value);
    for (int32_t i = 0; i < count; ++i)
    {
        // The handler may clear the field while records are left.
        brisol::Ref<StateChangedHandler> handler = group->onStateChanged;
        if (handler.IsNull())
            brisol::RaiseNullReference();
        CullingGroupEvent record;
        std::memcpy(&record, records + static_cast<size_t>(i) * sizeof(CullingGroupEvent), sizeof(record));
        handler->Invoke(record);
    }
}

} // namespace OrvexEngine

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/Serialization/DeferredScriptReferences.h"
#include "Runtime/Mono/Serialization/TransferScriptFields.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

namespace
{
// The script instance's serialized fields, through its class's plans.
template <class TransferFunction>
void TransferScriptInstanceFields(MonoBehaviour& behaviour, TransferFunction& transfer)
{
    if (!behaviour.HasLiveInstance())
        return;
    MonoScriptCache* cache = behaviour.GetScriptCache();
    TransferScriptFields(transfer, behaviour.GetInstance(), behaviour.GetClass(),
                         cache != nullptr ? &cache->fieldPlanCache : nullptr);
}

// A read, or a remap that writes ids back (a clone's), sets reference
// fields; one naming a behaviour of the same load not read yet waits for the
// wake.
template <class TransferFunction>
void SetScriptInstanceFields(MonoBehaviour& behaviour, TransferFunction& transfer,
                             std::unique_ptr<DeferredScriptReferences>& deferred)
{
    if (!behaviour.HasLiveInstance())
        return;
    // Most reads defer nothing: they note into a table on the stack, which
    // the behaviour keeps only when it holds slots.
    DeferredScriptReferences local;
    DeferredScriptReferences& target = deferred != nullptr ? *deferred : local;
    {
        ScopedScriptReferenceDeferral scope(target, behaviour.GetInstance());
        TransferScriptInstanceFields(behaviour, transfer);
    }
    if (deferred == nullptr && !local.IsEmpty())
        deferred = std::make_unique<DeferredScriptReferences>(std::move(local));
    else if (deferred != nullptr && deferred->IsEmpty())
        deferred.reset();
}
} // namespace

// A behaviour's own fields, then its script's. The script is set as soon as
// its reference is read, so the instance of that class exists when the
// script's fields arrive.
template <class TransferFunction>
void MonoBehaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    PPtr<MonoScript> script = m_Script;
    transfer.Transfer(script, "m_Script");
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        if (transfer.IsWritingBack())
        {
            SetScript(script);
            SetScriptInstanceFields(*this, transfer, m_DeferredReferences);
            return;
        }
        TransferScriptInstanceFields(*this, transfer);
        return;
    }
    if constexpr (TransferFunction::IsReading())
        SetScript(script);
    transfer.Transfer(m_Name, "m_Name", kMetaInternalNode);
    if constexpr (TransferFunction::IsReading())
        SetScriptInstanceFields(*this, transfer, m_DeferredReferences);
    else
        TransferScriptInstanceFields(*this, transfer);
}

ORVEX_IMPLEMENT_SERIALIZE(MonoBehaviour)

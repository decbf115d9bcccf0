#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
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
            SetScript(script);
        TransferScriptInstanceFields(*this, transfer);
        return;
    }
    if constexpr (TransferFunction::IsReading())
        SetScript(script);
    transfer.Transfer(m_Name, "m_Name", kMetaInternalNode);
    TransferScriptInstanceFields(*this, transfer);
}

ORVEX_IMPLEMENT_SERIALIZE(MonoBehaviour)

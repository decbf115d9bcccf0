#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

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
        return;
    }
    if constexpr (TransferFunction::IsReading())
        SetScript(script);
    transfer.Transfer(m_Name, "m_Name", kMetaInternalNode);
    // The script fields' transfer joins here, after the name, while
    // HasLiveInstance(): the instance, GetClass() and GetScriptCache().
}

ORVEX_IMPLEMENT_SERIALIZE(MonoBehaviour)

#pragma once

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Serialize/TransferFlags.h"

#include <type_traits>

// References read while the loading thread runs are resolved through the
// persistent manager's thread-safe lookup.
constexpr TransferInstructionFlags kTransferThreadSafeReferenceLookup = 1u << 23;
// Marks a reference the object owns outright (its components, their game
// object).
constexpr TransferMetaFlags kMetaOwnedReference = 0x10000;

// Transfers a pointer held in memory as a reference ("PPtr<T>"). Readers, and
// a remap that writes back, resolve the id again; an id that names an object
// of another class reads as null rather than as a mistyped pointer.
template <class T, class TransferFunction>
void TransferObjectPointer(TransferFunction& transfer, T*& pointer, const char* name,
                           TransferMetaFlags metaFlags)
{
    using Kind = std::remove_cvref_t<TransferFunction>;
    PPtr<T> reference(pointer);
    transfer.Transfer(reference, name, metaFlags);

    bool threadSafe = false;
    if constexpr (Kind::IsReading())
        threadSafe = (transfer.GetFlags() & kTransferThreadSafeReferenceLookup) != 0;
    else if constexpr (Kind::IsRemapPPtrTransfer())
    {
        if (!transfer.IsWritingBack())
            return;
    }
    else
        return;

    Object* object = InstanceIDToObjectForRead(reference.GetInstanceID(), threadSafe);
    pointer = object != nullptr && object->IsDerivedFrom(T::kClassID) ? static_cast<T*>(object) : nullptr;
}

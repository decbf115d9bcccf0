/*
 * Fills an object from its stored bytes, choosing between a direct stream read and a
 * field-matching safe read. ReadObjectData looks up the object and its type, has the stored layout
 * compared with the current one, and runs the chosen read at the object's absolute position. The
 * verdict is kept in the type, so later objects of that type skip the comparison.
 */
#include "Runtime/Serialize/SerializedObjectRead.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/ObjectPointerTransfer.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Utilities/FormatString.h"

namespace
{
// The flag the stored trees of player files are generated with.
constexpr TransferInstructionFlags kPlayerTypeTreeFlag = 0x2000;
constexpr uint32_t kAllHideFlags = 0x3F;

void CompareLayoutOnce(SerializedFile& file, const SerializedObjectInfo& info, SerializedType& type, Object& object)
{
    // A type id that differs from the class id, such as the negative id of a script type, is never
    // compared. Its state stays kLayoutNotCompared, which ReadObjectData treats like a difference
    // if a tree is stored.
    if (!file.HasTypeTrees() || info.typeID != object.GetClassID() || type.layoutState != kLayoutNotCompared)
        return;
    // Without a tree the verdict only prevents another attempt; the caller still uses the stream
    // read, as it has no tree to follow.
    if (type.typeTree == nullptr)
    {
        type.layoutState = kLayoutDifferent;
        return;
    }
    TypeTree current(kMemTypeTree);
    GenerateTypeTree(object, current, file.GetOptions() | kPlayerTypeTreeFlag);
    type.layoutState = IsTypeTreeEqual(*type.typeTree, current) ? kLayoutEqual : kLayoutDifferent;
}

// Only logs: the object keeps whatever was read, and the caller carries on.
void ReportSerializationSizeMismatch(const Object& object, size_t bytesRead, uint32_t byteSize)
{
    // Script components come with the scripting bridge; until then every
    // class is a built-in one here.
    ReportLogMessage(FormatString("Mismatched serialization in the builtin class '%s'. (Read %zu bytes but expected "
                                  "%u bytes)",
                                  ClassIDToName(object.GetClassID()), bytesRead, byteSize)
                         .c_str(),
                     0, "", 0, kLogModeError, object.GetInstanceID());
}

template <class Transfer>
size_t StreamRead(SerializedFile& file, size_t position, uint32_t byteSize, TransferInstructionFlags flags,
                  Object& object)
{
    Transfer transfer(flags, object.GetMemoryLabel());
    CachedReader& reader = transfer.GetCachedReader();
    reader.InitRead(file.GetCacheReader(), position, byteSize);
    if constexpr (std::is_same_v<Transfer, StreamReadTransfer>)
    {
        ActiveResourceImage image;
        for (int slot = 0; slot < SerializedFile::kCompanionDataFileSlots; ++slot)
            image.files[slot] = file.GetCompanionDataFiles()[slot];
        reader.SetActiveResourceImage(image);
    }
    object.Transfer(transfer);
    // The distance the reader advanced, which the caller checks against the stored size.
    return reader.End() - position;
}

size_t SafeRead(SerializedFile& file, const TypeTree& stored, size_t position, uint32_t byteSize,
                TransferInstructionFlags flags, Object& object)
{
    SafeReadTransfer transfer;
    CachedReader& reader = transfer.SetupForReading(stored.Root(), position, byteSize, flags, object.GetMemoryLabel());
    reader.InitRead(file.GetCacheReader(), position, byteSize);
    // Resetting first gives fields that the stored tree lacks a defined value, as the transfer
    // leaves those alone.
    object.Reset();
    // EndTransfer pairs only with a root that was found; otherwise the object stays as Reset left
    // it.
    if (transfer.BeginTransfer("Base", object.GetClassName(), nullptr, true) != SafeReadTransfer::kNotFound)
    {
        object.Transfer(transfer);
        transfer.EndTransfer();
    }
    return reader.End() - position;
}
} // namespace

const TypeTree* ReadObjectData(SerializedFile& file, int64_t localID, bool persistent, bool& safeRead,
                               Object& object)
{
    // Set before any return, so the caller gets a defined value even for an unknown local id.
    safeRead = false;
    const SerializedObjectInfo* info = file.FindObject(localID);
    if (info == nullptr)
        return nullptr;
    SerializedType* type = file.FindType(info->typeID);
    if (type != nullptr)
        CompareLayoutOnce(file, *info, *type, object);
    const TypeTree* stored = type != nullptr ? type->typeTree.get() : nullptr;

    Object::SetIsPersistent(&object, persistent);
    TransferInstructionFlags flags = file.GetOptions() | kTransferSerializedFile | kTransferThreadSafeReferenceLookup;
    if (file.IsBigEndian())
        flags |= kTransferOtherByteOrder;
    // Offsets in the object table are relative to the data: a read offset of 4096 and a byteStart
    // of 16 give 4112.
    const size_t position = file.GetReadOffset() + info->byteStart;

    // A non-null tree implies a non-null type, so the dereference is covered by the first test.
    if (stored != nullptr && type->layoutState != kLayoutEqual)
    {
        // A safe read never reads past the stored bytes on purpose; reading
        // fewer is how old layouts look.
        const size_t read = SafeRead(file, *stored, position, info->byteSize, flags, object);
        if (read > info->byteSize)
            ReportSerializationSizeMismatch(object, read, info->byteSize);
        safeRead = true;
    }
    else
    {
        const size_t read = file.IsBigEndian()
                                ? StreamRead<SwappedStreamReadTransfer>(file, position, info->byteSize, flags, object)
                                : StreamRead<StreamReadTransfer>(file, position, info->byteSize, flags, object);
        // Equal layouts must consume exactly the stored size: reading 36 of 40 bytes is reported
        // here, but not after a safe read.
        if (read != info->byteSize)
            ReportSerializationSizeMismatch(object, read, info->byteSize);
    }
    // Applied after the read, so stored data cannot replace these flags.
    if ((file.GetOptions() & kBuiltinResourcesFileOption) != 0)
        object.SetHideFlags(kAllHideFlags);
    // The tree still belongs to the file's type entry; the caller must not delete it.
    return stored;
}

/*
 * Runs passes of write, decode, assign, encode and read back, where one type tree describes the
 * bytes in both directions. FillObject drives WriteObjectData and ReadObjectData, and each pass
 * starts from what the one before left in the object. Field errors are kept from the last pass
 * only, since a field may be unknown until an earlier pass has set the script that brings it.
 */
#include "ObjectFiller.h"

#include "FieldData.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

namespace
{
// Setting a script brings its fields in; a script whose fields hold scripted
// structures settles within a few more passes.
constexpr int kMaxPasses = 8;

// Outside a serialized file: references are plain instance ids.
constexpr TransferInstructionFlags kFillFlags = kNoTransferInstructionFlags;

void WriteObjectData(Object& object, dynamic_array<uint8_t>& bytes)
{
    MemoryCacheWriter memory(bytes);
    StreamWriteTransfer transfer(kFillFlags);
    CachedWriter& writer = transfer.GetCachedWriter();
    writer.InitWrite(memory);
    object.Transfer(transfer);
    writer.CompleteWriting();
}

// The tree has to be the one the bytes were encoded by, as the safe read finds the fields through
// it.
void ReadObjectData(Object& object, const TypeTree& tree, const dynamic_array<uint8_t>& bytes)
{
    MemoryCacheReader memory(bytes);
    SafeReadTransfer transfer;
    CachedReader& reader = transfer.SetupForReading(tree.Root(), 0, bytes.size(), kFillFlags,
                                                    object.GetMemoryLabel());
    reader.InitRead(memory, 0, bytes.size());
    // If the root is not found, the object keeps its data; EndTransfer belongs only to a begun
    // transfer.
    if (transfer.BeginTransfer("Base", object.GetClassName(), nullptr, true) != SafeReadTransfer::kNotFound)
    {
        object.Transfer(transfer);
        transfer.EndTransfer();
    }
    reader.End();
}
} // namespace

void FillObject(Object& object, const SourcePlace& place, const std::vector<FieldSetting>& fields,
                const ReferenceResolver& resolve, BuildMessages& messages)
{
    BuildMessages lastPass;
    for (int pass = 0; pass < kMaxPasses; ++pass)
    {
        lastPass = BuildMessages{};
        TypeTree tree(kMemTypeTree);
        // Taken before the write and from the same state of the object, so that tree and bytes
        // agree.
        GenerateTypeTree(object, tree, kFillFlags);
        dynamic_array<uint8_t> bytes(kMemTempAlloc);
        WriteObjectData(object, bytes);
        FieldData data;
        std::string error;
        if (!DecodeFieldData(tree.Root(), bytes, data, error))
        {
            // Data that cannot be decoded ends the fill at once, reported against the object
            // rather than a field.
            messages.Error(place, std::string(object.GetClassName()) + ": " + error);
            return;
        }
        for (const FieldSetting& field : fields)
        {
            error.clear();
            switch (AssignField(data, field.path, field.value, resolve, error))
            {
            case AssignResult::kAssigned:
                break;
            case AssignResult::kFieldNotFound:
                lastPass.Error(field.place,
                               "unknown field '" + PathText(field.path) + "' of " + object.GetClassName());
                break;
            case AssignResult::kFailed:
                lastPass.Error(field.place, error);
                break;
            }
        }
        bytes.clear();
        EncodeFieldData(data, bytes);
        ReadObjectData(object, tree, bytes);
        object.PrepareAfterRead();

        TypeTree after(kMemTypeTree);
        GenerateTypeTree(object, after, kFillFlags);
        // An unchanged tree means no field was added, so another pass would find nothing new. A
        // plain object stops after one pass; one whose script adds fields in the first pass stops
        // after the second if that changes nothing more.
        if (IsTypeTreeEqual(tree, after))
            break;
    }
    messages.errors.insert(messages.errors.end(), lastPass.errors.begin(), lastPass.errors.end());
}

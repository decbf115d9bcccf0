#include "Runtime/Serialize/ObjectMemoryCopy.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

void WriteObjectToVector(Object& object, dynamic_array<uint8_t>& data, TransferInstructionFlags flags)
{
    data.Clear();
    MemoryCacheWriter memoryCache(data);
    StreamWriteTransfer writeStream(flags);
    CachedWriter& writer = writeStream.GetCachedWriter();
    writer.InitWrite(memoryCache);
    object.Transfer(writeStream);
    const size_t position = writer.GetPosition();
    if (!writer.CompleteWriting() || position != data.size())
        ReportLogMessage("Error while writing serialized data.", 0, "", 0, kLogModeError);
}

void ReadObjectFromVector(Object& object, const dynamic_array<uint8_t>& data, TransferInstructionFlags flags)
{
    MemoryCacheReader memoryCache(data);
    StreamReadTransfer readStream(flags, object.GetMemoryLabel());
    CachedReader& reader = readStream.GetCachedReader();
    reader.InitRead(memoryCache, 0, data.size());
    object.Transfer(readStream);
    const size_t position = reader.End();
    if (data.size() < position)
        ReportLogMessage("Error while reading serialized data.", 0, "", 0, kLogModeError);
}

namespace
{
bool HaveSameLayout(Object& source, Object& destination)
{
    TypeTree sourceTree(kMemTempAlloc);
    TypeTree destinationTree(kMemTempAlloc);
    GenerateTypeTree(source, sourceTree, kTransferInMemoryCopy);
    GenerateTypeTree(destination, destinationTree, kTransferInMemoryCopy);
    return IsTypeTreeEqual(sourceTree, destinationTree);
}
} // namespace

void CopySerialized(Object& source, Object& destination)
{
    // The class id written at registration, as the flags words hold it.
    if (source.GetCachedClassID() != destination.GetCachedClassID() ||
        (source.IsScriptSerialized() && !HaveSameLayout(source, destination)))
    {
        ReportLogMessage("Source and Destination Types do not match", 0, "", 0, kLogModeError);
        return;
    }

    dynamic_array<uint8_t> data(kMemTempAlloc);
    WriteObjectToVector(source, data, kTransferInMemoryCopy);
    ReadObjectFromVector(destination, data, kTransferInMemoryCopy);
    destination.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

#pragma once

// Reads a record written by an older version into today's class: the older
// layout (a plain struct with its own Transfer and SetVersion) is written to
// bytes with its generated type tree, then read back with the safe reader,
// which is what loading does when the stored tree differs from the class's.

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

#include <gtest/gtest.h>

template <class Older>
void SafeReadOlderRecord(Older& older, Object& target)
{
    dynamic_array<uint8_t> bytes;
    {
        MemoryCacheWriter provider(bytes);
        StreamWriteTransfer transfer;
        transfer.GetCachedWriter().InitWrite(provider);
        transfer.Transfer(older, "Base");
        transfer.GetCachedWriter().CompleteWriting();
    }
    TypeTree stored;
    {
        TypeTreeGenTransfer generator(stored, 0, &older, sizeof(older));
        generator.Transfer(older, "Base");
    }
    SafeReadTransfer transfer;
    CachedReader& reader = transfer.SetupForReading(stored.Root(), 0, bytes.size(), 0, kMemTempAlloc);
    MemoryCacheReader provider(bytes);
    reader.InitRead(provider, 0, bytes.size());
    ASSERT_NE(transfer.BeginTransfer("Base", Older::GetTypeString(), nullptr, true), SafeReadTransfer::kNotFound);
    target.Transfer(transfer);
    transfer.EndTransfer();
    reader.End();
}

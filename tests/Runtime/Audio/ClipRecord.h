/*
 * Builds a serialized clip in memory and feeds it to a real AudioClip, so a test sets a clip's
 * fields by way of the clip's own Transfer instead of through setters. The fields pass as raw
 * bytes without names, so their order and padding here have to agree with what AudioClip::Transfer
 * reads.
 */
#pragma once

// A clip record as the bundle builder writes it (the named-object part, then
// the clip's fields), and its stream read into a clip.

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/SerializeTraitsStreamedResource.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"

#include <gtest/gtest.h>

struct ClipRecord
{
    EngineString m_Name{"clip"};
    int32_t m_LoadType = kDecompressOnLoad;
    int32_t m_Channels = 1;
    int32_t m_Frequency = 44100;
    int32_t m_BitsPerSample = 16;
    float m_Length = 1.0f;
    bool m_IsTrackerFormat = false;
    int32_t m_SubsoundIndex = 0;
    bool m_PreloadAudioData = true;
    bool m_LoadInBackground = false;
    bool m_Legacy3D = false;
    StreamedResource m_Resource;
    int32_t m_CompressionFormat = 0;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_Name);
        transfer.Align();
        TRANSFER(m_LoadType);
        TRANSFER(m_Channels);
        TRANSFER(m_Frequency);
        TRANSFER(m_BitsPerSample);
        TRANSFER(m_Length);
        TRANSFER(m_IsTrackerFormat);
        transfer.Align();
        // The three flags that follow share one padding step after the last of them; an Align
        // between them would shift every later field.
        TRANSFER(m_SubsoundIndex);
        TRANSFER(m_PreloadAudioData);
        TRANSFER(m_LoadInBackground);
        TRANSFER(m_Legacy3D);
        transfer.Align();
        TRANSFER(m_Resource);
        TRANSFER(m_CompressionFormat);
        transfer.Align();
    }
};

// The record comes by value because Transfer is not const, and the caller's copy stays as it was.
inline void ReadClipRecord(ClipRecord record, AudioClip& clip)
{
    dynamic_array<uint8_t> bytes;
    MemoryCacheWriter writer(bytes);
    StreamWriteTransfer write(kNoTransferInstructionFlags);
    write.GetCachedWriter().InitWrite(writer);
    record.Transfer(write);
    // Completing the write comes before the reader is set up, since bytes.size() bounds the read.
    EXPECT_TRUE(write.GetCachedWriter().CompleteWriting());
    MemoryCacheReader reader(bytes);
    StreamReadTransfer read(kNoTransferInstructionFlags);
    read.GetCachedReader().InitRead(reader, 0, bytes.size());
    clip.Transfer(read);
    read.GetCachedReader().End();
}

/*
 * Gives clip tests two ways to move a clip through bytes. Written and Read go through the plain
 * stream in the clip's current layout, so the bytes carry no description of themselves. SafeRead
 * instead takes a stand-alone record, derives both a type tree and a byte stream from it, and lets
 * the clip read those bytes by the tree.
 */
#pragma once

#include "Runtime/Animation/AnimationClassList.h"
#include "Runtime/Animation/Clips/AnimationClip.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "tests/support/ObjectTablesFixture.h"

#include <vector>

// The object tables with the animation library's classes, and the clip's
// stream and safe reads over bytes.
class ClipFixture : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override { RegisterAnimationClasses(); }

    static std::vector<uint8_t> Written(AnimationClip& clip, TransferInstructionFlags flags = 0)
    {
        dynamic_array<uint8_t> bytes(kMemTempAlloc);
        WriteObjectToVector(clip, bytes, flags);
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }
    static void Read(AnimationClip& clip, const std::vector<uint8_t>& bytes, TransferInstructionFlags flags = 0)
    {
        dynamic_array<uint8_t> stored(kMemTempAlloc);
        stored.assign(bytes.begin(), bytes.end());
        ReadObjectFromVector(clip, stored, flags);
    }

    // Reads `stored`, a record of an older or other layout, into the clip as
    // a file of that layout is read: through the stored type tree.
    template <class Stored>
    static void SafeRead(Stored& stored, AnimationClip& clip)
    {
        // Tree and bytes both come from the record's own Transfer, so a field the record leaves
        // out is missing from both. The record must be filled in before the call.
        TypeTree tree;
        TypeTreeGenTransfer generator(tree, 0, &stored, sizeof(stored));
        generator.Transfer(stored, "Base");
        dynamic_array<uint8_t> bytes(kMemTempAlloc);
        {
            MemoryCacheWriter provider(bytes);
            StreamWriteTransfer writer;
            writer.GetCachedWriter().InitWrite(provider);
            writer.Transfer(stored, "Base");
            // Writing has to be completed before bytes.size() is taken below as the length to
            // read.
            writer.GetCachedWriter().CompleteWriting();
        }
        SafeReadTransfer transfer;
        CachedReader& reader = transfer.SetupForReading(tree.Root(), 0, bytes.size(), 0, kMemTempAlloc);
        MemoryCacheReader provider(bytes);
        reader.InitRead(provider, 0, bytes.size());
        ClipRoot root{&clip};
        transfer.Transfer(root, "Base");
        reader.End();
    }

private:
    struct ClipRoot
    {
        AnimationClip* clip;
        // The stored records give this same type name, so the root in the tree and the root being
        // read agree.
        static const char* GetTypeString() { return "AnimationClip"; }
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer)
        {
            clip->Transfer(transfer);
        }
    };
};

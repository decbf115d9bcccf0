/*
 * Checks that an Animation reads the culling setting from older stored forms. StoredAnimation
 * stands under the same type name but writes the older fields. SafeRead generates a type tree from
 * it, writes its bytes and reads them into an Animation guided by that tree, so the stored version
 * and field names decide the conversion.
 */
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "tests/Runtime/Animation/AnimationFixture.h"

#include <gtest/gtest.h>

namespace
{
// An Animation as older data stored it: version 2 kept visibility culling
// as a bool; version 3 stores the culling type, once with two more kinds.
struct StoredAnimation
{
    int version = 2;
    bool m_AnimateOnlyIfVisible = true;
    int32_t m_CullingType = 0;
    static const char* GetTypeString() { return "Animation"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(version);
        if (version == 2)
            TRANSFER(m_AnimateOnlyIfVisible);
        else
            TRANSFER(m_CullingType);
    }
};

// Lets an Animation that already exists be the root of a transfer: it reports the Animation type
// name and forwards to the object behind the pointer, which must be set.
struct AnimationRoot
{
    Animation* animation;
    static const char* GetTypeString() { return "Animation"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        animation->Transfer(transfer);
    }
};

void SafeRead(StoredAnimation& stored, Animation& animation)
{
    TypeTree tree;
    TypeTreeGenTransfer generator(tree, 0, &stored, sizeof(stored));
    generator.Transfer(stored, "Base");
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    {
        MemoryCacheWriter provider(bytes);
        StreamWriteTransfer writer;
        writer.GetCachedWriter().InitWrite(provider);
        writer.Transfer(stored, "Base");
        // The writer is cached, so writing must be completed before the size of `bytes` is used
        // for reading.
        writer.GetCachedWriter().CompleteWriting();
    }
    SafeReadTransfer transfer;
    CachedReader& reader = transfer.SetupForReading(tree.Root(), 0, bytes.size(), 0, kMemTempAlloc);
    MemoryCacheReader provider(bytes);
    reader.InitRead(provider, 0, bytes.size());
    AnimationRoot root{&animation};
    transfer.Transfer(root, "Base");
    reader.End();
}

using AnimationStoredFormTest = AnimationTest;

TEST_F(AnimationStoredFormTest, OlderVisibilityCullingReadsAsCullingWhenVisible)
{
    struct Case
    {
        int version;
        bool onlyIfVisible;
        int32_t cullingType;
        int32_t expected;
    };
    // In version 2 the bool alone is stored, and true becomes type 1. In version 3 the types 2 and
    // 3 also become 1, while 1 stays as it is.
    const Case cases[] = {
        {2, true, 0, 1}, {2, false, 0, 0}, {3, false, 2, 1}, {3, false, 3, 1}, {3, false, 1, 1},
    };
    for (const Case& c : cases)
    {
        Animation& animation = Produce<Animation>();
        animation.Reset();
        StoredAnimation stored{c.version, c.onlyIfVisible, c.cullingType};
        SafeRead(stored, animation);
        EXPECT_EQ(animation.GetCullingType(), c.expected)
            << c.version << " " << c.onlyIfVisible << " " << c.cullingType;
    }
}
} // namespace

/*
 * Writes small object graphs through BlobWrite and compares the bytes, sizes and offsets with the
 * layout the same structures have in memory. Each structure describes itself in Transfer; pointers
 * in it are stored as distances from their own slot, and what they point to is appended as a
 * further block. Most graphs are built in a SourceArena, then the finished blob is read back as
 * bytes or copied to an aligned buffer and used in place. Other tests drive Push, WriteOffsetPtr
 * and Pop by hand to see single steps.
 */
#include "Runtime/Serialize/BlobWrite.h"
#include "tests/Runtime/Serialize/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>

namespace
{
// Two floats and a pointer to an array of ints, as the animation constants
// are built: the graph lives in ordinary memory and is laid out as one blob.
struct FloatsAndArray
{
    float a = 0;
    float b = 0;
    uint32_t count = 0;
    // The count ends at byte 12 and the pointer needs 8-byte alignment, so four bytes of padding
    // put it at 16 and the structure takes 24 bytes.
    OffsetPtr<int32_t> values;

    static const char* GetTypeString() { return "FloatsAndArray"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(a);
        TRANSFER(b);
        TRANSFER(count);
        transfer.TransferOffsetPtrArray(values, count, "values");
    }
};

struct TwoFloatsAndThreeInts
{
    float a = 0;
    float b = 0;
    OffsetPtr<int32_t> values;

    static const char* GetTypeString() { return "TwoFloatsAndThreeInts"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(a);
        TRANSFER(b);
        // The length is fixed here and not read from a field, so a non-null pointer must lead to
        // at least three elements.
        transfer.TransferOffsetPtrArray(values, 3, "values");
    }
};

// The one-byte tag is followed by three bytes of padding, which puts value at 4 and makes an
// element 8 bytes; the blob has to keep that padding for arrays to be indexed in place.
struct Child
{
    uint8_t tag = 0;
    int32_t value = 0;

    static const char* GetTypeString() { return "Child"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(tag);
        TRANSFER(value);
    }
};

struct Parent
{
    OffsetPtr<Child> child;
    Child embedded;
    uint32_t childCount = 0;
    OffsetPtr<Child> children;

    static const char* GetTypeString() { return "Parent"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.TransferOffsetPtr(child, "child");
        TRANSFER(embedded);
        TRANSFER(childCount);
        transfer.TransferOffsetPtrArray(children, childCount, "children");
    }
};

// A source graph in one buffer, so its OffsetPtrs can point at each other.
template <class Root>
struct SourceArena
{
    // Has to stay declared before root, whose initializer constructs the Root inside this buffer.
    // Members are initialized in declaration order, so the zeroing happens first and does not wipe
    // the new object.
    alignas(16) unsigned char bytes[512] = {};
    Root* root = new (bytes) Root();
    // Constructs count default objects at a byte offset that the caller picks. The offset must
    // suit the alignment of T, lie past the Root and any earlier block, and leave room within the
    // 512 bytes.
    template <class T>
    T* At(size_t offset, size_t count = 1)
    {
        T* first = reinterpret_cast<T*>(bytes + offset);
        for (size_t i = 0; i < count; ++i)
            new (first + i) T();
        return first;
    }
};

int32_t WordAt(const dynamic_array<uint8_t>& blob, size_t offset)
{
    // Copied out with memcpy, so the offset does not have to be aligned for an int32_t.
    int32_t word;
    std::memcpy(&word, blob.data() + offset, 4);
    return word;
}
} // namespace

TEST(BlobWrite, StructureWithAnArrayPointerLaysOutTwoBlocks)
{
    SourceArena<TwoFloatsAndThreeInts> arena;
    TwoFloatsAndThreeInts& source = *arena.root;
    source.a = 1.5f;
    source.b = -2.0f;
    int32_t* values = arena.At<int32_t>(64, 3);
    values[0] = 10;
    values[1] = 20;
    values[2] = 30;
    // In the arena the slot is at 8 and the array at 64, a distance of 56. The blob packs the
    // array right behind the structure, so the writer has to store a new distance, 16 - 8 = 8.
    source.values.Set(values);

    dynamic_array<uint8_t> blob;
    BlobWrite writer(blob);
    writer.Transfer(source, "Base");

    // Block 0: 8 bytes of floats and the 8-byte offset; the array block at 16.
    const std::vector<int> expected = {0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x00, 0xC0, 0x08, 0x00, 0x00, 0x00,
                                       0x00, 0x00, 0x00, 0x00, 10,   0,    0,    0,    20,   0,    0,    0,
                                       30,   0,    0,    0};
    // 1.5f is 0x3FC00000 and -2.0f is 0xC0000000, both stored low byte first. With 16 bytes of
    // structure and three ints of 4 bytes the blob is 28 bytes long.
    EXPECT_EQ(AsInts(blob), expected);
    EXPECT_TRUE(writer.GetBlockStack().empty());

    // Used in place after a copy to another 16-byte aligned block.
    alignas(16) unsigned char copy[64];
    std::memcpy(copy, blob.data(), blob.size());
    auto* placed = reinterpret_cast<TwoFloatsAndThreeInts*>(copy);
    EXPECT_EQ(placed->a, 1.5f);
    // Reads through the copied pointer without any fixing up: the stored distance is relative to
    // the slot, so it stays right wherever the whole blob is moved.
    EXPECT_EQ(placed->values[2], 30);
}

TEST(BlobWrite, OffsetPointsFromItsOwnSlotToTheNextBlock)
{
    dynamic_array<uint8_t> blob;
    BlobWrite writer(blob);
    float a = 1, b = 2;
    writer.Push(16, nullptr, 8);
    writer.Transfer(a, "a");
    writer.Transfer(b, "b");
    BlobWrite::OffsetPtrPosition position;
    // The 16-byte block holds two floats, so the slot is at 8. The next block would start at the
    // current end, 16, which already meets the alignment of 4, and the slot receives the distance
    // 8.
    writer.WriteOffsetPtr(true, &position, 4);
    EXPECT_EQ(position.slot, 8u);
    EXPECT_EQ(position.target, 16u);
    EXPECT_EQ(position.bufferLength, 16u);
    EXPECT_EQ(WordAt(blob, 8), 8);
    EXPECT_EQ(WordAt(blob, 12), 0);
    // The target is only announced at this point; the block itself has not been pushed yet.
    EXPECT_TRUE(writer.IsBlockPending());
    writer.Pop();
}

TEST(BlobWrite, NullPointerStoresZeroAndPushesNothing)
{
    SourceArena<FloatsAndArray> arena;
    arena.root->count = 3; // a count without elements still gives no block

    dynamic_array<uint8_t> blob;
    BlobWrite writer(blob);
    BlobWrite::OffsetPtrPosition position{};
    writer.Push(16, arena.root, 4);
    writer.WriteOffsetPtr(false, &position, 4);
    EXPECT_FALSE(writer.IsBlockPending());
    EXPECT_EQ(position.slot, BlobWrite::kNullPosition);
    EXPECT_EQ(position.target, BlobWrite::kNullPosition);
    writer.Pop();

    dynamic_array<uint8_t> whole;
    BlobWrite wholeWriter(whole);
    wholeWriter.Transfer(*arena.root, "Base");
    // Just the structure itself, with no array block behind it even though count is 3: the null
    // pointer decides, not the count.
    EXPECT_EQ(whole.size(), 24u);
    EXPECT_EQ(WordAt(whole, 16), 0);
    EXPECT_EQ(WordAt(whole, 20), 0);
}

TEST(BlobWrite, NestedBlocksFollowTheInMemoryLayout)
{
    SourceArena<Parent> arena;
    Parent& source = *arena.root;
    Child* single = arena.At<Child>(128);
    single->tag = 7;
    single->value = 70;
    source.child.Set(single);
    source.embedded.tag = 1;
    source.embedded.value = -1;
    source.childCount = 2;
    Child* many = arena.At<Child>(192, 2);
    many[0].value = 100;
    many[1].tag = 9;
    many[1].value = 200;
    source.children.Set(many);

    dynamic_array<uint8_t> blob;
    BlobWrite writer(blob);
    writer.Transfer(source, "Base");
    // Parent takes 32 bytes: pointer at 0, embedded child at 8, count at 16, padding, pointer at
    // 24. One single child and two array elements add 3 * 8, giving 56.
    ASSERT_EQ(blob.size(), sizeof(Parent) + sizeof(Child) * 3);

    alignas(16) unsigned char copy[128];
    std::memcpy(copy, blob.data(), blob.size());
    auto* placed = reinterpret_cast<Parent*>(copy);
    EXPECT_EQ(placed->child->tag, 7);
    EXPECT_EQ(placed->child->value, 70);
    EXPECT_EQ(placed->embedded.tag, 1);
    EXPECT_EQ(placed->embedded.value, -1);
    EXPECT_EQ(placed->childCount, 2u);
    EXPECT_EQ(placed->children[0].value, 100);
    EXPECT_EQ(placed->children[1].tag, 9);
    EXPECT_EQ(placed->children[1].value, 200);
}

TEST(BlobWrite, ValuesBeyondTheirStructureAreRefused)
{
    LogCapture log;
    dynamic_array<uint8_t> blob;
    BlobWrite writer(blob);
    int32_t value = 5;
    writer.Push(4, nullptr, 4);
    writer.Transfer(value, "first");
    // The first value has filled the 4-byte block, so this one would end at 8. It is refused with
    // one message and the blob does not grow.
    writer.Transfer(value, "second");
    writer.Pop();
    EXPECT_EQ(blob.size(), 4u);
    EXPECT_EQ(log.TakeMessages().size(), 1u);
}

TEST(BlobWrite, EveryTargetWritesOffsetsAsWideAsMemoryHoldsThem)
{
    for (int32_t platform : {-2, 9, 19, 24, 25})
    {
        dynamic_array<uint8_t> blob;
        BlobWrite writer(blob, kNoTransferInstructionFlags, platform);
        EXPECT_EQ(writer.GetOffsetWidth(), sizeof(OffsetPtr<int32_t>)) << platform;
    }
    EXPECT_EQ(sizeof(OffsetPtr<int32_t>), 8u);
}

TEST(BlobWrite, OffsetsReachTargetsMoreThanTwoGigabytesAway)
{
    // Only the arithmetic is exercised: the pointer is never dereferenced.
    alignas(8) unsigned char slot[sizeof(OffsetPtr<char>)];
    auto* pointer = new (slot) OffsetPtr<char>();
    // 3 << 30 is 3221225472, above the 2147483647 that a signed 32-bit offset can hold. The
    // address is formed as an integer because no real array spans that distance.
    char* far = reinterpret_cast<char*>(reinterpret_cast<uintptr_t>(slot) + (uintptr_t{3} << 30));
    pointer->Set(far);
    EXPECT_EQ(pointer->Get(), far);
}

/*
 * Checks how Transform and RectTransform data passes through the serializers: a binary stream
 * written from one object and read into another, an in-memory copy, the type tree that describes
 * the fields, and a safe read of data in an older layout. The stream tests write to a byte array,
 * inspect or patch bytes in it, then read it into a newly produced object while the originals are
 * still alive, so stored instance IDs can resolve to the same parent and children. The small
 * structs at the top serve as roots for the safe read.
 */
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "tests/support/HierarchyTestFixture.h"

#include <gmock/gmock.h>

#include <cstring>

using ::testing::ElementsAre;

namespace
{
// Copies the bytes out with memcpy, since a position in a byte array need not be aligned for a
// float. offset + 4 must not exceed the array's size.
float FloatAt(const dynamic_array<uint8_t>& bytes, size_t offset)
{
    float value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof(value));
    return value;
}

int32_t IntAt(const dynamic_array<uint8_t>& bytes, size_t offset)
{
    int32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof(value));
    return value;
}

// One direct child of a type tree's root, in a form gmock can compare and print. Equality covers
// name, type and flags, and the flags print in hex, as the expected values are written.
struct FieldDescription
{
    std::string name;
    std::string type;
    uint32_t metaFlags;

    friend bool operator==(const FieldDescription&, const FieldDescription&) = default;
    friend std::ostream& operator<<(std::ostream& out, const FieldDescription& field)
    {
        return out << field.name << ':' << field.type << ':' << std::hex << field.metaFlags;
    }
};

// Walks the root's first child and its siblings in tree order, without descending into them, so
// the result can be compared position by position. kMetaAnyChildAligns is masked out, which lets
// the expected flags be written without it.
std::vector<FieldDescription> TopLevelFields(Object& object)
{
    TypeTree tree;
    GenerateTypeTree(object, tree, kNoTransferInstructionFlags);
    std::vector<FieldDescription> fields;
    for (TypeTreeIterator field = tree.Root().FirstChild(); !field.IsNull(); field = field.Next())
        fields.push_back(
            {field.GetName(), field.GetType(), field.GetNode().m_MetaFlag & ~kMetaAnyChildAligns});
    return fields;
}

// The layout files stored before the anchored position had its present name.
struct OldRectLayout
{
    Vector2f m_Position{12, -3};
    Vector2f m_Pivot{0.25f, 0.75f};
    static const char* GetTypeString() { return "RectTransform"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_Position);
        TRANSFER(m_Pivot);
    }
};

// Lets a transfer address a rect transform as a root value of its class's type.
struct RectTransformRoot
{
    RectTransform* rect;
    // Both roots give the same type name, so the stored tree and the reading side describe the
    // same class.
    static const char* GetTypeString() { return "RectTransform"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        rect->Transfer(transfer);
    }
};

// Component reference, ten floats, child count, two children, parent.
constexpr size_t kReferenceSize = 12;
// The ten floats start at byte 12, the child count at 12 + 40 = 52 and the first child at 56.
constexpr size_t kValuesOffset = kReferenceSize;
constexpr size_t kChildCountOffset = kValuesOffset + 40;
constexpr size_t kFirstChildOffset = kChildCountOffset + 4;
} // namespace

using TransformTransferTest = HierarchyTest;

TEST_F(TransformTransferTest, StreamHoldsValuesThenChildrenThenParent)
{
    Transform& parent = MakeTransform("P");
    Transform& t = MakeTransform("T", &parent);
    Transform& a = MakeTransform("A", &t);
    Transform& b = MakeTransform("B", &t);
    // The arguments are position, rotation, scale, but the stream puts the rotation first, as the
    // expected array shows.
    t.SetLocalTRS(Vector3f(1, 2, 3), Quaternionf(0, 0.6f, 0, 0.8f), Vector3f(4, 5, 6));

    dynamic_array<uint8_t> bytes;
    WriteObjectToVector(t, bytes);

    // 56 + 24 + 12 = 92 bytes. The check is fatal because the reads below go up to offset 80,
    // which a shorter array would not contain.
    ASSERT_EQ(bytes.size(), kFirstChildOffset + 2 * kReferenceSize + kReferenceSize);
    const float expected[10] = {0, 0.6f, 0, 0.8f, 1, 2, 3, 4, 5, 6};
    for (int index = 0; index < 10; ++index)
        EXPECT_EQ(FloatAt(bytes, kValuesOffset + 4 * index), expected[index]) << "value " << index;
    EXPECT_EQ(IntAt(bytes, kChildCountOffset), 2);
    EXPECT_EQ(IntAt(bytes, kFirstChildOffset), a.GetInstanceID());
    EXPECT_EQ(IntAt(bytes, kFirstChildOffset + kReferenceSize), b.GetInstanceID());
    EXPECT_EQ(IntAt(bytes, kFirstChildOffset + 2 * kReferenceSize), parent.GetInstanceID());

    Transform& copy = Produce<Transform>();
    ReadObjectFromVector(copy, bytes);
    EXPECT_EQ(copy.GetLocalPosition(), Vector3f(1, 2, 3));
    EXPECT_EQ(copy.GetLocalScale(), Vector3f(4, 5, 6));
    // References, floats and the count account for all 92 bytes, so the scale type is not stored
    // and has to be worked out from (4, 5, 6) after the read.
    EXPECT_EQ(copy.GetScaleType(), kNonUniformScale) << "classified after reading";
    EXPECT_EQ(copy.GetParent(), &parent);
    ASSERT_EQ(copy.GetChildrenCount(), 2u);
    EXPECT_EQ(&copy.GetChild(0), &a);
    EXPECT_EQ(&copy.GetChild(1), &b);
}

TEST_F(TransformTransferTest, UnresolvableChildReadsAsNullAndIsRepaired)
{
    Transform& t = MakeTransform("T");
    MakeTransform("A", &t);
    dynamic_array<uint8_t> bytes;
    WriteObjectToVector(t, bytes);
    // The instance ID is the first four bytes of a reference, so overwriting those is enough to
    // point the child at an object that does not exist and to clear the component reference at
    // offset 0.
    const int32_t missing = -123456;
    const int32_t detached = 0;
    std::memcpy(bytes.data() + kFirstChildOffset, &missing, sizeof(missing));
    std::memcpy(bytes.data(), &detached, sizeof(detached));

    Transform& copy = Produce<Transform>();
    ReadObjectFromVector(copy, bytes);
    ASSERT_EQ(copy.GetChildrenCount(), 1u);
    EXPECT_EQ(copy.FindChildSlot(nullptr), 0u) << "a null entry";

    // Reading keeps the slot, so the count is still 1 up to here; removing it is the work of
    // CheckConsistency. The capture starts just before that call, so the message list is about the
    // repair and not the read.
    LogCapture log;
    copy.CheckConsistency();
    EXPECT_EQ(copy.GetChildrenCount(), 0u);
    EXPECT_THAT(log.TakeMessages(), ElementsAre("CheckConsistency: Transform child can't be loaded"));
}

TEST_F(TransformTransferTest, MemoryCopyLeavesTheHierarchyLinksOut)
{
    Transform& parent = MakeTransform("P");
    Transform& t = MakeTransform("T", &parent);
    MakeTransform("A", &t);
    t.SetLocalPosition(Vector3f(7, 8, 9));

    dynamic_array<uint8_t> bytes;
    WriteObjectToVector(t, bytes, kTransferInMemoryCopy);
    // Only the ten floats remain, 10 * 4 bytes. The read below needs the same flag, or it would
    // expect references that these bytes do not hold.
    EXPECT_EQ(bytes.size(), 40u);

    Transform& copy = Produce<Transform>();
    ReadObjectFromVector(copy, bytes, kTransferInMemoryCopy);
    EXPECT_EQ(copy.GetLocalPosition(), Vector3f(7, 8, 9));
    EXPECT_EQ(copy.GetParent(), nullptr);
    EXPECT_EQ(copy.GetChildrenCount(), 0u);
}

TEST_F(TransformTransferTest, TypeTreesNameTheFieldsWithTheirFlags)
{
    const uint32_t valueFlags = 0x800 | 0x200000;
    EXPECT_THAT(TopLevelFields(MakeTransform("T")),
                ElementsAre(FieldDescription{"m_GameObject", "PPtr<GameObject>", 0x10041},
                            FieldDescription{"m_LocalRotation", "Quaternionf", valueFlags},
                            FieldDescription{"m_LocalPosition", "Vector3f", valueFlags},
                            FieldDescription{"m_LocalScale", "Vector3f", valueFlags},
                            FieldDescription{"m_Children", "vector", 0x10041},
                            FieldDescription{"m_Father", "PPtr<Transform>", 0x10001}));

    const std::vector<FieldDescription> rectFields = TopLevelFields(MakeRectTransform("R"));
    // Six fields belong to the transform part and five to the rect layout. The fatal check keeps
    // begin() + 6 inside the vector.
    ASSERT_EQ(rectFields.size(), 11u);
    EXPECT_THAT(std::vector<FieldDescription>(rectFields.begin() + 6, rectFields.end()),
                ElementsAre(FieldDescription{"m_AnchorMin", "Vector2f", 0x200000},
                            FieldDescription{"m_AnchorMax", "Vector2f", 0x200000},
                            FieldDescription{"m_AnchoredPosition", "Vector2f", 0x200000},
                            FieldDescription{"m_SizeDelta", "Vector2f", 0x200000},
                            FieldDescription{"m_Pivot", "Vector2f", 0x200000}));
}

TEST_F(TransformTransferTest, RectTransformStreamsItsLayoutAfterTheTransform)
{
    RectTransform& rect = MakeRectTransform("R");
    rect.SetAnchorMin(Vector2f(0.1f, 0.2f));
    rect.SetAnchorMax(Vector2f(0.3f, 0.4f));
    rect.SetAnchoredPosition(Vector2f(5, 6));
    rect.SetSizeDelta(Vector2f(7, 8));
    rect.SetPivot(Vector2f(0.9f, 1));

    dynamic_array<uint8_t> bytes;
    WriteObjectToVector(rect, bytes);
    // Five vectors of two floats fill the last 40 bytes, so counting back from the end finds them
    // whatever the length of the transform part.
    const size_t layoutOffset = bytes.size() - 40;
    const float expected[10] = {0.1f, 0.2f, 0.3f, 0.4f, 5, 6, 7, 8, 0.9f, 1};
    for (int index = 0; index < 10; ++index)
        EXPECT_EQ(FloatAt(bytes, layoutOffset + 4 * index), expected[index]) << "value " << index;

    RectTransform& copy = Produce<RectTransform>();
    ReadObjectFromVector(copy, bytes);
    EXPECT_EQ(copy.GetAnchoredPosition(), Vector2f(5, 6));
    EXPECT_EQ(copy.GetPivot(), Vector2f(0.9f, 1));
}

TEST_F(TransformTransferTest, SafeReadFindsTheAnchoredPositionUnderItsOldName)
{
    OldRectLayout old;
    TypeTree stored;
    // The tree and the bytes both come from OldRectLayout::Transfer, so the tree describes exactly
    // what the stream holds: m_Position, then m_Pivot, 16 bytes.
    TypeTreeGenTransfer generator(stored, 0, &old, sizeof(old));
    generator.Transfer(old, "Base");
    dynamic_array<uint8_t> bytes;
    {
        MemoryCacheWriter provider(bytes);
        StreamWriteTransfer writer;
        writer.GetCachedWriter().InitWrite(provider);
        writer.Transfer(old, "Base");
        // Finishes the stream inside the scope, so bytes has its final size before the reader is
        // set up with it.
        writer.GetCachedWriter().CompleteWriting();
    }

    RectTransform& rect = MakeRectTransform("R");
    RectTransformRoot root{&rect};
    SafeReadTransfer transfer;
    // Ties the transfer to the stored tree and hands back its reader, which still needs InitRead
    // with the byte source before Transfer, and End after it.
    CachedReader& reader = transfer.SetupForReading(stored.Root(), 0, bytes.size(), 0, kMemTempAlloc);
    MemoryCacheReader provider(bytes);
    reader.InitRead(provider, 0, bytes.size());
    transfer.Transfer(root, "Base");
    reader.End();

    // The value was stored as m_Position, so it can arrive here only if the read maps that name to
    // m_AnchoredPosition. The pivot has the same name on both sides.
    EXPECT_EQ(rect.GetAnchoredPosition(), Vector2f(12, -3));
    EXPECT_EQ(rect.GetPivot(), Vector2f(0.25f, 0.75f));
    EXPECT_EQ(rect.GetSizeDelta(), Vector2f(100, 100)) << "fields the file lacks keep their values";
}

/*
 * Pins the serialized form of small value types: the type tree each one generates, the bytes it
 * writes, and what a read restores or repairs. TreeOf, Write and Read run a single value through
 * the tree-generating, writing and reading transfers under the same root name "Base". Describe
 * flattens a tree into text lines, which the tests compare whole or by index. Values travel
 * through memory, so these tests need no file on disk.
 */
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/SerializeTraitsAnimationCurve.h"
#include "Runtime/Serialize/SerializeTraitsGradient.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Serialize/SerializeTraitsStreamedResource.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
template <class T>
TypeTree TreeOf(T& value)
{
    TypeTree tree;
    TypeTreeGenTransfer generator(tree, 0, nullptr, 0);
    generator.Transfer(value, "Base");
    return tree;
}

// The returned size includes any alignment padding the type asks for, which the byte counts in the
// tests rely on.
template <class T>
dynamic_array<uint8_t> Write(T& value)
{
    dynamic_array<uint8_t> bytes;
    MemoryCacheWriter cache(bytes);
    StreamWriteTransfer transfer;
    transfer.GetCachedWriter().InitWrite(cache);
    transfer.Transfer(value, "Base");
    // The writer works through a cache, so the write has to be completed before the array is
    // returned and measured or read back.
    transfer.GetCachedWriter().CompleteWriting();
    return bytes;
}

template <class T>
void Read(const dynamic_array<uint8_t>& bytes, T& value)
{
    MemoryCacheReader cache(bytes);
    StreamReadTransfer transfer;
    transfer.GetCachedReader().InitRead(cache, 0, bytes.size());
    transfer.Transfer(value, "Base");
    transfer.GetCachedReader().End();
}

// "name type size version flags" of each node, children indented.
std::vector<std::string> Describe(const TypeTree& tree)
{
    std::vector<std::string> lines;
    for (uint32_t i = 0; i < tree.NodeCount(); ++i)
    {
        const TypeTreeIterator node(&tree, i);
        char line[160];
        // The level becomes the field width of an empty string, so level 2 gives four spaces. With
        // %#x a zero flag prints as a bare "0", which is why expected lines end in "0" and not
        // "0x0".
        std::snprintf(line, sizeof(line), "%*s%s %s %d v%d %#x", 2 * node.GetNode().m_Level, "",
                      node.GetName(), node.GetType(), node.GetNode().m_ByteSize, node.GetNode().m_Version,
                      node.GetNode().m_MetaFlag);
        lines.push_back(line);
    }
    return lines;
}
} // namespace

TEST(ValueTypeTransfer, TreesNameTheirFieldsAndVersions)
{
    ColorRGBAf colorf;
    ColorRGBA32 packed;
    Rectf rect;
    StreamedResource resource;
    // Both colour types use the node name ColorRGBA, so size and version tell them apart: 16 bytes
    // at version 1 for four floats, 4 bytes at version 2 for one packed integer.
    EXPECT_EQ(Describe(TreeOf(colorf)),
              (std::vector<std::string>{"Base ColorRGBA 16 v1 0x200000", "  r float 4 v1 0x200000",
                                        "  g float 4 v1 0x200000", "  b float 4 v1 0x200000",
                                        "  a float 4 v1 0x200000"}));
    EXPECT_EQ(Describe(TreeOf(packed)), (std::vector<std::string>{"Base ColorRGBA 4 v2 0x200000",
                                                                  "  rgba unsigned int 4 v1 0x200000"}));
    EXPECT_EQ(Describe(TreeOf(rect)),
              (std::vector<std::string>{"Base Rectf 16 v2 0", "  x float 4 v1 0", "  y float 4 v1 0",
                                        "  width float 4 v1 0", "  height float 4 v1 0"}));
    const std::vector<std::string> resourceTree = Describe(TreeOf(resource));
    // The string m_Source brings three nested nodes at 2 to 4, which puts the offset at 5 and the
    // size at 6.
    ASSERT_EQ(resourceTree.size(), 7u);
    EXPECT_EQ(resourceTree[1], "  m_Source string -1 v1 0x8000");
    EXPECT_EQ(resourceTree[5], "  m_Offset UInt64 8 v1 0");
    EXPECT_EQ(resourceTree[6], "  m_Size UInt64 8 v1 0");
}

TEST(ValueTypeTransfer, GradientIsSixtySixBytesPaddedToFour)
{
    Gradient gradient;
    const std::vector<std::string> tree = Describe(TreeOf(gradient));
    // One root, eight keys of two nodes each, sixteen times and two counts make 35 nodes. Key i
    // therefore sits at 1 + 2 * i, colour times start at 17, alpha times at 25, and the last count
    // is 34.
    ASSERT_EQ(tree.size(), 1u + 8 * 2 + 16 + 2);
    EXPECT_EQ(tree[0], "Base GradientNEW 66 v1 0x8000");
    EXPECT_EQ(tree[1], "  key0 ColorRGBA 4 v2 0x200000");
    EXPECT_EQ(tree[2], "    rgba unsigned int 4 v1 0x200000");
    EXPECT_EQ(tree[17], "  ctime0 UInt16 2 v1 0");
    EXPECT_EQ(tree[25], "  atime0 UInt16 2 v1 0");
    EXPECT_EQ(tree[34], "  m_NumAlphaKeys UInt8 1 v1 0x4000");
    // 8 * 4 bytes of keys, 16 * 2 of times and 2 of counts give 66; the padding appears in the
    // written data but not in the root node's size.
    EXPECT_EQ(Write(gradient).size(), 68u);
}

TEST(ValueTypeTransfer, ReadingAGradientRepairsMissingKeys)
{
    Gradient stored;
    stored.m_Keys[0] = ColorRGBA32(10, 20, 30, 40);
    // Key 1 and its time 500 lie beyond the stored count and differ from the expected results, so
    // the checks pass only if the read overwrites them: the key with a copy of key 0, the time
    // with 65535, the 16-bit maximum.
    stored.m_Keys[1] = ColorRGBA32(0, 0, 0, 99);
    stored.m_NumColorKeys = 1;
    stored.m_NumAlphaKeys = 0;
    stored.m_ColorTimes[1] = 500;
    const dynamic_array<uint8_t> bytes = Write(stored);

    Gradient read;
    Read(bytes, read);
    EXPECT_EQ(read.m_NumColorKeys, 2);
    EXPECT_EQ(read.m_NumAlphaKeys, 2);
    EXPECT_EQ(read.m_Keys[1], ColorRGBA32(10, 20, 30, 40));
    EXPECT_EQ(read.m_ColorTimes[1], 65535);
    EXPECT_EQ(read.m_AlphaTimes[1], 65535);
}

TEST(ValueTypeTransfer, ReadingACurveDropsItsCaches)
{
    AnimationCurve stored;
    stored.m_Curve.push_back(Keyframe(0.0f, 0.0f));
    stored.m_Curve.push_back(Keyframe(1.0f, 10.0f));
    stored.m_PreInfinity = CurveWrapMode::Repeat;
    const dynamic_array<uint8_t> bytes = Write(stored);
    // A 4-byte key count, two keys of four floats and three 4-byte integers: 48 bytes.
    EXPECT_EQ(bytes.size(), 4u + 2 * 16 + 3 * 4);

    AnimationCurve read;
    read.m_Curve.push_back(Keyframe(0.0f, 500.0f));
    read.m_Curve.push_back(Keyframe(1.0f, 500.0f));
    // Keys pushed straight into m_Curve need this call before evaluating. Evaluate then works from
    // the 500 keys over the same 0 to 1 range, so a cache surviving the read would still answer
    // 500 at 0.5.
    read.InvalidateCaches();
    EXPECT_EQ(read.Evaluate(0.5f), 500.0f);
    Read(bytes, read);
    stored.InvalidateCaches();
    EXPECT_EQ(read.Evaluate(0.5f), stored.Evaluate(0.5f));
    EXPECT_EQ(read.m_PreInfinity, CurveWrapMode::Repeat);
}

TEST(ValueTypeTransfer, CurvesOfEveryKeyKindShareNodeVersionTwo)
{
    AnimationCurve floats;
    AnimationCurveVec3 vectors;
    const std::vector<std::string> floatTree = Describe(TreeOf(floats));
    ASSERT_EQ(floatTree.size(), 12u);
    EXPECT_EQ(floatTree[0], "Base AnimationCurve -1 v2 0");
    EXPECT_EQ(floatTree[9], "  m_PreInfinity int 4 v1 0x1");
    EXPECT_EQ(floatTree[11], "  m_RotationOrder int 4 v1 0x1");

    // A vector key's value and slopes are flow-styled "Vector3f" nodes.
    const std::vector<std::string> vectorTree = Describe(TreeOf(vectors));
    EXPECT_EQ(vectorTree[0], "Base AnimationCurve -1 v2 0");
    EXPECT_EQ(vectorTree[4], "      data Keyframe 40 v1 0x1");
    EXPECT_EQ(vectorTree[6], "        value Vector3f 12 v1 0x200001");
    // An empty curve still writes its 4-byte count and three integers, 16 bytes in all.
    EXPECT_EQ(Write(vectors).size(), 4u + 3 * 4);
}

/*
 * Checks type trees from four sides: how names are stored, how nodes are walked and compared, how
 * trees are written and read, and how they are generated from Transfer routines. MakeTree and
 * MakeSampleTree supply trees, and Write and Read wrap the functions for the stored forms, so many
 * tests send a tree through both and compare the result. File versions 10, 12, 13 and 17 are
 * tested as a blob of fixed-size records, versions 1, 2, 3, 5, 9 and 11 as legacy nodes with
 * inline names. Refused input is checked by return value and often by the messages a LogCapture
 * collects.
 */
#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeFormat.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Strings/CommonStrings.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
using Bytes = std::vector<uint8_t>;

// Rows name their parent by node index, so a parent has to come before its children. Listed depth
// first, the row at position i becomes node i + 1, because the root is node 0.
struct NodeShape
{
    uint32_t parent;
    const char* type;
    const char* name;
    int32_t byteSize;
    uint32_t metaFlag;
};

// Builds a tree from (parent index, type, name, size, flags) rows; node 0 is the root.
TypeTree MakeTree(const char* rootType, const char* rootName, std::initializer_list<NodeShape> children)
{
    TypeTree tree;
    tree.SetNodeString(0, TypeTreeString::kType, rootType);
    tree.SetNodeString(0, TypeTreeString::kName, rootName);
    // Children are numbered from 0 while the root keeps its default of -1, so node 8 of the sample
    // tree has m_Index 7.
    int32_t index = 0;
    for (const NodeShape& shape : children)
    {
        const uint32_t node = tree.AddChildNode(TypeTreeIterator(&tree, shape.parent)).GetIndex();
        tree.SetNodeString(node, TypeTreeString::kType, shape.type);
        tree.SetNodeString(node, TypeTreeString::kName, shape.name);
        tree.GetNode(node).m_ByteSize = shape.byteSize;
        tree.GetNode(node).m_MetaFlag = shape.metaFlag;
        tree.GetNode(node).m_Index = index++;
    }
    return tree;
}

// Root "Base" of type "Sample" with a float, a string (its Array, size and
// data) and a nested struct holding one int.
TypeTree MakeSampleTree()
{
    // Tests address these nodes by number and compute byte positions from them, so inserting or
    // moving a row means changing those numbers too. Three names share the prefix "m_Limit" for
    // the path lookup test. The rows have no is-array column, so node 3 keeps the default of 0.
    return MakeTree("Sample", "Base",
                    {
                        {0, "float", "m_Speed", 4, 0},       // 1
                        {0, "string", "m_Name", -1, 0x8000}, // 2
                        {2, "Array", "Array", -1, 0x4001},   // 3
                        {3, "int", "size", 4, 0x1},          // 4
                        {3, "char", "data", 1, 0x1},         // 5
                        {0, "Limits", "m_Limits", 4, 0},     // 6
                        {6, "int", "m_LimitsMaximum", 4, 0}, // 7
                        {0, "int", "m_Limit", 4, 0},         // 8
                    });
}

Bytes Write(const TypeTree& tree, int32_t fileVersion, bool swap = false)
{
    dynamic_array<uint8_t> output;
    WriteTypeTree(tree, output, fileVersion, swap);
    return Bytes(output.begin(), output.end());
}

// ReadTypeTree moves the cursor it is given, and the distance covered is reported through consumed
// on failure as well as on success. A test can thus see whether a refused tree used up input. The
// vector's end is the limit, so a shortened vector stands for truncated data.
bool Read(TypeTree& tree, const Bytes& bytes, int32_t fileVersion, bool swap = false,
          size_t* consumed = nullptr)
{
    const uint8_t* cursor = bytes.data();
    const bool ok = ReadTypeTree(tree, cursor, bytes.data() + bytes.size(), fileVersion, swap);
    if (consumed != nullptr)
        *consumed = static_cast<size_t>(cursor - bytes.data());
    return ok;
}

std::vector<std::string> Names(const TypeTree& tree)
{
    std::vector<std::string> names;
    for (uint32_t i = 0; i < tree.NodeCount(); ++i)
        names.emplace_back(TypeTreeIterator(&tree, i).GetName());
    return names;
}

// Emits the least significant byte first, whatever the machine's own order: 0x80000037 becomes 37
// 00 00 80.
void AppendWord(Bytes& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void AppendText(Bytes& bytes, const char* text)
{
    bytes.insert(bytes.end(), text, text + std::strlen(text) + 1);
}

// One legacy node of file version 9 without its children.
void AppendLegacyNode(Bytes& bytes, const char* type, const char* name, uint32_t childCount)
{
    AppendText(bytes, type);
    AppendText(bytes, name);
    // In order: byte size 4, index -1, is-array 0, version 1 and meta flag 0. The child count
    // comes last, and the children's nodes follow directly, depth first, so callers append them
    // themselves.
    for (uint32_t word : {4u, 0xFFFFFFFFu, 0u, 1u, 0u})
        AppendWord(bytes, word);
    AppendWord(bytes, childCount);
}
} // namespace

// ---- names ----

TEST(TypeTreeNames, CommonNamesAreStoredAsTheirBufferOffsetsWithBit31)
{
    // Bit 31 tells two name buffers apart: when set, the other bits are an offset into the buffer
    // of common names; when clear, into the tree's own. Names lie back to back with their
    // terminators, so "Array" at 49 takes six bytes and "Base" starts at 55, stored as 0x80000037.
    const struct
    {
        const char* text;
        uint32_t offset;
    } cases[] = {{"AABB", 0},
                 {"Array", 49},
                 {"Base", 55},
                 {"int", 222},
                 {"m_Name", 427},
                 {"PPtr<Object>", 633},
                 {"m_ScriptingClassIdentifier", 1015},
                 {"", 1042}};
    for (const auto& c : cases)
    {
        TypeTree tree;
        tree.SetNodeString(0, TypeTreeString::kName, c.text);
        EXPECT_EQ(tree.GetNode(0).m_Name, c.offset | 0x80000000u) << c.text;
        EXPECT_STREQ(tree.Root().GetName(), c.text);
        EXPECT_TRUE(tree.StringBuffer().empty()) << c.text;
    }
}

TEST(TypeTreeNames, UncommonNamesAreStoredOnceInTheTreesOwnBuffer)
{
    TypeTree tree;
    const uint32_t a = tree.AddChildNode(tree.Root()).GetIndex();
    const uint32_t b = tree.AddChildNode(tree.Root()).GetIndex();
    tree.SetNodeString(0, TypeTreeString::kType, "Runner");
    tree.SetNodeString(a, TypeTreeString::kName, "m_Lane");
    tree.SetNodeString(b, TypeTreeString::kName, "m_Lane");
    tree.SetNodeString(b, TypeTreeString::kType, "Runner");

    // "Runner" fills bytes 0 to 6 with its terminator, so "m_Lane" starts at 7 and the buffer ends
    // at 14. The repeated names on node b reuse those offsets instead of growing the buffer.
    EXPECT_EQ(tree.GetNode(0).m_Type, 0u);
    EXPECT_EQ(tree.GetNode(a).m_Name, 7u);
    EXPECT_EQ(tree.GetNode(b).m_Name, 7u);
    EXPECT_EQ(tree.GetNode(b).m_Type, 0u);
    EXPECT_EQ(std::string(tree.StringBuffer().begin(), tree.StringBuffer().end()),
              std::string("Runner\0m_Lane\0", 14));
}

// Names already in a buffer that a reader assigned are found at their first
// place; a reset or a new assignment forgets the old buffer's names.
TEST(TypeTreeNames, NamesAreFoundInAnAssignedBufferAndForgottenWithIt)
{
    TypeTree tree;
    const TypeTreeNode record = tree.GetNode(0);
    const char stored[] = "m_Lane\0m_Speed\0m_Lane\0";
    // The size leaves out the terminator the language adds to the literal. What remains is 7 + 8 +
    // 7 = 22 bytes with names at 0, 7 and 15. A lookup of "m_Lane" has to give 0 and not 15, and
    // "m_Jump", which is new, is appended at 22.
    tree.Assign(&record, 1, stored, sizeof(stored) - 1);
    const uint32_t node = tree.AddChildNode(tree.Root()).GetIndex();
    tree.SetNodeString(node, TypeTreeString::kName, "m_Speed");
    tree.SetNodeString(node, TypeTreeString::kType, "m_Lane");
    EXPECT_EQ(tree.GetNode(node).m_Name, 7u);
    EXPECT_EQ(tree.GetNode(node).m_Type, 0u);
    tree.SetNodeString(0, TypeTreeString::kName, "m_Jump");
    EXPECT_EQ(tree.GetNode(0).m_Name, 22u);

    const char other[] = "m_Jump\0";
    tree.Assign(&record, 1, other, sizeof(other) - 1);
    tree.SetNodeString(0, TypeTreeString::kName, "m_Speed");
    EXPECT_EQ(tree.GetNode(0).m_Name, 7u) << "appended after the new buffer";
    tree.Reset();
    tree.SetNodeString(0, TypeTreeString::kName, "m_Jump");
    // The own buffer starts empty again after the reset, so its first name sits at 0. Comparing
    // the whole buffer shows that nothing of the earlier names is left.
    EXPECT_EQ(tree.GetNode(0).m_Name, 0u);
    EXPECT_EQ(std::string(tree.StringBuffer().begin(), tree.StringBuffer().end()),
              std::string("m_Jump\0", 7));
}

TEST(TypeTreeNames, OffsetsOutsideEitherBufferResolveToTheEmptyName)
{
    TypeTree tree;
    tree.SetNodeString(0, TypeTreeString::kType, "Runner");
    // 1043 with bit 31 set lies outside the common buffer, and 7 lies outside the own one, where
    // "Runner" and its terminator end at 6. Offset 2 is valid although it points into the middle
    // of a name: the check is on the range, not on where names begin.
    EXPECT_STREQ(tree.GetString(0x80000000u + 1043), "");
    EXPECT_STREQ(tree.GetString(7), "");
    EXPECT_FALSE(tree.IsValidStringOffset(7));
    EXPECT_TRUE(tree.IsValidStringOffset(2));
}

// ---- shape and walking ----

TEST(TypeTreeShape, ANewTreeHoldsOneRootWithTheDefaults)
{
    TypeTree tree;
    ASSERT_EQ(tree.NodeCount(), 1u);
    const TypeTreeNode& root = tree.GetNode(0);
    EXPECT_EQ(root.m_Version, 1);
    EXPECT_EQ(root.m_Level, 0);
    EXPECT_EQ(root.m_IsArray, 0);
    EXPECT_EQ(root.m_Type, 0u);
    EXPECT_EQ(root.m_Name, 0u);
    EXPECT_EQ(root.m_ByteSize, -1);
    EXPECT_EQ(root.m_Index, -1);
    EXPECT_EQ(root.m_MetaFlag, 0u);
}

TEST(TypeTreeShape, IteratorsFollowTheLevels)
{
    const TypeTree tree = MakeSampleTree();
    const TypeTreeIterator root = tree.Root();
    const TypeTreeIterator speed = root.FirstChild();
    ASSERT_EQ(speed.GetIndex(), 1u);
    EXPECT_EQ(speed.Next().GetIndex(), 2u);
    // Node 2 is at level 1 and nodes 3 to 5 are deeper, so the next node at level 1 is 6. Siblings
    // and parents follow from order and level; the stored record has no links to them.
    EXPECT_EQ(speed.Next().Next().GetIndex(), 6u) << "skips the string's descendants";
    EXPECT_EQ(speed.Last().GetIndex(), 8u);
    EXPECT_TRUE(speed.FirstChild().IsNull());

    const TypeTreeIterator data(&tree, 5);
    EXPECT_TRUE(data.Next().IsNull()) << "the next node is shallower: no sibling";
    // Node 5 is at level 3. Going back, node 4 has the same level, and node 3 at level 2 is the
    // first shallower one.
    EXPECT_EQ(data.Father().GetIndex(), 3u);
    EXPECT_EQ(data.Father().Father().GetIndex(), 2u);
    EXPECT_TRUE(root.Father().IsNull());
    EXPECT_TRUE(root.Next().IsNull());
    EXPECT_TRUE(TypeTreeIterator(&tree, 8).Next().IsNull());
}

TEST(TypeTreeShape, ByteOffsetsGrowWithUnrecordedEntries)
{
    TypeTree tree = MakeSampleTree();
    // Byte offsets can be set for single nodes in any order. A node without one reads as -1, both
    // below the index that was set (node 2) and above it (node 7).
    tree.SetByteOffset(4, 24);
    EXPECT_EQ(TypeTreeIterator(&tree, 4).GetByteOffset(), 24);
    EXPECT_EQ(TypeTreeIterator(&tree, 2).GetByteOffset(), -1);
    EXPECT_EQ(TypeTreeIterator(&tree, 7).GetByteOffset(), -1);
}

TEST(TypeTreeShape, FindNodeByPathMatchesWholeNamesOnly)
{
    const TypeTree tree = MakeSampleTree();
    // The misses guard against prefix matches: "m_Lim" begins three names, and "m_Limits.m_Limits"
    // begins a child of m_Limits. "m_Limit" has to pass over node 6, which starts with the same
    // letters, and reach node 8. "m_Speed.x" asks for a child of a leaf.
    const struct
    {
        const char* path;
        int expected; // -1: not found
    } cases[] = {
        {"m_Speed", 1}, {"m_Name.Array.data", 5},  {"m_Limits.m_LimitsMaximum", 7}, {"m_Limit", 8},
        {"m_Lim", -1},  {"m_Limits.m_Limits", -1}, {"m_Name.Array.nope", -1},       {"m_Speed.x", -1},
        {"", -1},
    };
    for (const auto& c : cases)
    {
        const TypeTreeIterator found = FindNodeByPath(tree.Root(), c.path);
        if (c.expected < 0)
            EXPECT_TRUE(found.IsNull()) << c.path;
        else
            EXPECT_EQ(found.IsNull() ? -1 : static_cast<int>(found.GetIndex()), c.expected) << c.path;
    }
}

TEST(TypeTreeShape, ANameInTheOwnBufferEqualsTheSameCommonName)
{
    // Builds a blob of one node and four string bytes by hand. The type offset 0 has bit 31 clear
    // and so points to "int" in the own buffer, where SetNodeString would have used the common
    // name at 222. The read keeps that offset, so the two trees differ in offset but not in text,
    // and equality has to compare the text.
    Bytes bytes;
    AppendWord(bytes, 1);
    AppendWord(bytes, 4);
    for (uint32_t word : {0x00000001u, 0u, 0x80000037u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0u})
        AppendWord(bytes, word);
    AppendText(bytes, "int");
    TypeTree stored;
    ASSERT_TRUE(Read(stored, bytes, 13));
    EXPECT_EQ(stored.GetNode(0).m_Type, 0u);

    TypeTree generated;
    generated.SetNodeString(0, TypeTreeString::kType, "int");
    generated.SetNodeString(0, TypeTreeString::kName, "Base");
    EXPECT_TRUE(IsTypeTreeEqual(stored, generated));
}

TEST(TypeTreeShape, EqualityComparesSizeVersionNamesTypesAndTheAlignBitOnly)
{
    // Every row changes one thing in a fresh copy of the sample. The moved field keeps its name,
    // its type and the node count, so only its level shows that the shape differs. Of the meta
    // flag, bit 0x4000 counts, while 0x8000 and 0x1 do not.
    const struct
    {
        const char* what;
        void (*change)(TypeTree&);
        bool equal;
    } cases[] = {
        {"byte size", [](TypeTree& t) { t.GetNode(8).m_ByteSize = 2; }, false},
        {"version", [](TypeTree& t) { t.GetNode(6).m_Version = 2; }, false},
        {"name", [](TypeTree& t) { t.SetNodeString(8, TypeTreeString::kName, "m_Limiter"); }, false},
        {"type", [](TypeTree& t) { t.SetNodeString(1, TypeTreeString::kType, "double"); }, false},
        {"align bit", [](TypeTree& t) { t.GetNode(1).m_MetaFlag |= 0x4000; }, false},
        {"an extra field", [](TypeTree& t) { t.AddChildNode(t.Root()); }, false},
        {"a field moved into the struct", [](TypeTree& t) { t.GetNode(8).m_Level = 2; }, false},
        {"other meta bits", [](TypeTree& t) { t.GetNode(1).m_MetaFlag |= 0x8000 | 0x1; }, true},
        {"index", [](TypeTree& t) { t.GetNode(7).m_Index = -1; }, true},
        {"array flag", [](TypeTree& t) { t.GetNode(3).m_IsArray = 1; }, true},
    };
    for (const auto& c : cases)
    {
        const TypeTree original = MakeSampleTree();
        TypeTree changed = MakeSampleTree();
        c.change(changed);
        EXPECT_EQ(IsTypeTreeEqual(original, changed), c.equal) << c.what;
        EXPECT_EQ(IsTypeTreeEqual(changed, original), c.equal) << c.what;
    }
}

// ---- stored forms ----

TEST(TypeTreeBlob, NodeRecordsAndHeaderAreStoredByteForByte)
{
    TypeTree tree = MakeTree("MyClass", "Base", {{0, "int", "m_Count", 4, 0x4000}});
    tree.GetNode(0).m_MetaFlag = 0x8000;
    tree.GetNode(1).m_Version = 3;

    // The layout is 8 header bytes, two records of 24 and 16 string bytes, 72 in all. A record
    // holds a 16-bit version, one byte each for level and is-array, then five 32-bit words: type,
    // name, size, index and meta flag. "MyClass" takes 8 string bytes, so "m_Count" starts at 8.
    const Bytes expected = {
        0x02,
        0x00,
        0x00,
        0x00,
        0x10,
        0x00,
        0x00,
        0x00, // N = 2, S = 16
        0x01,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x37,
        0x00,
        0x00,
        0x80, // root: v1, "MyClass", "Base"
        0xFF,
        0xFF,
        0xFF,
        0xFF,
        0xFF,
        0xFF,
        0xFF,
        0xFF,
        0x00,
        0x80,
        0x00,
        0x00, //   size -1, index -1, 0x8000
        0x03,
        0x00,
        0x01,
        0x00,
        0xDE,
        0x00,
        0x00,
        0x80,
        0x08,
        0x00,
        0x00,
        0x00, // v3, level 1, "int",
              // "m_Count"
        0x04,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x00,
        0x40,
        0x00,
        0x00, //   size 4, index 0, 0x4000
        'M',
        'y',
        'C',
        'l',
        'a',
        's',
        's',
        0x00,
        'm',
        '_',
        'C',
        'o',
        'u',
        'n',
        't',
        0x00,
    };
    EXPECT_EQ(Write(tree, 13), expected);

    const Bytes swapped = Write(tree, 13, true);
    ASSERT_EQ(swapped.size(), expected.size());
    EXPECT_THAT(Bytes(swapped.begin(), swapped.begin() + 8), ElementsAre(0, 0, 0, 2, 0, 0, 0, 0x10));
    // Bytes 32 to 55 are the second record, at 8 + 24. Fields are swapped by their own width:
    // version 3 becomes 00 03, and the level and is-array bytes stay in place. Swapping the first
    // four bytes as one word would misplace them.
    EXPECT_THAT(Bytes(swapped.begin() + 32, swapped.begin() + 56),
                ElementsAre(0x00, 0x03, 0x01, 0x00, 0x80, 0x00, 0x00, 0xDE, 0x00, 0x00, 0x00, 0x08, 0x00,
                            0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x00));
}

TEST(TypeTreeBlob, RoundTripsInBothByteOrders)
{
    const TypeTree original = MakeSampleTree();
    for (const int32_t version : {10, 12, 13, 17})
    {
        for (const bool swap : {false, true})
        {
            const Bytes bytes = Write(original, version, swap);
            TypeTree read;
            size_t consumed = 0;
            ASSERT_TRUE(Read(read, bytes, version, swap, &consumed)) << version << swap;
            EXPECT_EQ(consumed, bytes.size());
            EXPECT_TRUE(IsTypeTreeEqual(read, original));
            EXPECT_EQ(Names(read), Names(original));
            // IsTypeTreeEqual ignores the index and the meta bits other than the align bit, so a
            // reader that lost them would pass without this loop.
            for (uint32_t i = 0; i < original.NodeCount(); ++i)
            {
                EXPECT_EQ(read.GetNode(i).m_Index, original.GetNode(i).m_Index);
                EXPECT_EQ(read.GetNode(i).m_MetaFlag, original.GetNode(i).m_MetaFlag);
                EXPECT_EQ(read.GetNode(i).m_Level, original.GetNode(i).m_Level);
            }
        }
    }
}

TEST(TypeTreeBlob, MustFitInTheBytesLeftAndFailsQuietlyWhenItDoesNot)
{
    const Bytes bytes = Write(MakeSampleTree(), 13);
    LogCapture log;
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        TypeTree tree;
        const Bytes shortened(bytes.begin(), bytes.begin() + length);
        // Starting at 99 makes the 0 below meaningful: after a failed read the cursor still has to
        // be at the start. A blob cut short also logs nothing, unlike one with malformed nodes.
        size_t consumed = 99;
        EXPECT_FALSE(Read(tree, shortened, 13, false, &consumed)) << length;
        EXPECT_EQ(consumed, 0u);
    }
    EXPECT_THAT(log.TakeMessages(), IsEmpty());

    Bytes longer = bytes;
    longer.push_back(0xAB);
    TypeTree tree;
    size_t consumed = 0;
    EXPECT_TRUE(Read(tree, longer, 13, false, &consumed));
    EXPECT_EQ(consumed, bytes.size()) << "the following byte belongs to the next record";
}

TEST(TypeTreeBlob, CountsThatOverflowAreRejected)
{
    Bytes bytes;
    // At 24 bytes per node these counts ask for about 107 billion bytes, more than 32 bits can
    // express. The size has to be computed in a wider type or bounded first; the buffer holds 64
    // bytes.
    AppendWord(bytes, 0xFFFFFFFFu);
    AppendWord(bytes, 0xFFFFFFFFu);
    bytes.resize(64, 0);
    TypeTree tree;
    EXPECT_FALSE(Read(tree, bytes, 13));
}

TEST(TypeTreeBlob, MalformedNodesFailWithTheHeaderMessage)
{
    // Record i starts at 8 + 24 * i, with its level at + 2, its type offset at + 4 and its name
    // offset at + 8. The skipped level, for example, is node 3 set from 2 to 4 behind node 2 at
    // level 1. A level may rise by at most one from a node to the next, since a deeper node needs
    // a parent. The bytes 0x13 and 0x04 give an offset of 1043.
    const struct
    {
        const char* what;
        void (*damage)(Bytes&);
    } cases[] = {
        {"no nodes", [](Bytes& b) { b = {0, 0, 0, 0, 0, 0, 0, 0}; }},
        {"root below level 0", [](Bytes& b) { b[8 + 2] = 1; }},
        {"a second root", [](Bytes& b) { b[8 + 24 + 2] = 0; }},
        {"a level skipped", [](Bytes& b) { b[8 + 24 * 3 + 2] = 4; }},
        {"common offset past the buffer", [](Bytes& b) { b[8 + 24 + 8] = 0x13, b[8 + 24 + 9] = 0x04; }},
        {"own offset past the buffer", [](Bytes& b) { b[8 + 4] = 0xF0; }},
        {"own buffer without its last terminator", [](Bytes& b) { b.back() = 'x'; }},
    };
    const TypeTree sample = MakeSampleTree();
    for (const auto& c : cases)
    {
        Bytes bytes = Write(sample, 13);
        c.damage(bytes);
        LogCapture log;
        TypeTree tree;
        EXPECT_FALSE(Read(tree, bytes, 13)) << c.what;
        EXPECT_THAT(log.TakeMessages(), ElementsAre(kInvalidTypeTreeHeaderMessage)) << c.what;
    }
}

TEST(TypeTreeLegacy, NodesAreStoredAsNamesThenTheWordsOfTheFileVersion)
{
    TypeTree tree = MakeTree("MyClass", "Base", {{0, "int", "m_Count", 4, 0x4000}});
    tree.GetNode(0).m_MetaFlag = 0x8000;
    tree.GetNode(1).m_Version = 3;
    tree.GetNode(1).m_IsArray = 1;

    Bytes v9;
    AppendText(v9, "MyClass");
    AppendText(v9, "Base");
    // Version 9 stores size, index, is-array, version, meta flag and child count. No level is
    // written, as the child counts already give the nesting.
    for (uint32_t word : {0xFFFFFFFFu, 0xFFFFFFFFu, 0u, 1u, 0x8000u, 1u})
        AppendWord(v9, word);
    AppendText(v9, "int");
    AppendText(v9, "m_Count");
    for (uint32_t word : {4u, 0u, 1u, 3u, 0x4000u, 0u})
        AppendWord(v9, word);
    EXPECT_EQ(Write(tree, 9), v9);

    Bytes v3;
    AppendText(v3, "MyClass");
    AppendText(v3, "Base");
    // Version 3 has neither index nor meta flag, which leaves size, is-array, version and child
    // count.
    for (uint32_t word : {0xFFFFFFFFu, 0u, 1u, 1u})
        AppendWord(v3, word);
    AppendText(v3, "int");
    AppendText(v3, "m_Count");
    for (uint32_t word : {4u, 1u, 3u, 0u})
        AppendWord(v3, word);
    EXPECT_EQ(Write(tree, 3), v3);

    Bytes v2;
    AppendText(v2, "MyClass");
    AppendText(v2, "Base");
    // Version 2 has the words of version 9 plus one between size and index, which is zero for both
    // nodes here.
    for (uint32_t word : {0xFFFFFFFFu, 0u, 0xFFFFFFFFu, 0u, 1u, 0x8000u, 1u})
        AppendWord(v2, word);
    AppendText(v2, "int");
    AppendText(v2, "m_Count");
    for (uint32_t word : {4u, 0u, 0u, 1u, 3u, 0x4000u, 0u})
        AppendWord(v2, word);
    EXPECT_EQ(Write(tree, 2), v2);
}

TEST(TypeTreeLegacy, RoundTripsForEveryLegacyVersionInBothByteOrders)
{
    const TypeTree original = MakeSampleTree();
    // Version 3 stores neither indexes nor meta flags (so no align bits either).
    TypeTree withoutFlags = MakeSampleTree();
    for (uint32_t i = 0; i < withoutFlags.NodeCount(); ++i)
        withoutFlags.GetNode(i).m_MetaFlag = 0;
    for (const int32_t version : {1, 2, 3, 5, 9, 11})
    {
        for (const bool swap : {false, true})
        {
            const Bytes bytes = Write(original, version, swap);
            TypeTree read;
            size_t consumed = 0;
            ASSERT_TRUE(Read(read, bytes, version, swap, &consumed)) << version << swap;
            EXPECT_EQ(consumed, bytes.size());
            // The align bit is part of equality and the sample's Array node has it set, so a
            // version 3 tree can equal only the copy without flags. Its indexes come back as the
            // default of -1.
            EXPECT_TRUE(IsTypeTreeEqual(read, version == 3 ? withoutFlags : original)) << version << swap;
            EXPECT_EQ(Names(read), Names(original));
            for (uint32_t i = 0; i < original.NodeCount(); ++i)
            {
                const TypeTreeNode& node = read.GetNode(i);
                EXPECT_EQ(node.m_Index, version == 3 ? -1 : original.GetNode(i).m_Index) << version << i;
                EXPECT_EQ(node.m_MetaFlag, version == 3 ? 0u : original.GetNode(i).m_MetaFlag)
                    << version << i;
            }
        }
    }
}

TEST(TypeTreeLegacy, ThirtyTwoBitIntegerTypesAreRenamedAndWordsAreNarrowed)
{
    Bytes bytes;
    AppendText(bytes, "Thing");
    AppendText(bytes, "Base");
    for (uint32_t word : {8u, 0xFFFFFFFFu, 0u, 1u, 0u, 2u})
        AppendWord(bytes, word);
    AppendText(bytes, "SInt32");
    AppendText(bytes, "m_A");
    for (uint32_t word : {4u, 0u, 0x301u, 0x70002u, 0u, 0u}) // is-array keeps its low byte, version 16 bits
        AppendWord(bytes, word);
    AppendText(bytes, "UInt32");
    AppendText(bytes, "m_B");
    for (uint32_t word : {4u, 1u, 0u, 1u, 0u, 0u})
        AppendWord(bytes, word);

    TypeTree tree;
    ASSERT_TRUE(Read(tree, bytes, 9));
    EXPECT_STREQ(TypeTreeIterator(&tree, 1).GetType(), "int");
    EXPECT_STREQ(TypeTreeIterator(&tree, 2).GetType(), "unsigned int");
    // A renamed type gets the offset of the common name, just as if "int" had been stored. Since
    // equality compares type names, a legacy tree with "SInt32" can then match a generated one.
    EXPECT_EQ(tree.GetNode(1).m_Type, 222u | 0x80000000u);
    EXPECT_EQ(tree.GetNode(1).m_IsArray, 1);
    EXPECT_EQ(tree.GetNode(1).m_Version, 2);
}

TEST(TypeTreeLegacy, AcceptsFiveThousandChildrenAndRejectsOneMore)
{
    for (const uint32_t children : {5000u, 5001u})
    {
        Bytes bytes;
        AppendLegacyNode(bytes, "Many", "Base", children);
        // The bytes of every child are present in both rounds, so the refusal at 5001 comes from
        // the limit and not from truncated data.
        for (uint32_t i = 0; i < children; ++i)
            AppendLegacyNode(bytes, "int", "x", 0);
        LogCapture log;
        TypeTree tree;
        if (children == 5000)
        {
            ASSERT_TRUE(Read(tree, bytes, 9));
            EXPECT_EQ(tree.NodeCount(), 5001u);
            EXPECT_THAT(log.TakeMessages(), IsEmpty());
        }
        else
        {
            EXPECT_FALSE(Read(tree, bytes, 9));
            EXPECT_THAT(log.TakeMessages(), ElementsAre(kInvalidTypeTreeHeaderMessage));
        }
    }
}

TEST(TypeTreeLegacy, NegativeChildCountsAreRejected)
{
    Bytes bytes;
    // As a signed 32-bit value this count is -1, which a check against the upper limit alone would
    // let through.
    AppendLegacyNode(bytes, "Many", "Base", 0xFFFFFFFFu);
    LogCapture log;
    TypeTree tree;
    EXPECT_FALSE(Read(tree, bytes, 9));
    EXPECT_THAT(log.TakeMessages(), ElementsAre(kInvalidTypeTreeHeaderMessage));
}

TEST(TypeTreeLegacy, AcceptsLevelFortyNineAndRejectsLevelFifty)
{
    for (const uint32_t deepest : {49u, 50u})
    {
        Bytes bytes;
        // Writes a chain in which every node but the last has one child. With deepest at 49 that
        // is 50 nodes, at levels 0 to 49.
        for (uint32_t level = 0; level <= deepest; ++level)
            AppendLegacyNode(bytes, "Nested", "x", level < deepest ? 1 : 0);
        LogCapture log;
        TypeTree tree;
        const bool ok = Read(tree, bytes, 9);
        EXPECT_EQ(ok, deepest == 49);
        if (ok)
        {
            EXPECT_EQ(tree.GetNode(tree.NodeCount() - 1).m_Level, 49);
        }
        else
        {
            EXPECT_THAT(log.TakeMessages(), ElementsAre(kInvalidTypeTreeHeaderMessage));
        }
    }
}

TEST(TypeTreeLegacy, EveryTruncationFailsWithTheHeaderMessage)
{
    const Bytes bytes = Write(MakeSampleTree(), 9);
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        LogCapture log;
        TypeTree tree;
        EXPECT_FALSE(Read(tree, Bytes(bytes.begin(), bytes.begin() + length), 9)) << length;
        // Unlike a blob cut short, a legacy tree cut short logs the header message, exactly once,
        // even for empty input.
        EXPECT_THAT(log.TakeMessages(), ElementsAre(kInvalidTypeTreeHeaderMessage)) << length;
    }
}

// Readers see mutated copies of small stored trees. Whatever they accept must
// be a tree that walks, resolves its names and stores again unchanged.
TEST(TypeTreeFuzz, MutatedStoredTreesNeverBreakTheReaders)
{
    struct Fixture
    {
        int32_t version;
        bool swap;
        Bytes bytes;
    };
    const TypeTree sample = MakeSampleTree();
    const Fixture fixtures[] = {
        {13, false, Write(sample, 13)},    {13, true, Write(sample, 13, true)}, {9, false, Write(sample, 9)},
        {3, true, Write(sample, 3, true)}, {2, false, Write(sample, 2)},
    };
    // A fixed seed gives the same mutations on every run, so a failing round can be repeated.
    std::mt19937 random(20240611u);
    LogCapture log;
    int accepted = 0;
    for (const Fixture& fixture : fixtures)
    {
        for (int round = 0; round < 1500; ++round)
        {
            Bytes bytes = fixture.bytes;
            const int mutations = 1 + static_cast<int>(random() % 4);
            // A round makes one to four changes: flip a bit, overwrite a byte, cut the data off or
            // insert 0xFF, which shifts what follows. Cutting at 0 empties the data, and the loop
            // must stop there because the remainder by a size of zero is undefined.
            for (int m = 0; m < mutations && !bytes.empty(); ++m)
            {
                const size_t at = random() % bytes.size();
                switch (random() % 4)
                {
                case 0:
                    bytes[at] ^= static_cast<uint8_t>(1u << (random() % 8));
                    break;
                case 1:
                    bytes[at] = static_cast<uint8_t>(random());
                    break;
                case 2:
                    bytes.resize(at);
                    break;
                default:
                    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), 1, 0xFF);
                    break;
                }
            }
            TypeTree tree;
            size_t consumed = 0;
            if (!Read(tree, bytes, fixture.version, fixture.swap, &consumed))
                continue;
            ++accepted;
            ASSERT_LE(consumed, bytes.size());
            // Starts at 1 because the root has no parent. A null parent anywhere else would mean
            // the reader accepted a broken order of levels.
            for (uint32_t i = 1; i < tree.NodeCount(); ++i)
                ASSERT_FALSE(TypeTreeIterator(&tree, i).Father().IsNull()) << i;
            // An accepted tree has to survive being written and read again in the same version and
            // byte order, so the reader may not let in a shape that it would refuse in its own
            // written form.
            TypeTree again;
            ASSERT_TRUE(
                Read(again, Write(tree, fixture.version, fixture.swap), fixture.version, fixture.swap));
            EXPECT_TRUE(IsTypeTreeEqual(tree, again));
        }
    }
    log.TakeMessages();
    EXPECT_GT(accepted, 0) << "some mutations (of names and flags) leave a valid tree";
}

// ---- generation ----

namespace
{
struct NodeRow
{
    int level;
    const char* type;
    const char* name;
    int32_t byteSize;
    int isArray;
    uint32_t metaFlag;
    int32_t index;
};

// Turns nodes into lines of text, in the same format as the overload for expected rows, so a
// failed comparison prints readable rows. The two format strings have to change together.
std::vector<std::string> Describe(const TypeTree& tree)
{
    std::vector<std::string> rows;
    for (uint32_t i = 0; i < tree.NodeCount(); ++i)
    {
        const TypeTreeIterator it(&tree, i);
        const TypeTreeNode& n = it.GetNode();
        char row[256];
        std::snprintf(row, sizeof(row), "%d %s %s size=%d array=%d flags=0x%x index=%d v%d", n.m_Level,
                      it.GetType(), it.GetName(), n.m_ByteSize, n.m_IsArray, n.m_MetaFlag, n.m_Index,
                      n.m_Version);
        rows.emplace_back(row);
    }
    return rows;
}

std::vector<std::string> Describe(std::initializer_list<NodeRow> expected,
                                  std::initializer_list<int> versions = {})
{
    std::vector<std::string> rows;
    // Versions are handed out from the front, one per row, and rows beyond the list get 1. With
    // {1, 3} the root has version 1, the second row 3 and the others 1.
    auto version = versions.begin();
    for (const NodeRow& r : expected)
    {
        char row[256];
        std::snprintf(row, sizeof(row), "%d %s %s size=%d array=%d flags=0x%x index=%d v%d", r.level, r.type,
                      r.name, r.byteSize, r.isArray, r.metaFlag, r.index,
                      version != versions.end() ? *version++ : 1);
        rows.emplace_back(row);
    }
    return rows;
}

template <class T>
TypeTree Generate(T& value, TransferInstructionFlags flags = 0)
{
    TypeTree tree;
    // The address and size of the value let the generator record where its fields lie in memory,
    // as offsets from the start of the value.
    TypeTreeGenTransfer generator(tree, flags, &value, sizeof(value));
    generator.Transfer(value, "Base");
    return tree;
}

struct BoolStringInt
{
    bool m_Flag = false;
    std::string m_Label;
    int32_t m_Count = 0;

    static const char* GetTypeString() { return "BoolStringInt"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_Flag);
        TRANSFER(m_Label);
        TRANSFER(m_Count);
    }
};

struct Limits
{
    int16_t m_Low = 0;
    float m_High = 0;
    static const char* GetTypeString() { return "Limits"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // The version belongs to the node of the struct being transferred, so m_Limits shows 3
        // while m_Low and m_High keep 1.
        transfer.SetVersion(3);
        TRANSFER(m_Low);
        TRANSFER(m_High);
    }
};

struct Holder
{
    Limits m_Limits;
    BoolStringInt m_Inner;
    PPtr<Object> m_Target;
    dynamic_array<int16_t> m_Values;
    uint8_t m_Debug = 0;
    int32_t m_After = 0;

    static const char* GetTypeString() { return "Holder"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Align(); // nothing transferred yet: no effect
        TRANSFER_WITH_FLAGS(m_Limits, 0x40 | kMetaAnyChildAligns);
        TRANSFER(m_Inner);
        TRANSFER(m_Target);
        TRANSFER(m_Values);
        TRANSFER_WITH_FLAGS(m_Debug, kMetaDebugProperty);
        // Alignment is recorded on the field transferred last. m_Debug ends up with 0x5000: 0x4000
        // from this call and 0x1000 from its debug flag.
        transfer.Align();
        uint32_t blobSize = 0;
        transfer.TransferTypelessData("m_Blob", blobSize);
        transfer.TransferTypelessDataData(blobSize, nullptr);
        TRANSFER(m_After);
    }
};
} // namespace

TEST(TypeTreeGeneration, ABoolAStringAndAnIntGiveSevenNumberedNodes)
{
    BoolStringInt value;
    const TypeTree tree = Generate(value);
    EXPECT_EQ(Describe(tree), Describe({
                                  {0, "BoolStringInt", "Base", -1, 0, 0x8000, 0},
                                  {1, "bool", "m_Flag", 1, 0, 0, 1},
                                  {1, "string", "m_Label", -1, 0, 0x8000, 2},
                                  {2, "Array", "Array", -1, 1, 0x4001, 3},
                                  {3, "int", "size", 4, 0, 0x1, 4},
                                  {3, "char", "data", 1, 0, 0x1, 5},
                                  {1, "int", "m_Count", 4, 0, 0, 6},
                              }));

    const auto offsetOf = [&](const void* member) {
        return static_cast<int32_t>(static_cast<const char*>(member) - reinterpret_cast<const char*>(&value));
    };
    // Listed in node order. The Array node (3) and its data node (5) have no offset and read as
    // -1, while the size node (4) carries the offset of the string member.
    const int32_t expectedOffsets[] = {
        0,  offsetOf(&value.m_Flag), offsetOf(&value.m_Label), -1, offsetOf(&value.m_Label),
        -1, offsetOf(&value.m_Count)};
    for (uint32_t i = 0; i < tree.NodeCount(); ++i)
        EXPECT_EQ(TypeTreeIterator(&tree, i).GetByteOffset(), expectedOffsets[i]) << i;
}

TEST(TypeTreeGeneration, FlagsSizesAndVersionsFollowTheRoutine)
{
    Holder value;
    const TypeTree tree = Generate(value);
    // Sizes are those of the stored data, without memory padding: 2 + 4 = 6 for m_Limits and 4 + 8
    // = 12 for m_Target. One part of variable length makes its ancestors -1, as the string does
    // for m_Inner and the root. Indexes count up from 0 at the root in node order.
    EXPECT_EQ(Describe(tree), Describe(
                                  {
                                      {0, "Holder", "Base", -1, 0, 0x8000, 0},
                                      // the routine's 0x8000 is dropped; 0x40 is inherited by the children
                                      {1, "Limits", "m_Limits", 6, 0, 0x40, 1},
                                      {2, "SInt16", "m_Low", 2, 0, 0x40, 2},
                                      {2, "float", "m_High", 4, 0, 0x40, 3},
                                      // an aligned descendant marks every ancestor
                                      {1, "BoolStringInt", "m_Inner", -1, 0, 0x8000, 4},
                                      {2, "bool", "m_Flag", 1, 0, 0, 5},
                                      {2, "string", "m_Label", -1, 0, 0x8000, 6},
                                      {3, "Array", "Array", -1, 1, 0x4001, 7},
                                      {4, "int", "size", 4, 0, 0x1, 8},
                                      {4, "char", "data", 1, 0, 0x1, 9},
                                      {2, "int", "m_Count", 4, 0, 0, 10},
                                      {1, "PPtr<Object>", "m_Target", 12, 0, 0, 11},
                                      {2, "int", "m_FileID", 4, 0, 0x1, 12},
                                      {2, "SInt64", "m_PathID", 8, 0, 0x1, 13},
                                      {1, "vector", "m_Values", -1, 0, 0, 14},
                                      {2, "Array", "Array", -1, 1, 0, 15},
                                      {3, "int", "size", 4, 0, 0, 16},
                                      {3, "SInt16", "data", 2, 0, 0, 17},
                                      {1, "UInt8", "m_Debug", 1, 0, 0x5000, 18},
                                      {1, "TypelessData", "m_Blob", -1, 1, 0x4000, 19},
                                      {2, "int", "size", 4, 0, 0, 20},
                                      {2, "UInt8", "data", 1, 0, 0, 21},
                                      {1, "int", "m_After", 4, 0, 0, 22},
                                  },
                                  {1, 3}));
}

TEST(TypeTreeGeneration, DebugNodesAreUnnumberedUnderTheTransferFlag)
{
    Holder value;
    const TypeTree tree = Generate(value, kTransferUnnumberedDebugNodes);
    const TypeTreeIterator debug = FindNodeByPath(tree.Root(), "m_Debug");
    ASSERT_FALSE(debug.IsNull());
    // m_Debug has index 18 without the flag. Here it gets -1, and m_Blob moves from 19 down to 18.
    EXPECT_EQ(debug.GetNode().m_Index, -1);
    EXPECT_EQ(debug.Next().GetNode().m_Index, 18) << "the counter skips unnumbered nodes";
}

TEST(TypeTreeGeneration, GeneratedTreesSurviveBothStoredForms)
{
    Holder value;
    const TypeTree generated = Generate(value);
    for (const int32_t version : {9, 13})
    {
        TypeTree read;
        ASSERT_TRUE(Read(read, Write(generated, version), version));
        EXPECT_TRUE(IsTypeTreeEqual(read, generated)) << version;
        // Covers the index, the is-array flag and the full meta flag, which equality leaves out.
        // Byte offsets are not compared, as neither stored form holds them.
        EXPECT_EQ(Describe(read), Describe(generated)) << version;
    }
}

namespace
{
class TypeTreeTestObject : public NamedObject
{
    ORVEX_DECLARE_CLASS(TypeTreeTestObject, NamedObject, 240, false)
    ORVEX_DECLARE_SERIALIZE(TypeTreeTestObject)
public:
    TypeTreeTestObject(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    float m_Speed = 1.5f;
    int32_t m_Lane = 0;
};

template <class TransferFunction>
void TypeTreeTestObject::Transfer(TransferFunction& transfer)
{
    // The order of transfers is the order of the nodes, so the base class goes first and m_Name
    // becomes the root's first child.
    Super::Transfer(transfer);
    TRANSFER(m_Speed);
    TRANSFER(m_Lane);
}

ORVEX_IMPLEMENT_SERIALIZE(TypeTreeTestObject)
} // namespace

TEST(TypeTreeGeneration, AnObjectsTreeIsRootedAtItsClassWithOffsetsInsideIt)
{
    // Produce is called with a class ID, so the tables must exist and the test's class must be
    // registered beforehand. The derivation matrix is built once both sets of classes are in.
    InitializeObjectTables();
    RegisterEngineClasses();
    RegisterEngineClassOf<TypeTreeTestObject>();
    BuildClassDerivationMatrix();
    Object* object = Object::Produce(TypeTreeTestObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    ASSERT_NE(object, nullptr);
    auto& typed = *static_cast<TypeTreeTestObject*>(object);

    TypeTree tree;
    tree.AddChildNode(tree.Root()); // whatever the tree held before is replaced
    GenerateTypeTree(typed, tree, 0);
    EXPECT_STREQ(tree.Root().GetType(), "TypeTreeTestObject");
    EXPECT_STREQ(tree.Root().GetName(), "Base");
    EXPECT_EQ(tree.Root().GetByteOffset(), 0);
    const TypeTreeIterator name = FindNodeByPath(tree.Root(), "m_Name");
    const TypeTreeIterator speed = FindNodeByPath(tree.Root(), "m_Speed");
    ASSERT_FALSE(name.IsNull());
    ASSERT_FALSE(speed.IsNull());
    EXPECT_EQ(tree.Root().FirstChild(), name) << "base class fields come first";
    // m_Lane follows m_Speed and has no children, so it has to be the last node of the tree.
    EXPECT_EQ(speed.Next().GetIndex(), tree.NodeCount() - 1);
    EXPECT_EQ(speed.GetByteOffset(),
              reinterpret_cast<const char*>(&typed.m_Speed) - reinterpret_cast<const char*>(object));
    EXPECT_EQ(FindNodeByPath(tree.Root(), "m_Name.Array.data").GetByteOffset(), -1)
        << "the element stands outside the object";

    // The object is deleted first, while the tables set up at the start of the test still exist.
    DeleteObjectUnderLock(object);
    RunClassCleanupCallbacks();
    CleanupObjectTables();
}

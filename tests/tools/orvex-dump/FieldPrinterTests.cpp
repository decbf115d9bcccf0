/*
 * Prints hand-made object data through a hand-made type tree and checks how references and strings
 * are shown. TreeBuilder lays out the tree, and Dump walks the bytes along it with a FieldPrinter
 * that writes into a text DumpWriter. Each test pairs the exact shape, which gets the short form,
 * with a tree that has one child more, which must be printed as an ordinary structure. Bytes
 * placed after the object reveal a read past its end.
 */
#include "tools/orvex-dump/DumpWriter.h"
#include "tools/orvex-dump/FieldPrinter.h"

#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeDataWalker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using testing::HasSubstr;
using testing::Not;

// Builds a tree below a root of type "Probe".
class TreeBuilder
{
public:
    // The tree already has its root at index 0; it only needs naming.
    TreeBuilder()
    {
        tree.SetNodeString(0, TypeTreeString::kType, "Probe");
        tree.SetNodeString(0, TypeTreeString::kName, "Base");
    }
    // Returns the index of the new node, to be passed as the parent of its children. Leaves give
    // their size in bytes, nodes with children give -1.
    uint32_t Add(uint32_t parent, const char* type, const char* name, int32_t size, bool array = false)
    {
        const uint32_t node = tree.AddChildNode(TypeTreeIterator(&tree, parent)).GetIndex();
        tree.SetNodeString(node, TypeTreeString::kType, type);
        tree.SetNodeString(node, TypeTreeString::kName, name);
        tree.GetNode(node).m_ByteSize = size;
        tree.GetNode(node).m_IsArray = array ? 1 : 0;
        return node;
    }
    // The shape of a string: an array whose children are a 4-byte count and a one-byte character.
    uint32_t String(uint32_t parent, const char* name)
    {
        const uint32_t text = Add(parent, "string", name, -1);
        const uint32_t array = Add(text, "Array", "Array", -1, true);
        Add(array, "int", "size", 4);
        Add(array, "char", "data", 1);
        return text;
    }

    TypeTree tree;
};

// The text dump of an object whose data is `stored`; the bytes after it in
// memory are `past`, which nothing may print.
std::string Dump(const TypeTree& tree, std::vector<uint8_t> stored, const std::vector<uint8_t>& past)
{
    // Taken before the extra bytes are appended. The walker is told this size, while the extra
    // bytes follow in the same buffer, so an overrun would show up in the text.
    const size_t size = stored.size();
    stored.insert(stored.end(), past.begin(), past.end());
    char* text = nullptr;
    size_t length = 0;
    FILE* out = open_memstream(&text, &length);
    {
        // The inner block ends the life of the printer and the writer before the stream they write
        // to is closed.
        std::unique_ptr<DumpWriter> writer = MakeTextDumpWriter(out);
        FieldPrinter printer(*writer, false);
        size_t consumed = 0;
        EXPECT_EQ(WalkTypeTreeData(tree.Root(), stored.data(), size, 0, false, printer, consumed), nullptr);
        // The walk has to use up the object exactly, with no bytes left over.
        EXPECT_EQ(consumed, size);
        printer.CloseOpenFields();
        writer->Finish();
    }
    // The buffer and its length are settled by closing the stream, so they are read only
    // afterwards. The buffer then belongs to the caller and is released with free.
    std::fclose(out);
    std::string result(text, length);
    std::free(text);
    return result;
}
} // namespace

TEST(FieldPrinter, AReferenceIsShownAsOneOnlyInItsExactShape)
{
    TreeBuilder exact;
    const uint32_t plain = exact.Add(0, "PPtr<Object>", "m_Target", -1);
    exact.Add(plain, "int", "m_FileID", 4);
    exact.Add(plain, "SInt64", "m_PathID", 8);
    // Little-endian: four bytes for file 1, then eight for path 7.
    EXPECT_THAT(Dump(exact.tree, {1, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0}, {}),
                HasSubstr("m_Target (PPtr<Object>) = (file 1, path 7)"));

    // A third, one-byte child: the reference is a structure of three fields.
    TreeBuilder extra;
    const uint32_t reference = extra.Add(0, "PPtr<Object>", "m_Target", -1);
    extra.Add(reference, "int", "m_FileID", 4);
    extra.Add(reference, "int", "m_PathID", 4);
    extra.Add(reference, "UInt8", "m_Extra", 1);
    // Nine bytes are stored. Read as a 4-byte file and an 8-byte path they would need twelve,
    // taking in the three 0x55 bytes behind them.
    const std::string out = Dump(extra.tree, {0, 0, 0, 0, 7, 0, 0, 0, 1}, {0x55, 0x55, 0x55});
    EXPECT_THAT(out, Not(HasSubstr("(file")));
    EXPECT_THAT(out, HasSubstr("m_PathID (int) = 7\n"));
    EXPECT_THAT(out, HasSubstr("m_Extra (UInt8) = 1\n"));
}

TEST(FieldPrinter, TextIsShownAsTextOnlyInItsExactShape)
{
    TreeBuilder exact;
    exact.String(0, "m_Name");
    EXPECT_THAT(Dump(exact.tree, {2, 0, 0, 0, 'h', 'i'}, {'X'}), HasSubstr("m_Name (string) = \"hi\"\n"));

    // A zero-byte leaf after the characters: nothing of what lies past the
    // object is read, and the string is a structure.
    TreeBuilder extra;
    const uint32_t text = extra.String(0, "m_Name");
    extra.Add(text, "UInt8", "m_Nothing", 0);
    const std::string out = Dump(extra.tree, {2, 0, 0, 0, 'h', 'i'}, {'X'});
    EXPECT_THAT(out, Not(HasSubstr("X")));
    // The characters 'h' and 'i' are 0x68 and 0x69, now shown as plain array data.
    EXPECT_THAT(out, HasSubstr("bytes (hex) = \"6869\""));
}

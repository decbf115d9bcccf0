/*
 * Walks byte buffers against small hand-built type trees and checks the visitor's events, the
 * bytes consumed and the error text. Walk hands a Recorder to WalkTypeTreeData and returns the
 * outcome as a Walked value. The tests on layout and on data that does not fit share ListTree; the
 * last two build trees with empty elements or fields, to check that the work stays bounded by the
 * data. Padding is written out by hand in the bytes.
 */
#include "Runtime/Serialize/TypeTreeDataWalker.h"
#include "tests/Runtime/Serialize/SerializedFileBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Records "name@offset" for each leaf and "[count]" for each array.
class Recorder : public TypeTreeDataVisitor
{
public:
    explicit Recorder(const uint8_t* data) : m_Data(data) {}
    void BeginArray(TypeTreeIterator node, uint32_t count) override
    {
        events.push_back(std::string(node.GetName()) + "[" + std::to_string(count) + "]");
    }
    void Leaf(TypeTreeIterator node, uint8_t* bytes) override
    {
        // The offset counts from the start of the buffer, not from the walk's base position, so a
        // walk based at 3 still reports its first leaf at 0. The pointer given to the constructor
        // must therefore be the buffer being walked.
        events.push_back(std::string(node.GetName()) + "@" + std::to_string(bytes - m_Data));
    }
    std::vector<std::string> events;

private:
    const uint8_t* m_Data;
};

// Root: "flag" (UInt8, aligned), "list" (an array of "int"), "tail" (int).
TypeTree ListTree()
{
    TypeTree tree = FlatTree("Probe", {{"UInt8", "flag", 1, 0x4000}});
    auto add = [&](uint32_t parent, const char* type, const char* name, int32_t size, bool array = false)
    {
        const uint32_t node = tree.AddChildNode(TypeTreeIterator(&tree, parent)).GetIndex();
        tree.SetNodeString(node, TypeTreeString::kType, type);
        tree.SetNodeString(node, TypeTreeString::kName, name);
        tree.GetNode(node).m_ByteSize = size;
        tree.GetNode(node).m_IsArray = array ? 1 : 0;
        return node;
    };
    // Nodes whose length depends on a count get byte size -1. The calls add a parent before its
    // children and follow the order of the fields in the data.
    const uint32_t list = add(0, "vector", "list", -1);
    const uint32_t array = add(list, "Array", "Array", -1, true);
    add(array, "int", "size", 4);
    add(array, "int", "data", 4);
    add(0, "int", "tail", 4);
    return tree;
}

struct Walked
{
    const char* error;
    size_t consumed;
    std::vector<std::string> events;
};

Walked Walk(const TypeTree& tree, dynamic_array<uint8_t> bytes, size_t basePosition, bool swapped = false)
{
    // The bytes parameter is this function's own copy, so the recorder needs the copy's address
    // for its subtraction. The events hold text and stay valid after the copy is gone.
    Recorder recorder(bytes.data());
    size_t consumed = 0;
    const char* error =
        WalkTypeTreeData(tree.Root(), bytes.data(), bytes.size(), basePosition, swapped, recorder, consumed);
    return {error, consumed, recorder.events};
}
} // namespace

TEST(TypeTreeDataWalker, PadsOnAbsolutePositionsAndCountsArrays)
{
    const TypeTree tree = ListTree();
    const Walked aligned = Walk(tree, FileBytes().U8(1).Zeros(3).I32(2).I32(7).I32(8).I32(9).bytes(), 0);
    EXPECT_EQ(aligned.error, nullptr);
    // One flag byte, 3 of padding, 4 for the count, two elements of 4 and a tail of 4 make 20.
    EXPECT_EQ(aligned.consumed, 20u);
    EXPECT_EQ(aligned.events,
              (std::vector<std::string>{"flag@0", "Array[2]", "size@4", "data@8", "data@12", "tail@16"}));

    // The same object starting at position 3: one byte of padding only.
    const Walked shifted = Walk(tree, FileBytes().U8(1).I32(1).I32(7).I32(9).bytes(), 3);
    EXPECT_EQ(shifted.error, nullptr);
    // The flag takes absolute position 3 and ends at 4, already a multiple of four, so the count
    // follows directly at offset 1.
    EXPECT_EQ(shifted.events, (std::vector<std::string>{"flag@0", "Array[1]", "size@1", "data@5", "tail@9"}));

    // Read without swapping on a little-endian machine, the count of 1 would be 16777216 and be
    // refused as larger than the bytes left.
    const Walked big = Walk(tree, FileBytes(true).U8(1).Zeros(3).I32(1).I32(7).I32(9).bytes(), 0, true);
    EXPECT_EQ(big.error, nullptr) << "counts of the other byte order are swapped";
    EXPECT_EQ(big.consumed, 16u);
}

TEST(TypeTreeDataWalker, DataThatDoesNotFitIsAnError)
{
    const TypeTree tree = ListTree();
    struct Case
    {
        const char* what;
        dynamic_array<uint8_t> bytes;
        std::string error;
    };
    // A count is first held against the bytes left. 9 elements exceed 8 bytes and fail at once; 3
    // pass that check, and the third int, at offset 16 of 16, fails as a field. A count of -1 acts
    // as 4294967295.
    const Case cases[] = {
        {"count past the bytes left", FileBytes().U8(1).Zeros(3).I32(9).I32(7).I32(8).bytes(),
         "an array count is larger than the bytes left"},
        {"elements past the end", FileBytes().U8(1).Zeros(3).I32(3).I32(7).I32(8).bytes(),
         "a field runs past the end of the object's data"},
        {"negative count", FileBytes().U8(1).Zeros(3).I32(-1).I32(0).bytes(),
         "an array count is larger than the bytes left"},
        {"field past the end", FileBytes().U8(1).Zeros(3).I32(0).U16(0).bytes(),
         "a field runs past the end of the object's data"},
        {"padding past the end", FileBytes().U8(1).Zeros(1).bytes(),
         "alignment padding runs past the end of the object's data"},
    };
    for (const Case& c : cases)
    {
        const Walked walked = Walk(tree, c.bytes, 0);
        ASSERT_NE(walked.error, nullptr) << c.what;
        EXPECT_EQ(std::string(walked.error), c.error) << c.what;
        EXPECT_LE(walked.consumed, c.bytes.size()) << c.what;
    }
}

TEST(TypeTreeDataWalker, ManyElementsOfNoBytesAreRefused)
{
    // An element without fields takes no bytes, so a count would cost the
    // element's subtree once per byte of the object.
    TypeTree tree = FlatTree("Probe", {});
    const uint32_t array = tree.AddChildNode(tree.Root()).GetIndex();
    tree.SetNodeString(array, TypeTreeString::kType, "Array");
    tree.SetNodeString(array, TypeTreeString::kName, "Array");
    tree.GetNode(array).m_IsArray = 1;
    const uint32_t size = tree.AddChildNode(TypeTreeIterator(&tree, array)).GetIndex();
    tree.SetNodeString(size, TypeTreeString::kType, "int");
    tree.GetNode(size).m_ByteSize = 4;
    const uint32_t element = tree.AddChildNode(TypeTreeIterator(&tree, array)).GetIndex();
    tree.SetNodeString(element, TypeTreeString::kType, "Empty");
    tree.GetNode(element).m_ByteSize = 0;

    EXPECT_EQ(Walk(tree, FileBytes().I32(1).Zeros(4).bytes(), 0).error, nullptr);
    // Four bytes follow the count of 4, so the comparison with the bytes left passes and the rule
    // on empty elements has to refuse the array. A single empty element is accepted above.
    const Walked many = Walk(tree, FileBytes().I32(4).Zeros(4).bytes(), 0);
    ASSERT_NE(many.error, nullptr);
    EXPECT_EQ(std::string(many.error), "an array of more than one element whose elements take no bytes");
}

TEST(TypeTreeDataWalker, ElementsOfManyEmptyFieldsPerByteAreRefused)
{
    // Each element takes one byte but walks a hundred and two nodes: the
    // work must stay bounded by the bytes present, not by bytes times nodes.
    TypeTree tree = FlatTree("Probe", {});
    auto add = [&](uint32_t parent, const char* type, int32_t size, bool array = false)
    {
        const uint32_t node = tree.AddChildNode(TypeTreeIterator(&tree, parent)).GetIndex();
        tree.SetNodeString(node, TypeTreeString::kType, type);
        tree.GetNode(node).m_ByteSize = size;
        tree.GetNode(node).m_IsArray = array ? 1 : 0;
        return node;
    };
    const uint32_t array = add(0, "Array", -1, true);
    add(array, "int", 4);
    const uint32_t element = add(array, "Padded", -1);
    add(element, "UInt8", 1);
    for (int i = 0; i < 100; ++i)
        add(element, "Empty", 0);

    EXPECT_EQ(Walk(tree, FileBytes().I32(1).U8(7).bytes(), 0).error, nullptr) << "a few are walked";
    // The 1000 elements have their 1000 bytes, so neither the count check nor the rule on empty
    // elements applies. Walking them would visit 1000 * 102 = 102000 nodes for 1004 bytes.
    FileBytes many;
    many.I32(1000);
    for (int i = 0; i < 1000; ++i)
        many.U8(7);
    const Walked refused = Walk(tree, many.bytes(), 0);
    ASSERT_NE(refused.error, nullptr);
    EXPECT_EQ(std::string(refused.error), "the fields to walk outnumber the object's bytes many times over");
}

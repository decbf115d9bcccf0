/*
 * Checks the type tree generated for script classes by turning it into lines of text and comparing
 * them. A line gives depth by its indent, then name, type, byte size and flags, with -1 where the
 * size is not fixed. The fixture for EveryKind makes a new instance and tree before each of its
 * tests, and Subtree cuts one field with its children out of the lines. The last test compares a
 * tree made through a plan cache with one made without.
 */
#include "ScriptFieldTest.h"

#include <algorithm>

namespace
{

using TypeTreeTest = ScriptFieldTest;

// The lines of the subtree whose first line is `first`.
std::vector<std::string> Subtree(const std::vector<std::string>& lines, const std::string& first)
{
    // The whole line has to match, so a wrong size or flag on the field itself already leads to
    // the answer for a missing line.
    auto begin = std::find(lines.begin(), lines.end(), first);
    if (begin == lines.end())
        return {"<no " + first + ">"};
    const size_t indent = first.find_first_not_of(' ');
    auto end = begin + 1;
    // Children follow their parent directly with a deeper indent; the next line at the same depth
    // or above ends the subtree.
    while (end != lines.end() && end->find_first_not_of(' ') > indent)
        ++end;
    return std::vector<std::string>(begin, end);
}

using Lines = std::vector<std::string>;

class TypeTreeOfEveryKind : public TypeTreeTest
{
protected:
    void SetUp() override
    {
        TypeTreeTest::SetUp();
        brisol::Ref<Game::EveryKind> every = Make<Game::EveryKind>();
        GenerateTree(every.Get(), m_Tree);
        m_Lines = DescribeTree(m_Tree);
        // A nested class field that was null holds an object afterwards.
        EXPECT_FALSE(every->inner.IsNull());
    }

    TypeTree m_Tree;
    Lines m_Lines;
};

TEST_F(TypeTreeOfEveryKind, PlainFieldsCarryTheirTypeSizeAndFlags)
{
    EXPECT_EQ(m_Lines[0], "Base EveryKind -1 0x8000");
    // A bool appears as UInt8, and so does byteEnum below; the two differ in their flags.
    EXPECT_EQ(Subtree(m_Lines, "  flag UInt8 1 0x4900"), Lines{"  flag UInt8 1 0x4900"});
    EXPECT_EQ(Subtree(m_Lines, "  letter UInt16 2 0x2004800"), Lines{"  letter UInt16 2 0x2004800"});
    EXPECT_EQ(Subtree(m_Lines, "  number int 4 0x800"), Lines{"  number int 4 0x800"});
    EXPECT_EQ(Subtree(m_Lines, "  byteEnum UInt8 1 0x4800"), Lines{"  byteEnum UInt8 1 0x4800"});
    EXPECT_EQ(Subtree(m_Lines, "  text string -1 0x8800"),
              (Lines{"  text string -1 0x8800", "    Array Array -1 array 0x4801", "      size int 4 0x801",
                     "      data char 1 0x801"}));
    EXPECT_EQ(Subtree(m_Lines, "  color ColorRGBA 16 0x200800"),
              (Lines{"  color ColorRGBA 16 0x200800", "    r float 4 0x200800", "    g float 4 0x200800",
                     "    b float 4 0x200800", "    a float 4 0x200800"}));
    EXPECT_EQ(Subtree(m_Lines, "  color32 ColorRGBA 4 v2 0x200800"),
              (Lines{"  color32 ColorRGBA 4 v2 0x200800", "    rgba unsigned int 4 0x200800"}));
    EXPECT_EQ(Subtree(m_Lines, "  target PPtr<$Transform> 12 0x800"),
              (Lines{"  target PPtr<$Transform> 12 0x800", "    m_FileID int 4 0x801",
                     "    m_PathID SInt64 8 0x801"}));
    const Lines matrix = Subtree(m_Lines, "  matrix Matrix4x4f 64 0x800");
    // One line for the matrix and 16 for its elements. They run row by row, so e01 is at index 2
    // and e10, after the four of row 0, at index 5.
    ASSERT_EQ(matrix.size(), 17u);
    EXPECT_EQ(matrix[2], "    e01 float 4 0x800");
    EXPECT_EQ(matrix[5], "    e10 float 4 0x800");
}

TEST_F(TypeTreeOfEveryKind, ArraysAlignByElementAndNestedClassesNameTheirClass)
{
    EXPECT_EQ(Subtree(m_Lines, "  octetList vector -1 0xc800"),
              (Lines{"  octetList vector -1 0xc800", "    Array Array -1 array 0x4800",
                     "      size int 4 0x800", "      data UInt8 1 0x800"}));
    EXPECT_EQ(Subtree(m_Lines, "  smalls vector -1 0x4800")[1], "    Array Array -1 array 0x800");
    EXPECT_EQ(Subtree(m_Lines, "  numbers vector -1 0x800")[1], "    Array Array -1 array 0x800");
    // Index 3 is the element, after the field, Array and size. The field carries the class name,
    // while the element has the type Generic Mono.
    EXPECT_EQ(Subtree(m_Lines, "  inners Inner -1 0x8800")[3], "      data Generic Mono -1 0x8800");
    // A struct of fixed-size fields has a fixed size itself, here 4 and 4, unlike Inner, which
    // holds a string and shows -1.
    EXPECT_EQ(Subtree(m_Lines, "  pair Pair 8 0x800"),
              (Lines{"  pair Pair 8 0x800", "    a float 4 0x800", "    b int 4 0x800"}));
}

TEST_F(TypeTreeTest, TheCachedPlanDescribesAsATemporaryOneAndRecordsScriptOffsets)
{
    brisol::Ref<Game::StreamExample> example = Make<Game::StreamExample>();
    ScriptFieldPlanCacheWord cache{nullptr};
    TypeTree cached;
    TypeTree temporary;
    // The word starts null and keeps the plan made by this call. The next call gets no word, so
    // its plan is a temporary one.
    GenerateTree(example.Get(), cached, &cache);
    GenerateTree(example.Get(), temporary);
    EXPECT_EQ(DescribeTree(cached), DescribeTree(temporary));
    const TypeTreeIterator flag = cached.Root().FirstChild();
    ASSERT_STREQ(flag.GetName(), "flag");
    // Offsets into the script instance are kept apart from the object's (bit 31).
    const auto expected =
        static_cast<int32_t>(brisol::ClassOf<Game::StreamExample>()->FindField("flag")->offset | 0x80000000u);
    // The added bit makes the value negative as an int32_t: an offset of 24 would be 0x80000018.
    // It has to be masked off before the offset can be used.
    EXPECT_EQ(flag.GetByteOffset(), expected);
    // The plan left in the word is the test's to destroy, once nothing uses it any more.
    DestroyScriptFieldPlanCache(cache.load());
}

} // namespace

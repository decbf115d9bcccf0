/*
 * Checks the fixed buffer of common names and the two ways to look a text up in it: the hash table
 * that exists between startup and cleanup, and the plain scan that FindCommonString uses
 * otherwise. Both must return the address inside the buffer, not merely an equal text. The
 * parameterized suite runs the same checks on each way, and the scan cases are skipped while the
 * process table exists.
 */
#include "Runtime/Strings/CommonStringTable.h"

#include "Runtime/Modules/InitCleanup.h"
#include "Runtime/Strings/CommonStrings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// The classic formulation of the PJW/ELF hash, as a reference.
uint32_t ReferenceElfHash(const char* text)
{
    uint32_t hash = 0;
    for (; *text; ++text)
    {
        // Bytes from 0x80 up are sign-extended: 0xC3 adds 0xFFFFFFC3, not 0xC3. Dropping the
        // signed cast would change the hash of non-ASCII text on platforms where char is unsigned.
        hash = (hash << 4) + static_cast<uint32_t>(static_cast<signed char>(*text));
        const uint32_t high = hash & 0xF0000000u;
        // The top four bits are folded into bits 4 to 7 and then cleared, so the result stays
        // below 2^28.
        if (high != 0)
            hash ^= high >> 24;
        hash &= ~high;
    }
    return hash;
}

std::vector<const char*> BufferNames()
{
    std::vector<const char*> names;
    // Names lie back to back, each with its own terminator, and an empty name ends the list; that
    // one is not collected.
    for (const char* text = TypeTreeCommonStrings; *text != '\0'; text += std::strlen(text) + 1)
        names.push_back(text);
    return names;
}

TEST(CommonStrings, NamesSitAtTheirFileFormatOffsets)
{
    const std::pair<size_t, const char*> cases[] = {
        {0, "AABB"},
        {5, "AnimationClip"},
        {138, "FastPropertyName"},
        {183, "Generic Mono"},
        {222, "int"},
        {427, "m_Name"},
        {499, "m_StaticEditorFlags"},
        {519, "m_Type"},
        {548, "PPtr<Component>"},
        {795, "size"},
        {800, "SInt16"},
        {934, "unsigned int"},
        {981, "vector"},
        {1015, "m_ScriptingClassIdentifier"},
        {1042, ""},
    };
    for (const auto& [offset, name] : cases)
        EXPECT_STREQ(TypeTreeCommonStrings + offset, name) << "offset " << offset;

    EXPECT_EQ(BufferNames().size(), kCommonStringCount);
    EXPECT_EQ(GetCommonEmptyString(), TypeTreeCommonStrings + 1042);
    // The last name starts at 1015 and has 26 characters, so its terminator is at 1041 and the
    // empty string follows at 1042.
    EXPECT_EQ(TypeTreeCommonStrings[1041], '\0');
}

TEST(CommonStringTable, HashIsThePjwElfHashOfSignedBytes)
{
    EXPECT_EQ(CommonStringTable::Hash(""), 0u);
    // Three characters stay far below 2^28, so no folding happens and the sum can be written out:
    // 28756.
    EXPECT_EQ(CommonStringTable::Hash("int"), 105u * 256 + 110 * 16 + 116);
    for (const char* text :
         {"m_ScriptingClassIdentifier", "unsigned long long", "caf\xC3\xA9 \xFF\x80", "PPtr<MonoBehaviour>"})
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(CommonStringTable::Hash(text), ReferenceElfHash(text));
    }
}

TEST(CommonStringTable, LivesFromRuntimeStartUpToCleanup)
{
    ASSERT_EQ(GetCommonStringTable(), nullptr);
    RunStartupCallbacks();
    const CommonStringTable* table = GetCommonStringTable();
    ASSERT_NE(table, nullptr);
    // The std::string gives the text an address outside the buffer, so the match has to come from
    // the characters.
    EXPECT_EQ(table->Find(std::string("Transform").c_str()), TypeTreeCommonStrings + 884);
    EXPECT_EQ(FindCommonString(std::string("m_GameObject").c_str()), TypeTreeCommonStrings + 374);
    RunCleanupCallbacks();
    EXPECT_EQ(GetCommonStringTable(), nullptr);
    EXPECT_EQ(FindCommonString(std::string("m_GameObject").c_str()), TypeTreeCommonStrings + 374);
}

// Both the table and the buffer scan used before the table exists.
class CommonStringLookup : public ::testing::TestWithParam<bool>
{
protected:
    const char* Find(const char* text)
    {
        // A table owned by the tests, so the table cases do not depend on the process table.
        static const CommonStringTable table;
        if (GetParam())
            return table.Find(text);
        // With a process table present, FindCommonString would not test the scan.
        return GetCommonStringTable() == nullptr ? FindCommonString(text) : nullptr;
    }
};

TEST_P(CommonStringLookup, FindsEveryNameAtItsPlaceInTheBuffer)
{
    if (!GetParam() && GetCommonStringTable() != nullptr)
        GTEST_SKIP() << "the process table exists; the scan is not used";
    for (const char* name : BufferNames())
    {
        const std::string copy(name);
        // Both sides are const char*, so this compares addresses.
        EXPECT_EQ(Find(copy.c_str()), name) << name;
    }
}

TEST_P(CommonStringLookup, AnswersPointersIntoTheBufferAsTheyAreAndMissesOthers)
{
    if (!GetParam() && GetCommonStringTable() != nullptr)
        GTEST_SKIP() << "the process table exists; the scan is not used";
    EXPECT_EQ(Find(TypeTreeCommonStrings + 1), TypeTreeCommonStrings + 1) << "even inside a name";
    EXPECT_EQ(Find(nullptr), nullptr);
    EXPECT_EQ(Find("m_Nam"), nullptr);
    EXPECT_EQ(Find("m_NameX"), nullptr);
    EXPECT_EQ(Find("INT"), nullptr);
    EXPECT_EQ(Find(std::string().c_str()), GetCommonEmptyString());

    // 106 × 256 + 94 × 16 + 116 is 28756 as well, so the hash alone cannot tell the two texts
    // apart.
    ASSERT_EQ(CommonStringTable::Hash("j^t"), CommonStringTable::Hash("int"));
    EXPECT_EQ(Find("j^t"), nullptr) << "same hash, other characters";
}

INSTANTIATE_TEST_SUITE_P(TableAndScan, CommonStringLookup, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Table" : "Scan"; });
} // namespace

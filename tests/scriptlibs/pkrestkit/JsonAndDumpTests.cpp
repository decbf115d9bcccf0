/*
 * Checks the kit's JSON writer and reader and the indented dump it logs. Failures do not raise
 * here; they show as a null result plus an error message, so the tests look at both. Reading the
 * captured log also empties it, which lets successive checks in one test count only their own
 * messages.
 */
#include "platform/brisol/Array.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/Json.h"
#include "tests/scriptlibs/pkrestkit/PKRestKitFixture.h"

#include <gtest/gtest.h>

namespace PKRestKitTests
{
namespace
{
using ScriptLibs::PKRestKit;

class PKRestKitJsonTest : public PKRestKitFixture
{
protected:
    static Ref<brisol::Array> Texts(std::initializer_list<const char*> texts)
    {
        Ref<brisol::Array> array = brisol::NewArray(brisol::ClassOf<brisol::String>(), texts.size());
        size_t index = 0;
        for (const char* text : texts)
            array->SetObject(index++, Text(text).Get());
        return array;
    }
    // Gives null a text of its own, so that a failed conversion cannot be mistaken for an empty
    // result.
    static std::string Utf8(const Ref<brisol::String>& text)
    {
        return text.IsNull() ? "(null)" : brisol::StringToUTF8(text.Get());
    }
    // Expects exactly one plain log message. With any other number it returns the count in
    // parentheses, which makes the caller's comparison fail with a readable reason.
    std::string LoggedDump(const Ref<brisol::Object>& value)
    {
        PKRestKit::LogObject(value);
        const std::vector<std::string> lines = MessagesOfType(kLogTypeLog);
        return lines.size() == 1 ? lines[0] : "(" + std::to_string(lines.size()) + " messages)";
    }
};

TEST_F(PKRestKitJsonTest, ArraysOfTextsAreWrittenInOrderAndWhatHasNoFormIsNullWithAnError)
{
    // Quotes inside a text are escaped, slashes are not, and an empty text stays an element of its
    // own.
    EXPECT_EQ(Utf8(PKRestKit::ToJson(Ref<brisol::Object>(Texts({"a \"b\"", "", "http://x/y"}).Get()))),
              "[\"a \\\"b\\\"\",\"\",\"http://x/y\"]");
    EXPECT_EQ(Utf8(PKRestKit::ToJson(Ref<brisol::Object>(Texts({}).Get()))), "[]");
    EXPECT_TRUE(m_Log.Take().empty());
    const Ref<Listener> listener = MakeListener("x");
    // A component has no JSON form: the result is null and the single error names its class.
    EXPECT_TRUE(PKRestKit::ToJson(Ref<brisol::Object>(listener.Get())).IsNull());
    const std::vector<std::string> errors = MessagesOfType(kLogTypeError);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("PKRestKitTests.Listener"), std::string::npos);
}

TEST_F(PKRestKitJsonTest, UnreadableTextsAreNullWithOneErrorLine)
{
    // One hundred thousand open brackets: the reader has to give up at a depth of its own, as
    // recursion for each bracket could exhaust the stack.
    const std::string deep(100000, '[');
    const char* texts[] = {"", "{", "[1,]", "{\"a\":1} x", deep.c_str()};
    for (const char* text : texts)
    {
        // The label is cut to ten characters to keep the deep text out of the failure output.
        EXPECT_TRUE(PKRestKit::FromJson(Text(text)).IsNull()) << std::string(text).substr(0, 10);
        EXPECT_EQ(MessagesOfType(kLogTypeError).size(), 1u) << std::string(text).substr(0, 10);
    }
    // A null reference is an error while the text "null" is a valid value. Both return null, so
    // only the log tells them apart.
    EXPECT_TRUE(PKRestKit::FromJson(nullptr).IsNull());
    EXPECT_EQ(MessagesOfType(kLogTypeError).size(), 1u);
    EXPECT_TRUE(PKRestKit::FromJson(Text("null")).IsNull()) << "the literal null is read, not an error";
    EXPECT_TRUE(MessagesOfType(kLogTypeError).empty());
}

TEST_F(PKRestKitJsonTest, TheDumpShowsNestedEntriesIndentedBelowTheirKeys)
{
    const Ref<brisol::Object> decoded = PKRestKit::FromJson(Text("[{\"id\":7,\"text\":\"hi\",\"tags\":[]},null,true]"));
    // Containers show their entry count, lists in square brackets and objects in braces, and each
    // level indents by two more blanks. An empty list ends at its "[0]".
    EXPECT_EQ(LoggedDump(decoded), "PKRestKit: [3]\n"
                                   "  0: {3}\n"
                                   "    id: 7\n"
                                   "    text: \"hi\"\n"
                                   "    tags: [0]\n"
                                   "  1: null\n"
                                   "  2: true");
    EXPECT_EQ(LoggedDump(nullptr), "PKRestKit: null");
}

TEST_F(PKRestKitJsonTest, TheDumpEndsForListsThatHoldOrShareThemselves)
{
    Ref<brisol::JsonList> loop = brisol::New<brisol::JsonList>();
    loop->Add(Ref<brisol::Object>(loop.Get()));
    EXPECT_EQ(LoggedDump(Ref<brisol::Object>(loop.Get())), "PKRestKit: [1]\n  0: (holds itself)");
    // Undoes the cycle, so the list no longer holds itself when its reference goes.
    loop->Clear();

    // Each level holds the next one twice: 2^40 paths, a bounded dump.
    Ref<brisol::JsonList> level = brisol::New<brisol::JsonList>();
    for (int i = 0; i < 40; ++i)
    {
        Ref<brisol::JsonList> outer = brisol::New<brisol::JsonList>();
        outer->Add(Ref<brisol::Object>(level.Get()));
        outer->Add(Ref<brisol::Object>(level.Get()));
        level = outer;
    }
    const std::string dump = LoggedDump(Ref<brisol::Object>(level.Get()));
    // No list here contains itself, so a check for cycles cannot stop this dump; a limit on the
    // entries written has to.
    EXPECT_NE(dump.find("(more entries left out)"), std::string::npos);

    // A chain deeper than any JSON text reads.
    Ref<brisol::JsonList> chain = brisol::New<brisol::JsonList>();
    // Here the depth is the problem, not the number of paths: each list has a single entry, down
    // 2000 levels.
    for (int i = 0; i < 2000; ++i)
    {
        Ref<brisol::JsonList> outer = brisol::New<brisol::JsonList>();
        outer->Add(Ref<brisol::Object>(chain.Get()));
        chain = outer;
    }
    EXPECT_NE(LoggedDump(Ref<brisol::Object>(chain.Get())).find("(nested too deep)"), std::string::npos);
}
} // namespace
} // namespace PKRestKitTests

#include "platform/brisol/Boxing.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Invoke.h"
#include "platform/brisol/New.h"
#include "platform/brisol/Regex.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace brisol::testing
{
namespace
{

Ref<String> Text(const std::string& utf8)
{
    return NewStringFromUTF8(utf8.data(), utf8.size());
}

bool Matches(const std::string& pattern, RegexOptions options, const std::string& input)
{
    return New<Regex>(Text(pattern), options)->IsMatch(Text(input));
}

// The raised exception's class and message; null class when nothing was raised.
std::pair<const Class*, std::string> Raised(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const ScriptException& raised)
    {
        return {raised.GetException()->GetClass(), raised.GetException()->GetMessageUTF8()};
    }
    return {nullptr, ""};
}

TEST(RegexTest, MatchesAnywhereInTheTextAndFoldsCaseOnlyWhenAsked)
{
    struct Case
    {
        const char* pattern;
        RegexOptions options;
        const char* input;
        bool matches;
    };
    const Case cases[] = {
        {"cdn\\.example", RegexOptions::None, "https://cdn.example.com/a.png", true},
        {"^cdn", RegexOptions::None, "https://cdn.example.com", false},
        {"^HTTPS://", RegexOptions::None, "https://x", false},
        {"^HTTPS://", RegexOptions::IgnoreCase, "https://x", true},
        // Caseless folding is Unicode's, not only ASCII's.
        {"ÄPFEL", RegexOptions::IgnoreCase, "grüne äpfel", true},
        {"ÄPFEL", RegexOptions::None, "grüne äpfel", false},
        // A character class reads whole characters of the UTF-8 text.
        {"^.$", RegexOptions::None, "é", true},
        {"\\w+\\.png$", RegexOptions::None, "bilder/größe.png", true},
        // The empty pattern matches every text, the empty one included.
        {"", RegexOptions::None, "", true},
        {"", RegexOptions::None, "anything", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Matches(c.pattern, c.options, c.input), c.matches) << c.pattern << " on " << c.input;
}

TEST(RegexTest, TextsHoldingNulOrLoneSurrogatesAreMatchedWhole)
{
    const std::string withNul("a\0b", 3);
    EXPECT_TRUE(Matches("b$", RegexOptions::None, withNul));
    EXPECT_TRUE(Matches(withNul, RegexOptions::None, "xa" + std::string(1, '\0') + "by"));

    // A lone surrogate reaches PCRE2 as U+FFFD, a character of its own.
    const char16_t lone[] = {u'x', 0xD800, u'y'};
    const Ref<String> input = NewString(lone, 3);
    EXPECT_TRUE(New<Regex>(Text("^x.y$"))->IsMatch(input));
}

TEST(RegexTest, MisuseRaisesTheArgumentExceptions)
{
    const auto [badClass, badMessage] = Raised([] { New<Regex>(Text("a(b"), RegexOptions::None); });
    EXPECT_EQ(badClass, ArgumentException::StaticClass());
    EXPECT_NE(badMessage.find("a(b"), std::string::npos) << badMessage;
    EXPECT_NE(badMessage.find("offset 3"), std::string::npos) << badMessage;

    const std::function<void()> misuses[] = {
        [] { New<Regex>(Ref<String>(), RegexOptions::None); },
        [] { New<Regex>(Text("a"))->IsMatch(Ref<String>()); },
    };
    for (const auto& misuse : misuses)
        EXPECT_EQ(Raised(misuse).first, ArgumentNullException::StaticClass());
    // Multiline (2) is no option here: honouring it silently would change what matches.
    EXPECT_EQ(Raised([] { New<Regex>(Text("a"), static_cast<RegexOptions>(2)); }).first,
              ArgumentOutOfRangeException::StaticClass());
    // Splitting a character could read half of one.
    EXPECT_EQ(Raised([] { New<Regex>(Text("\\C")); }).first, ArgumentException::StaticClass());
}

TEST(RegexTest, ARunawayMatchEndsAsNoMatchWithOneWarning)
{
    LogCapture log;
    // Nested repetition backtracks exponentially on a text that almost matches.
    const Ref<Regex> runaway = New<Regex>(Text("^(a+)+$"));
    EXPECT_FALSE(runaway->IsMatch(Text(std::string(40, 'a') + "b")));
    const std::vector<LogCapture::Entry> entries = log.Take();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, kLogTypeWarning);
    EXPECT_NE(entries[0].message.find("match limit"), std::string::npos) << entries[0].message;

    // The same expression still answers texts it can decide within the bound.
    EXPECT_TRUE(runaway->IsMatch(Text(std::string(40, 'a'))));
    EXPECT_TRUE(log.Take().empty());
}

TEST(RegexTest, ScriptsConstructAndCallItByName)
{
    const Class* klass = FindClass(GetCoreLibraryImage(), "System.Text.RegularExpressions", "Regex");
    ASSERT_EQ(klass, Regex::StaticClass());
    const Ref<Object> regex = NewObject(klass);
    Ref<Exception> raised;
    const Ref<Object> constructing[] = {Text("^BILM"), Box(RegexOptions::IgnoreCase)};
    InvokeByName(regex.Get(), ".ctor", constructing, 2, &raised);
    ASSERT_EQ(raised, nullptr);
    const Ref<Object> input[] = {Text("bilm-1.2")};
    const Ref<Object> answer = InvokeByName(regex.Get(), "IsMatch", input, 1, &raised);
    ASSERT_EQ(raised, nullptr);
    ASSERT_NE(answer, nullptr);
    EXPECT_TRUE(*Unbox<bool>(answer.Get()));

    // Constructed again, it answers for the new pattern only.
    const Ref<Object> reconstructing[] = {Text("^x"), Box(RegexOptions::None)};
    InvokeByName(regex.Get(), ".ctor", reconstructing, 2, &raised);
    ASSERT_EQ(raised, nullptr);
    EXPECT_FALSE(*Unbox<bool>(InvokeByName(regex.Get(), "IsMatch", input, 1, &raised).Get()));

    // An object the runtime allocated but never constructed answers with an
    // exception rather than reading a pattern it does not have.
    InvokeByName(NewObject(klass).Get(), "IsMatch", input, 1, &raised);
    ASSERT_NE(raised, nullptr);
    EXPECT_EQ(raised->GetClass(), InvalidOperationException::StaticClass());
}

} // namespace
} // namespace brisol::testing

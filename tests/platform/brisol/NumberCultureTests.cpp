/*
 * Formats one number with the invariant separators, then rewrites that text for several cultures
 * and compares the bytes. Lookup by name is tested apart from the rewriting.
 */
#include "platform/brisol/NumberCulture.h"

#include "platform/brisol/NumberFormat.h"

#include <gtest/gtest.h>

namespace
{
TEST(NumberCulture, EachCultureWritesItsOwnSeparators)
{
    struct Case
    {
        const char* name;
        const char* expected;
    };
    // "TR-tr" shows that lookup ignores case. The French literal is split after each \xA0 because
    // a hex escape would otherwise swallow the digits that follow.
    const Case cases[] = {
        {"en-US", "-1,234,567.25"},          {"de-DE", "-1.234.567,25"},
        {"fr-FR", "-1\xC2\xA0" "234\xC2\xA0" "567,25"}, {"ja-JP", "-1,234,567.25"},
        {"TR-tr", "-1.234.567,25"},
    };
    const std::string invariant = brisol::FormatDouble(-1234567.25, "N2");
    for (const Case& c : cases)
    {
        const brisol::NumberCulture* culture = brisol::FindNumberCulture(c.name);
        ASSERT_NE(culture, nullptr) << c.name;
        EXPECT_EQ(brisol::LocalizeNumberText(invariant, *culture), c.expected) << c.name;
    }
}

TEST(NumberCulture, ElevenCulturesAreKnownAndNoOther)
{
    for (const char* name : {"en-US", "fr-FR", "de-DE", "it-IT", "es-ES", "pt-BR", "ru-RU", "zh-CN", "tr-TR",
                             "ko-KR", "ja-JP"})
        EXPECT_NE(brisol::FindNumberCulture(name), nullptr) << name;
    // A language alone finds no culture, and a trailing blank is not trimmed.
    for (const char* name : {"", "en", "xx-YY", "en-US "})
        EXPECT_EQ(brisol::FindNumberCulture(name), nullptr) << name;
}
} // namespace

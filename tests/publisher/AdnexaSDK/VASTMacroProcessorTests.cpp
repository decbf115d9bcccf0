/*
 * Checks how the macros in an ad tracking URL are filled: error code, play position, asset address
 * and cache buster. Cases go through the static macroExpandedURLForURL, which returns the expanded
 * text, or nothing when the result is no URL. The cache buster depends on a shared random source,
 * so each test installs its own draws before expanding, and the fixture clears the source
 * afterwards.
 */
#include "publisher/AdnexaSDK/Internal/MPRandom.h"
#include "publisher/AdnexaSDK/Internal/MPVASTMacroProcessor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace
{
using adnexa::MPVASTMacroProcessor;

class VASTMacroProcessorTest : public ::testing::Test
{
protected:
    // Runs even after a failed assertion, so one test's draws never reach the next test.
    ~VASTMacroProcessorTest() override { adnexa::MPSetRandomSource(nullptr); }

    void DrawInTurn(std::vector<uint32_t> draws)
    {
        // The counter is shared because a lambda's captured copies are const and the stored
        // function may itself be copied; every copy then advances the same position. The modulo
        // starts the list over when it runs out, so draws must not be empty.
        auto next = std::make_shared<size_t>(0);
        adnexa::MPSetRandomSource([draws, next] { return draws[(*next)++ % draws.size()]; });
    }
};

TEST_F(VASTMacroProcessorTest, EachMacroIsFilledInBothFormsOnlyWhenItsValueIsThere)
{
    DrawInTurn({0});
    const struct
    {
        std::string url;
        // A code made only of blanks counts as absent and leaves the macro standing.
        std::optional<std::string> errorCode;
        // A negative playhead means no position, so -0.5 leaves the macro standing, while 0 is a
        // real position and writes 00:00:00.000.
        double playhead;
        std::optional<std::string> asset;
        std::optional<std::string> expanded;
    } cases[] = {
        {"http://t.example/e?c=[ERRORCODE]&d=%5BERRORCODE%5D", "405", -1, std::nullopt,
         "http://t.example/e?c=405&d=405"},
        {"http://t.example/e?c=[ERRORCODE]", "   ", -1, std::nullopt, "http://t.example/e?c=[ERRORCODE]"},
        {"http://t.example/e?c=[ERRORCODE]", std::nullopt, -1, std::nullopt,
         "http://t.example/e?c=[ERRORCODE]"},
        // The code goes in untrimmed, and a space makes no URL.
        {"http://t.example/e?c=[ERRORCODE]", " 405", -1, std::nullopt, std::nullopt},
        {"http://t.example/p?at=[CONTENTPLAYHEAD]&again=%5BCONTENTPLAYHEAD%5D", std::nullopt, 62.5,
         std::nullopt, "http://t.example/p?at=00:01:02.500&again=00:01:02.500"},
        {"http://t.example/p?at=[CONTENTPLAYHEAD]", std::nullopt, 0, std::nullopt,
         "http://t.example/p?at=00:00:00.000"},
        {"http://t.example/p?at=[CONTENTPLAYHEAD]", std::nullopt, -0.5, std::nullopt,
         "http://t.example/p?at=[CONTENTPLAYHEAD]"},
        {"http://t.example/a?u=[ASSETURI]&v=%5BASSETURI%5D", std::nullopt, -1,
         "http://cdn.example/v.mp4?q=1&r=2",
         "http://t.example/a?u=http%3A%2F%2Fcdn.example%2Fv.mp4%3Fq%3D1%26r%3D2&v="
         "http%3A%2F%2Fcdn.example%2Fv.mp4%3Fq%3D1%26r%3D2"},
        {"http://t.example/a?u=[ASSETURI]", std::nullopt, -1, std::nullopt,
         "http://t.example/a?u=[ASSETURI]"},
        {"http://t.example/[errorcode]", "405", -1, std::nullopt, "http://t.example/[errorcode]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MPVASTMacroProcessor::macroExpandedURLForURL(c.url, c.errorCode, c.playhead, c.asset),
                  c.expanded)
            << c.url;
}

TEST_F(VASTMacroProcessorTest, TheCacheBusterIsOneEightDigitNumberPerURL)
{
    const struct
    {
        // The expected number is 10000000 + draw % 90000000, which keeps it at eight digits:
        // 90000000 wraps to 10000000, and 4294967295 leaves 64967295, giving 74967295.
        uint32_t draw;
        std::string number;
    } cases[] = {{0, "10000000"},
                 {89999999, "99999999"},
                 {90000000, "10000000"},
                 {std::numeric_limits<uint32_t>::max(), "74967295"}};
    for (const auto& c : cases)
    {
        DrawInTurn({c.draw});
        EXPECT_EQ(MPVASTMacroProcessor::macroExpandedURLForURL(
                      "http://t.example/c?a=[CACHEBUSTING]&b=[CACHEBUSTING]"
                      "&c=%5BCACHEBUSTING%5D",
                      std::nullopt),
                  "http://t.example/c?a=" + c.number + "&b=" + c.number + "&c=" + c.number);
    }

    // Each call draws afresh.
    DrawInTurn({1, 2});
    EXPECT_EQ(MPVASTMacroProcessor::macroExpandedURLForURL("http://t.example/[CACHEBUSTING]", std::nullopt),
              "http://t.example/10000001");
    EXPECT_EQ(MPVASTMacroProcessor::macroExpandedURLForURL("http://t.example/[CACHEBUSTING]", std::nullopt),
              "http://t.example/10000002");
}

TEST_F(VASTMacroProcessorTest, AReplacementIsNotSearchedAgainAndABrokenResultIsNoURL)
{
    DrawInTurn({0});
    // A code that spells the macro itself goes in once: replacing does not
    // start again inside what it put in.
    EXPECT_EQ(MPVASTMacroProcessor::macroExpandedURLForURL("http://t.example/?e=[ERRORCODE]", "[ERRORCODE]"),
              "http://t.example/?e=[ERRORCODE]");
    // With text around the macro, a search that started over would find it again each time and
    // never finish.
    EXPECT_EQ(
        MPVASTMacroProcessor::macroExpandedURLForURL("http://t.example/?e=[ERRORCODE]", "x[ERRORCODE]y"),
        "http://t.example/?e=x[ERRORCODE]y");
    // Angle brackets are not allowed in a URL, so the whole result is dropped.
    EXPECT_EQ(MPVASTMacroProcessor::macroExpandedURLForURL("http://t.example/?e=[ERRORCODE]", "<oops>"),
              std::nullopt);
}
} // namespace

/*
 * Drives the script engine directly, through a small host that has no document and writes down
 * requested navigations. Evaluate returns the result as text, or no value when the script fails,
 * is cut off or has a result that cannot be turned into text. Scripts share a time limit within
 * one turn of the run loop, so a test that has used it up runs a turn before doing longer work.
 * Most failure tests end with a short script, to show that the page still works after the failure.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/webview/PageScripts.h"

#include <gtest/gtest.h>


namespace
{
using webview::PageScripts;

// A host with no page that records what the scripts ask for.
struct Page : webview::PageHost
{
    webview::HtmlDocument* Document() override { return nullptr; }
    std::string DocumentURL() override { return "about:blank"; }
    void NavigateFromScript(const std::string& url) override { navigations.push_back(url); }
    void ReloadFromScript() override { navigations.push_back("reload"); }
    void FrameSourceChanged(webview::ElementIndex) override {}

    std::vector<std::string> navigations;
    // Declared after navigations, so it is destroyed first and the list exists for as long as the
    // scripts can call back into the host.
    PageScripts scripts{"Agent/1.0", *this};
};

TEST(PageScripts, ResultsComeBackAsTextAndFailuresAsNone)
{
    Page page;
    const struct
    {
        const char* script;
        // Undefined and null give empty text, which is a success; an absent value stands for a
        // script that threw or did not parse.
        std::optional<std::string> result;
    } cases[] = {
        {"var total = 0; for (var i = 1; i <= 4; ++i) total += i; total", "10"},
        {"JSON.stringify({a: [1, 'x']})", R"({"a":[1,"x"]})"},
        {"undefined", ""},
        {"null", ""},
        {"'caf\\u00e9'", "caf\xc3\xa9"},
        {"throw new Error('no')", std::nullopt},
        {"function (", std::nullopt},
        {"window === this && typeof navigator.userAgent", "string"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(page.scripts.Evaluate(c.script), c.result) << c.script;
}

TEST(PageScripts, DefinitionsStayForLaterScriptsOfThePage)
{
    Page page;
    // This asserts that the script ran without failing, not that its result is true: an empty text
    // would pass as well.
    ASSERT_TRUE(page.scripts.Evaluate("var seen = []; function getData(x) { seen.push(x.name); }"));
    page.scripts.Evaluate("getData({name: 'first'})");
    EXPECT_EQ(page.scripts.Evaluate("seen.join(',')"), "first");
}

TEST(PageScripts, EveryWayOfSettingTheLocationAsksForANavigationWithoutMakingIt)
{
    Page page;
    page.scripts.Evaluate("location.href = 'https://a.test/1'");
    page.scripts.Evaluate("window.location = 'https://a.test/2'");
    page.scripts.Evaluate("location = 'vkaanalytics://x?creative=Game1'");
    page.scripts.Evaluate("location.assign('https://a.test/3'); location.replace('https://a.test/4')");
    EXPECT_EQ(page.navigations,
              (std::vector<std::string>{"https://a.test/1", "https://a.test/2", "vkaanalytics://x?creative=Game1",
                                        "https://a.test/3", "https://a.test/4"}));
    // The address still comes from the host, which did not follow the requests, so five
    // assignments leave it unchanged.
    EXPECT_EQ(page.scripts.Evaluate("location.href"), "about:blank");
}

TEST(PageScripts, TextsLeaveThePageAsUtf8WhateverItHoldsPastTheBasicPlane)
{
    Page page;
    const char* const grin = "\xF0\x9F\x98\x80";
    // Characters beyond the basic plane are two surrogates in a script and must leave as one
    // four-byte UTF-8 sequence. A surrogate without its partner becomes U+FFFD, and two in the
    // wrong order become two of them. The expected text "a\xEF\xBF\xBD" "b" is split because b is
    // a hexadecimal digit and would otherwise be read as part of the last escape.
    const struct
    {
        std::string script;
        std::string text;
    } cases[] = {
        {std::string("'") + grin + "'", grin},
        {"'\\uD83D\\uDE00'", grin},
        {"'a' + String.fromCharCode(0xD83D) + 'b'", "a\xEF\xBF\xBD" "b"},
        {"String.fromCharCode(0xDE00, 0xD83D)", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"JSON.stringify({k: '\\uD83D\\uDE00'})", std::string("{\"k\":\"") + grin + "\"}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(page.scripts.Evaluate(c.script), c.text) << c.script;
    // Navigation addresses leave by another path than results, so the conversion is checked there
    // too.
    page.scripts.Evaluate("location = 'https://a.test/\\uD83D\\uDE00'");
    EXPECT_EQ(page.navigations, (std::vector<std::string>{std::string("https://a.test/") + grin}));
}

TEST(PageScripts, ALoopingScriptEndsAtTheTimeLimitEvenWhenItCatchesTheError)
{
    Page page;
    // In the second script the catch lies inside an endless loop, so an ordinary exception would
    // be swallowed and the loop would go on.
    for (const char* script : {"while (true) {}", "for (;;) { try { while (true) {} } catch (e) {} }"})
        EXPECT_EQ(page.scripts.Evaluate(script), std::nullopt) << script;
    // The heap goes on serving the page afterwards.
    EXPECT_EQ(page.scripts.Evaluate("6 * 7"), "42");
}

// A creative whose functions loop must not cost the limit once per call the
// host makes into it (an ad's bridge makes several each second): the page's
// scripts of one turn share the limit, and a later turn has its own.
TEST(PageScripts, ScriptsOfOneTurnShareTheTimeLimitSoCallsIntoALoopingPageEndAtOnce)
{
    Page page;
    ASSERT_TRUE(page.scripts.Evaluate("var spins = 0; function push() { while (true) ++spins; }"));
    // This first call uses up the turn's limit, which leaves the next call almost nothing.
    EXPECT_EQ(page.scripts.Evaluate("push()"), std::nullopt);
    EXPECT_EQ(page.scripts.Evaluate("spins = 0; push()"), std::nullopt);
    // Cut some ten thousand instructions in, where a call of its own would spin millions of times.
    EXPECT_LT(std::stoi(page.scripts.Evaluate("spins").value_or("-1")), 100000);
    EXPECT_EQ(page.scripts.Evaluate("6 * 7"), "42") << "a short script still ends";

    // A new turn brings a new limit. The loop of 100000 steps needs far more than the spent turn
    // allowed, so it can finish only with that.
    foundation::RunLoop::Main().RunTurn();
    EXPECT_EQ(page.scripts.Evaluate("var i = 0; while (i < 100000) ++i; i"), "100000");
}

TEST(PageScripts, AResultOrErrorWhoseTextNeverEndsOrThrowsIsAFailureWithinTheTimeLimit)
{
    Page page;
    // Turning a result or a thrown value into text calls the page's own toString, so that call
    // needs the limit and the error handling too. The last object has neither conversion method,
    // so JavaScript itself throws.
    for (const char* script : {"({toString: function () { while (true) {} }})",
                               "throw {toString: function () { while (true) {} }}",
                               "({toString: function () { throw new Error('no text'); }})",
                               "({toString: null, valueOf: null})"})
        EXPECT_EQ(page.scripts.Evaluate(script), std::nullopt) << script;
    EXPECT_EQ(page.scripts.Evaluate("({toString: function () { return 'text'; }})"), "text");
    EXPECT_EQ(page.scripts.Evaluate("6 * 7"), "42");
}

TEST(PageScripts, APagesScriptsShareOneTimeLimitSoALoopingOneEndsThePage)
{
    Page page;
    int asked = 0;
    // The callback is asked after a script has run and decides whether the next one may start. The
    // looping second script uses up the limit, so the third does not run even though the answer is
    // yes.
    page.scripts.RunPageScripts({"var before = 1", "while (true) {}", "var after = 1"},
                                [&]
                                {
                                    ++asked;
                                    return true;
                                });
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(page.scripts.Evaluate("typeof before + ' ' + typeof after"), "number undefined");

    // A page the view no longer wants stops between scripts (shown on a later
    // turn, as pages are, with a limit of its own).
    foundation::RunLoop::Main().RunTurn();
    page.scripts.RunPageScripts({"var first = 1", "var second = 1"}, [] { return false; });
    // The answer was no from the start, yet the first script ran, because nothing is asked before
    // it.
    EXPECT_EQ(page.scripts.Evaluate("typeof first + ' ' + typeof second"), "number undefined");
}

TEST(PageScripts, AScriptThatWantsEveryByteFailsAtTheHeapsLimitAndThePageGoesOn)
{
    Page page;
    // Doubling reaches gigabytes long before the time limit.
    EXPECT_EQ(page.scripts.Evaluate("var kept = [], s = 'x'; for (;;) { s = s + s; kept.push(s); }"), std::nullopt);
    EXPECT_EQ(page.scripts.Evaluate("kept = null; 6 * 7"), "42");
    // Joining 1000 empty slots puts 999 separators between them, a small allocation that must work
    // again after the heap was full.
    EXPECT_EQ(page.scripts.Evaluate("new Array(1000).join('y').length"), "999");
}

TEST(PageScripts, ALoopOfSlowBuiltInCallsStillEndsAtTheTimeLimit)
{
    Page page;
    // Each join builds 100000 separators in a single built-in call, so nearly all the time passes
    // outside the script's own instructions, and the limit has to be noticed there as well.
    EXPECT_EQ(page.scripts.Evaluate("var sparse = new Array(100001); for (;;) sparse.join('x');"), std::nullopt);
    EXPECT_EQ(page.scripts.Evaluate("1"), "1");
}

TEST(PageScripts, DeepRecursionAndHugeTextsFailCleanly)
{
    Page page;
    // The addition after the call keeps a frame in use at each level, so the recursion has to run
    // into the stack limit.
    EXPECT_EQ(page.scripts.Evaluate("function f(n) { return f(n + 1) + 1; } f(0)"), std::nullopt);
    // The brackets are balanced and would be valid at a small depth, so this failure comes from
    // the nesting alone.
    const std::string nested = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_EQ(page.scripts.Evaluate(nested), std::nullopt);
    // Length by itself is no problem: a flat literal of the same 100000 characters evaluates
    // normally.
    EXPECT_EQ(page.scripts.Evaluate("'" + std::string(100000, 'x') + "'.length"), "100000");
}

} // namespace

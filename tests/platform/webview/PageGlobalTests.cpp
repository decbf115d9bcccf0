/*
 * Checks how long a page's script global lives and when its timers fire. Showing HTML keeps the
 * existing global, with its variables and listeners, while fetching a page replaces it and drops
 * the old timers. Time is a virtual clock that the tests move by hand, and due timers run in turns
 * of the loop, so a test advances the clock first and then runs turns.
 */
#include "platform/foundation/Clock.h"
#include "tests/platform/webview/WebViewFixture.h"
#include "tests/support/LoopbackHttpServer.h"

namespace
{
using webview_test::WebViewTest;

// The virtual clock is a process-wide switch: the constructor turns it on and the destructor turns
// it off, so tests that follow get the real clock back even when one here fails.
class PageGlobal : public WebViewTest
{
protected:
    PageGlobal() { foundation::SetClockVirtual(true); }
    ~PageGlobal() override { foundation::SetClockVirtual(false); }

    // Moves the clock on and lets the timers that fall due fire.
    void Advance(double seconds)
    {
        foundation::AdvanceVirtualClock(seconds);
        Turns(2);
    }
};

TEST_F(PageGlobal, AScriptRunBeforeTheHTMLSeesThePageAndAFetchedPageStartsAFreshGlobal)
{
    // As an ad library injects its bridge first, then loads the creative.
    Run("var seen = []; document.addEventListener('DOMContentLoaded', function () {"
        "  seen.push(document.getElementById('ad').getAttribute('data-kind')); });"
        "window.addEventListener('load', function () { seen.push('load'); });");
    Show("<div id=ad data-kind=first></div><script>seen.push('inline ' + typeof bridgeReady);</script>");
    // The inline script runs first, then DOMContentLoaded and load reach the listeners that were
    // added before any HTML was shown.
    EXPECT_EQ(Run("seen.join()"), "inline undefined,first,load");
    Show("<div id=ad data-kind=second></div>");
    // The second HTML has no script of its own, so the two new entries show that the listeners
    // outlived the first page.
    EXPECT_EQ(Run("seen.join()"), "inline undefined,first,load,second,load");

    LoopbackHttpServer server;
    server.Answer("/page", {200, "OK", {}, "<div id=ad data-kind=fetched></div>"});
    Fetch(server.Url("/page"));
    EXPECT_EQ(Run("typeof seen + ' ' + document.getElementById('ad').getAttribute('data-kind')"),
              "undefined fetched");
    EXPECT_EQ(Run("location.href"), server.Url("/page"));
}

TEST_F(PageGlobal, TimersFireOnTheClockServiceAndClearedOnesDoNot)
{
    Show("<p>");
    // The interval clears itself on its third tick, and the first timer hands its extra arguments
    // x and y to the callback.
    Run("var fired = [];"
        "setTimeout(function (a, b) { fired.push('late ' + a + b); }, 2000, 'x', 'y');"
        "var dropped = setTimeout(function () { fired.push('dropped'); }, 500);"
        "setTimeout(\"fired.push('text')\", 0);"
        "var ticks = 0, every = setInterval(function () { if (++ticks === 3) clearInterval(every); }, 100);"
        "clearTimeout(dropped);");
    EXPECT_EQ(Run("fired.join()"), "");
    Turns(1);
    EXPECT_EQ(Run("fired.join()"), "text") << "a zero delay waits for a later turn";
    // Five steps of 100 ms leave room for more than three ticks, so a count of 3 shows that the
    // interval really stopped.
    for (int i = 0; i < 5; ++i)
        Advance(0.1);
    EXPECT_EQ(Run("ticks"), "3");
    // This brings the clock to 1.5 s, past the cleared timer's 500 ms but short of the 2 s one,
    // which fires after the next step at 2.5 s.
    Advance(1.0);
    EXPECT_EQ(Run("fired.join()"), "text");
    Advance(1.0);
    EXPECT_EQ(Run("fired.join()"), "text,late xy");
}

TEST_F(PageGlobal, ATimerOfAReplacedGlobalNeverFiresAndALoopingTimerIsCut)
{
    LoopbackHttpServer server;
    server.Answer("/page", {200, "OK", {}, "<p>"});
    Show("<script>setTimeout(function () { location = 'mraid://stale'; }, 1000);</script>");
    Fetch(server.Url("/page"));
    // Loading may have recorded questions of its own; clearing them means that an entry after the
    // clock moves could come only from the old page's timer.
    recorder.questions.clear();
    Advance(2.0);
    EXPECT_TRUE(recorder.questions.empty());

    // Timers due in one turn share one time limit; those left wait a turn.
    Run("var after = 0; setTimeout(function () { while (true) {} }, 10);"
        "setTimeout(function () { after = 1; }, 20)");
    // The clock passes both timers, at 10 and 20 ms, at once. One turn is run by hand because
    // Advance runs two and would hide that the second timer had to wait.
    foundation::AdvanceVirtualClock(0.05);
    Turns(1);
    EXPECT_EQ(Run("after"), "0");
    Turns(1);
    EXPECT_EQ(Run("after"), "1");
    // A page cannot hold the loop with endless timers.
    EXPECT_EQ(
        Run("var ids = 0; for (var i = 0; i < 20000; ++i) if (setTimeout(function () {}, 1e9)) ++ids; ids"),
        std::to_string(webview::kPendingTimerLimit));
}
} // namespace

/*
 * Loads HTML into a web view and runs scripts against it, checking what the page's document,
 * events, dialogs and console give back. Show builds the page and runs its inline scripts, Run
 * evaluates one more script in the same global and returns its result as text. Variables set by
 * one script are therefore there for the next, and most event tests collect their calls in a
 * page-side list that is joined and compared at the end.
 */
#include "tests/platform/webview/WebViewFixture.h"

namespace
{
using webview_test::WebViewTest;

using PageDom = WebViewTest;

TEST_F(PageDom, ScriptsReadAndChangeElementsThroughTheDocument)
{
    Show("<html><head><meta name=viewport content='width=device-width'></head>"
         "<body><div id=ad class=banner data-size=320x50><a id=link href='https://x.test/?a=1&amp;b=2'>go</a>"
         "</div></body></html>");
    // The cases run in order on one page and some change it. The case that renames ad has to come
    // after those that look it up by its old id.
    const struct
    {
        const char* script;
        const char* result;
    } cases[] = {
        {"document.getElementById('ad').getAttribute('data-size')", "320x50"},
        {"document.getElementById('ad').className + ' ' + document.getElementById('ad').tagName",
         "banner DIV"},
        {"document.getElementById('link').href", "https://x.test/?a=1&b=2"},
        {"document.getElementById('link').parentNode === document.getElementById('ad')", "true"},
        {"document.getElementById('missing') === null && document.querySelector('#missing') === null",
         "true"},
        {"document.querySelector('#link') === document.getElementById('link')", "true"},
        {"document.body.tagName + ' ' + document.documentElement.tagName", "BODY HTML"},
        {"document.getElementsByTagName('a').length", "1"},
        {"document.getElementById('ad').getAttribute('nothing')", ""},
        {"document.getElementById('ad').hasAttribute('nothing')", "false"},
        // The orientation redraw of an HTML ad, word for word.
        {"document.querySelector('meta[name=viewport]').setAttribute('content', 'width=375.000000;', false);"
         "document.querySelector('meta[name=viewport]').getAttribute('content')",
         "width=375.000000;"},
        {"var ad = document.getElementById('ad'); ad.id = 'renamed'; ad.style.display = 'none';"
         "document.getElementById('renamed') === ad && document.getElementById('ad') === null",
         "true"},
        {"document.readyState + ' ' + document.URL + ' ' + location.href",
         "complete https://ads.test/creative "
         "https://ads.test/creative"},
    };
    // A missing attribute reads as empty text here, the same as an empty one would, which is why
    // the table asks hasAttribute as well.
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.script), c.result) << c.script;
}

TEST_F(PageDom, LoadAndClickEventsReachTheirListenersInOrderAndStopWhereTheyAreStopped)
{
    // The handlers in the attributes name log before the script that creates it. That works
    // because their code runs when the event fires, after the inline script.
    Show("<body onload=\"log.push('body onload')\"><div id=outer><p id=inner "
         "onclick=\"log.push('attr')\">x</p></div>"
         "<script>var log = [];"
         "document.addEventListener('DOMContentLoaded', function () { log.push('ready ' + "
         "document.readyState); });"
         "window.addEventListener('load', function (e) { log.push(e.type + ' ' + document.readyState); });"
         "var inner = document.getElementById('inner'), outer = document.getElementById('outer');"
         "outer.addEventListener('click', function (e) { log.push('capture ' + e.eventPhase); }, true);"
         "inner.addEventListener('click', function (e) { log.push('target ' + (e.target === inner)); });"
         "outer.addEventListener('click', function (e) { log.push('bubble ' + (e.currentTarget === outer)); "
         "});"
         "document.addEventListener('click', function () { log.push('document'); });"
         "</script></body>");
    // The ready state is interactive while DOMContentLoaded is handled and complete by the time of
    // load. The window's listener runs before the body's onload attribute.
    EXPECT_EQ(Run("log.join()"), "ready interactive,load complete,body onload");

    Run("log = []; document.getElementById('inner').click()");
    // The click goes down to its target and back up: outer's capturing listener (phase 1), then
    // the two handlers on inner, with the added listener ahead of the attribute, then outer's
    // other listener and the document.
    EXPECT_EQ(Run("log.join()"), "capture 1,target true,attr,bubble true,document");

    // The stopping function is kept in a variable because removeEventListener needs the very same
    // function. The first click ends at outer and leaves no document entry; the second, after the
    // removal, reaches the document again.
    Run("log = []; var stop = function (e) { e.stopPropagation(); }; outer.addEventListener('click', stop);"
        "inner.click(); outer.removeEventListener('click', stop); inner.click()");
    EXPECT_EQ(Run("log.join()"),
              "capture 1,target true,attr,bubble true,capture 1,target true,attr,bubble true,"
              "document");

    // A throwing listener is reported and the others still run.
    Run("log = []; inner.addEventListener('click', function () { throw new Error('broken'); });"
        "inner.addEventListener('click', function () { log.push('after'); }); inner.click()");
    // The list also holds the entries of the earlier listeners, so the test searches for the one
    // that matters.
    EXPECT_NE(Run("log.join()").find("after"), std::string::npos);
}

TEST_F(PageDom, AWindowEventMadeByTheOrientationScriptReachesThePage)
{
    // The listener reads window.orientation when the event arrives, so the script below has to
    // define the getter before it dispatches.
    Show("<script>var angles = [];"
         "window.addEventListener('orientationchange', function () { angles.push(window.orientation); });"
         "</script>");
    // An HTML ad's redraw script, word for word.
    Run("window.__defineGetter__('orientation',function(){return -90;});(function(){ var evt = "
        "document.createEvent('Events');evt.initEvent('orientationchange',true,true);window.dispatchEvent("
        "evt);})"
        "();");
    EXPECT_EQ(Run("angles.join()"), "-90");
    EXPECT_EQ(
        Run("var e = new Event('custom', {cancelable: true}); window.addEventListener('custom',"
            "function (ev) { ev.preventDefault(); }); window.dispatchEvent(e) + ' ' + e.defaultPrevented"),
        "false true");
}

TEST_F(PageDom, DialogsDoNothingAndTheConsoleWritesToTheLog)
{
    Show("<p>");
    // Capturing begins after the page is shown, so the log holds what the two scripts below write.
    testing::internal::CaptureStderr();
    // The result ends in a comma because prompt gives null, which join writes as empty text. The
    // confirm dialog answers false without asking anyone.
    EXPECT_EQ(Run("[typeof alert('a'), confirm('b'), prompt('c')].join()"), "undefined,false,");
    Run("console.log('seen', 1, {}); console.error('bad')");
    // Taking the text also ends the capture and gives standard error back.
    const std::string log = testing::internal::GetCapturedStderr();
    // The arguments are joined by spaces and an object appears as its ordinary string form.
    // Messages from console.error carry the same prefix.
    EXPECT_NE(log.find("Page console: seen 1 [object Object]\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Page console: bad\n"), std::string::npos) << log;
}
TEST_F(PageDom, AClickAHundredThousandElementsDeepReachesTheHandlersAroundIt)
{
    // None of the spans is closed, so each lies inside the one before. The span at index 50000
    // carries the id middle, which puts a listener halfway between the link and the outer div.
    std::string html = "<body><div id=outer onclick=\"log.push('outer attribute')\">";
    for (int i = 0; i < 100000; ++i)
        html += i == 50000 ? "<span id=middle>" : "<span>";
    html += "<a id=deep>x</a><script>var log = [];"
            "document.getElementById('middle').addEventListener('click', function (e) {"
            "  log.push('middle ' + (e.target === document.getElementById('deep'))); });"
            "document.addEventListener('click', function () { log.push('document'); });</script>";
    Show(html);
    ASSERT_TRUE(view->Tap("#deep"));
    // The target is still the tapped link when the event reaches the middle span. Handlers then
    // answer from the inside out, the attribute on outer before the listener on the document.
    EXPECT_EQ(Run("log.join()"), "middle true,outer attribute,document");
}
} // namespace

#include "platform/foundation/GestureRecognizer.h"
#include "platform/foundation/Touch.h"
#include "tests/platform/webview/WebViewFixture.h"
#include "tests/support/LoopbackHttpServer.h"

namespace
{
using webview::kNavigationBackForward;
using webview::kNavigationFormResubmitted;
using webview::kNavigationFormSubmitted;
using webview::kNavigationLinkClicked;
using webview::kNavigationOther;
using webview::kNavigationReload;
using webview_test::Question;
using webview_test::WebViewTest;

class WebViewNavigation : public WebViewTest
{
protected:
    WebViewNavigation()
    {
        for (const char* page : {"/one", "/two", "/three"})
            server.Answer(page, {200,
                                 "OK",
                                 {{"Content-Type", "text/html"}},
                                 std::string("<script>var page = '") + page + "';</script>"});
    }

    // The questions asked since the last call.
    std::vector<Question> Asked()
    {
        std::vector<Question> asked;
        asked.swap(recorder.questions);
        return asked;
    }

    LoopbackHttpServer server;
};

TEST_F(WebViewNavigation, EveryNavigationIsAskedWithItsTypeAndTheMainDocumentsURL)
{
    Fetch(server.Url("/one"));
    EXPECT_EQ(Asked(), (std::vector<Question>{{server.Url("/one"), kNavigationOther, server.Url("/one")}}));
    EXPECT_EQ(view->GetMainDocumentURL(), server.Url("/one"));

    Show("<a id=relative href='two'>t</a><a id=absolute href='mraid://close?x=1'><b id=inside>c</b></a>",
         server.Url("/dir/page"));
    EXPECT_EQ(Asked(),
              (std::vector<Question>{{server.Url("/dir/page"), kNavigationOther, server.Url("/dir/page")}}));

    recorder.allow = [](const Question&) { return false; };
    ASSERT_TRUE(view->Tap("#relative"));
    ASSERT_TRUE(view->Tap("#inside"));
    EXPECT_FALSE(view->Tap("#missing"));
    Run("location = 'https://other.test/x'");
    EXPECT_TRUE(Asked().empty()) << "asked inside the tap or the script";
    Turns(1);
    EXPECT_EQ(Asked(), (std::vector<Question>{
                           {server.Url("/dir/two"), kNavigationLinkClicked, server.Url("/dir/two")},
                           {"mraid://close?x=1", kNavigationLinkClicked, "mraid://close?x=1"},
                           {"https://other.test/x", kNavigationOther, "https://other.test/x"},
                       }));

    // A script's own click is no user's.
    Run("document.getElementById('absolute').click()");
    Turns(1);
    EXPECT_EQ(Asked(), (std::vector<Question>{{"mraid://close?x=1", kNavigationOther, "mraid://close?x=1"}}));

    recorder.allow = [](const Question&) { return true; };
    Show("<html><body></body></html>", "");
    EXPECT_EQ(Asked(), (std::vector<Question>{{"about:blank", kNavigationOther, "about:blank"}}));
    EXPECT_EQ(view->GetMainDocumentURL(), "about:blank");
}

TEST_F(WebViewNavigation, AScriptNavigatingInsideAnEvaluationIsCarriedOutOnTheNextTurn)
{
    Show("<script>var events = [];</script>");
    Asked();
    recorder.allow = [&](const Question&)
    {
        // Were the evaluation still running, this would run inside it.
        view->EvaluateScript("events.push('asked')");
        return false;
    };
    EXPECT_EQ(Run("location.href = 'mraid://open?url=x'; events.push('after'); document.location = "
                  "'adnexa://finishLoad'; events.join()"),
              "after");
    EXPECT_TRUE(recorder.questions.empty());
    Turns(1);
    EXPECT_EQ(Run("events.join()"), "after,asked,asked");
    EXPECT_EQ(recorder.questions.size(), 2u);
    EXPECT_EQ(recorder.questions[1].url, "adnexa://finishLoad");
}

TEST_F(WebViewNavigation, ATapTouchesTheViewThenClicksAndACancelledClickFollowsNoLink)
{
    struct TouchedView : webview::WebView
    {
        using webview::WebView::WebView;
        void TouchesBegan(const std::vector<foundation::Touch*>& touches,
                          const foundation::TouchEvent&) override
        {
            touched.push_back("began " + std::to_string(touches[0]->location.x) + "," +
                              std::to_string(touches[0]->location.y));
        }
        void TouchesEnded(const std::vector<foundation::Touch*>& touches,
                          const foundation::TouchEvent& event) override
        {
            touched.push_back("ended " + EvaluateScript("String(clicks)"));
            webview::WebView::TouchesEnded(touches, event);
        }
        std::vector<std::string> touched;
    };
    auto touchedView = std::make_shared<TouchedView>(foundation::Rect{0, 0, 320, 50});
    touchedView->delegate = &recorder;
    view = touchedView;
    Show("<a id=kept href='https://store.test/app' onclick='clicks++; return false'>x</a>"
         "<a id=script href='javascript:clicks += 10'>y</a><a id=local href='#top'>z</a>"
         "<script>var clicks = 0;</script>");
    Asked();
    for (const char* id : {"#kept", "#script", "#local"})
        ASSERT_TRUE(view->Tap(id));
    Turns(2);
    EXPECT_EQ(touchedView->touched,
              (std::vector<std::string>{"began 160.000000,25.000000", "ended 0", "began 160.000000,25.000000",
                                        "ended 1", "began 160.000000,25.000000", "ended 11"}));
    EXPECT_TRUE(Asked().empty());
}

TEST_F(WebViewNavigation, ATapGoesThroughTheViewsRecognisersFirstAndOneTakingTheTouchLeavesThePageUntouched)
{
    // Recognises as the touch goes down, as an interaction recogniser does.
    struct TouchDown : foundation::GestureRecognizer
    {
        void TouchesBegan(const std::vector<foundation::Touch*>&, const foundation::TouchEvent&) override
        {
            SetState(foundation::kGestureStateRecognized);
        }
    };
    Show("<a id=link href='https://store.test/app' onclick='clicks++'>x</a><script>var clicks = 0;</script>");
    Asked();
    std::vector<std::string> seen;
    auto recogniser = std::make_shared<TouchDown>();
    recogniser->cancelsTouchesInView = false;
    recogniser->AddAction(nullptr,
                          [&](foundation::GestureRecognizer&) {
                              seen.push_back("recognised, clicks " + view->EvaluateScript("String(clicks)"));
                          });
    view->AddGestureRecognizer(recogniser);
    ASSERT_TRUE(view->Tap("#link"));
    Turns(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"recognised, clicks 0"}));
    EXPECT_EQ(Run("clicks"), "1");
    EXPECT_EQ(Asked(), (std::vector<Question>{
                           {"https://store.test/app", kNavigationLinkClicked, "https://store.test/app"}}));

    // One that cancels touches in the view takes the tap from the page.
    recogniser->cancelsTouchesInView = true;
    ASSERT_TRUE(view->Tap("#link"));
    Turns(1);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(Run("clicks"), "1");
    EXPECT_TRUE(Asked().empty());
}

TEST_F(WebViewNavigation, AFormIsSentByItsSubmitControlAndSentAgainOnReload)
{
    Show("<form action='/three' id=f><input name='who' value='a b&c'><input type=hidden name=n value=1>"
         "<button id=send>go</button></form><input name=outside value=no><button id=plain type=button>",
         server.Url("/one"));
    Asked();
    view->Tap("#plain");
    view->Tap("#send");
    Turns(1);
    const std::string sent = server.Url("/three?who=a+b%26c&n=1");
    EXPECT_EQ(Asked(), (std::vector<Question>{{sent, kNavigationFormSubmitted, sent}}));
    TurnUntil([&] { return !view->IsLoading(); });
    EXPECT_EQ(Run("page"), "/three");

    view->Reload();
    EXPECT_EQ(Asked(), (std::vector<Question>{{sent, kNavigationFormResubmitted, sent}}));
    TurnUntil([&] { return !view->IsLoading(); });
}

TEST_F(WebViewNavigation, TheHistoryGoesBackAndForwardOverFetchedPagesAndANewPageDropsWhatLayAhead)
{
    EXPECT_FALSE(view->CanGoBack());
    EXPECT_FALSE(view->CanGoForward());
    Fetch(server.Url("/one"));
    Fetch(server.Url("/two"));
    EXPECT_TRUE(view->CanGoBack());
    EXPECT_FALSE(view->CanGoForward());
    Asked();

    view->GoBack();
    TurnUntil([&] { return !view->IsLoading(); });
    EXPECT_EQ(Run("page"), "/one");
    EXPECT_FALSE(view->CanGoBack());
    EXPECT_TRUE(view->CanGoForward());

    view->GoForward();
    TurnUntil([&] { return !view->IsLoading(); });
    EXPECT_EQ(Run("page"), "/two");
    view->Reload();
    TurnUntil([&] { return !view->IsLoading(); });
    EXPECT_EQ(Asked(), (std::vector<Question>{
                           {server.Url("/one"), kNavigationBackForward, server.Url("/one")},
                           {server.Url("/two"), kNavigationBackForward, server.Url("/two")},
                           {server.Url("/two"), kNavigationReload, server.Url("/two")},
                       }));

    // Refused, going back moves nothing.
    recorder.allow = [](const Question&) { return false; };
    view->GoBack();
    Turns(2);
    EXPECT_EQ(Run("page"), "/two");
    recorder.allow = [](const Question&) { return true; };

    view->GoBack();
    TurnUntil([&] { return !view->IsLoading(); });
    Fetch(server.Url("/three"));
    EXPECT_TRUE(view->CanGoBack());
    EXPECT_FALSE(view->CanGoForward());
    view->GoBack();
    TurnUntil([&] { return !view->IsLoading(); });
    EXPECT_EQ(Run("page"), "/one");
}

TEST_F(WebViewNavigation, ACancelledLoadThatHadStartedFailsWithMinus999ALaterTurn)
{
    server.SetSilent(true);
    view->LoadRequest(server.Url("/one"));
    TurnUntil([&] { return !recorder.reports.empty(); });
    view->StopLoading();
    EXPECT_EQ(recorder.reports, (std::vector<std::string>{"start"})) << "nothing inside the call";
    Turns(1);
    EXPECT_EQ(recorder.reports, (std::vector<std::string>{"start", "fail -999"}));
    EXPECT_FALSE(view->IsLoading());

    // A newer load cancels the one under way; its own reports follow.
    recorder.reports.clear();
    view->LoadRequest(server.Url("/two"));
    TurnUntil([&] { return !recorder.reports.empty(); });
    Show("<p>");
    EXPECT_EQ(recorder.reports, (std::vector<std::string>{"start", "fail -999", "start", "finish"}));

    // A load stopped before its start was reported ends unheard.
    recorder.reports.clear();
    view->LoadRequest(server.Url("/three"));
    view->StopLoading();
    Turns(3);
    EXPECT_TRUE(recorder.reports.empty());
    server.SetSilent(false);
}

TEST_F(WebViewNavigation, IframesAreAskedAsChildFramesOfThePageAndOnlyPermittedOnesAreFetched)
{
    server.Answer("/frame", {200, "OK", {{"Content-Type", "text/html"}}, "<p>framed</p>"});
    recorder.allow = [](const Question& question)
    { return question.url.find("refused") == std::string::npos; };
    Show("<iframe src='/frame'></iframe><div><iframe src='https://refused.test/'></iframe></div>"
         "<iframe></iframe><iframe src='mraid://close'></iframe>",
         server.Url("/page"));
    EXPECT_EQ(Asked(), (std::vector<Question>{
                           {server.Url("/page"), kNavigationOther, server.Url("/page")},
                           {server.Url("/frame"), kNavigationOther, server.Url("/page")},
                           {"https://refused.test/", kNavigationOther, server.Url("/page")},
                           {"mraid://close", kNavigationOther, server.Url("/page")},
                       }));
    TurnUntil([&] { return view->GetChildFrames().size() == 3 && view->GetChildFrames()[0].loaded; });
    const std::vector<webview::ChildFrame>& frames = view->GetChildFrames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].html, "<p>framed</p>");
    EXPECT_FALSE(frames[1].permitted);
    EXPECT_FALSE(frames[1].loaded);
    EXPECT_TRUE(frames[2].permitted);
    size_t fetched = 0;
    for (const LoopbackRequest& request : server.Requests())
        fetched += request.Path() == "/frame" ? 1 : 0;
    EXPECT_EQ(fetched, 1u);
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(WebViewNavigation, AScriptSettingAnIframesSourceNavigatesThatFrameInPlaceALaterTurn)
{
    server.Answer("/frame", {200, "OK", {{"Content-Type", "text/html"}}, "<p>first</p>"});
    server.Answer("/next", {200, "OK", {{"Content-Type", "text/html"}}, "<p>next</p>"});
    Show("<iframe id=f src='/frame'></iframe><div id=d></div>", server.Url("/page"));
    TurnUntil([&] { return view->GetChildFrames().size() == 1 && view->GetChildFrames()[0].loaded; });
    Asked();
    Run("document.getElementById('d').setAttribute('src', '/not-a-frame');"
        "document.getElementById('f').src = '/next'");
    EXPECT_TRUE(Asked().empty());
    Turns(1);
    EXPECT_EQ(Asked(), (std::vector<Question>{{server.Url("/next"), kNavigationOther, server.Url("/page")}}));
    TurnUntil([&] { return view->GetChildFrames()[0].loaded; });
    ASSERT_EQ(view->GetChildFrames().size(), 1u);
    EXPECT_EQ(view->GetChildFrames()[0].url, server.Url("/next"));
    EXPECT_EQ(view->GetChildFrames()[0].html, "<p>next</p>");
    EXPECT_FALSE(view->IsLoading()) << "the page's own load is not touched";
}

TEST_F(WebViewNavigation, ADelegateMayLetTheViewGoWhileItIsAskedAndNothingFollows)
{
    const std::vector<std::function<void()>> navigations = {
        [&] { view->Tap("#a"); },
        [&] { view->EvaluateScript("location = '/two'"); },
        [&] { view->LoadRequest(server.Url("/one")); },
        [&] { view->Reload(); },
        // The page passes; its iframe's question lets the view go.
        [&] { view->LoadHTMLString("<iframe src='/three'></iframe>", server.Url("/x")); },
    };
    for (size_t i = 0; i < navigations.size(); ++i)
    {
        view = std::make_shared<webview::WebView>();
        view->delegate = &recorder;
        recorder.allow = [](const Question&) { return true; };
        Fetch(server.Url("/one"));
        Show("<a id=a href='/two'>", server.Url("/page"));
        const size_t requests = server.Requests().size();
        recorder.allow = [&](const Question& question)
        {
            if (question.url != server.Url("/x"))
                view.reset();
            return true;
        };
        navigations[i]();
        Turns(3);
        EXPECT_FALSE(view) << i;
        EXPECT_EQ(server.Requests().size(), requests) << i;
    }
}
} // namespace

namespace
{
// Each iframe keeps its one frame however many a page holds: a frame was once
// looked for by a search through the others, so a page of this many iframes
// held the main thread for seconds, and twice as many for four times as long.
TEST_F(WebViewNavigation, APageOfAHundredThousandIframesGivesEachOneFrameThatItsSourceNavigatesInPlace)
{
    constexpr size_t kFrames = 100000;
    std::string html;
    for (size_t i = 0; i < kFrames; ++i)
        html += "<iframe src='about:blank'></iframe>";
    Show(html + "<iframe id=last></iframe>");
    ASSERT_EQ(view->GetChildFrames().size(), kFrames);
    EXPECT_EQ(recorder.questions.size(), kFrames + 1) << "the page, then each framed iframe";

    Run("document.getElementsByTagName('iframe')[5].src = 'about:blank#again';"
        "document.getElementById('last').src = 'about:blank#last'");
    Turns(1);
    const std::vector<webview::ChildFrame>& frames = view->GetChildFrames();
    ASSERT_EQ(frames.size(), kFrames + 1);
    EXPECT_EQ(frames[5].url, "about:blank#again");
    EXPECT_EQ(frames.back().url, "about:blank#last");

    view->Reload();
    TurnUntil([&] { return !view->IsLoading(); });
    EXPECT_EQ(view->GetChildFrames().size(), kFrames) << "the page shown again starts its frames afresh";
}
} // namespace

namespace
{
// The inputs a form sends are found in one pass: each was once walked up to
// the form, so a form this deep with this many inputs held the tap for seconds.
TEST_F(WebViewNavigation, AFormFiftyThousandDeepSendsItsFiftyThousandInputsAndNoneOutsideIt)
{
    constexpr int kDepth = 50000;
    std::string html = "<input name=before value=x><form action='/sent'>";
    for (int i = 0; i < kDepth; ++i)
        html += "<div>";
    for (int i = 0; i < kDepth; ++i)
        html += "<input name=i value=" + std::to_string(i % 10) + ">";
    html += "<button id=send>go</button></form><input name=after value=x>";
    Show(html, server.Url("/page"));
    Asked();
    ASSERT_TRUE(view->Tap("#send"));
    Turns(1);
    const std::vector<Question> asked = Asked();
    ASSERT_EQ(asked.size(), 1u);
    const std::string& sent = asked.front().url;
    EXPECT_EQ(sent.substr(0, sent.find('?')), server.Url("/sent"));
    EXPECT_EQ(sent.size() - sent.find('?') - 1, kDepth * std::string("i=0&").size() - 1);
    EXPECT_EQ(sent.find("before"), std::string::npos);
    EXPECT_EQ(sent.find("after"), std::string::npos);
    view->StopLoading();
}
} // namespace

namespace
{
// Every iframe of a page is fetched, a few at a time: thousands fetched at
// once would each hold a socket, and the game's own requests would find none.
TEST_F(WebViewNavigation, APagesIframesAreFetchedAFewAtATimeAndEveryOneInTheEnd)
{
    constexpr size_t kFrames = 20;
    server.Answer("/frame", {200, "OK", {{"Content-Type", "text/html"}}, "<p>framed</p>"});
    std::string html;
    for (size_t i = 0; i < kFrames; ++i)
        html += "<iframe src='/frame?" + std::to_string(i) + "'></iframe>";
    server.SetSilent(true);
    view->LoadHTMLString(html, server.Url("/page"));
    TurnUntil([&] { return server.Requests().size() >= webview::kConcurrentFrameFetches; });
    Turns(5);
    EXPECT_EQ(server.Requests().size(), webview::kConcurrentFrameFetches) << "the others wait";

    server.SetSilent(false);
    const auto allLoaded = [&]
    {
        for (const webview::ChildFrame& frame : view->GetChildFrames())
            if (!frame.loaded)
                return false;
        return view->GetChildFrames().size() == kFrames;
    };
    TurnUntil(allLoaded);
    EXPECT_TRUE(allLoaded());
    EXPECT_EQ(server.Requests().size(), kFrames) << "each fetched once";
    EXPECT_EQ(view->GetChildFrames().back().html, "<p>framed</p>");
}
} // namespace

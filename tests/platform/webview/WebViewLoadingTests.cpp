#include "platform/foundation/RunLoop.h"
#include "platform/net/Connection.h"
#include "platform/webview/WebView.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace
{
using namespace std::chrono_literals;

class Recorder : public webview::WebViewDelegate
{
public:
    std::vector<std::string> events;
    std::function<bool(const std::string&)> allow = [](const std::string&) { return true; };
    std::function<void()> onStart;

    bool WebViewShouldStartLoad(webview::WebView&, const std::string& url, int, const std::string&) override
    {
        events.push_back("ask " + url);
        return allow(url);
    }
    void WebViewDidStartLoad(webview::WebView&) override
    {
        events.push_back("start");
        if (onStart)
            onStart();
    }
    void WebViewDidFinishLoad(webview::WebView& view) override
    {
        events.push_back("finish " + view.EvaluateScript("typeof shown === 'undefined' ? '-' : shown"));
    }
    void WebViewDidFailLoad(webview::WebView&, int, const std::string&) override { events.push_back("fail"); }
};

class WebViewLoading : public ::testing::Test
{
protected:
    ~WebViewLoading() override { EXPECT_TRUE(net::Connection::WaitUntilNoneRunning(10s)); }

    void TurnUntil(const std::function<bool()>& done)
    {
        const auto limit = std::chrono::steady_clock::now() + 10s;
        while (!done() && std::chrono::steady_clock::now() < limit)
            foundation::RunLoop::Main().RunTurn();
    }
    void Turns(int count)
    {
        for (int i = 0; i < count; ++i)
            foundation::RunLoop::Main().RunTurn();
    }
    bool Ended() const
    {
        return !recorder.events.empty() &&
               (recorder.events.back().rfind("finish", 0) == 0 || recorder.events.back() == "fail");
    }

    Recorder recorder;
    std::shared_ptr<webview::WebView> view = std::make_shared<webview::WebView>();
};

TEST_F(WebViewLoading, AFetchedPageReportsItsStartLaterThenRunsItsScriptsBeforeTheFinish)
{
    LoopbackHttpServer server;
    server.Answer("/page", {200, "OK", {{"Content-Type", "text/html; charset=utf-8"}},
                            "<script>var shown = 'page';</script>"});
    server.Answer("/missing", {404, "Not Found", {{"Content-Type", "text/html"}}, "<script>var shown = 404</script>"});
    view->delegate = &recorder;
    for (const std::string path : {"/page", "/missing"})
    {
        recorder.events.clear();
        view->LoadRequest(server.Url(path));
        EXPECT_EQ(recorder.events, (std::vector<std::string>{"ask " + server.Url(path)})) << "nothing inside the call";
        TurnUntil([&] { return Ended(); });
    }
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"ask " + server.Url("/missing"), "start", "finish 404"}));
    EXPECT_EQ(view->GetRequests(), (std::vector<std::string>{server.Url("/page"), server.Url("/missing")}));
    EXPECT_EQ(view->GetMimeType(), "text/html");
    ASSERT_EQ(server.Requests().size(), 2u);
}

TEST_F(WebViewLoading, ARefusedOrUnreachablePageIsNotShown)
{
    recorder.allow = [](const std::string& url) { return url.find("refused") == std::string::npos; };
    view->delegate = &recorder;
    view->LoadRequest("http://127.0.0.1:1/refused");
    Turns(3);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"ask http://127.0.0.1:1/refused"}));
    EXPECT_TRUE(view->GetRequests().empty());

    view->LoadRequest(LoopbackHttpServer::ClosedPortUrl("/gone"));
    TurnUntil([&] { return Ended(); });
    EXPECT_EQ(recorder.events.back(), "fail");
}

TEST_F(WebViewLoading, TextIsAskedForWithItsBaseAndShownAtOnceAndAScriptsNavigationGoesThroughTheDelegate)
{
    recorder.allow = [](const std::string& url) { return url.rfind("vkaanalytics:", 0) != 0; };
    view->delegate = &recorder;
    view->LoadHTMLString("<script>var shown = 'text'; location.href = 'vkaanalytics://x?a=1';</script>", "");
    EXPECT_EQ(view->GetHTML().substr(0, 8), "<script>");
    TurnUntil([&] { return Ended(); });
    Turns(2);
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"ask about:blank", "start", "finish text", "ask vkaanalytics://x?a=1"}));

    // Plain text runs no script; the global of the text before stays.
    recorder.events.clear();
    view->LoadData("<script>var shown = 1</script>", "text/plain", "UTF-8", "https://cdn.test/base/");
    TurnUntil([&] { return Ended(); });
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"ask https://cdn.test/base/", "start", "finish text"}));
}

TEST_F(WebViewLoading, ANewerLoadOrAViewLetGoInTheStartReportDropsTheOlderReports)
{
    view->delegate = &recorder;
    view->LoadHTMLString("<script>var shown = 'old'</script>", "");
    view->LoadHTMLString("<script>var shown = 'new'</script>", "");
    TurnUntil([&] { return Ended(); });
    Turns(2);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"ask about:blank", "ask about:blank", "start", "finish new"}));

    recorder.events.clear();
    recorder.onStart = [&] { view.reset(); };
    LoopbackHttpServer server;
    server.Answer("/page", {200, "OK", {}, "<p>page</p>"});
    view->LoadRequest(server.Url("/page"));
    TurnUntil([&] { return !view; });
    Turns(30);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"ask " + server.Url("/page"), "start"}));
}
} // namespace

namespace
{
// A page is shown, never downloaded: a server that answers without end (or
// announces that much) fails the load instead of filling the game's memory,
// and an iframe's body past the bound is dropped.
TEST_F(WebViewLoading, APageOrFramePastTheBoundIsNotShownWhetherItsLengthIsAnnouncedOrNot)
{
    LoopbackHttpServer server;
    const struct
    {
        const char* path;
        size_t length;
        bool announced;
        bool shown;
    } cases[] = {
        {"/announced-past", webview::kMaximumPageLength + 1, true, false},
        {"/unannounced-past", webview::kMaximumPageLength + 1, false, false},
        {"/at-the-bound", webview::kMaximumPageLength, false, true},
    };
    view->delegate = &recorder;
    for (const auto& c : cases)
    {
        LoopbackReply reply{200, "OK", {{"Content-Type", "text/plain"}}, ""};
        reply.generatedBytes = c.length;
        reply.sendContentLength = c.announced;
        server.Answer(c.path, reply);
        recorder.events.clear();
        view->LoadRequest(server.Url(c.path));
        TurnUntil([&] { return Ended(); });
        ASSERT_TRUE(Ended()) << c.path;
        EXPECT_EQ(recorder.events.back(), c.shown ? "finish -" : "fail") << c.path;
        EXPECT_EQ(view->GetHTML().size(), c.shown ? c.length : 0) << c.path;
    }

    view->LoadHTMLString("<iframe src='/unannounced-past'></iframe><iframe src='/at-the-bound'></iframe>",
                         server.Url("/page"));
    TurnUntil([&] { return view->GetChildFrames().size() == 2 && view->GetChildFrames()[1].loaded; });
    ASSERT_TRUE(net::Connection::WaitUntilNoneRunning(10s));
    Turns(2);
    ASSERT_EQ(view->GetChildFrames().size(), 2u);
    EXPECT_FALSE(view->GetChildFrames()[0].loaded);
    EXPECT_EQ(view->GetChildFrames()[0].html.size(), 0u);
    EXPECT_EQ(view->GetChildFrames()[1].html.size(), webview::kMaximumPageLength);
}
} // namespace

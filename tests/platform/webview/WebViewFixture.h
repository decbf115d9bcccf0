#pragma once
// A web view on the main run loop with a delegate that records every question
// and report, and turns of the loop to let the view's later work happen.

#include "platform/foundation/RunLoop.h"
#include "platform/net/Connection.h"
#include "platform/webview/WebView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace webview_test
{
struct Question
{
    std::string url;
    int type;
    std::string mainDocumentURL;
    bool operator==(const Question&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Question& question)
{
    return out << "{" << question.url << ", " << question.type << ", " << question.mainDocumentURL << "}";
}

class Recorder : public webview::WebViewDelegate
{
public:
    std::vector<Question> questions;
    // "start", "finish", "fail <code>"
    std::vector<std::string> reports;
    std::function<bool(const Question&)> allow = [](const Question&) { return true; };

    bool WebViewShouldStartLoad(webview::WebView&, const std::string& url, int type,
                                const std::string& mainDocumentURL) override
    {
        questions.push_back({url, type, mainDocumentURL});
        return allow(questions.back());
    }
    void WebViewDidStartLoad(webview::WebView&) override { reports.push_back("start"); }
    void WebViewDidFinishLoad(webview::WebView&) override { reports.push_back("finish"); }
    void WebViewDidFailLoad(webview::WebView&, int code, const std::string&) override
    {
        reports.push_back("fail " + std::to_string(code));
    }
};

class WebViewTest : public ::testing::Test
{
protected:
    WebViewTest() { view->delegate = &recorder; }
    ~WebViewTest() override { EXPECT_TRUE(net::Connection::WaitUntilNoneRunning(std::chrono::seconds(10))); }

    static void Turns(int count)
    {
        for (int i = 0; i < count; ++i)
            foundation::RunLoop::Main().RunTurn();
    }
    static void TurnUntil(const std::function<bool()>& done)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < limit)
            foundation::RunLoop::Main().RunTurn();
    }
    // Shows the HTML and turns until its load has ended.
    void Show(const std::string& html, const std::string& baseURL = "https://ads.test/creative")
    {
        view->LoadHTMLString(html, baseURL);
        TurnUntil([&] { return !view->IsLoading(); });
        Turns(1);
    }
    void Fetch(const std::string& url)
    {
        view->LoadRequest(url);
        TurnUntil([&] { return !view->IsLoading(); });
        Turns(1);
    }
    std::string Run(const std::string& script) { return view->EvaluateScript(script); }

    Recorder recorder;
    std::shared_ptr<webview::WebView> view =
        std::make_shared<webview::WebView>(foundation::Rect{0, 0, 320, 50});
};
} // namespace webview_test

// A creative's script, run in a web view showing a small ad page: evaluated,
// then the page's load events, a tap and the timers it set over five seconds
// of virtual time. Every run is cut by the script time limit, so a looping or
// hoarding script ends with an error and the view goes on; no navigation the
// script asks for may pass the refusal.
#include "FuzzEntry.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/webview/WebView.h"

#include <cstdlib>
#include <string>
#include <utility>

namespace
{
const char kPage[] = "<html><head><meta name=viewport content='width=320'></head>"
                     "<body><div id=ad><a id=close href='adnexa://close'>x</a>"
                     "<iframe src='mraid://frame'></iframe></div></body></html>";

class Refuser : public webview::WebViewDelegate
{
public:
    bool WebViewShouldStartLoad(webview::WebView&, const std::string&, int, const std::string&) override
    {
        return std::exchange(showingPage, false);
    }
    // Only the page itself is let through, once.
    bool showingPage = false;
};
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    // Stepped turns run at once instead of waiting for the screen.
    static const bool stepped = (foundation::RunLoop::Main().SetStepped(true), true);
    (void)stepped;
    const std::string script(reinterpret_cast<const char*>(data), size);

    Refuser refuser;
    auto view = std::make_shared<webview::WebView>(foundation::Rect{0, 0, 320, 50});
    view->delegate = &refuser;
    view->EvaluateScript(script);
    refuser.showingPage = true;
    view->LoadHTMLString(kPage, "https://ads.test/creative");
    for (int turn = 0; turn < 3 && view->IsLoading(); ++turn)
        foundation::RunLoop::Main().RunTurn();
    view->EvaluateScript(script);
    view->Tap("#close");
    for (int step = 0; step < 5; ++step)
    {
        foundation::AdvanceVirtualClock(1.0);
        foundation::RunLoop::Main().RunTurn();
    }
    view->EvaluateScript("document.getElementById('ad').getAttribute('id')");
    if (!view->GetRequests().empty())
        std::abort();
    view.reset();
    foundation::RunLoop::Main().RunTurn();
    return 0;
}

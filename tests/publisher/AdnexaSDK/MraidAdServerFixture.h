#pragma once
// The library as the game starts it, with no stand-in for any class and the
// MRAID script the application ships, against a loopback ad server whose
// MRAID answers carry a page that records what the script tells it.

#include "platform/net/Connection.h"
#include "platform/webview/WebView.h"
#include "publisher/AdnexaSDK/Internal/MPAPIEndpoints.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPRandom.h"
#include "publisher/AdnexaSDK/MPAdLibrary.h"
#include "tests/publisher/AdnexaSDK/HtmlCreativeFixture.h"

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class MraidAdServerTest : public LoopbackAdServer, public HtmlCreativeTest
{
protected:
    MraidAdServerTest()
        : HtmlCreativeTest("AdnexaAdServerHost = " + server.Url("").substr(7) +
                           "\nUISupportedInterfaceOrientations = [UIInterfaceOrientationPortrait, "
                           "UIInterfaceOrientationLandscapeLeft, UIInterfaceOrientationLandscapeRight]\n")
    {
        m_Bundle.CopyFile("MRAID.bundle/mraid.adnexajs",
                          std::string(ORVEX_CONTENT_DIR) + "/bundle/MRAID.bundle/mraid.adnexajs");
        window->SetRootViewController(root);
        adnexa::MPAPIEndpoints::setUsesHTTPS(false);
        // Every ad event is sampled out: nothing but the ads' own requests.
        adnexa::MPSetRandomSource([] { return 99u; });
        adnexa::MPStartAdLibrary();
        server.Answer("/imp", LoopbackReply{200, "OK", {}, ""});
        server.Answer("/click", LoopbackReply{200, "OK", {}, ""});
    }
    ~MraidAdServerTest() override
    {
        Settle();
        adnexa::MPSetRandomSource(nullptr);
        adnexa::MPAPIEndpoints::setUsesHTTPS(true);
    }

    // An MRAID answer with the headers `fields`; its page records the ready
    // and state-change events in `heard`, and `body` is added to it.
    LoopbackReply MraidAd(std::vector<std::pair<std::string, std::string>> fields, const std::string& body = "")
    {
        fields.emplace_back("X-Imptracker", server.Url("/imp"));
        fields.emplace_back("X-Clickthrough", server.Url("/click"));
        return LoopbackReply{200, "OK", std::move(fields), R"(<html><body><div id="ad">ad</div><script>
var heard = [];
mraid.addEventListener('ready', function () { heard.push('ready ' + mraid.getPlacementType()); });
mraid.addEventListener('stateChange', function (state) { heard.push('state ' + state); });
</script>)" + body + "</body></html>"};
    }
    // Lets the script read, the page load, the transfers end and every
    // deferred step run.
    static void Settle()
    {
        for (int round = 0; round < 20; ++round)
        {
            adnexa::MPCoreInstanceProvider::sharedProvider()
                .sharedOperationQueue()
                .WaitUntilAllOperationsAreFinished();
            EXPECT_TRUE(net::Connection::WaitUntilNoneRunning(std::chrono::seconds(10)));
            Turns(2);
        }
    }
    static std::string Heard(webview::WebView& page) { return page.EvaluateScript("heard.join(', ')"); }
};

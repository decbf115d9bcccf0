/*
 * Covers the player's bridges to the platform: the on-screen keyboard, the web view and the
 * opening of URLs. The keyboard tests install recording shell callbacks and read the order of
 * calls from g_ShellCalls. The web view tests make a load fail or press the close button, then
 * look at the page, the window and the pause state. Shell callbacks, key window, status bar and
 * device profile are shared by the whole process, so the tests that change them put them back.
 */
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Player/KeyboardBridge.h"
#include "Runtime/Player/PlayerClassList.h"
#include "Runtime/Player/PlayerPause.h"
#include "Runtime/Player/PlayerState.h"
#include "Runtime/Player/WebViewController.h"

#include "tests/support/ObjectTablesFixture.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/DeviceProfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> g_ShellCalls;

void RecordSetup(int type, int autocorrection, bool multiline, bool secure, int appearance, const char* text,
                 const char* placeholder)
{
    // std::to_string turns a bool into a digit, so type 2 with autocorrection on and the other
    // flags off is logged as "setup 2 1 0 0 0" followed by the text and the placeholder.
    g_ShellCalls.push_back("setup " + std::to_string(type) + " " + std::to_string(autocorrection) + " " +
                           std::to_string(multiline) + " " + std::to_string(secure) + " " +
                           std::to_string(appearance) + " " + text + " " + placeholder);
}

void RecordShow()
{
    g_ShellCalls.push_back("show");
}

void RecordHide()
{
    g_ShellCalls.push_back("hide");
}

class KeyboardBridgeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_ShellCalls.clear();
        ShellCallbacks callbacks;
        callbacks.setKeyboardParams = &RecordSetup;
        callbacks.showKeyboard = &RecordShow;
        callbacks.hideKeyboardShell = &RecordHide;
        SetShellCallbacks(callbacks);
    }
    void TearDown() override
    {
        SetShellCallbacks(ShellCallbacks());
        // A request left pending here would show the keyboard at the next
        // ProcessPendingKeyboardRequest, in some other test.
        GetPlayerState().keyboardRequested = false;
    }
};

TEST_F(KeyboardBridgeTest, OpeningTwiceInAFrameShowsOnceWithTheLastParameters)
{
    KeyboardRecord first, second;
    OpenKeyboard(first, "name", 2, true, false, false, false, "Your name");
    OpenKeyboard(second, "pin", 4, false, false, true, true, "PIN");
    EXPECT_EQ(second.placeholder, "PIN");
    EXPECT_TRUE(second.secure);

    // The first call uses up the request, so the second adds nothing: two opens end as two setups
    // and a single show, with the second setup in force.
    ProcessPendingKeyboardRequest();
    ProcessPendingKeyboardRequest();
    EXPECT_EQ(g_ShellCalls, (std::vector<std::string>{"setup 2 1 0 0 0 name Your name",
                                                      "setup 4 0 0 1 1 pin PIN", "show"}));
    DestroyKeyboard(first);
    EXPECT_TRUE(first.placeholder.empty());
}

TEST_F(KeyboardBridgeTest, OnlyFlagOneShowsTheKeyboardAtOnce)
{
    // Flag 2 hides the keyboard just as 0 does. The show for flag 1 goes straight to the shell and
    // leaves no request behind for the frame to process.
    SetKeyboardActive(1);
    SetKeyboardActive(2);
    SetKeyboardActive(0);
    EXPECT_EQ(g_ShellCalls, (std::vector<std::string>{"show", "hide", "hide"}));
    EXPECT_FALSE(GetPlayerState().keyboardRequested);
}

TEST(WebViewControllerTest, AFailedPageShowsTheEscapedErrorInRed)
{
    WebViewController controller;
    controller.Load("https://example.com/news");
    EXPECT_EQ(controller.GetWebView().GetRequests(), (std::vector<std::string>{"https://example.com/news"}));

    // The message holds the five characters that HTML treats specially, so unescaped text would
    // change the page. The ampersands that begin the new entities must not be escaped a second
    // time.
    controller.GetWebView().FailLoad("The host <b>\"x\"</b> & 'y' was not found.");
    EXPECT_EQ(controller.GetWebView().GetHTML(),
              "<html><center><font size=+5 color='red'>An error occurred:<br>"
              "The host &lt;b&gt;&quot;x&quot;&lt;/b&gt; &amp; &#39;y&#39; was not found."
              "</font></center></html>");
}

// Pausing needs the build settings.
class WebViewWithPlayer : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override { RegisterPlayerClasses(); }
};

TEST_F(WebViewWithPlayer, ClosingRemovesTheViewsAndLetsAPausedPlayerRun)
{
    SetManagerInTable(kBuildSettings, Make<BuildSettings>());
    // The window has to be the key window before the page loads, since the test counts the
    // controller's views among its subviews.
    auto window = std::make_shared<foundation::Window>(foundation::Rect{0, 0, 320, 480});
    foundation::Application::Shared().SetKeyWindow(window);
    {
        WebViewController controller;
        controller.Load("https://example.com");
        EXPECT_EQ(window->GetSubviews().size(), 2u);
        EXPECT_FALSE(foundation::IsStatusBarHidden());
        EXPECT_EQ(controller.GetCloseButton().GetTitle(foundation::kControlStateNormal), "Close");

        // Written straight into the state, so the running state seen below can only come from the
        // press of the close button.
        GetPlayerState().pauseState = kPlayerPaused;
        controller.GetCloseButton().SendActions(foundation::kControlEventTouchUpInside);
        EXPECT_TRUE(window->GetSubviews().empty());
        EXPECT_TRUE(foundation::IsStatusBarHidden());
        EXPECT_EQ(GetPlayerState().pauseState, kPlayerRunning);
    }
    foundation::Application::Shared().SetKeyWindow(nullptr);
    foundation::SetStatusBarHidden(false);
}

TEST(WebViewControllerTest, OnlyURLsWithASchemeAreHandedToThePlatform)
{
    // A device whose mail application serves "mailto".
    const foundation::DeviceProfile saved = foundation::GetDeviceProfile();
    foundation::DeviceProfile withMail = saved;
    withMail.servedSchemes.push_back("mailto");
    foundation::SetDeviceProfile(withMail);
    // The list of opened URLs belongs to the shared application object and may already hold
    // entries, so the check uses the difference.
    const size_t before = foundation::Application::Shared().GetOpenedURLs().size();
    EXPECT_TRUE(OpenURLWithPlatform("https://bilm.example/store"));
    EXPECT_TRUE(OpenURLWithPlatform("mailto:help@bilm.example"));
    // Plain text without a scheme, an empty scheme before the colon and a null pointer are all
    // refused, and none of them reaches the opened list: it grows by 2, not 5.
    EXPECT_FALSE(OpenURLWithPlatform("no scheme here"));
    EXPECT_FALSE(OpenURLWithPlatform(":empty"));
    EXPECT_FALSE(OpenURLWithPlatform(nullptr));
    EXPECT_EQ(foundation::Application::Shared().GetOpenedURLs().size(), before + 2);
    foundation::SetDeviceProfile(saved);
}
} // namespace

/*
 * Checks how display and advertisement events raised by the platform side reach script handlers,
 * and how the scripts' display list follows the connected screens. Raising an event only marks it:
 * the handlers run during the next frame, once per kind and in a fixed order. The display list
 * itself is replaced at once by UpdateDisplayList. The fixture registers handlers that write their
 * names to g_Calls, and stands in for the shell through callbacks that read or write globals.
 */
#include "tests/support/FrameFixture.h"

#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Player/DeferredApplicationEvents.h"
#include "Runtime/Player/PlayerEntryPoints.h"
#include "Runtime/Player/PlayerState.h"
#include "platform/brisol/Array.h"
#include "platform/brisol/Closure.h"
#include "scriptapi/ADBannerView.h"
#include "scriptapi/ADInterstitialAd.h"
#include "scriptapi/Display.h"

#include "platform/foundation/Screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// The deferred events' calls, as the scripts' handlers hear them.
namespace DisplayListTest
{
std::vector<std::string> g_Calls;
} // namespace DisplayListTest

namespace
{
using DisplayListTest::g_Calls;

std::vector<const foundation::Screen*> g_Driven;
bool IsDriven(const foundation::Screen* screen)
{
    return std::find(g_Driven.begin(), g_Driven.end(), screen) != g_Driven.end();
}

class DisplayListOnTheLoop : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        GetMonoManager()->SetAssemblyNames({"OrvexEngine.dll"});
        GetMonoManager()->AwakeFromLoad(kDidLoadFromDisk);
        ReleaseCoreScriptingClasses();
        foundation::ResetScreens();
        ShellCallbacks shell;
        shell.isDisplayAvailable = &IsDriven;
        SetShellCallbacks(shell);
        g_Calls.clear();
        g_Driven.clear();
        m_Heard = brisol::MakeClosure<OrvexEngine::DisplaysUpdatedHandler>(
            [] { g_Calls.push_back("FireDisplaysUpdated"); });
        OrvexEngine::Display::add_onDisplaysUpdated(m_Heard);
        namespace iOS = OrvexEngine::iOS;
        // The handlers are kept in members because removing one from its event later takes the
        // same handler object that was added.
        m_Clicked = Recorder<iOS::BannerWasClickedDelegate>("FireBannerWasClicked");
        m_Loaded = Recorder<iOS::BannerWasLoadedDelegate>("FireBannerWasLoaded");
        m_Failed = Recorder<iOS::BannerFailedToLoadDelegate>("FireBannerFailedToLoad");
        m_AdLoaded = Recorder<iOS::InterstitialWasLoadedDelegate>("FireInterstitialWasLoaded");
        m_Viewed = Recorder<iOS::InterstitialWasViewedDelegate>("FireInterstitialWasViewed");
        iOS::ADBannerView::add_onBannerWasClicked(m_Clicked);
        iOS::ADBannerView::add_onBannerWasLoaded(m_Loaded);
        iOS::ADBannerView::add_onBannerFailedToLoad(m_Failed);
        iOS::ADInterstitialAd::add_onInterstitialWasLoaded(m_AdLoaded);
        iOS::ADInterstitialAd::add_onInterstitialWasViewed(m_Viewed);
    }
    void TearDown() override
    {
        // Handlers are taken off their events before the references are dropped, or a later test
        // would still have this one's handlers called.
        OrvexEngine::Display::remove_onDisplaysUpdated(m_Heard);
        m_Heard = nullptr;
        namespace iOS = OrvexEngine::iOS;
        iOS::ADBannerView::remove_onBannerWasClicked(m_Clicked);
        iOS::ADBannerView::remove_onBannerWasLoaded(m_Loaded);
        iOS::ADBannerView::remove_onBannerFailedToLoad(m_Failed);
        iOS::ADInterstitialAd::remove_onInterstitialWasLoaded(m_AdLoaded);
        iOS::ADInterstitialAd::remove_onInterstitialWasViewed(m_Viewed);
        m_Clicked = nullptr;
        m_Loaded = nullptr;
        m_Failed = nullptr;
        m_AdLoaded = nullptr;
        m_Viewed = nullptr;
        // An empty set of callbacks takes the place of the test's own, so IsDriven and Activate
        // are no longer called after the test.
        SetShellCallbacks(ShellCallbacks());
        foundation::ResetScreens();
        ReleaseCoreScriptingClasses();
        FrameFixture::TearDown();
    }
    // Adds a screen of 800 by 600 to the connected ones. The caller gets a shared reference, so
    // its address can be compared with a script handle afterwards.
    static std::shared_ptr<foundation::Screen> Connect()
    {
        auto screen = std::make_shared<foundation::Screen>(foundation::Rect{0, 0, 800, 600}, 1.0f, 1.0f,
                                                           std::vector<foundation::ScreenMode>{{800, 600}});
        foundation::ConnectScreen(screen);
        return screen;
    }
    // The native handles of the scripts' display list.
    static std::vector<intptr_t> ScriptHandles()
    {
        std::vector<intptr_t> handles;
        brisol::Ref<brisol::Array> displays = OrvexEngine::Display::get_displays();
        for (size_t i = 0; i < displays->GetLength(); ++i)
            handles.push_back(reinterpret_cast<intptr_t>(
                dynamic_cast<OrvexEngine::Display*>(displays->GetObject(i).Get())->nativeDisplay.value));
        return handles;
    }

    template <typename Handler>
    static brisol::Ref<Handler> Recorder(const char* call)
    {
        return brisol::MakeClosure<Handler>([](const char* name) { g_Calls.push_back(name); }, call);
    }

    brisol::Ref<OrvexEngine::DisplaysUpdatedHandler> m_Heard;
    brisol::Ref<OrvexEngine::iOS::BannerWasClickedDelegate> m_Clicked;
    brisol::Ref<OrvexEngine::iOS::BannerWasLoadedDelegate> m_Loaded;
    brisol::Ref<OrvexEngine::iOS::BannerFailedToLoadDelegate> m_Failed;
    brisol::Ref<OrvexEngine::iOS::InterstitialWasLoadedDelegate> m_AdLoaded;
    brisol::Ref<OrvexEngine::iOS::InterstitialWasViewedDelegate> m_Viewed;
};

TEST_F(DisplayListOnTheLoop, TheEventsOfOneFrameReachTheirScriptMethodsInTheirFixedOrder)
{
    // Raised in the reverse of the order they are delivered in, some twice.
    NotifyInterstitialWasViewed();
    NotifyInterstitialWasLoaded();
    NotifyBannerFailedToLoad();
    NotifyBannerWasLoaded();
    NotifyBannerWasClicked();
    NotifyBannerWasClicked();
    SetDeferredApplicationEvent(kDeferredDisplaysUpdated);
    // Nothing may be delivered while events are being raised; delivery belongs to the frame.
    EXPECT_TRUE(g_Calls.empty());
    Frame(0.02);
    // The click was raised twice and appears once, since an event raised again before delivery is
    // merged with the pending one.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"FireDisplaysUpdated", "FireBannerWasClicked",
                                                 "FireBannerWasLoaded", "FireBannerFailedToLoad",
                                                 "FireInterstitialWasLoaded", "FireInterstitialWasViewed"}));
    g_Calls.clear();
    // A second frame without new events stays silent, which shows that delivery cleared the
    // pending marks.
    Frame(0.02);
    EXPECT_TRUE(g_Calls.empty());
}

TEST_F(DisplayListOnTheLoop, TheScriptsListIsTheDrivenScreensInListOrderAndTheyHearOfItAtTheNextFrame)
{
    const std::shared_ptr<foundation::Screen> second = Connect();
    const std::shared_ptr<foundation::Screen> third = Connect();
    // The main screen and the third are driven, given here in the reverse of their connection
    // order, and the second is left out. The script list must still begin with the main screen.
    g_Driven = {third.get(), foundation::GetMainScreen().get()};
    UpdateDisplayList();
    EXPECT_TRUE(g_Calls.empty()) << "the scripts hear of it at the next frame";
    EXPECT_EQ(ScriptHandles(),
              (std::vector<intptr_t>{reinterpret_cast<intptr_t>(foundation::GetMainScreen().get()),
                                     reinterpret_cast<intptr_t>(third.get())}))
        << "the list is replaced at once";
    // Holding on to the old array keeps its memory in use, so the new array cannot get the same
    // address and the comparison below is sound.
    const brisol::Ref<brisol::Array> first = OrvexEngine::Display::get_displays();
    UpdateDisplayList();
    EXPECT_NE(OrvexEngine::Display::get_displays().Get(), first.Get()) << "each update makes a new list";
    EXPECT_EQ(OrvexEngine::Display::get_main().Get(),
              OrvexEngine::Display::get_displays()->GetObject(0).Get());
    Frame(0.02);
    EXPECT_EQ(g_Calls, std::vector<std::string>{"FireDisplaysUpdated"}) << "two updates, one event";
}

// What the shell is asked when a script activates a display.
std::vector<std::string> g_Activated;
// Reports twice the screen's size, so an 800 by 600 screen gives 1600 by 1200. The doubled numbers
// in a record can then only come from this answer and not from the screen itself.
void Activate(const foundation::Screen* screen, int* width, int* height)
{
    g_Activated.push_back(std::to_string(static_cast<int>(screen->GetBounds().width)));
    *width = static_cast<int>(screen->GetBounds().width) * 2;
    *height = static_cast<int>(screen->GetBounds().height) * 2;
}

TEST_F(DisplayListOnTheLoop, ActivatingADisplayAsksTheShellForItsScreenOnlyWithinTheListAndTheFirstEight)
{
    ShellCallbacks shell;
    shell.activateScreenForRendering = &Activate;
    // This replaces the whole set of callbacks, so the fixture's availability check is not in
    // place during this test.
    SetShellCallbacks(shell);
    g_Activated.clear();
    Connect();
    // The main screen has index 0 and the connected one index 1, so 1 is the last valid index. The
    // values 2, -1 and 8 are refused with a null record.
    const struct
    {
        int index;
        bool answered;
        int width;
    } cases[] = {{1, true, 1600}, {2, false, 0}, {-1, false, 0}, {8, false, 0}};
    for (const auto& c : cases)
    {
        DisplayRecord* record = GetDisplaySystemResolution(c.index);
        ASSERT_EQ(record != nullptr, c.answered) << c.index;
        if (record != nullptr)
        {
            EXPECT_EQ(record->renderingWidth, c.width);
            EXPECT_EQ(record->renderingHeight, 1200);
            // The record lives in the player state at the display's own index, so the caller gets
            // a pointer into it and must not free it.
            EXPECT_EQ(record, &GetPlayerState().displays[c.index]);
        }
    }
    // Exactly one entry shows that the refused indices were turned away before the shell was
    // asked.
    EXPECT_EQ(g_Activated, std::vector<std::string>{"800"});
}
} // namespace

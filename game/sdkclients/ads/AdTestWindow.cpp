/*
 * Draws two columns of buttons that call the ad bridge directly, shows its answers beside them,
 * and opens a small result window after a rewarded video. Start prepares the bridge, Update copies
 * the listener's texts and flag into this component, and OnGUI draws from those copies and acts on
 * presses. Closing the result window must clear the listener as well as the copies, or the next
 * Update would bring the old reward back.
 */
#include "game/sdkclients/ads/AdTestWindow.h"

#include "game/sdkclients/ads/AdBridge.h"
#include "platform/brisol/Delegate.h"
#include "scriptapi/GUI.h"
#include "scriptapi/Screen.h"

#include <string>

namespace Game
{
namespace
{
using OrvexEngine::GUI;
using OrvexEngine::Rect;

constexpr float kMargin = 5.0f;
constexpr float kRowGap = 10.0f;
constexpr float kTextX = 55.0f;
constexpr float kResultsWidth = 300.0f;
constexpr float kResultsHeight = 100.0f;
constexpr float kLineHeight = 20.0f;
constexpr char kResultsTitle[] = "Rewarded video";

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

Ref<brisol::String> Captioned(const char* caption, const Ref<brisol::String>& value)
{
    // A null value gives the caption alone, so an answer the bridge could not supply still draws
    // as a row.
    return Text((caption + (value.IsNull() ? std::string() : brisol::StringToUTF8(value.Get()))).c_str());
}

Ref<brisol::String> Readiness(bool ready)
{
    return Text(ready ? AdTestWindow::kReady : AdTestWindow::kNotReady);
}

// The rows of one column, top to bottom.
class Column
{
public:
    Column(float x, float width, float height) : m_X(x), m_Width(width), m_Height(height) {}

    bool Button(const char* caption) { return GUI::Button(Next(m_X), Text(caption)); }
    void Line(const Ref<brisol::String>& text) { GUI::Label(Next(kTextX), text); }

private:
    // Hands out the current row and moves down past it: with a height of 40 the rows start at 5,
    // 55 and 105. Buttons and lines both use up a full row, so the order of calls is the layout,
    // and a call that is skipped pulls every later row up.
    Rect Next(float x)
    {
        const Rect row(x, m_Y, m_Width, m_Height);
        m_Y += m_Height + kRowGap;
        return row;
    }

    float m_X;
    float m_Y = kMargin;
    float m_Width;
    float m_Height;
};
} // namespace

BRISOL_REGISTER(AdTestWindow, "Bilm", "Game")
void AdTestWindow::Bind(brisol::ClassBuilder<AdTestWindow>& c)
{
    c.Field("listener", &AdTestWindow::listener);
    c.Field("bannerA", &AdTestWindow::bannerA);
    c.Field("bannerB", &AdTestWindow::bannerB);
    c.Field("interstitialA", &AdTestWindow::interstitialA);
    c.Field("interstitialB", &AdTestWindow::interstitialB);
    c.Field("nativeUnit", &AdTestWindow::nativeUnit);
    c.Field("rewardedUnit", &AdTestWindow::rewardedUnit);
    c.Field("offerWallAppId", &AdTestWindow::offerWallAppId);
    c.Field("offerWallSecret", &AdTestWindow::offerWallSecret);
    c.Field("offerWallCurrency", &AdTestWindow::offerWallCurrency);
    c.Field("readyA", &AdTestWindow::readyA);
    c.Field("readyB", &AdTestWindow::readyB);
    c.Field("readyRewarded", &AdTestWindow::readyRewarded);
    c.Field("nativeTitle", &AdTestWindow::nativeTitle);
    c.Field("nativeImage", &AdTestWindow::nativeImage);
    c.Field("nativeClick", &AdTestWindow::nativeClick);
    c.Field("shownText1", &AdTestWindow::shownText1);
    c.Field("shownText2", &AdTestWindow::shownText2);
    c.Field("shownFlag", &AdTestWindow::shownFlag);
    c.Field("windowRect", &AdTestWindow::windowRect);
    c.Field("windowOpen", &AdTestWindow::windowOpen);
    c.Method<&AdTestWindow::DrawResults>("DrawResults");
}

void AdTestWindow::ctor()
{
    bannerA = Text("banner-a");
    bannerB = Text("banner-b");
    interstitialA = Text("interstitial-a");
    interstitialB = Text("interstitial-b");
    nativeUnit = Text("native");
    rewardedUnit = Text("rewarded");
    offerWallAppId = Text("offer-wall");
    offerWallSecret = Text("");
    offerWallCurrency = Text("coins");
    // Placeholders until the first OnGUI pass, which asks the bridge and overwrites all three
    // before drawing them.
    readyA = readyB = readyRewarded = Text(kNotReady);
    nativeTitle = nativeImage = nativeClick = Text("");
    shownText1 = shownText2 = Text("");
    const int32_t width = OrvexEngine::Screen::get_width();
    const int32_t height = OrvexEngine::Screen::get_height();
    // Centred along the bottom edge: on a 1136 by 640 screen x is (1136 - 300) / 2 = 418 and y is
    // 640 - 100 = 540. The halving is done in whole numbers, so an odd width loses half a unit.
    // This is worked out once, so a later change of screen size does not move the window.
    windowRect = Rect(static_cast<float>((width - static_cast<int32_t>(kResultsWidth)) / 2),
                      static_cast<float>(height) - kResultsHeight, kResultsWidth, kResultsHeight);
}

void AdTestWindow::Start()
{
    // Only set-up happens here; ads themselves are requested by the buttons, after these calls
    // have been made.
    AdBridge::InitializeRewardedVideo();
    AdBridge::SetGuestAge(18);
    AdBridge::SetGuestPreferredLanguage(Text(kLanguage));
    AdBridge::SetGuestIsPayer(true);
    AdBridge::ConnectOfferWall(offerWallAppId, offerWallSecret);
}

void AdTestWindow::Update()
{
    // Without a usable listener the copies keep their last values, and an open window stays open
    // until it is closed by hand.
    if (!OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>(listener.Get())))
        return;
    shownText1 = listener->text1;
    shownText2 = listener->text2;
    shownFlag = listener->rewarded;
    // The window follows the flag both ways: it opens on the Update after a reward and closes
    // again once the next video's appearance clears the flag.
    windowOpen = listener->rewarded;
}

// Only the width and height of the result are used. A screen is small when both sides are under
// the limit, so turning the device round does not change the button size.
Rect AdTestWindow::ButtonSize()
{
    const bool small = OrvexEngine::Screen::get_width() < kSmallScreenSide &&
                       OrvexEngine::Screen::get_height() < kSmallScreenSide;
    return small ? Rect(0.0f, 0.0f, 150.0f, 40.0f) : Rect(0.0f, 0.0f, 310.0f, 80.0f);
}

void AdTestWindow::OnGUI()
{
    // Measured again on every pass, so the columns adapt when the screen changes size.
    const Rect button = ButtonSize();
    DrawLeftColumn(button.width, button.height);
    DrawRightColumn(button.width, button.height);
    // The rectangle that comes back is stored and handed in again on the next pass, so a position
    // answered by the window call carries over. DrawResults is passed as a delegate and draws the
    // contents.
    if (windowOpen)
        windowRect = GUI::Window(
            0, windowRect,
            brisol::MakeDelegate<GUI::WindowFunction, &AdTestWindow::DrawResults>(Ref<AdTestWindow>(this)),
            Text(kResultsTitle));
}

void AdTestWindow::DrawLeftColumn(float width, float height)
{
    Column left(kMargin, width, height);
    if (left.Button("Banner A"))
    {
        // The old banner goes first, so a second press replaces it instead of creating another
        // under the same id.
        AdBridge::DestroyBanner(bannerA);
        // The custom position puts the top-left corner 100 from the left and 220 from the top. The
        // two 57s have no effect, because a fixed 320x50 size is chosen.
        AdBridge::CreateBanner(bannerA, BannerPosition::Custom, BannerSizeType::Phone320x50, Text(kKeywords),
                               220, 100, 57, 57);
    }
    if (left.Button("Banner B"))
    {
        AdBridge::DestroyBanner(bannerB);
        AdBridge::CreateBanner(bannerB, BannerPosition::TopRight, BannerSizeType::Phone320x50, Text(""), 0, 0,
                               0, 0);
    }
    if (left.Button("Destroy banners"))
    {
        AdBridge::DestroyBanner(bannerA);
        AdBridge::DestroyBanner(bannerB);
    }
    if (left.Button("Show banners"))
    {
        AdBridge::ShowBanner(bannerA, true);
        AdBridge::ShowBanner(bannerB, true);
    }
    if (left.Button("Hide banners"))
    {
        AdBridge::HideBanner(bannerA);
        AdBridge::HideBanner(bannerB);
    }
    if (left.Button("Auto refresh on"))
    {
        AdBridge::SetAutoRefreshEnabled(bannerA, true);
        AdBridge::SetAutoRefreshEnabled(bannerB, true);
    }
    if (left.Button("Request video"))
        AdBridge::RequestRewardedVideo(rewardedUnit, Text(kKeywords));
    // The button must stay on the left of the test. It is then drawn, and takes its row, whether
    // or not a video is ready, and this readiness question is asked only on a press. Swapped
    // round, the button would vanish while nothing is loaded and the rows below would jump up.
    if (left.Button("Show video") && AdBridge::IsRewardedVideoReady(rewardedUnit))
        AdBridge::ShowRewardedVideo(rewardedUnit);
    // Asked on every pass, not just on a press, so the label changes by itself once a video has
    // loaded or been used.
    readyRewarded = Readiness(AdBridge::IsRewardedVideoReady(rewardedUnit));
    left.Line(readyRewarded);
    if (left.Button("Request native ad"))
        AdBridge::RequestNativeAd(nativeUnit, nullptr);
    if (left.Button("Read native ad"))
    {
        // Read only on a press and then kept, so the three lines below go on showing the last
        // answers, even after another native ad has been requested.
        nativeImage = Captioned("Image: ", AdBridge::GetNativeAdImageURL(nativeUnit));
        nativeClick = Captioned("Click: ", AdBridge::GetNativeAdClickURL(nativeUnit));
        nativeTitle = Captioned("Title: ", AdBridge::GetNativeAdTitle(nativeUnit));
    }
    left.Line(nativeImage);
    left.Line(nativeClick);
    left.Line(nativeTitle);
    if (left.Button("Offer wall"))
        AdBridge::ShowOfferWall(offerWallCurrency);
}

void AdTestWindow::DrawRightColumn(float width, float height)
{
    // Placed from the right edge: on a screen 1136 wide with buttons of 310, x is 1136 - 310 - 5 =
    // 821, which leaves the same margin as on the left.
    Column right(static_cast<float>(OrvexEngine::Screen::get_width()) - width - kMargin, width, height);
    if (right.Button("Request interstitial A"))
        AdBridge::RequestInterstitialAd(interstitialA, Text(kKeywords));
    // Unlike the video button, this one passes the call on whether or not the interstitial is
    // ready; the line below it shows the state.
    if (right.Button("Show interstitial A"))
        AdBridge::ShowInterstitialAd(interstitialA);
    readyA = Readiness(AdBridge::IsInterstitalAdReady(interstitialA));
    right.Line(readyA);
    if (right.Button("Request interstitial B"))
        AdBridge::RequestInterstitialAd(interstitialB, Text(kKeywords));
    if (right.Button("Show interstitial B"))
        AdBridge::ShowInterstitialAd(interstitialB);
    readyB = Readiness(AdBridge::IsInterstitalAdReady(interstitialB));
    right.Line(readyB);
    if (right.Button("Report application open"))
        AdBridge::ReportApplicationOpen(Text(kApplicationId));
    if (right.Button("Refresh banners"))
        AdBridge::RefreshAd(Text(kKeywords));
    if (right.Button("Location on"))
        AdBridge::EnableLocationSupport(true);
    if (right.Button("Auto refresh off"))
    {
        AdBridge::SetAutoRefreshEnabled(bannerA, false);
        AdBridge::SetAutoRefreshEnabled(bannerB, false);
    }
}

void AdTestWindow::DrawResults(int32_t)
{
    // Positions here are relative to the window, not the screen. A window 300 wide gives rows of
    // 290, with 5 free on each side, and the button ends at 70 + 20 = 90, inside the height of
    // 100.
    const float width = windowRect.width - 10.0f;
    GUI::Label(Rect(5.0f, 20.0f, width, kLineHeight), Captioned("Text 1: ", shownText1));
    GUI::Label(Rect(5.0f, 40.0f, width, kLineHeight), Captioned("Text 2: ", shownText2));
    if (GUI::Button(Rect(5.0f, 70.0f, width, kLineHeight), Text("Close")))
        CloseResults();
}

void AdTestWindow::CloseResults()
{
    // Clearing the copies closes the window at once, without waiting for an Update. With no usable
    // listener this is all there is to clear.
    windowOpen = shownFlag = false;
    shownText1 = shownText2 = Text("");
    if (OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>(listener.Get())))
    {
        listener->text1 = listener->text2 = Text("");
        listener->rewarded = false;
    }
}
} // namespace Game

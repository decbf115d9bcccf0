/*
 * Checks screen, view and text helpers together with the lookup of bundled resources. The screen
 * and resource results depend on the status bar and the system version, which a scope object sets
 * for a block and then puts back. The view tests share a small tree of window, container and view,
 * and move the view to reach the borders of visibility.
 */
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Screen.h"
#include "platform/foundation/ViewTree.h"
#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"
#include "tests/publisher/AdnexaSDK/LibraryTestBundle.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
using namespace adnexa;
using foundation::Rect;
using foundation::View;
using foundation::Window;

// Holds the status bar's orientation and visibility and the whole device profile, all
// process-wide. The old values are read in the initialisers, before the body changes anything.
// Scopes may be nested, since they end in reverse order and each restores what it found.
class StatusBarScope
{
public:
    StatusBarScope(int orientation, bool hidden, const char* systemVersion)
        : m_Orientation(foundation::GetStatusBarOrientation()),
          m_Hidden(foundation::IsStatusBarHidden()),
          m_Profile(foundation::GetDeviceProfile())
    {
        foundation::SetStatusBarOrientation(orientation);
        foundation::SetStatusBarHidden(hidden);
        foundation::DeviceProfile profile = m_Profile;
        profile.systemVersion = std::string(systemVersion);
        foundation::SetDeviceProfile(profile);
    }
    ~StatusBarScope()
    {
        foundation::SetStatusBarOrientation(m_Orientation);
        foundation::SetStatusBarHidden(m_Hidden);
        foundation::SetDeviceProfile(m_Profile);
    }

private:
    int m_Orientation;
    bool m_Hidden;
    foundation::DeviceProfile m_Profile;
};

TEST(MPScreenGeometry, TheStatusBarThicknessIsItsShortSideAndHidingItFreesTheScreen)
{
    const Rect screen = foundation::GetMainScreen()->GetBounds();
    {
        StatusBarScope bar(3, false, "7.1");
        EXPECT_FLOAT_EQ(MPStatusBarThickness(), 20.0f);
        // Below 8.0 the landscape bounds have width and height exchanged. A 320 x 480 screen would
        // give 480 x 320 here, and the 20 points of the bar then leave a usable frame of {0, 20,
        // 480, 300}.
        EXPECT_EQ(MPOrientedScreenBounds(), (Rect{0, 0, screen.height, screen.width}));
        EXPECT_EQ(MPUsableScreenFrame(), (Rect{0, 20, screen.height, screen.width - 20}));
        EXPECT_EQ(MPScreenPixelSize(), (MPSize{screen.height * MPScreenScale(), screen.width * MPScreenScale()}));
    }
    {
        // From 8.0 on, and with "10.0" counting above "8.0", the bounds are never turned.
        StatusBarScope bar(4, true, "10.0");
        EXPECT_FLOAT_EQ(MPStatusBarThickness(), 0.0f);
        EXPECT_EQ(MPOrientedScreenBounds(), screen);
        EXPECT_EQ(MPUsableScreenFrame(), MPOrientedScreenBounds());
    }
}

// The container starts 50 points down and reaches past the bottom of the window, so a view's y in
// the window is its own y plus 50.
class ViewsInAWindow : public ::testing::Test
{
protected:
    ViewsInAWindow()
    {
        window->AddSubview(container);
        container->AddSubview(view);
    }
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect{0, 0, 100, 100});
    std::shared_ptr<View> container = std::make_shared<View>(Rect{0, 50, 100, 100});
    std::shared_ptr<View> view = std::make_shared<View>(Rect{0, 0, 30, 30});
};

TEST_F(ViewsInAWindow, AViewInAHiddenContainerIsNotOnScreen)
{
    EXPECT_TRUE(MPIsViewOnScreen(*view));
    EXPECT_EQ(MPEnclosingWindow(*view), window.get());
    container->hidden = true;
    EXPECT_TRUE(MPHasHiddenAncestor(*view));
    EXPECT_FALSE(MPIsViewOnScreen(*view));
    // Touching the window is a matter of frames alone, so it stays true under a hidden ancestor,
    // while being on screen does not.
    EXPECT_TRUE(MPViewTouchesWindow(*view));
}

TEST_F(ViewsInAWindow, TheVisibleShareIsMeasuredInWindowCoordinates)
{
    // The container starts at y 50: a view at y 35 in it shows its top half.
    view->SetFrame(Rect{0, 35, 30, 30});
    // The view spans 85 to 115 in the window, so 15 of its 30 points show. Exactly the asked share
    // is enough.
    EXPECT_TRUE(MPViewShowsAtLeastFraction(*view, 0.5f));
    view->SetFrame(Rect{0, 40, 30, 30});
    // Now it spans 90 to 120 and shows 10 of 30 points, about 0.333, which lies between the two
    // shares asked for.
    EXPECT_FALSE(MPViewShowsAtLeastFraction(*view, 0.5f));
    EXPECT_TRUE(MPViewShowsAtLeastFraction(*view, 0.33f));
    view->SetFrame(Rect{0, 50, 30, 30});
    // At 100 the view only meets the window's lower edge, and a shared edge without any area is no
    // touch.
    EXPECT_FALSE(MPViewTouchesWindow(*view));

    auto loose = std::make_shared<View>(Rect{0, 0, 10, 10});
    auto parent = std::make_shared<View>(Rect{0, 0, 50, 50});
    parent->AddSubview(loose);
    EXPECT_EQ(MPEnclosingWindow(*loose), nullptr);
    EXPECT_FALSE(MPViewTouchesWindow(*loose));
    // Without a window even a share of zero is not met, so the window is a condition of its own.
    EXPECT_FALSE(MPViewShowsAtLeastFraction(*loose, 0.0f));
}

TEST(MPTextHelpers, QueryStringsDigestsAndURLLists)
{
    // A repeated key keeps its last value, a bare name is its own value, and of "c=x=y" only the
    // part after the last equals sign remains.
    const std::map<std::string, std::string> pairs = MPParseQueryString("a=1&b=two%20words&bare&a=3&c=x=y");
    EXPECT_EQ(pairs.at("a"), "3");
    EXPECT_EQ(pairs.at("b"), "two words");
    EXPECT_EQ(pairs.at("bare"), "bare");
    EXPECT_EQ(pairs.at("c"), "y");
    EXPECT_EQ(MPParseQueryString("k=caf%C3%A9").at("k"), "caf\xc3\xa9");

    EXPECT_EQ(MPSHA1HexDigest("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(MPSHA1HexDigest(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");

    const foundation::Array items{foundation::Value("https://ads.example/c?id=1"),
                                  foundation::Value(foundation::Number::Integer(5)),
                                  foundation::Value("not a url")};
    // Entries that are no strings or no URLs are left out one by one, without spoiling the rest of
    // the list.
    EXPECT_EQ(MPURLsFromStrings(items), (std::vector<std::string>{"https://ads.example/c?id=1"}));
}

TEST(MPResources, BundledResourcesAreFoundInTheApplicationBundleFrom80On)
{
    LibraryTestBundle bundle;
    std::ofstream(foundation::GetMainBundlePath() + "/number_translations.json") << "{}";
    StatusBarScope system(1, false, "9.3");
    const std::optional<std::string> path = MPBundledResourcePath("number_translations.json");
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, foundation::GetMainBundlePath() + "/number_translations.json");
    EXPECT_FALSE(MPBundledResourcePath("missing.png"));
    // A name that climbs out of the bundle directory finds nothing.
    EXPECT_FALSE(MPBundledResourcePath("../Info.txt"));
    StatusBarScope older(1, false, "7.0");
    // Below 8.0 the name comes back unchanged and unchecked, even for a file that does not exist.
    // This inner scope ends first and gives 9.3 back to the outer one.
    EXPECT_EQ(MPBundledResourcePath("missing.png"), "missing.png");
}
} // namespace

/*
 * Checks rectangle arithmetic on small view trees with fixed frames, and the status bar frame that
 * follows from the main screen's bounds. Each conversion leaves a view by subtracting its bounds
 * origin and adding its frame origin, and enters one by the reverse. The trees are built so that a
 * skipped or doubled step changes the result.
 */
#include "platform/foundation/Screen.h"
#include "platform/foundation/ViewTree.h"

#include <gtest/gtest.h>

namespace
{
using foundation::Rect;
using foundation::View;

TEST(ViewGeometry, ARectangleIsConvertedThroughEachFrameAndBoundsOnTheWayUp)
{
    auto window = std::make_shared<foundation::Window>(Rect{0, 0, 320, 480});
    auto container = std::make_shared<View>(Rect{10, 20, 200, 200});
    auto scrolled = std::make_shared<View>(Rect{5, 5, 100, 100});
    scrolled->SetBounds(Rect{0, 30, 100, 100}); // scrolled down by 30
    auto leaf = std::make_shared<View>(Rect{1, 2, 10, 10});
    window->AddSubview(container);
    container->AddSubview(scrolled);
    scrolled->AddSubview(leaf);

    const Rect inScrolled = leaf->GetFrame();
    // In scrolled the leaf is at (1, 2). Less the bounds origin (0, 30) and plus the frame origin
    // (5, 5) that is (6, -23) in container; plus container's (10, 20) it is (16, -3) in the
    // window.
    EXPECT_EQ(scrolled->ConvertRectToAncestor(inScrolled, window.get()), (Rect{16, -3, 10, 10}));
    EXPECT_EQ(scrolled->ConvertRectToAncestor(inScrolled, nullptr), (Rect{16, -3, 10, 10}));
    EXPECT_EQ(scrolled->ConvertRectToAncestor(inScrolled, container.get()), (Rect{6, -23, 10, 10}));
    // A view off the chain counts as the top.
    auto stranger = std::make_shared<View>(Rect{50, 50, 5, 5});
    EXPECT_EQ(scrolled->ConvertRectToAncestor(inScrolled, stranger.get()), (Rect{16, -3, 10, 10}));
}

TEST(ViewGeometry, ARectangleIsConvertedAcrossToAViewOnAnotherBranch)
{
    // An ad's frame in the root view, from a banner container beside it.
    auto window = std::make_shared<foundation::Window>(Rect{0, 0, 320, 480});
    auto root = std::make_shared<View>(Rect{0, 20, 320, 460});
    auto banner = std::make_shared<View>(Rect{0, 410, 320, 50});
    auto scrolledSibling = std::make_shared<View>(Rect{40, 60, 100, 100});
    scrolledSibling->SetBounds(Rect{0, 30, 100, 100});
    window->AddSubview(root);
    window->AddSubview(banner);
    root->AddSubview(scrolledSibling);
    const Rect ad{0, 0, 320, 50};
    // Up to the window: (0, 0) + (0, 410). Down into root: less (0, 20), giving (0, 390).
    EXPECT_EQ(banner->ConvertRectToView(ad, root.get()), (Rect{0, 390, 320, 50}));
    // One step further down: less the frame origin (40, 60), plus the bounds origin (0, 30),
    // giving (-40, 360).
    EXPECT_EQ(banner->ConvertRectToView(ad, scrolledSibling.get()), (Rect{-40, 360, 320, 50}));
    EXPECT_EQ(banner->ConvertRectToView(ad, nullptr), (Rect{0, 410, 320, 50}));
    EXPECT_EQ(root->ConvertRectToView(Rect{1, 2, 3, 4}, root.get()), (Rect{1, 2, 3, 4}));
}

TEST(ViewGeometry, IntersectionsOfRectangles)
{
    EXPECT_EQ(foundation::IntersectionRect(Rect{0, 0, 10, 10}, Rect{5, -5, 10, 10}), (Rect{5, 0, 5, 5}));
    // Rectangles that share just an edge have no intersection, and the result is the default Rect,
    // not one of zero width at x = 10.
    EXPECT_EQ(foundation::IntersectionRect(Rect{0, 0, 10, 10}, Rect{10, 0, 5, 5}), Rect{});
    EXPECT_TRUE(foundation::RectsIntersect(Rect{0, 0, 10, 10}, Rect{9, 9, 1, 1}));
    EXPECT_FALSE(foundation::RectsIntersect(Rect{0, 0, 10, 10}, Rect{10, 10, 1, 1}));
}

TEST(ViewGeometry, TheStatusBarFrameFollowsOrientationAndHiding)
{
    const std::shared_ptr<foundation::Screen> screen = foundation::GetMainScreen();
    ASSERT_TRUE(screen);
    const Rect bounds = screen->GetBounds();
    const float shortSide = std::min(bounds.width, bounds.height);
    const float longSide = std::max(bounds.width, bounds.height);
    // The orientation is shared by the whole process, so it is put back at the end. The checks in
    // between don't leave the test when they fail, so the restore is reached.
    const int savedOrientation = foundation::GetStatusBarOrientation();
    foundation::SetStatusBarOrientation(1);
    EXPECT_EQ(foundation::GetStatusBarFrame(), (Rect{0, 0, shortSide, 20}));
    foundation::SetStatusBarOrientation(3);
    // In orientation 3 the bar stands upright: 20 wide and as tall as the long side.
    EXPECT_EQ(foundation::GetStatusBarFrame(), (Rect{0, 0, 20, longSide}));
    foundation::SetStatusBarHidden(true);
    EXPECT_EQ(foundation::GetStatusBarFrame(), Rect{});
    foundation::SetStatusBarHidden(false);
    foundation::SetStatusBarOrientation(savedOrientation);
}
} // namespace

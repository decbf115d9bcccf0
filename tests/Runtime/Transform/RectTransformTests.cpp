/*
 * Pins down the layout arithmetic of RectTransform: a width is the anchor span times the parent's
 * width plus the size delta, and the rectangle is given relative to the pivot. The tests build
 * rectangles, often below a canvas with its corner at the origin, and read back the rectangle and
 * the local position. Where messages matter, TakeMessages() empties the recorder after the setup,
 * so the next call returns what the tested step sent.
 */
#include "tests/support/HierarchyTestFixture.h"

#include "Runtime/BaseClasses/ManagerTable.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
void ExpectRect(const Rectf& actual, const Rectf& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.width, expected.width, 1e-4f);
    EXPECT_NEAR(actual.height, expected.height, 1e-4f);
}

void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

std::vector<std::string> Only(const std::vector<std::string>& messages, const std::string& prefix)
{
    std::vector<std::string> selected;
    for (const std::string& message : messages)
    {
        // A search from position 0 can match at the start alone, so a prefix that turns up later
        // in a message does not count.
        if (message.rfind(prefix, 0) == 0)
            selected.push_back(message);
    }
    return selected;
}
} // namespace

class RectTransformTest : public HierarchyTest
{
protected:
    // A root whose rectangle is (0, 0, width, height) in its parent's space.
    RectTransform& MakeCanvas(const char* name, float width, float height)
    {
        RectTransform& canvas = MakeRectTransform(name);
        canvas.SetPivot(Vector2f(0, 0));
        canvas.SetSizeDelta(Vector2f(width, height));
        return canvas;
    }

    static void Stretch(RectTransform& rect)
    {
        // Anchors on opposite corners make the span the whole parent, and a zero size delta adds
        // nothing to it. The pivot and the anchored position keep their values.
        rect.SetAnchorMin(Vector2f(0, 0));
        rect.SetAnchorMax(Vector2f(1, 1));
        rect.SetSizeDelta(Vector2f(0, 0));
    }
};

TEST_F(RectTransformTest, RootWithDefaultsIsCentredOnItsPivot)
{
    RectTransform& root = MakeRectTransform("R");
    ExpectRect(root.GetRect(), Rectf{-50, -50, 100, 100});
    EXPECT_EQ(root.GetLocalPosition(), Vector3f(0, 0, 0));
    EXPECT_TRUE(root.SendsTransformChanged());
}

TEST_F(RectTransformTest, StretchedChildFillsItsParentRect)
{
    RectTransform& parent = MakeCanvas("P", 200, 100);
    ExpectRect(parent.GetRect(), Rectf{0, 0, 200, 100});

    RectTransform& child = MakeRectTransform("C", &parent);
    child.SetLocalPosition(Vector3f(child.GetLocalPosition().x, child.GetLocalPosition().y, 7));
    Stretch(child);

    ExpectRect(child.GetRect(), Rectf{-100, -50, 200, 100});
    ExpectNear(child.GetLocalPosition(), Vector3f(100, 50, 7));
}

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheRect)
{
    struct Case
    {
        Vector2f anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
        Rectf rect;
        Vector3f localPosition;
    };
    // In the third row the width is (1 - 0) * 200 - 20 = 180 and the height 0 * 100 + 10 = 10; the
    // pivot (0.5, 1) puts the rectangle's start at (-90, -10). The anchor point is (100, 0), and
    // the anchored position (0, 5) moves the pivot to (100, 5).
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {0.5f, 0.5f}, {-50, -50, 100, 100}, {100, 50, 0}},
        {{0, 0}, {0, 0}, {10, 20}, {40, 30}, {0, 0}, {0, 0, 40, 30}, {10, 20, 0}},
        {{0, 0}, {1, 0}, {0, 5}, {-20, 10}, {0.5f, 1}, {-90, -10, 180, 10}, {100, 5, 0}},
        {{0.25f, 0.5f}, {0.75f, 1}, {0, 0}, {0, 0}, {1, 0}, {-100, 0, 100, 50}, {150, 50, 0}},
    };
    RectTransform& parent = MakeCanvas("P", 200, 100);
    for (const Case& c : cases)
    {
        RectTransform& child = MakeRectTransform("C", &parent);
        child.SetAnchorMin(c.anchorMin);
        child.SetAnchorMax(c.anchorMax);
        child.SetPivot(c.pivot);
        child.SetSizeDelta(c.sizeDelta);
        child.SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(child.GetRect(), c.rect);
        ExpectNear(child.GetLocalPosition(), c.localPosition);
    }
}

TEST_F(RectTransformTest, NearlyEqualSizeDeltaChangesNothing)
{
    RectTransform& rect = MakeRectTransform("R");
    TakeMessages();
    // Differences of 0.00005 and 0.00004 count as equal, so the old value stays and nothing is
    // sent; the 0.001 below is a real change.
    rect.SetSizeDelta(Vector2f(100.00005f, 99.99996f));
    EXPECT_EQ(rect.GetSizeDelta(), Vector2f(100, 100));
    EXPECT_THAT(TakeMessages(), IsEmpty());

    rect.SetSizeDelta(Vector2f(100.001f, 100));
    EXPECT_THAT(Only(TakeMessages(), "OnRectTransformDimensionsChange"),
                ElementsAre("OnRectTransformDimensionsChange R"));
}

TEST_F(RectTransformTest, MovingTheLocalPositionMovesTheAnchoredPosition)
{
    RectTransform& parent = MakeCanvas("P", 200, 100);
    RectTransform& child = MakeRectTransform("C", &parent);
    child.SetAnchoredPosition(Vector2f(5, 6));
    const Vector3f before = child.GetLocalPosition();
    TakeMessages();

    // The anchored position takes up the shift, (5, 6) + (3, 4) = (8, 10). The rectangle is
    // measured from the pivot and so stays the same, hence no dimension message.
    child.SetLocalPosition(before + Vector3f(3, 4, 0));

    EXPECT_NEAR(child.GetAnchoredPosition().x, 8, 1e-4f);
    EXPECT_NEAR(child.GetAnchoredPosition().y, 10, 1e-4f);
    ExpectNear(child.GetLocalPosition(), before + Vector3f(3, 4, 0), 1e-4f);
    ExpectRect(child.GetRect(), Rectf{-50, -50, 100, 100});
    EXPECT_THAT(Only(TakeMessages(), "OnRectTransformDimensionsChange"), IsEmpty());
}

TEST_F(RectTransformTest, DimensionChangeReachesDeepestChangedRectsFirst)
{
    RectTransform& root = MakeCanvas("Root", 200, 100);
    RectTransform& child = MakeRectTransform("Child", &root);
    Stretch(child);
    RectTransform& grandchild = MakeRectTransform("Grandchild", &child);
    Stretch(grandchild);
    // Its anchors meet in one point, so a wider root leaves it at 100 by 100 and it must be
    // missing from the messages.
    MakeRectTransform("FixedSize", &root);
    TakeMessages();

    root.SetSizeDelta(Vector2f(300, 100));

    EXPECT_THAT(Only(TakeMessages(), "OnRectTransformDimensionsChange"),
                ElementsAre("OnRectTransformDimensionsChange Grandchild",
                            "OnRectTransformDimensionsChange Child", "OnRectTransformDimensionsChange Root"));
    ExpectRect(grandchild.GetRect(), Rectf{-150, -50, 300, 100});
}

TEST_F(RectTransformTest, ReparentKeepingWorldPoseKeepsSizeAndWorldPosition)
{
    RectTransform& small = MakeCanvas("Small", 50, 40);
    RectTransform& large = MakeCanvas("Large", 400, 300);
    large.SetLocalPosition(Vector3f(-30, 20, 0));
    RectTransform& rect = MakeRectTransform("R", &small);
    Stretch(rect);
    // The size is 50 + 10 = 60 by 40 - 4 = 36. Under Large the same anchors and size delta would
    // give 410 by 296, so keeping the size takes new layout values.
    rect.SetSizeDelta(Vector2f(10, -4));
    const Rectf before = rect.GetRect();
    const Vector3f worldPosition = rect.GetPosition();

    ASSERT_TRUE(rect.SetParent(&large, Transform::kWorldPositionStays));

    EXPECT_NEAR(rect.GetRect().width, before.width, 1e-3f);
    EXPECT_NEAR(rect.GetRect().height, before.height, 1e-3f);
    ExpectNear(rect.GetPosition(), worldPosition);
}

TEST_F(RectTransformTest, RemovalTellsTheHierarchyAndReappliesDrivenProperties)
{
    // Static, so that the lambda can reach it without a capture; cleared because it outlives a
    // single run of the test.
    static std::vector<RectTransform*> reapplied;
    reapplied.clear();
    SetReapplyDrivenPropertiesCallback([](RectTransform& rect) { reapplied.push_back(&rect); });
    RectTransform& rect = MakeRectTransform("R");
    MakeRectTransform("Child", &rect);
    TakeMessages();

    rect.Deactivate(static_cast<DeactivateOperation>(1));
    EXPECT_THAT(TakeMessages(), ElementsAre("OnRectTransformRemoved R", "OnRectTransformRemoved Child"));
    EXPECT_THAT(reapplied, IsEmpty()) << "no scripting manager";

    // The callback depends on a non-null manager entry, so the rectangle's own game object fills
    // it for one call. It is taken out again at once, before the object can go away.
    SetManagerInTable(kMonoManager, &rect.GetGameObject());
    rect.Deactivate(kNormalDeactivate);
    SetManagerInTable(kMonoManager, nullptr);
    EXPECT_THAT(TakeMessages(), IsEmpty());
    EXPECT_THAT(reapplied, ElementsAre(&rect));
}

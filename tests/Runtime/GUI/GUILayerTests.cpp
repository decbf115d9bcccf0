/*
 * Checks which elements a GUI layer draws, in which order, and which one it reports under a point.
 * Elements join and leave a shared registry when they are enabled, disabled or destroyed, but
 * those changes are queued and applied by the next render. Hit tests read the registry as it
 * stands and apply nothing, so most tests render once before asking. Drawing runs from low to high
 * z, and a hit test picks the greatest z, so the element drawn on top is the one that is hit.
 */
#include "tests/Runtime/GUI/GUIFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Covers the whole target, so z and id alone decide between elements that use it.
const Rectf kWholeScreen{0, 0, 800, 600};

using GUILayerTest = GUIFixture;

TEST_F(GUILayerTest, DrawsTheCulledInElementsFromLowToHighZWithSRGBWritesOff)
{
    Camera& camera = MakeCamera();
    // Clears bit 5 and leaves the rest set, so layer 5 alone is hidden from this camera. Layer 2
    // is still drawn.
    camera.SetCullingMask(~(1u << 5));
    MakeElement("front", kWholeScreen, 3.0f);
    MakeElement("back", kWholeScreen, -1.0f);
    MakeElement("ignored-by-raycasts", kWholeScreen, 1.0f, 2);
    MakeElement("culled", kWholeScreen, 0.0f, 5);
    device.SetSRGBWrite(true);
    layer->Render(camera);

    EXPECT_THAT(RecordingGUIElement::Draws(), ElementsAre("back", "ignored-by-raycasts", "front"));
    // The flag was on before the render and must be on again after it.
    EXPECT_TRUE(device.GetSRGBWrite());
}

TEST_F(GUILayerTest, ANotANumberZDrawsBelowAndIsHitBelowEveryNumber)
{
    Camera& camera = MakeCamera();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The zs in the order the set walks the elements, ascending ids: a plain
    // comparison lets the NaN fence the 2 off from the 1 and the 3.
    const std::pair<const char*, float> walked[] = {
        {"three", 3.0f}, {"one", 1.0f}, {"nan", nan}, {"two", 2.0f}};
    std::vector<RecordingGUIElement*> elements;
    for (const auto& entry : walked)
        elements.push_back(&MakeElement(entry.first, kWholeScreen, 0.0f));
    // Ids are not known until the elements exist, so they are created alike, sorted by id, and
    // only then given their names and depths. That fixes the walking order whatever ids were
    // handed out.
    std::sort(elements.begin(), elements.end(),
              [](const auto* a, const auto* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    for (size_t i = 0; i < elements.size(); ++i)
    {
        elements[i]->GetGameObject().SetName(walked[i].first);
        elements[i]->GetGameObject().GetTransform().SetLocalPosition(Vector3f(0, 0, walked[i].second));
    }
    layer->Render(camera);
    EXPECT_THAT(RecordingGUIElement::Draws(), ElementsAre("nan", "one", "two", "three"));

    // Under the point now only the NaN element, then the one at 2 after it.
    elements[0]->rect = elements[1]->rect = Rectf{0, 0, 10, 10};
    // The NaN element is met first and becomes the candidate. The one at 2 must then replace it,
    // though 2 > NaN is false in a plain comparison.
    EXPECT_EQ(layer->HitTest(Vector2f(400, 300)), elements[3]);
}

TEST_F(GUILayerTest, RegistrationsTakeEffectAtTheNextRenderInTheOrderPosted)
{
    Camera& camera = MakeCamera();
    RecordingGUIElement& element = MakeElement("element", kWholeScreen, 0.0f);
    // Leaving before the first render: never drawn.
    element.SetEnabled(false);
    // The join and the leave are both waiting here. Applied in the order they were posted, they
    // leave the set empty; the other way round the element would stay in it.
    layer->Render(camera);
    EXPECT_THAT(RecordingGUIElement::Draws(), IsEmpty());
    EXPECT_THAT(GetGUIElementRegistry()->GetElementIDs(), IsEmpty());

    element.SetEnabled(true);
    // The hit test reads the set as it is: the join is still pending.
    EXPECT_EQ(layer->HitTest(Vector2f(400, 300)), nullptr);
    layer->Render(camera);
    EXPECT_THAT(RecordingGUIElement::Draws(), ElementsAre("element"));
    EXPECT_EQ(layer->HitTest(Vector2f(400, 300)), &element);
}

TEST_F(GUILayerTest, ADestroyedElementLeavesTheSetAtTheNextRender)
{
    Camera& camera = MakeCamera();
    RecordingGUIElement& element = MakeElement("element", kWholeScreen, 0.0f);
    // Read beforehand, since the element may not be touched once its game object is destroyed.
    const int32_t id = element.GetInstanceID();
    layer->Render(camera);
    DestroyGameObjectHierarchy(element.GetGameObject());
    // Its id is still in the set at this point, so the hit test has to pass over an id whose
    // object is gone.
    EXPECT_EQ(layer->HitTest(Vector2f(400, 300)), nullptr);
    layer->Render(camera);
    EXPECT_EQ(GetGUIElementRegistry()->GetElementIDs().count(id), 0u);
}

TEST_F(GUILayerTest, HitTestKeepsTheGreatestZAndTheLowerIdAmongEquals)
{
    Camera& camera = MakeCamera();
    RecordingGUIElement& first = MakeElement("first", kWholeScreen, 1.0f);
    RecordingGUIElement& second = MakeElement("second", kWholeScreen, 1.0f);
    // Which of the two got the lower id is found out here, not taken from the order of creation.
    RecordingGUIElement& lowerID = first.GetInstanceID() < second.GetInstanceID() ? first : second;
    MakeElement("lower", kWholeScreen, 0.5f);
    RecordingGUIElement& small = MakeElement("small", Rectf{0, 0, 10, 10}, 9.0f);
    // Has the greatest z of all and covers every point tested, yet is never the answer: hit tests
    // skip layer 2, though it is drawn.
    MakeElement("on-layer-2", kWholeScreen, 20.0f, 2);
    layer->Render(camera);

    EXPECT_EQ(layer->HitTest(Vector2f(400, 300)), &lowerID);
    EXPECT_EQ(layer->HitTest(Vector2f(5, 5)), &small);
    // The small element's right and top edges lie outside it.
    EXPECT_EQ(layer->HitTest(Vector2f(10, 5)), &lowerID);
    EXPECT_EQ(layer->HitTest(Vector2f(5, 10)), &lowerID);
}

TEST_F(GUILayerTest, PointsOnOrBeyondTheViewportEdgesOrNotANumberHitNothing)
{
    Camera& camera = MakeCamera();
    // Reaches a million units past the screen on each side, so a miss can come only from the
    // viewport check.
    MakeElement("everywhere", Rectf{-1e6f, -1e6f, 2e6f, 2e6f}, 0.0f);
    layer->Render(camera);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The viewport holds 0 but not 800 or 600, as the two hits below show: 0,0 and 799.5,599.5 are
    // inside.
    const Vector2f outside[] = {{800, 300}, {400, 600}, {-0.5f, 300}, {400, -0.5f}, {nan, 300}, {400, nan}};
    for (const Vector2f& point : outside)
        EXPECT_EQ(layer->HitTest(point), nullptr) << point.x << ", " << point.y;
    EXPECT_NE(layer->HitTest(Vector2f(0, 0)), nullptr);
    EXPECT_NE(layer->HitTest(Vector2f(799.5f, 599.5f)), nullptr);
}

TEST_F(GUILayerTest, ADisabledLayerDrawsNothingButStillAnswersHitTests)
{
    Camera& camera = MakeCamera();
    RecordingGUIElement& element = MakeElement("element", kWholeScreen, 0.0f);
    layer->Render(camera);
    // The first render is needed to bring the element into the set; its draw is dropped so that
    // the checks below see the later ones.
    RecordingGUIElement::Draws().clear();
    layer->SetEnabled(false);

    // Goes through the camera's hook and not straight to the layer, since the enabled state is
    // what is tested.
    RenderGUILayer(camera);
    EXPECT_THAT(RecordingGUIElement::Draws(), IsEmpty());
    EXPECT_EQ(layer->HitTest(Vector2f(400, 300)), &element);
    layer->SetEnabled(true);
    RenderGUILayer(camera);
    EXPECT_THAT(RecordingGUIElement::Draws(), ElementsAre("element"));
}
} // namespace

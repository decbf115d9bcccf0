/*
 * Checks which event camera a layer resolves to and how repeated highlight requests turn into
 * hover messages. MakeCamera puts an engine camera and a UICamera on one object, and the lookups
 * then compare depth and culling mask across the cameras made in the test. Hover messages land in
 * a process-wide list through HoverLog, so the test that reads the list empties it first.
 */
#include "tests/toolkit/WidgetFrameFixture.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "platform/brisol/ClassLibrary.h"
#include "scriptapi/Camera.h"
#include "toolkit/UICamera.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace ToolkitCameras
{

// The list outlives each test and is shared by every HoverLog, so a test must clear it before
// counting.
std::vector<std::string>& Hovers()
{
    static std::vector<std::string> hovers;
    return hovers;
}

class HoverLog : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(HoverLog, OrvexEngine::MonoBehaviour)

public:
    void OnHover(bool on) { Hovers().push_back(on ? "on" : "off"); }
};

BRISOL_REGISTER_NAMED(HoverLog, "Bilm", "Game", "ToolkitHoverLog")
void HoverLog::Bind(brisol::ClassBuilder<HoverLog>& c)
{
    c.Method<&HoverLog::OnHover>("OnHover");
}

} // namespace ToolkitCameras

namespace
{

using brisol::Ref;
using OrvexEngine::GameObject;
using ::testing::ElementsAre;
using Toolkit::UICamera;
using ToolkitCameras::Hovers;

class EventCameras : public WidgetFrameFixture
{
protected:
    void RegisterTestClasses() override { brisol::RegisterClasses<ToolkitCameras::HoverLog>(); }

    // Depth and mask go to the native camera behind the script object before UICamera is added, so
    // the component never sits beside a camera with default values.
    Ref<UICamera> MakeCamera(const char* name, float depth, int32_t cullingMask)
    {
        Ref<GameObject> owner = brisol::New<GameObject>(brisol::NewStringFromUTF8(name));
        Ref<OrvexEngine::Camera> camera = owner->AddComponent<OrvexEngine::Camera>();
        ::Camera& native = *static_cast<::Camera*>(ScriptingObjectGetNativePtr(camera.Get()));
        native.SetDepth(depth);
        native.SetCullingMask(static_cast<uint32_t>(cullingMask));
        return owner->AddComponent<UICamera>();
    }
};

TEST_F(EventCameras, ALayerFindsTheDeepestCameraThatDrawsIt)
{
    Ref<UICamera> low = MakeCamera("low", 0.0f, 1 << 8);
    Ref<UICamera> high = MakeCamera("high", 5.0f, (1 << 8) | (1 << 9));
    EXPECT_EQ(UICamera::FindForLayer(8), high);
    EXPECT_EQ(UICamera::FindForLayer(9), high);
    // 40 & 31 is 8, so this asks for layer 8 again.
    EXPECT_EQ(UICamera::FindForLayer(40), high) << "only the low five bits count";
    EXPECT_FALSE(UICamera::FindForLayer(3));
    EXPECT_EQ(high->get_cachedCamera(), high->GetComponent<OrvexEngine::Camera>());

    root->set_layer(8);
    Frame(0.05);
    EXPECT_EQ(panel->uiCamera, high->get_cachedCamera())
        << "the panel draws through its layer's event camera";
}

TEST_F(EventCameras, HighlightsCountAndHoverOnlyAtTheEnds)
{
    Ref<GameObject> button = AddChild("button");
    button->AddComponent<ToolkitCameras::HoverLog>();
    Hovers().clear();
    // The count runs 1, 2, 1, 0; the third removal finds it at zero and must not send a second
    // "off".
    UICamera::SetHighlight(button, true);
    UICamera::SetHighlight(button, true);
    EXPECT_TRUE(UICamera::IsHighlighted(button));
    UICamera::SetHighlight(button, false);
    EXPECT_TRUE(UICamera::IsHighlighted(button)) << "one source still highlights it";
    UICamera::SetHighlight(button, false);
    UICamera::SetHighlight(button, false);
    EXPECT_FALSE(UICamera::IsHighlighted(button));
    EXPECT_THAT(Hovers(), ElementsAre("on", "off"));
}

} // namespace

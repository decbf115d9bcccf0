/*
 * Draws with the built-in skin on the GL device and checks the pixels read back. The suite builds
 * the demo bundle once, each test starts an engine on it and takes the box, button and label
 * styles out of the default skin, and Repaint runs a test's draw callback as one repaint event and
 * returns the picture with its top row first. The style pointers belong to the running engine, so
 * they have to be fetched again after a restart. Drawing is judged by sample points, brightness
 * counts and a comparison of two pictures rather than by stored images.
 */
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIDefaultSkin.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIStyleControls.h"
#include "Runtime/Textures/ImageReference.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/Texture2D.h"
#include "scriptapi/GUISkin.h"
#include "scriptapi/ScriptCast.h"
#include "tests/support/ContentBundle.h"
#include "tests/support/OffscreenGameScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
using brisol::Ref;
using Picture = OffscreenGameScene::Picture;

constexpr int kWidth = OffscreenGameScene::kFrameWidth;
constexpr int kHeight = OffscreenGameScene::kFrameHeight;
// Opaque black, which AllBlack and the half-alpha check both rely on as the background.
const float kClearColor[4] = {0.0f, 0.0f, 0.0f, 1.0f};

struct Rgb
{
    int r, g, b;
};
// The skin's faces (content/textures/GameSkin): box fill, button fill and the
// label's text colour.
constexpr Rgb kBoxFill{0x2b, 0x3a, 0x4a};
constexpr Rgb kButtonFill{0x3f, 0x6e, 0x9e};

bool Near(const uint8_t* pixel, Rgb colour, int tolerance = 6)
{
    return std::abs(pixel[0] - colour.r) <= tolerance && std::abs(pixel[1] - colour.g) <= tolerance &&
           std::abs(pixel[2] - colour.b) <= tolerance;
}

// Counts the pixels whose three channels all exceed the level. At 160 this separates light text
// from the faces: the button fill is (63, 110, 158) and the box fill (43, 58, 74), so neither
// counts. The right and bottom edges are exclusive.
int CountBrighterThan(const Picture& picture, const Rectf& rect, int level)
{
    int count = 0;
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y)
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x)
        {
            const uint8_t* pixel = picture.At(x, y);
            count += pixel[0] > level && pixel[1] > level && pixel[2] > level;
        }
    return count;
}

bool AllBlack(const Picture& picture, const Rectf& rect)
{
    // A level of 8 allows for slight noise, while the skin's fills, with lowest channels of 43 and
    // 63, would still be counted.
    return CountBrighterThan(picture, rect, 8) == 0;
}

int CountDifferentPixels(const Picture& a, const Picture& b)
{
    int count = 0;
    // Writing i + 3 < size keeps the condition from wrapping around on an empty picture, as size -
    // 3 would in size_t.
    for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4)
        count += std::memcmp(&a.rgba[i], &b.rgba[i], 4) != 0;
    return count;
}

// The built demo bundle on the GL device; the GUI draws into the main
// camera's target with the built-in skin.
class DefaultSkinDrawingTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // DataFolder reads s_Data, so the folder has to exist before the build is given its path.
        s_Data = std::make_unique<TemporaryFolder>();
        const TestContent content(TestContent::Start::kDemo);
        // The player finds the built-in resources in the bundle's "Data" folder.
        const ToolRun build = content.Build(DataFolder());
        ASSERT_EQ(build.status, 0) << build.errors;
    }
    static void TearDownTestSuite() { s_Data.reset(); }
    static std::string DataFolder() { return s_Data->Path() + "/Data"; }

    // An engine of its own for every test: shuffled, they also show that an
    // engine started again in the process draws as a fresh one.
    void SetUp() override { StartEngine(); }
    void TearDown() override
    {
        // The flag is shared GUI state that the disabled-button test sets to 0.
        GetGUIState(0).enabled = 1;
        scene.reset();
    }

    void StartEngine()
    {
        scene = std::make_unique<OffscreenGameScene>(DataFolder());
        ASSERT_TRUE(scene->Ready()) << scene->Failure();
        Ref<OrvexEngine::GUISkin> skin =
            OrvexEngine::CastTo<OrvexEngine::GUISkin>(ScriptingObjectRef(GetDefaultSkin(0)));
        ASSERT_FALSE(skin.IsNull());
        box = static_cast<GUIStyle*>(skin->get_box()->m_NativeHandle);
        button = static_cast<GUIStyle*>(skin->get_button()->m_NativeHandle);
        label = static_cast<GUIStyle*>(skin->get_label()->m_NativeHandle);
    }
    void RestartEngine()
    {
        // The old engine has to be gone first; assigning a new scene directly would construct the
        // second one while the first still runs.
        scene.reset();
        StartEngine();
    }

    // One repaint of the GUI into the cleared target, read back.
    template <class Draw>
    Picture Repaint(Draw draw)
    {
        auto& device = static_cast<GfxDeviceGLES&>(GetGfxDevice());
        auto* target = PPtr<RenderTexture>(FindMainCamera()->GetTargetTexture()).Dereference();
        device.BeginFrame();
        RenderTexture::SetActive(target, 0, 0, 0);
        device.Clear(7, kClearColor, 1.0f, 0); // colour, depth and stencil
        GUIState& state = GetGUIState(0);
        InputEvent event;
        event.type = kGUIRepaint;
        // Far outside the target, so no control is under the mouse.
        event.mousePosition = Vector2f(-100.0f, -100.0f);
        state.SetNativeEvent(&event);
        state.clip.BeginOnGUI(event);
        draw(state);
        state.clip.EndOnGUI(event);
        state.SetNativeEvent(nullptr);
        device.EndFrame();
        std::vector<uint8_t> rows(static_cast<size_t>(kWidth) * kHeight * 4);
        // The target is made active again after the frame ends so that the readback takes its
        // pixels.
        RenderTexture::SetActive(target, 0, 0, 0);
        ImageReference image(kWidth, kHeight, kWidth * 4, kTexFormatRGBA32, rows.data());
        EXPECT_TRUE(device.ReadbackImage(image, 0, 0, kWidth, kHeight, 0, 0));
        Picture picture;
        picture.rgba.resize(rows.size());
        const size_t rowBytes = static_cast<size_t>(kWidth) * 4;
        // The readback delivers the bottom row first, so rows are copied in reverse: picture row 0
        // comes from row kHeight - 1.
        for (int y = 0; y < kHeight; ++y)
            std::memcpy(&picture.rgba[y * rowBytes], &rows[(kHeight - 1 - y) * rowBytes], rowBytes);
        return picture;
    }

    static GUIContent Text(const char* text)
    {
        GUIContent content;
        content.m_Text = UTF16String(text);
        return content;
    }

    static inline std::unique_ptr<TemporaryFolder> s_Data;
    std::unique_ptr<OffscreenGameScene> scene;
    GUIStyle* box = nullptr;
    GUIStyle* button = nullptr;
    GUIStyle* label = nullptr;
};

TEST_F(DefaultSkinDrawingTest, TheBuiltInSkinKeepsItsStylesThroughTheBundleAndTheLoad)
{
    EXPECT_EQ(button->m_Name, "button");
    // A stored id is not enough: dereferencing it shows that the texture itself can be loaded from
    // the bundle.
    EXPECT_NE(PPtr<Texture2D>(button->m_Normal.m_Background.instanceID).Dereference(), nullptr);
    EXPECT_NE(PPtr<Texture2D>(button->m_Hover.m_Background.instanceID).Dereference(), nullptr);
    EXPECT_EQ(button->m_Border.left, 2);
    EXPECT_EQ(button->m_Padding.left, 6);
    EXPECT_EQ(button->m_Alignment, 4);
    EXPECT_EQ(button->m_TextClipping, 1);
    EXPECT_EQ(label->m_WordWrap, true);
    EXPECT_NE(button->GetStyleFont(), nullptr);
    EXPECT_EQ(button->m_Font.instanceID, label->m_Font.instanceID);
}

TEST_F(DefaultSkinDrawingTest, ABoxALabelAndAButtonShowTheirFacesAndText)
{
    const Rectf boxRect(40.0f, 40.0f, 300.0f, 200.0f);
    const Rectf labelRect(60.0f, 80.0f, 260.0f, 40.0f);
    const Rectf buttonRect(60.0f, 300.0f, 240.0f, 80.0f);
    const Picture picture = Repaint(
        [&](GUIState& state)
        {
            box->Draw(state, boxRect, Text(""), false, false, false, false);
            DoLabel(state, labelRect, Text("Hello GUI"), *label);
            DoButton(state, buttonRect, Text("Press"), *button);
        });

    // Both points lie near a lower left corner, past the edge and clear of the text: (50, 230) is
    // 10 pixels inside the box, and (65, 370) is 5 pixels in from the button's left edge, beyond
    // its border of 2.
    EXPECT_TRUE(Near(picture.At(50, 230), kBoxFill));
    EXPECT_TRUE(Near(picture.At(65, 370), kButtonFill));
    EXPECT_GT(CountBrighterThan(picture, labelRect, 160), 20);
    EXPECT_GT(CountBrighterThan(picture, buttonRect, 160), 10);
    EXPECT_TRUE(AllBlack(picture, Rectf(400.0f, 400.0f, 200.0f, 200.0f)));
}

TEST_F(DefaultSkinDrawingTest, ADisabledButtonDrawsItsNormalFaceAtHalfAlpha)
{
    const Rectf buttonRect(100.0f, 100.0f, 200.0f, 80.0f);
    GetGUIState(0).enabled = 0;
    const Picture picture =
        Repaint([&](GUIState& state) { button->Draw(state, buttonRect, Text(""), true, true, false, false); });
    // Half of (63, 110, 158) over black is (31, 55, 79). Hover and active were passed as true, yet
    // the disabled GUI picks the normal face.
    EXPECT_TRUE(Near(picture.At(110, 170), Rgb{kButtonFill.r / 2, kButtonFill.g / 2, kButtonFill.b / 2}, 4));
}

TEST_F(DefaultSkinDrawingTest, NothingIsDrawnOutsideAClippingStylesContentOrUnderAnEmptyClip)
{
    // Text wider than a clipping button stays inside the button.
    const Rectf narrow(100.0f, 100.0f, 40.0f, 60.0f);
    const Picture clipped = Repaint(
        [&](GUIState& state)
        { button->Draw(state, narrow, Text("A very long caption indeed"), false, false, false, false); });
    // The button spans x from 100 to 140; the two checked areas stop 10 pixels short of it on
    // either side.
    EXPECT_TRUE(AllBlack(clipped, Rectf(150.0f, 100.0f, 300.0f, 60.0f)));
    EXPECT_TRUE(AllBlack(clipped, Rectf(0.0f, 100.0f, 90.0f, 60.0f)));

    // A clip of no size leaves nothing visible, not even a face touching it.
    const Picture hidden = Repaint(
        [&](GUIState& state)
        {
            InputEvent& event = state.GetCurrentEvent();
            state.clip.Push(event, Rectf(100.0f, 100.0f, 0.0f, 0.0f), Vector2f(0.0f, 0.0f), Vector2f(0.0f, 0.0f),
                            false);
            button->Draw(state, Rectf(0.0f, 0.0f, 40.0f, 60.0f), Text("Press"), false, false, false, false);
            // The clip has to be popped inside the callback, before Repaint ends the clip's pass.
            state.clip.Pop(event);
        });
    // The area covers the button's place with the clip's offset, from (100, 100), and without it,
    // from (0, 0).
    EXPECT_TRUE(AllBlack(hidden, Rectf(0.0f, 0.0f, 400.0f, 400.0f)));
}

TEST_F(DefaultSkinDrawingTest, AnEngineStartedAgainDrawsALabelAsAFreshOne)
{
    const Rectf labelRect(60.0f, 80.0f, 260.0f, 40.0f);
    // The lambda reads the label member when it is called, so after the restart it draws with the
    // new engine's style.
    const auto drawLabel = [&](GUIState& state) { DoLabel(state, labelRect, Text("Hello GUI"), *label); };
    const Picture fresh = Repaint(drawLabel);
    // Without visible text in the first picture, two blank ones would compare equal and prove
    // nothing.
    ASSERT_GT(CountBrighterThan(fresh, labelRect, 160), 20);
    // The first run ends on a clipped caption; the next run's text must not
    // depend on anything the first run's device made for it.
    Repaint(
        [&](GUIState& state)
        {
            button->Draw(state, Rectf(100.0f, 300.0f, 40.0f, 60.0f), Text("A very long caption indeed"), false,
                         false, false, false);
        });

    RestartEngine();
    const Picture again = Repaint(drawLabel);
    EXPECT_GT(CountBrighterThan(again, labelRect, 160), 20);
    EXPECT_EQ(CountDifferentPixels(fresh, again), 0);
}

} // namespace

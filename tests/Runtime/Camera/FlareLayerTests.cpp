/*
 * Checks flares from the asset to the screen: a flare asset survives being written and read back,
 * a layer component puts its camera under the flare manager, and a camera render then draws the
 * flares after the scene. The helpers build the asset, place one light's flare ten units ahead and
 * add the layer to the fixture's camera. Results are read from the recording device's draw list,
 * which keeps growing through a test, so an unchanged count means that the latest render drew no
 * flares.
 */
#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/FlareLayer.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/RenderingTime.h"
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "Runtime/Textures/Texture2D.h"
#include "tests/Runtime/Camera/HaloFlareFixture.h"
#include "tests/support/CameraRenderDoubles.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The flare asset and layer as a scene holds them: a camera whose game object
// may carry a flare layer, and a flare asset found by its instance id.
class FlareLayerTest : public HaloFlareTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because MakeShader adds the shader to the script mapper that
        // it creates.
        HaloFlareTest::SetUp();
        CreateRendererScene();
        MakeShader("Hidden/Internal-Flare");
    }
    void TearDown() override
    {
        // The time source is global, so a test's replacement is taken out before the next test
        // runs.
        SetRenderingTimeSource(nullptr);
        DestroyRendererScene();
        HaloFlareTest::TearDown();
    }

    // Elements differ by index so that a dropped or mixed-up field shows: element 2 gets position
    // 0.5 and size 7, only even elements use the light's colour and only multiples of three
    // rotate.
    Flare& MakeFlare(int elementCount)
    {
        Texture2D& texture = Produce<Texture2D>();
        texture.InitTexture(16, 16, 4, 0, 1, 1);
        Flare& flare = Produce<Flare>();
        FlareDescription& description = flare.GetDescription();
        description.texture = &texture;
        description.textureLayout = 3;
        description.useFog = false;
        for (int i = 0; i < elementCount; ++i)
        {
            FlareElement element;
            element.imageIndex = i;
            element.position = 0.25f * static_cast<float>(i);
            element.size = 5.0f + static_cast<float>(i);
            element.color = ColorRGBAf(0.5f, 0.25f, 1.0f, 0.75f);
            element.useLightColor = i % 2 == 0;
            element.rotate = i % 3 == 0;
            element.zoom = true;
            element.fade = false;
            description.elements.push_back(element);
        }
        return flare;
    }

    // A light's flare of the asset straight ahead of the camera.
    void AddFlareInView(const Flare& flare)
    {
        // The flare sits at z = 10, well within the far distance of 100, and fades at speed 3, so
        // one frame of a second takes it from 0 to the cap of 1. The asset is named by instance id
        // only and has to stay alive until the flares are drawn.
        FlareManager& flares = GetFlareManager();
        const int32_t handle = flares.AddFlare();
        flares.UpdateFlare(handle, flare.GetInstanceID(), Vector3f(0, 0, 10), false, 1.0f,
                           ColorRGBAf(1, 1, 1, 1), 3.0f, 1, 6);
    }

    // Adds the layer without waking it; a test calls AwakeFromLoad itself before it expects the
    // camera to be registered.
    FlareLayer& AddLayer()
    {
        return *static_cast<FlareLayer*>(AddComponent(m_Camera->GetGameObject(), ClassID::FlareLayer));
    }

    int FlareDraws() const { return static_cast<int>(m_Device.draws.size()); }
};

TEST_F(FlareLayerTest, AFlareAssetWritesBackByteForByteAndIsWhatItsLightsFind)
{
    Flare& original = MakeFlare(3);
    dynamic_array<uint8_t> first(kMemTempAlloc);
    WriteObjectToVector(original, first);
    Flare& copy = Produce<Flare>();
    ReadObjectFromVector(copy, first);
    dynamic_array<uint8_t> second(kMemTempAlloc);
    WriteObjectToVector(copy, second);
    // The four-iterator form compares lengths too, so a second write that is longer or shorter
    // also fails.
    EXPECT_TRUE(std::equal(first.begin(), first.end(), second.begin(), second.end()));

    const FlareDescription& read = copy.GetDescription();
    ASSERT_EQ(read.elements.size(), 3u);
    EXPECT_EQ(read.elements[2].imageIndex, 2);
    EXPECT_FLOAT_EQ(read.elements[2].position, 0.5f);
    EXPECT_FLOAT_EQ(read.elements[1].color.g, 0.25f);
    EXPECT_FALSE(read.elements[1].useLightColor);
    EXPECT_TRUE(read.elements[0].rotate);
    EXPECT_FALSE(read.elements[0].fade);
    EXPECT_EQ(read.textureLayout, 3);
    EXPECT_FALSE(read.useFog);
    // Textures are compared by instance id: the copy has to refer to the same texture object.
    EXPECT_EQ(read.texture.GetInstanceID(), original.GetDescription().texture.GetInstanceID());

    // What a light's flare entry reaches through the manager: this asset.
    AddFlareInView(copy);
    // There is no layer in this test, so the camera is added to the manager by hand.
    GetFlareManager().AddCamera(*m_Camera);
    GetFlareManager().RenderFlares(1.0f);
    EXPECT_EQ(FlareDraws(), 1);
    ASSERT_EQ(m_Device.draws.size(), 1u);
    // Three elements of one texture at six indices each make a single range of 18.
    EXPECT_EQ(m_Device.draws[0].ranges[0].indexCount, 3 * 6);
}

TEST_F(FlareLayerTest, TheLayerRegistersItsCameraWhileEnabledAndNoLonger)
{
    FlareLayer& layer = AddLayer();
    layer.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    // A visibility list that is not null is the sign that the manager knows the camera.
    EXPECT_NE(GetFlareManager().GetVisibilities(*m_Camera), nullptr);
    layer.SetEnabled(false);
    EXPECT_EQ(GetFlareManager().GetVisibilities(*m_Camera), nullptr);
    layer.SetEnabled(true);
    EXPECT_NE(GetFlareManager().GetVisibilities(*m_Camera), nullptr);
    DestroyObjectWithChecks(&layer);
    EXPECT_EQ(GetFlareManager().GetVisibilities(*m_Camera), nullptr)
        << "a destroyed layer takes its camera along";
}

TEST_F(FlareLayerTest, ACameraWithAnEnabledLayerDrawsTheFlaresAfterItRendersUnlessReplacing)
{
    // Frames of a whole second: a flare in view fades in fully in one.
    SetRenderingTimeSource(
        []
        {
            RenderingTime time;
            time.deltaTime = 1.0f;
            time.invDeltaTime = 1.0f;
            return time;
        });
    RenderLoopRecorder loops;
    std::vector<int> drawsWhenSceneRendered;
    // Notes how many draws exist at the moment the scene renders, which is what reveals the order
    // of scene and flares.
    loops.onRender = [&] { drawsWhenSceneRendered.push_back(FlareDraws()); };
    AddFlareInView(MakeFlare(2));

    m_Camera->StandaloneRender(kRenderSetTargetAndViewport, nullptr, "");
    EXPECT_EQ(FlareDraws(), 0) << "no layer, no flares";

    FlareLayer& layer = AddLayer();
    layer.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    m_Camera->StandaloneRender(kRenderSetTargetAndViewport, nullptr, "");
    EXPECT_EQ(FlareDraws(), 1);
    ASSERT_EQ(drawsWhenSceneRendered.size(), 2u);
    EXPECT_EQ(drawsWhenSceneRendered[1], 0) << "the flares come after the scene";

    int token = 0;
    // The address of an int poses as a shader, so this works only while the render path checks the
    // pointer and does not read through it.
    m_Camera->StandaloneRender(kRenderSetTargetAndViewport, reinterpret_cast<Shader*>(&token), "");
    EXPECT_EQ(FlareDraws(), 1) << "a replacement-shader render draws none";

    layer.SetEnabled(false);
    m_Camera->StandaloneRender(kRenderSetTargetAndViewport, nullptr, "");
    EXPECT_EQ(FlareDraws(), 1) << "nor a camera whose layer is disabled";
}
} // namespace

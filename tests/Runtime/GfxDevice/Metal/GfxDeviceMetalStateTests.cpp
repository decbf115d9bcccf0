/*
 * Sets state on a Metal device, draws into a small target, and checks the result in two places:
 * the calls a render encoder recorded, and the descriptor of the depth-stencil state that a key
 * gives. State descriptors go in through the Create calls, which hand back one shared record for
 * equal input, and the Set calls choose what the next draw uses. Recorded calls can be read once
 * the frame's command buffer has been taken from the device and committed. The last two tests need
 * no draw and look at the matrices that the device derives from the engine's.
 */
#include "platform/metal/StateObjects.h"
#include "tests/Runtime/GfxDevice/Metal/MetalDeviceFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using metalkit::CompareFunction;
using metalkit::PixelFormat;
using metalkit::StencilOperation;

class MetalDeviceState : public MetalDeviceFixture
{
protected:
    void SetUp() override
    {
        MetalDeviceFixture::SetUp();
        color = MakeSurface(PixelFormat::RGBA8Unorm, 64, 32, true);
        depth = MakeSurface(PixelFormat::Depth32Float, 64, 32, false);
        // The stencil plane is a texture of its own beside the depth one, so a target with this
        // surface has both a depth and a stencil attachment. Depth-stencil keys that should match
        // such a draw need both flags set.
        depth.secondTexture = MakeTexture(PixelFormat::Stencil8, 64, 32);
    }

    void Target(bool withDepth)
    {
        RenderTargetSetup setup{};
        setup.color[0] = &color;
        setup.colorCount = 1;
        // Without depth the setup still points at a surface, but one that holds no texture, which
        // is what makes the attachment absent.
        setup.depth = withDepth ? &depth : &noDepth;
        setup.cubeFace = -1;
        device->SetRenderTargets(setup);
    }

    // One draw's worth of state, as the frame's only render encoder records it.
    metalkit::RecordedEncoder Draw()
    {
        // The test commits the buffer itself after the frame is presented, because the recorder
        // lists committed buffers.
        device->BeginFrame();
        // Null geometry is enough here, since the tests look at the state calls that go before the
        // draw and not at what is drawn.
        device->DrawBuffers(nullptr, nullptr, 0, nullptr, 0, nullptr, BindingSlotSet{});
        device->EndFrame();
        device->PresentFrame();
        auto buffer = device->EndFrameCommandBuffer();
        // This has to be an EXPECT, as gtest's ASSERT macros return without a value and this
        // method returns one.
        EXPECT_NE(buffer, nullptr);
        if (buffer)
            buffer->commit();
        const auto committed = Committed();
        // A test may call this several times and the committed buffers add up, so the latest is at
        // the back. An empty encoder stands in when nothing was recorded, and the caller then
        // fails on its own lookup instead of on an empty vector.
        return committed.empty() || committed.back().encoders.empty() ? metalkit::RecordedEncoder{}
                                                                      : committed.back().encoders.front();
    }

    // Render target setups hold pointers to these surfaces, so they are members that outlive the
    // call to Target and stay in place for the draws after it.
    RenderSurfaceMetal color{};
    RenderSurfaceMetal depth{};
    RenderSurfaceMetal noDepth{};
};

// Records are compared by address: equal descriptors must give the same pointer, and a change in a
// single field must give another. Later tests depend on this when they create a state again just
// to get the record for a key.
TEST_F(MetalDeviceState, EqualDescriptorsShareOneRecordOfEachKind)
{
    const GfxBlendState blend{15, 1, 0, 1, 0, 0, 0, 0};
    GfxBlendState otherBlend = blend;
    otherBlend.renderTargetWriteMask = 7;
    EXPECT_EQ(device->CreateBlendState(blend), device->CreateBlendState(blend));
    EXPECT_NE(device->CreateBlendState(blend), device->CreateBlendState(otherBlend));
    EXPECT_EQ(device->CreateDepthState({1, kFuncLEqual}), device->CreateDepthState({1, kFuncLEqual}));
    EXPECT_NE(device->CreateDepthState({1, kFuncLEqual}), device->CreateDepthState({0, kFuncLEqual}));
    const GfxStencilState stencil{1, 255, 255, kFuncEqual, 0, 0, 0, kFuncAlways, 0, 0, 0};
    EXPECT_EQ(device->CreateStencilState(stencil), device->CreateStencilState(stencil));
    EXPECT_EQ(device->CreateRasterState({kCullBack, 0, 0.0f}), device->CreateRasterState({kCullBack, 0, 0.0f}));
    EXPECT_NE(device->CreateRasterState({kCullBack, 0, 0.0f}), device->CreateRasterState({kCullBack, 1, 0.0f}));
}

// One depth state is drawn without and then with a depth attachment, and afterwards both keys are
// built by hand to look at the states those draws made.
TEST_F(MetalDeviceState, DepthWritesNeedADepthAttachmentAndAStateGoesOnlyToATargetThatHasOne)
{
    device->SetDepthState(device->CreateDepthState({1, kFuncLess}));
    device->SetStencilState(nullptr, 0);

    Target(false);
    const metalkit::RecordedEncoder without = Draw();
    EXPECT_EQ(FindCall(without, "setDepthStencilState"), nullptr);
    // The first draw makes its state even though the encoder is not given it, so the count is
    // already one.
    ASSERT_EQ(device->DepthStencilStateCount(), 1u);

    Target(true);
    const metalkit::RecordedEncoder with = Draw();
    ASSERT_NE(FindCall(with, "setDepthStencilState"), nullptr);
    // The depth record is unchanged, but the attachments are part of the key, so the second draw
    // needs a second state.
    EXPECT_EQ(device->DepthStencilStateCount(), 2u);

    MetalDepthStencilKey key;
    // Creating the same descriptor again returns the record that the draws used, which is what
    // lets these keys find the cached states.
    key.depth = reinterpret_cast<const DepthStateMetal*>(device->CreateDepthState({1, kFuncLess}));
    const auto noAttachment = device->GetDepthStencilState(key);
    key.hasDepthAttachment = 1;
    // The depth surface carries a stencil texture too, so this flag must be set as well to name
    // the state of the second draw.
    key.hasStencilAttachment = 1;
    const auto withAttachment = device->GetDepthStencilState(key);
    ASSERT_TRUE(noAttachment && withAttachment);
    EXPECT_FALSE(noAttachment->descriptor.depthWriteEnabled);
    EXPECT_TRUE(withAttachment->descriptor.depthWriteEnabled);
    EXPECT_EQ(withAttachment->descriptor.depthCompareFunction, CompareFunction::Less);
    // The recorded object id ties the state looked up here to the one the draw sent.
    EXPECT_EQ(FindCall(with, "setDepthStencilState")->objects.at(0), withAttachment->objectId());
    // Cached: the two draws made the only two states.
    EXPECT_EQ(device->DepthStencilStateCount(), 2u);
}

// The number in a label counts states made, not requests: the third request repeats the first
// function and gets the first state back, still labelled 0.
TEST_F(MetalDeviceState, StatesAreLabelledInTheOrderTheyAreMade)
{
    MetalDepthStencilKey key;
    std::vector<std::string> labels;
    for (uint8_t function : {kFuncLess, kFuncGreater, kFuncLess})
    {
        key.depth = reinterpret_cast<const DepthStateMetal*>(device->CreateDepthState({0, function}));
        labels.push_back(device->GetDepthStencilState(key)->descriptor.label);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"DepthState_#0", "DepthState_#1", "DepthState_#0"}));
}

TEST_F(MetalDeviceState, StencilFacesAreBuiltOnlyForAComparisonAndAnAttachment)
{
    // The two masks are shared by both faces. After them come four values for the front and four
    // for the back, in the order comparison, pass, stencil fail, depth fail. The front comparison
    // is disabled although its operations are set, so they must have no effect.
    const GfxStencilState backOnly{1, 0x0F, 0xF0, kFuncDisabled, kStencilOpReplace, kStencilOpZero,
                                   kStencilOpInvert, kFuncNotEqual, kStencilOpIncrWrap, kStencilOpDecrSat,
                                   kStencilOpIncrSat};
    MetalDepthStencilKey key;
    key.depth = reinterpret_cast<const DepthStateMetal*>(device->CreateDepthState({0, kFuncAlways}));
    key.stencil = reinterpret_cast<const StencilStateMetal*>(device->CreateStencilState(backOnly));
    key.hasDepthAttachment = 1;

    const auto noStencilAttachment = device->GetDepthStencilState(key);
    // A descriptor nobody has touched gives the values that a face left alone must still have.
    const metalkit::StencilDescriptor metalDefault;
    EXPECT_EQ(noStencilAttachment->descriptor.backFaceStencil.stencilCompareFunction,
              metalDefault.stencilCompareFunction);

    key.hasStencilAttachment = 1;
    const metalkit::DepthStencilDescriptor& d = device->GetDepthStencilState(key)->descriptor;
    // The front face keeps its default read mask as well, so the 0x0F of the stencil state is
    // written to a face only together with its comparison.
    EXPECT_EQ(d.frontFaceStencil.stencilCompareFunction, metalDefault.stencilCompareFunction);
    EXPECT_EQ(d.frontFaceStencil.readMask, metalDefault.readMask);
    EXPECT_EQ(d.backFaceStencil.stencilCompareFunction, CompareFunction::NotEqual);
    EXPECT_EQ(d.backFaceStencil.depthStencilPassOperation, StencilOperation::IncrementWrap);
    EXPECT_EQ(d.backFaceStencil.stencilFailureOperation, StencilOperation::DecrementClamp);
    EXPECT_EQ(d.backFaceStencil.depthFailureOperation, StencilOperation::IncrementClamp);
    EXPECT_EQ(d.backFaceStencil.readMask, 0x0Fu);
    EXPECT_EQ(d.backFaceStencil.writeMask, 0xF0u);
}

// The state compares on the front face alone, so exactly one face of the descriptor should come
// out as Equal, and which one it is tells whether the faces were swapped.
TEST_F(MetalDeviceState, OnOlderSystemsAnInvertedProjectionSwapsTheStencilFaces)
{
    const GfxStencilState frontOnly{1, 255, 255, kFuncEqual, 0, 0, 0, kFuncDisabled, 0, 0, 0};
    // The last argument, false, makes this device behave as on an older system. It shares the kit
    // device with the fixture's device but makes its own state records.
    GfxDeviceMetal older(shell, *kitDevice, false);
    struct Case
    {
        GfxDeviceMetal* device;
        uint8_t invert;
        bool frontIsEqual;
    };
    // Of the three cases only the older device with an inverted projection swaps. The other two
    // show that neither the inversion nor the older system does it alone.
    const Case cases[] = {{device.get(), 1, true}, {&older, 0, true}, {&older, 1, false}};
    for (const Case& c : cases)
    {
        MetalDepthStencilKey key;
        key.depth = reinterpret_cast<const DepthStateMetal*>(c.device->CreateDepthState({0, kFuncAlways}));
        key.stencil = reinterpret_cast<const StencilStateMetal*>(c.device->CreateStencilState(frontOnly));
        // Without a stencil attachment both faces would stay at their defaults and there would be
        // no swap to see.
        key.hasStencilAttachment = 1;
        key.invertProjection = c.invert;
        const metalkit::DepthStencilDescriptor& d = c.device->GetDepthStencilState(key)->descriptor;
        EXPECT_EQ(d.frontFaceStencil.stencilCompareFunction == CompareFunction::Equal, c.frontIsEqual);
        EXPECT_EQ(d.backFaceStencil.stencilCompareFunction == CompareFunction::Equal, !c.frontIsEqual);
    }
}

TEST_F(MetalDeviceState, RasterStateBecomesCullWindingBiasAndFill)
{
    struct Case
    {
        int cull;
        // A forced mode of -1 leaves the cull mode to the raster state, while any other value
        // replaces it.
        int forced;
        bool userBackface, fromTransform, invert, wireframe;
        metalkit::CullMode expectedCull;
        metalkit::Winding expectedWinding;
    };
    using metalkit::CullMode;
    using metalkit::Winding;
    // With culling on, the user's backface mode, the transform and the inverted projection each
    // turn the winding once, so two of them cancel out: user and inversion together give clockwise
    // again. With culling off, by the state or by force, the winding stays clockwise whatever the
    // flags say.
    const Case cases[] = {
        {kCullOff, -1, true, false, false, false, CullMode::None, Winding::Clockwise},
        {kCullOff, -1, false, false, true, false, CullMode::None, Winding::Clockwise},
        {kCullBack, -1, false, false, false, false, CullMode::Back, Winding::Clockwise},
        {kCullBack, -1, true, false, false, false, CullMode::Back, Winding::CounterClockwise},
        {kCullBack, -1, false, true, false, false, CullMode::Back, Winding::CounterClockwise},
        {kCullBack, -1, true, false, true, true, CullMode::Back, Winding::Clockwise},
        {kCullBack, kCullFront, false, false, true, false, CullMode::Front, Winding::CounterClockwise},
        {kCullBack, kCullOff, false, false, true, false, CullMode::None, Winding::Clockwise},
    };
    for (const Case& c : cases)
    {
        // A change of targets resets the user's backface and forced cull modes.
        Target(false);
        device->SetRasterState(device->CreateRasterState({c.cull, 2, 0.5f}));
        device->SetForceCullMode(c.forced);
        device->SetUserBackfaceMode(c.userBackface);
        device->SetBackfaceFromTransform(c.fromTransform);
        device->SetInvertProjectionMatrix(c.invert);
        device->SetWireframe(c.wireframe);
        // The user's bias is added to that of the raster state: 2 + 1 gives a constant of 3, and
        // 0.5 + 0.25 gives a slope of 0.75. The clamp stays 0.
        device->SetUserDepthBias(1.0f, 0.25f);
        const metalkit::RecordedEncoder encoder = Draw();
        const auto* cull = FindCall(encoder, "setCullMode");
        const auto* winding = FindCall(encoder, "setFrontFacingWinding");
        const auto* bias = FindCall(encoder, "setDepthBiasslopeScaleclamp");
        const auto* fill = FindCall(encoder, "setTriangleFillMode");
        ASSERT_TRUE(cull && winding && bias && fill) << c.cull << " " << c.forced;
        EXPECT_EQ(cull->values.at(0), static_cast<double>(c.expectedCull)) << c.cull << " " << c.forced;
        EXPECT_EQ(winding->values.at(0), static_cast<double>(c.expectedWinding))
            << c.cull << c.userBackface << c.fromTransform << c.invert;
        EXPECT_EQ(bias->values, (std::vector<double>{3.0, 0.75, 0.0}));
        EXPECT_EQ(fill->values.at(0), c.wireframe ? 1.0 : 0.0);
        // Inversion is put back by hand, so the next case does not bind its targets with this
        // one's setting.
        device->SetInvertProjectionMatrix(false);
    }
}

// Six draws go into a single encoder, with a different change before each, and the order of the
// recorded calls shows which draws sent state again.
TEST_F(MetalDeviceState, RasterAndDepthStencilStateReachTheEncoderOnlyWhenChanged)
{
    device->SetRasterState(device->CreateRasterState({kCullBack, 0, 0.0f}));
    device->SetDepthState(device->CreateDepthState({1, kFuncLess}));
    Target(true);
    device->BeginFrame();
    const BindingSlotSet channels{};
    auto draw = [&] { device->DrawBuffers(nullptr, nullptr, 0, nullptr, 0, nullptr, channels); };
    draw();
    draw(); // nothing changed
    device->SetRasterState(device->CreateRasterState({kCullBack, 0, 0.0f}));
    device->SetDepthState(device->CreateDepthState({1, kFuncLess}));
    draw(); // the same records again
    device->SetUserDepthBias(0.0f, 0.0f);
    draw(); // the bias always re-applies raster state
    device->SetStencilState(nullptr, 3);
    draw(); // a new reference re-applies the depth-stencil state
    device->SetInvertProjectionMatrix(true);
    draw(); // both
    device->PresentFrame();
    device->EndFrameCommandBuffer()->commit();
    const auto committed = Committed();
    ASSERT_EQ(committed.size(), 1u);
    // The draws must share one encoder, because a new one starts without state and would need it
    // all again.
    ASSERT_EQ(committed[0].encoders.size(), 1u);
    std::vector<std::string> sent;
    for (const auto& call : committed[0].encoders[0].calls)
        if (call.name == "setCullMode" || call.name == "setDepthStencilState" ||
            call.name == "setStencilReferenceValue")
            sent.push_back(call.name);
    // The first draw sends all three calls, and the second and third send none. The fourth sends
    // the cull mode alone and the fifth the other two, which together make the middle row. The
    // sixth, after the inversion, sends all three.
    EXPECT_EQ(sent, (std::vector<std::string>{"setCullMode", "setDepthStencilState", "setStencilReferenceValue",
                                              "setCullMode", "setDepthStencilState", "setStencilReferenceValue",
                                              "setCullMode", "setDepthStencilState", "setStencilReferenceValue"}));
    const auto* reference = FindCall(committed[0].encoders[0], "setStencilReferenceValue");
    EXPECT_EQ(reference->values.at(0), 0.0); // the invalidated -1 goes out as 0
}

TEST_F(MetalDeviceState, TheDeviceProjectionMapsDepthToZeroToOneAndFlipsForRenderTextures)
{
    // A perspective projection as the engine builds it (OpenGL's clip space).
    float projection[16] = {};
    // These values are a projection with the near plane at 1 and the far plane at 5, stored by
    // columns.
    projection[0] = 1.0f;
    projection[5] = 2.0f;
    projection[10] = -1.5f;
    projection[11] = -1.0f;
    projection[14] = -2.5f;
    device->SetProjectionMatrix(projection);
    const float* deviceProjection = device->GetDeviceProjectionMatrix();
    EXPECT_EQ(std::memcmp(device->GetProjectionMatrix(), projection, sizeof(projection)), 0);
    EXPECT_FLOAT_EQ(deviceProjection[5], 2.0f);
    // Depth becomes (z + w) / 2, done on the matrix by averaging its z and w rows, so both
    // elements come to -1.25. A point at the near plane then has z = 1.25 - 1.25 = 0, and one at
    // the far plane has z = 6.25 - 1.25 = 5 with w = 5, which is depth 1.
    EXPECT_FLOAT_EQ(deviceProjection[10], (-1.5f - 1.0f) * 0.5f);
    EXPECT_FLOAT_EQ(deviceProjection[14], (-2.5f + 0.0f) * 0.5f);

    device->SetInvertProjectionMatrix(true);
    // The same projection is set again under the inversion, and the y scale of the device's matrix
    // changes sign while the engine's own copy stays as given.
    device->SetProjectionMatrix(projection);
    EXPECT_FLOAT_EQ(device->GetDeviceProjectionMatrix()[5], -2.0f);
    EXPECT_EQ(std::memcmp(device->GetProjectionMatrix(), projection, sizeof(projection)), 0);
}

TEST_F(MetalDeviceState, ViewResetsTheWorldAndModelViewIsViewTimesWorld)
{
    // The world moves along x and the view along y, so elements 12 and 13 of the product tell
    // which of the two took part.
    float world[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1};
    const float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 7, 0, 1};
    device->SetWorldMatrix(world);
    device->SetViewMatrix(view);
    const float* modelView = device->UpdateWorldViewProjection();
    EXPECT_FLOAT_EQ(modelView[12], 0.0f); // the world became identity
    EXPECT_FLOAT_EQ(modelView[13], 7.0f);
    // Setting the view has discarded the earlier world matrix, so a world has to be set after the
    // view it is used with.
    device->SetWorldMatrix(world);
    modelView = device->UpdateWorldViewProjection();
    EXPECT_FLOAT_EQ(modelView[12], 5.0f);
    EXPECT_FLOAT_EQ(modelView[13], 7.0f);
    EXPECT_EQ(std::memcmp(device->GetViewMatrix(), view, sizeof(view)), 0);
}
} // namespace

/*
 * Checks what MetalBoundTextures sends to an encoder and what it remembers afterwards. The fixture
 * registers two textures under the ids 11 and 12 and opens encoders on demand; a test passes
 * bindings to Set or Rebind with a binder made for one encoder, then compares that encoder's bound
 * state with the ids Bound answers. The record lives in the fixture and outlasts any single
 * encoder, so the two can differ, and several tests turn on that difference.
 */
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Metal/MetalBoundTextures.h"
#include "Runtime/GfxDevice/Metal/MetalSamplers.h"
#include "Runtime/GfxDevice/Metal/MetalTextures.h"
#include "platform/metal/CommandBuffer.h"
#include "platform/metal/CommandQueue.h"
#include "platform/metal/Device.h"
#include "platform/metal/RenderCommandEncoder.h"
#include "platform/metal/StateObjects.h"
#include "platform/metal/Texture.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr int kVertexStage = 1;
constexpr int kFragmentStage = 2;

class MetalBoundTexturesTest : public ::testing::Test
{
protected:
    MetalBoundTexturesTest()
    {
        target = device->newTextureWithDescriptor(metalkit::TextureDescriptor{});
        for (TextureID id : {11, 12})
        {
            // Both ids must be registered before a test binds them, since an id with no texture
            // leaves its unit at kNone.
            textures.Register(id, device->newTextureWithDescriptor(metalkit::TextureDescriptor{}));
            // The third argument becomes the wrap mode in the sampler's label: 11 - 11 gives wrap0
            // and 12 - 11 gives wrap1, so the tests can tell the two samplers apart.
            textures.SetParams(id, 1, id - 11, 0, false);
        }
    }
    ~MetalBoundTexturesTest() override
    {
        // Metal requires an encoder to be ended before it is released. The destructor body runs
        // before the members go, so the encoders and their command buffers still exist here.
        for (auto& encoder : encoders)
            encoder->endEncoding();
    }

    // A fresh encoder on a fresh command buffer, as a new pass has.
    metalkit::RenderCommandEncoder* NewEncoder()
    {
        metalkit::RenderPassDescriptor pass;
        pass.colorAttachments[0].texture = target;
        buffers.push_back(queue->commandBuffer());
        encoders.push_back(buffers.back()->renderCommandEncoderWithDescriptor(pass));
        return encoders.back().get();
    }
    MetalTextureBinder Binder(metalkit::RenderCommandEncoder* encoder)
    {
        return MetalTextureBinder{encoder, textures, samplers, *device};
    }

    // The device stays first: the queue and the texture table below are initialised from it, in
    // order of declaration.
    std::shared_ptr<metalkit::Device> device = std::make_shared<metalkit::Device>("binding device");
    std::shared_ptr<metalkit::CommandQueue> queue = device->newCommandQueue();
    std::shared_ptr<metalkit::Texture> target;
    std::vector<std::shared_ptr<metalkit::CommandBuffer>> buffers;
    // NewEncoder hands out raw pointers, so this list keeps the encoders alive until the fixture
    // goes.
    std::vector<std::shared_ptr<metalkit::RenderCommandEncoder>> encoders;
    GraphicsCaps caps;
    MetalTextures textures{*device, caps};
    MetalSamplers samplers;
    MetalBoundTextures bound;
};

TEST_F(MetalBoundTexturesTest, EachStageBindsItsTexturesAndSamplersAtTheirUnits)
{
    metalkit::RenderCommandEncoder* encoder = NewEncoder();
    ASSERT_NE(encoder, nullptr);
    // An entry reads texture unit, sampler unit, texture id. {0, 3, 11} puts texture 11 at texture
    // unit 0 and its sampler at sampler unit 3; the two units are independent.
    const TextureBinding fragment[] = {{0, 3, 11}, {5, 1, 12}};
    const TextureBinding vertex[] = {{2, 0, 12}};
    bound.Set(Binder(encoder), kFragmentStage, 2, fragment);
    bound.Set(Binder(encoder), kVertexStage, 1, vertex);

    const metalkit::BoundState& state = encoder->Bound();
    EXPECT_EQ(state.fragmentTextures.at(0).get(), textures.NativeTexture(11));
    EXPECT_EQ(state.fragmentTextures.at(5).get(), textures.NativeTexture(12));
    EXPECT_EQ(state.fragmentSamplers.at(3)->label(), "Sampler_flt1_wrap0");
    EXPECT_EQ(state.fragmentSamplers.at(1)->label(), "Sampler_flt1_wrap1");
    EXPECT_EQ(state.vertexTextures.at(2).get(), textures.NativeTexture(12));
    EXPECT_EQ(state.vertexSamplers.at(0)->label(), "Sampler_flt1_wrap1");
    // Two entries show that the vertex binding at unit 2 did not reach the fragment table.
    EXPECT_EQ(state.fragmentTextures.size(), 2u);
    EXPECT_EQ(bound.Bound(kFragmentStage, 5), 12);
}

TEST_F(MetalBoundTexturesTest, BindingsOutsideTheStagesAndUnitsAreIgnored)
{
    metalkit::RenderCommandEncoder* encoder = NewEncoder();
    ASSERT_NE(encoder, nullptr);
    // The first three entries have a texture unit outside 0 to 31, the last two a sampler unit
    // outside 0 to 15. One bad unit drops the whole entry, so {0, 16, 11} must not bind its
    // texture either.
    const TextureBinding bad[] = {{-1, 0, 11}, {32, 0, 11}, {1000000, 0, 11}, {0, -1, 11}, {0, 16, 11}};
    for (const int stage : {kFragmentStage, 6, -1, 1000})
        bound.Set(Binder(encoder), stage, 5, bad);
    EXPECT_TRUE(encoder->Bound().fragmentTextures.empty());
    EXPECT_TRUE(encoder->Bound().fragmentSamplers.empty());
    for (int stage = 0; stage < MetalBoundTextures::kStageCount; ++stage)
        for (int unit = 0; unit < MetalBoundTextures::kUnitCount; ++unit)
            EXPECT_EQ(bound.Bound(stage, unit), MetalBoundTextures::kNone);

    // 31 and 15 are the highest units accepted, the edge just below the 32 and 16 refused above.
    const TextureBinding last[] = {{31, 15, 11}};
    bound.Set(Binder(encoder), 5, 1, last);
    EXPECT_EQ(bound.Bound(5, 31), 11)
        << "the last stage and unit are in range (a stage Metal has no slots for)";
    EXPECT_TRUE(encoder->Bound().fragmentTextures.empty());
}

TEST_F(MetalBoundTexturesTest, AnUnchangedBindingIsNotSentAgainUntilRebound)
{
    const TextureBinding binding[] = {{4, 4, 11}};
    // The first encoder serves to fill the record with id 11; the checks look at the second one,
    // which starts with nothing bound.
    bound.Set(Binder(NewEncoder()), kFragmentStage, 1, binding);
    metalkit::RenderCommandEncoder* next = NewEncoder();
    ASSERT_NE(next, nullptr);
    // Set compares with the record and not with the encoder, so a new pass gets nothing for an
    // unchanged id. Rebind is what sends the remembered textures and samplers to it.
    bound.Set(Binder(next), kFragmentStage, 1, binding);
    EXPECT_TRUE(next->Bound().fragmentTextures.empty()) << "the slot already holds the id";
    bound.Rebind(Binder(next));
    EXPECT_EQ(next->Bound().fragmentTextures.at(4).get(), textures.NativeTexture(11));
    EXPECT_EQ(next->Bound().fragmentSamplers.at(4)->label(), "Sampler_flt1_wrap0");
}

TEST_F(MetalBoundTexturesTest, AnIdWithoutATextureIsNotRememberedAndTriedAgain)
{
    metalkit::RenderCommandEncoder* encoder = NewEncoder();
    const TextureBinding binding[] = {{0, 0, 99}};
    bound.Set(Binder(encoder), kFragmentStage, 1, binding);
    EXPECT_EQ(bound.Bound(kFragmentStage, 0), MetalBoundTextures::kNone);
    textures.Register(99, device->newTextureWithDescriptor(metalkit::TextureDescriptor{}));
    // The same binding goes through now because the failed attempt left kNone. Had 99 been
    // recorded then, this call would look unchanged and send nothing.
    bound.Set(Binder(encoder), kFragmentStage, 1, binding);
    EXPECT_EQ(bound.Bound(kFragmentStage, 0), 99);
    EXPECT_EQ(encoder->Bound().fragmentTextures.at(0).get(), textures.NativeTexture(99));
}
} // namespace

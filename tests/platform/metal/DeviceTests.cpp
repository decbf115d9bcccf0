/*
 * Checks what the device hands out, from the default device itself to textures, buffers and state
 * objects, and when it answers null instead. Faults set in the middle of a test make a lookup or
 * creation fail on request. An invalid request is refused with an error on record, while an
 * injected texture failure leaves the error list empty, so the two can be told apart.
 */
#include "platform/metal/ClassLookup.h"
#include "tests/platform/metal/MetalKitTest.h"

using namespace metalkit;

using DeviceTest = MetalKitTest;

TEST_F(DeviceTest, TheSystemDefaultDeviceIsOneNamedDeviceUnlessNoneIsInjected)
{
    auto first = CreateSystemDefaultDevice();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), kDeviceName);
    // Compares the pointers: a second call gives the same object, not another device of the same
    // name.
    EXPECT_EQ(CreateSystemDefaultDevice(), first);
    // The fault is looked at on each call, so it takes hold even after the device was handed out.
    Faults().noDevice = true;
    EXPECT_EQ(CreateSystemDefaultDevice(), nullptr);
}

TEST_F(DeviceTest, DescriptorClassesAreFoundByNameUnlessMadeMissing)
{
    for (const char* name : {"MTLTextureDescriptor", "MTLRenderPassStencilAttachmentDescriptor", "MTLVertexDescriptor"})
    {
        const ClassHandle* found = ClassNamed(name);
        ASSERT_TRUE(found) << name;
        EXPECT_EQ(found->name, name);
    }
    EXPECT_EQ(ClassNamed("MTLHeapDescriptor"), nullptr);
    // Hides this one class, which was found a moment ago; others are still found.
    Faults().missingClasses = {"MTLTextureDescriptor"};
    EXPECT_EQ(ClassNamed("MTLTextureDescriptor"), nullptr);
    EXPECT_TRUE(ClassNamed("MTLSamplerDescriptor"));
}

TEST_F(DeviceTest, InjectedTextureFailuresAnswerNilAndCountDown)
{
    // A count, not a switch: the first creation uses it up and the second succeeds.
    Faults().nilTextures = 1;
    EXPECT_EQ(MakeTexture(PixelFormat::RGBA8Unorm, 4, 4), nullptr);
    EXPECT_TRUE(MakeTexture(PixelFormat::RGBA8Unorm, 4, 4));
    EXPECT_TRUE(Errors().empty()) << "an injected failure is no validation error";
}

TEST_F(DeviceTest, BuffersAreHostMemoryOfTheirLength)
{
    const float ones[4] = {1, 1, 1, 1};
    auto buffer = device->newBufferWithByteslengthoptions(ones, sizeof ones, 0);
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer->length(), 16u);
    EXPECT_EQ(std::memcmp(buffer->contents(), ones, 16), 0);
    // A length of zero is refused, and it accounts for the one error expected below.
    EXPECT_EQ(device->newBufferWithLengthoptions(0, 0), nullptr);
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_TRUE(device->supportsTextureSampleCount(4));
    EXPECT_FALSE(device->supportsTextureSampleCount(8));
}

TEST_F(DeviceTest, StateObjectsKeepTheirDescriptorsAndSamplersRefuseAnisotropyPastSixteen)
{
    SamplerDescriptor sampler;
    sampler.mipFilter = SamplerMipFilter::Linear;
    // Sixteen is the highest value accepted, so this sampler is made and the one with 32 further
    // down is not.
    sampler.maxAnisotropy = 16;
    sampler.label = "Sampler_flt2_wrap0";
    auto state = device->newSamplerStateWithDescriptor(sampler);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->label(), "Sampler_flt2_wrap0");
    EXPECT_EQ(state->descriptor.mipFilter, SamplerMipFilter::Linear);
    sampler.maxAnisotropy = 32;
    EXPECT_EQ(device->newSamplerStateWithDescriptor(sampler), nullptr);
    EXPECT_EQ(Errors().size(), 1u);

    DepthStencilDescriptor depth;
    depth.depthCompareFunction = CompareFunction::LessEqual;
    depth.depthWriteEnabled = true;
    // Set in a nested descriptor, to see that the state keeps the inner values as well as the
    // outer ones.
    depth.frontFaceStencil.depthStencilPassOperation = StencilOperation::Replace;
    auto depthState = device->newDepthStencilStateWithDescriptor(depth);
    EXPECT_TRUE(depthState->descriptor.depthWriteEnabled);
    EXPECT_EQ(depthState->descriptor.frontFaceStencil.depthStencilPassOperation, StencilOperation::Replace);
}

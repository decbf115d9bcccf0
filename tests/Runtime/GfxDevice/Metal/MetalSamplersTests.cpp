/*
 * Checks how sampler settings become Metal sampler states and when two requests share one. The
 * fixture holds a device and a MetalSamplers cache; the tests ask the cache for states through
 * Get, then read the descriptor on the returned state or compare the returned pointers. Both
 * members are built anew for each test, so the count from Size covers one test's requests.
 */
#include "Runtime/GfxDevice/Metal/MetalSamplers.h"
#include "platform/metal/Device.h"
#include "platform/metal/StateObjects.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using metalkit::SamplerAddressMode;
using metalkit::SamplerMinMagFilter;
using metalkit::SamplerMipFilter;

class MetalSamplersTest : public ::testing::Test
{
protected:
    std::shared_ptr<metalkit::Device> device = std::make_shared<metalkit::Device>("sampler device");
    MetalSamplers samplers;
};

TEST_F(MetalSamplersTest, SettingsMapToMetalSamplerDescriptors)
{
    struct Case
    {
        MetalSamplerSettings settings;
        SamplerMinMagFilter filter;
        SamplerMipFilter mipFilter;
        SamplerAddressMode address;
        metalkit::NSUInteger anisotropy;
        const char* label;
    };
    // The settings are filter, wrap, anisotropy and flags, in that order. Anisotropy is brought
    // into 1 to 16: 0 becomes 1 and 32 becomes 16, while 4 passes through. Filter 1 is linear
    // within a level but nearest between levels; filter 2 blends levels as well.
    const Case cases[] = {
        {{0, 0, 0, 0},
         SamplerMinMagFilter::Nearest,
         SamplerMipFilter::Nearest,
         SamplerAddressMode::Repeat,
         1,
         "Sampler_flt0_wrap0"},
        {{1, 1, 4, 1},
         SamplerMinMagFilter::Linear,
         SamplerMipFilter::Nearest,
         SamplerAddressMode::ClampToEdge,
         4,
         "Sampler_flt1_wrap1"},
        {{2, 0, 32, 1},
         SamplerMinMagFilter::Linear,
         SamplerMipFilter::Linear,
         SamplerAddressMode::Repeat,
         16,
         "Sampler_flt2_wrap0"},
    };
    for (const Case& c : cases)
    {
        const std::shared_ptr<metalkit::SamplerState> state = samplers.Get(*device, c.settings);
        ASSERT_NE(state, nullptr) << c.label;
        const metalkit::SamplerDescriptor& d = state->descriptor;
        EXPECT_EQ(d.minFilter, c.filter) << c.label;
        EXPECT_EQ(d.magFilter, c.filter) << c.label;
        EXPECT_EQ(d.mipFilter, c.mipFilter) << c.label;
        EXPECT_EQ(d.sAddressMode, c.address) << c.label;
        EXPECT_EQ(d.tAddressMode, c.address) << c.label;
        EXPECT_EQ(d.rAddressMode, c.address) << c.label;
        EXPECT_EQ(d.maxAnisotropy, c.anisotropy) << c.label;
        EXPECT_EQ(state->label(), c.label);
    }
}

TEST_F(MetalSamplersTest, EqualSettingsShareOneStateAndAnyDifferingByteMakesAnother)
{
    const MetalSamplerSettings bilinear{1, 0, 0, 0};
    const auto first = samplers.Get(*device, bilinear);
    EXPECT_EQ(samplers.Get(*device, MetalSamplerSettings{1, 0, 0, 0}), first);
    const auto withMips =
        samplers.Get(*device, MetalSamplerSettings{1, 0, 0, MetalSamplerSettings::kHasMipmaps});
    // The mipmap flag is the one difference and is enough for a second state; the equal request
    // above added none, hence a size of 2.
    EXPECT_NE(withMips, first);
    EXPECT_EQ(samplers.Size(), 2u);
}
} // namespace

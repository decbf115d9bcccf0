/*
 * Tests the textures that the lighting kit writes its output into, from the updater that describes
 * one write to the engine textures made for each kind of output. An allocator that records labels
 * shows what the kit objects allocate and in which order they are freed. The texture fixture's
 * device records uploads, so the engine side is checked by what reached the device as well as by
 * the texture's own settings.
 */
#include "Runtime/GI/Enlighten/GITextures.h"
#include "Runtime/GI/Enlighten/OrvexGPUTexture.h"
#include "Runtime/Textures/Cubemap.h"
#include "tests/Runtime/Textures/TextureTestDevice.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// Installed for its lifetime: which kit blocks are live, and the labels of
// the blocks freed, in order.
class LabelRecordingAllocator final : public gikit::IAllocator
{
public:
    LabelRecordingAllocator() { gikit::SetAllocator(this); }
    // Blocks made under this allocator must be released before it goes, because m_Heap, which
    // served them, dies with it. The tests therefore declare it first and release their objects
    // before the end of the scope.
    ~LabelRecordingAllocator() override { gikit::SetAllocator(nullptr); }
    void* Allocate(size_t size, size_t alignment, const char* file, int line, const char* label) override
    {
        void* memory = m_Heap.Allocate(size, alignment, file, line, label);
        live[memory] = label;
        return memory;
    }
    void Free(void* pointer, const char* file, int line, const char* label) override
    {
        // Uses the label given at allocation, not the one passed to Free. A pointer that was never
        // handed out would be recorded with an empty label, so a stray or repeated free changes
        // the list the test compares.
        freed.push_back(live[pointer]);
        live.erase(pointer);
        m_Heap.Free(pointer, file, line, label);
    }
    std::map<void*, std::string> live;
    std::vector<std::string> freed;

private:
    gikit::PlainHeapAllocator m_Heap;
};

using GITextureTest = TextureTest;

// Counts the Cubemap objects that currently exist, which is how the cube map test sees that a
// temporary cube was destroyed although it is never given a pointer to it.
size_t LiveCubemaps()
{
    dynamic_array<Object*> cubes;
    FindObjectsOfClassID(Cubemap::kClassID, cubes, false);
    return cubes.size();
}
} // namespace

TEST(OrvexGPUTexture, WithoutAnUpdaterNothingIsMade)
{
    LabelRecordingAllocator allocator;
    EXPECT_EQ(OrvexGPUTexture::Create(nullptr), nullptr);
    EXPECT_TRUE(allocator.live.empty());
}

TEST(OrvexGPUTexture, TheUpdaterKeepsWhatItWasMadeWithAndMatchesOnlyItsRequest)
{
    uint8_t pixels[64];
    // The arguments differ from each other so that a swapped pair would be noticed, and the
    // pointer is offset by 8 so that it is not simply the start of the array. Nothing is written
    // through it here, so the array need not hold two rows of 256 bytes.
    OrvexGPUTextureUpdater* updater = OrvexGPUTextureUpdater::Create(0x601, 256, pixels + 8, 3, 2, 1, 5, 4);
    ASSERT_NE(updater, nullptr);
    EXPECT_EQ(updater->GetWritePointer(), pixels + 8);
    EXPECT_EQ(updater->GetRowPitch(), 256u);
    EXPECT_EQ(updater->GetWidth(), 3);
    EXPECT_EQ(updater->GetHeight(), 2);
    EXPECT_EQ(updater->GetColorSpace(), 1);
    EXPECT_EQ(updater->GetRgbmRange(), 5);
    EXPECT_EQ(updater->GetOutputIndex(), 4);
    EXPECT_EQ(updater->GetFirstLevel(), 0);
    EXPECT_EQ(updater->GetLevelCount(), 1);
    // The two direct neighbours of 0x601 and both ends of the 32-bit range: the match must be
    // exact, not a mask or a lower bound.
    for (uint32_t request : {0x600u, 0x602u, 0u, 0xFFFFFFFFu})
        EXPECT_FALSE(updater->MatchesRequest(request)) << request;
    EXPECT_TRUE(updater->MatchesRequest(0x601));
    updater->Release();
}

TEST(OrvexGPUTexture, ReleasingTheTextureReleasesItsUpdaterOnceAndFirst)
{
    LabelRecordingAllocator allocator;
    uint8_t pixels[4];
    OrvexGPUTexture* texture =
        OrvexGPUTexture::Create(OrvexGPUTextureUpdater::Create(1, 4, pixels, 1, 1, 0, 5, 0));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(static_cast<OrvexGPUTextureUpdater*>(texture->GetUpdater())->GetWritePointer(), pixels);
    texture->Release();
    // Comparing the whole list checks order and count together: a second release of the updater
    // would add a third entry.
    EXPECT_EQ(allocator.freed, (std::vector<std::string>{"OrvexGPUTextureUpdater", "OrvexGPUTexture"}));
    EXPECT_TRUE(allocator.live.empty());
}

TEST_F(GITextureTest, ACubeMapRequestMakesTheCubeThenFreesItAndAnswersNull)
{
    OrvexGPUTextureAllocator textures;
    LogCapture log;
    EXPECT_EQ(textures.AllocateCubemap(16), nullptr);
    ASSERT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(device.uploads[0].depth, 6) << "a cube was uploaded";
    // A full mip chain from 16 has five levels: 16, 8, 4, 2 and 1.
    EXPECT_EQ(device.uploads[0].mipCount, 5);
    EXPECT_EQ(LiveCubemaps(), 0u) << "and freed again";
    EXPECT_TRUE(log.Take().empty());

    // 48 is not a power of two. Unlike the request above, this one logs, and only the last message
    // is compared, so others may come before it.
    EXPECT_EQ(textures.AllocateCubemap(48), nullptr);
    std::vector<std::string> messages = log.TakeMessages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "Error allocating texture for dynamic cubemap.");
    EXPECT_EQ(LiveCubemaps(), 0u);
    EXPECT_EQ(textures.AllocateOutputTexture(4, 4, 6), nullptr);
    EXPECT_EQ(textures.AllocateDirectionalTexture(4, 4, 6), nullptr);
    EXPECT_EQ(textures.AllocateProbeTexture(4, 4, 6), nullptr);
}

TEST_F(GITextureTest, EachKindGetsItsEncodingColourSpaceAndFilter)
{
    struct Case
    {
        int textype;
        int usage;
        int colorSpace;
        // True when the filter mode is 0. Types 2 and 3 differ only in this, as do types 0 and 4.
        bool point;
    };
    for (Case c : {Case{0, 0, 1, true}, Case{1, 0, 1, true}, Case{2, 2, 0, true}, Case{3, 2, 0, false},
                   Case{4, 0, 1, false}, Case{7, 0, 1, true}})
    {
        // Cleared on each round so that the count of one below refers to this texture alone.
        device.uploads.clear();
        Texture2D* texture = CreateGITexture(4, 2, c.textype, "GI test");
        ASSERT_NE(texture, nullptr) << c.textype;
        EXPECT_EQ(texture->GetUsageMode(), c.usage) << c.textype;
        EXPECT_EQ(texture->GetStoredColorSpace(), c.colorSpace) << c.textype;
        EXPECT_EQ(texture->GetSettings().m_FilterMode == 0, c.point) << c.textype;
        EXPECT_EQ(texture->GetHideFlags(), 61u);
        EXPECT_EQ(texture->GetName(), std::string("GI test"));
        EXPECT_EQ(texture->GetStoredFormat(), kTexFormatRGBA32);
        ASSERT_EQ(device.uploads.size(), 1u) << c.textype;
        // 4 x 2 texels at four bytes each are 32 zero bytes: a new texture is uploaded cleared,
        // not with whatever its memory held.
        EXPECT_EQ(device.uploads[0].bytes, std::vector<uint8_t>(4 * 2 * 4, 0)) << c.textype;
        DeleteSingleObject(texture);
    }
}

// The worker waits for a picture only the main thread may read: the picture
// may be gone before the main thread serves the request.
#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Textures/Procedural/SubstanceSystem.h"
#include "Runtime/Textures/Texture2D.h"
#include "tests/Runtime/Textures/Procedural/ProceduralFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The output copies the picture input unchanged, so whatever stands in for a missing picture is
// seen directly in the upload. The size 1 1 means 2 x 2 pixels.
const std::string kFramed = "graph Framed\n"
                            "  input 1 $outputsize int2 1 1\n"
                            "  input 3 picture image\n"
                            "  output 10 framed\n"
                            "    image @picture\n"
                            "end\n";

class SubstanceTextureInputLifetime : public ProceduralTest
{
protected:
    void SetUp() override
    {
        ProceduralTest::SetUp();
        m_System = SubstanceSystem::Create({});
        SubstanceArchive& package = *Make<SubstanceArchive>();
        package.SetAssembly(reinterpret_cast<const uint8_t*>(kFramed.data()), kFramed.size());
        m_Package = &package;
    }

    // The system is destroyed before the base fixture cleans up, while the objects it worked on
    // still exist.
    void TearDown() override
    {
        SubstanceSystem::Destroy(m_System);
        ProceduralTest::TearDown();
    }

    // The texels are four different colours and none is red, so a picture that was read after all
    // would not pass for the replacement.
    Texture2D& MakePicture()
    {
        Texture2D& picture = *Make<Texture2D>();
        EXPECT_TRUE(picture.InitTexture(2, 2, kTexFormatRGBA32, 0, 1, 1));
        const ColorRGBA32 texels[4] = {
            {10, 20, 30, 255}, {40, 50, 60, 255}, {70, 80, 90, 255}, {1, 2, 3, 255}};
        picture.SetPixels32ForMip(0, texels, 4);
        return picture;
    }

    // A material of "Framed" showing `picture`, queued for generation and
    // not waited for.
    void StartGenerating(int32_t picture)
    {
        SubstanceTextureOutput record;
        record.format = kSubstanceFormatRaw;
        record.graphOutputIdentifier = 10;
        record.alphaSourceIsGrayscale = false;
        ProceduralTexture& texture = MakeTexture(record);
        texture.AwakeFromLoad(kDidLoadFromDisk);
        ProceduralMaterial& material = *Make<ProceduralMaterial>();
        material.SetName("Frame");
        material.GetData().prototypeName = "Framed";
        material.GetData().hash.u64[0] = 91;
        SubstanceInput input;
        input.name = "picture";
        input.internalType = kSubstanceImage;
        input.internalIdentifier = 3;
        input.alteredTexturesUID = {10};
        // The input holds the picture by instance identifier, so it can outlive the texture and
        // then leads to nothing.
        input.value.texture = PPtr<Texture2D>(picture);
        material.GetData().inputs = {input};
        material.SetPackage(PPtr<SubstanceArchive>(m_Package->GetInstanceID()));
        material.SetTextures({PPtr<ProceduralTexture>(texture.GetInstanceID())});
        // Queues the generation and returns at once. The picture is not asked for before the
        // caller drives the system, which leaves the caller room to destroy it.
        material.AwakeFromLoad(kDidLoadFromDisk);
    }

    SubstanceSystem* m_System = nullptr;
    SubstanceArchive* m_Package = nullptr;
};
} // namespace

// The order matters: the material is queued while the picture exists, the picture is destroyed,
// and then the wait serves the worker's request. Generation must still finish, with red in place
// of the picture.
TEST_F(SubstanceTextureInputLifetime, APictureDestroyedBeforeTheRequestIsServedGeneratesRed)
{
    Texture2D& picture = MakePicture();
    StartGenerating(picture.GetInstanceID());
    DeleteObjectUnderLock(&picture);
    m_System->WaitForCompletion();
    ASSERT_FALSE(device.uploads.empty());
    std::vector<uint8_t> red;
    // 2 x 2 pixels of opaque red, 16 bytes in all.
    for (int i = 0; i < 4; ++i)
        red.insert(red.end(), {255, 0, 0, 255});
    EXPECT_EQ(device.uploads.back().bytes, red);
}

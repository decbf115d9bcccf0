/*
 * Feeds a texture into a graph that copies it and checks the uploaded bytes, both for a readable
 * picture and for those that cannot be read. Generate builds the material, queues it by loading it
 * and waits until the result is uploaded, so a test can look at the device straight away. The log
 * is captured around that call, because an unreadable texture is reported there while a missing
 * one is silent.
 */
#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Textures/Procedural/SubstanceSystem.h"
#include "Runtime/Textures/Texture2D.h"
#include "tests/Runtime/Textures/Procedural/ProceduralFixture.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{
// A 2 x 2 output showing nothing but the material's picture.
const std::string kFramed = "graph Framed\n"
                            "  input 1 $outputsize int2 1 1\n"
                            "  input 3 picture image\n"
                            "  output 10 framed\n"
                            "    image @picture\n"
                            "end\n";

class SubstanceTextureInput : public ProceduralTest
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

    // Destroys the system first, since the base fixture's TearDown ends the surroundings it runs
    // in.
    void TearDown() override
    {
        SubstanceSystem::Destroy(m_System);
        ProceduralTest::TearDown();
    }

    // A 2 x 2 texture of four distinct colours, in data order.
    Texture2D& MakePicture()
    {
        Texture2D& picture = *Make<Texture2D>();
        EXPECT_TRUE(picture.InitTexture(2, 2, kTexFormatRGBA32, 0, 1, 1));
        const ColorRGBA32 texels[4] = {
            {10, 20, 30, 255}, {40, 50, 60, 255}, {70, 80, 90, 255}, {1, 2, 3, 255}};
        picture.SetPixels32ForMip(0, texels, 4);
        return picture;
    }

    // A material of "Framed" whose picture is `picture` (0: none), generated.
    ProceduralMaterial& Generate(int32_t picture)
    {
        SubstanceTextureOutput record;
        record.format = kSubstanceFormatRaw;
        record.graphOutputIdentifier = 10;
        record.alphaSourceIsGrayscale = false;
        ProceduralTexture& texture = MakeTexture(record);
        texture.AwakeFromLoad(kDidLoadFromDisk);
        ProceduralMaterial& material = *Make<ProceduralMaterial>();
        // The name appears in the error message that one of the cases below expects.
        material.SetName("Frame");
        material.GetData().prototypeName = "Framed";
        material.GetData().hash.u64[0] = 91;
        SubstanceInput input;
        input.name = "picture";
        input.internalType = kSubstanceImage;
        input.internalIdentifier = 3;
        // The identifier of the output that changes with the picture, the same 10 as in the
        // texture's record.
        input.alteredTexturesUID = {10};
        // With 0 the reference is empty and the graph runs without a picture.
        input.value.texture = PPtr<Texture2D>(picture);
        material.GetData().inputs = {input};
        material.SetPackage(PPtr<SubstanceArchive>(m_Package->GetInstanceID()));
        material.SetTextures({PPtr<ProceduralTexture>(texture.GetInstanceID())});
        material.AwakeFromLoad(kDidLoadFromDisk);
        // The main thread has to keep serving the system here, as the pixels of a texture are read
        // there and not on the worker.
        m_System->WaitForCompletion();
        return material;
    }

    SubstanceSystem* m_System = nullptr;
    SubstanceArchive* m_Package = nullptr;
};

// Builds the bytes of an image of one colour: a 4-byte texel and a count of 4 give the 16 bytes of
// a 2 x 2 output.
std::vector<uint8_t> Repeat(std::vector<uint8_t> texel, int count)
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < count; ++i)
        bytes.insert(bytes.end(), texel.begin(), texel.end());
    return bytes;
}
} // namespace

// The four texels differ, so a flipped or swapped row would show: with the rows exchanged the
// upload would begin with 70 80 90 instead of 10 20 30.
TEST_F(SubstanceTextureInput, TheGeneratedOutputShowsThePictureTextureInItsOwnRowOrder)
{
    Texture2D& picture = MakePicture();
    LogCapture log;
    Generate(picture.GetInstanceID());
    EXPECT_THAT(log.TakeMessages(), ::testing::IsEmpty());
    ASSERT_FALSE(device.uploads.empty());
    EXPECT_EQ(device.uploads.back().bytes,
              (std::vector<uint8_t>{10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255, 1, 2, 3, 255}));
}

// Both cases end in the same red picture and differ in the log. No texture is an ordinary state
// and logs nothing; a texture that exists but has no pixels logs two messages, in this order.
TEST_F(SubstanceTextureInput, APictureThatCannotBeReadGeneratesRed)
{
    const std::vector<uint8_t> red = Repeat({255, 0, 0, 255}, 4);
    const struct
    {
        const char* what;
        bool texture;
        std::vector<std::string> messages;
    } cases[] = {
        {"no texture", false, {}},
        {"a texture without pixels",
         true,
         {"Texture is not accessible.",
          "ProceduralMaterial(Frame): Unexpected error (Texture input is not in RAM), try a reimport"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        int32_t id = 0;
        if (c.texture)
            id = Make<Texture2D>()->GetInstanceID();
        LogCapture log;
        Generate(id);
        EXPECT_EQ(log.TakeMessages(), c.messages);
        // Uploads from the earlier case are still in the list, so the last one is compared.
        ASSERT_FALSE(device.uploads.empty());
        EXPECT_EQ(device.uploads.back().bytes, red);
    }
}

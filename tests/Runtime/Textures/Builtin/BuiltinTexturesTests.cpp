/*
 * Creates the engine's built-in textures against a test device and checks their pixels, their
 * count and the device slots they are bound to. InitializeBuiltinTextures fills the slots and the
 * default IDs per dimension, and the tests then resolve those IDs back to texture objects to read
 * their data. That state is global and a second initialization does nothing, so a new start needs
 * CleanupBuiltinTextures after the objects are destroyed. The last test goes the other way, from a
 * default name declared by a shader to the texture an unset property samples.
 */
#include "Runtime/GfxDevice/TextureDimension.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Shaders/ShaderTextureProperty.h"
#include "Runtime/Shaders/Shaderform/PropertyLookup.h"
#include "Runtime/Textures/Builtin/BuiltinTextures.h"
#include "Runtime/Textures/Cubemap.h"
#include "Runtime/Textures/ImageReference.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/Texture3D.h"
#include "tests/Runtime/Textures/TextureTestDevice.h"

#include <gmock/gmock.h>

#include <cmath>

using ::testing::Each;

namespace
{
// The built-ins exist once per start of the engine: each test ends as the
// engine's shutdown does, its objects destroyed and the built-ins forgotten.
class BuiltinTextures : public TextureTest
{
protected:
    void TearDown() override
    {
        TextureTest::TearDown();
        // Without this the next test's InitializeBuiltinTextures would take the textures as made
        // and leave the device with IDs of destroyed objects.
        CleanupBuiltinTextures();
    }

    int CountTextures()
    {
        // The search covers classes derived from Texture too, so cubemaps and volume textures are
        // in the count.
        dynamic_array<Object*> textures(kMemTempAlloc);
        FindObjectsOfClassID(ClassID::Texture, textures, false);
        return static_cast<int>(textures.size());
    }

    const BuiltinShaderParams::Texture& Property(int index)
    {
        // The index is the slot in the device's parameter table, which holds IDs and not objects;
        // Texture::FindTextureByID leads back to the texture.
        return device.GetBuiltinParamValues().textures[index];
    }
};

uint8_t PixelByte(const Texture2D& texture, int x, int y)
{
    const SharedTextureData& data = *texture.GetSharedTextureData();
    // Right only for formats of one byte per pixel, and only for the first image's top level,
    // which starts the data. In a texture 64 wide, (32, 32) is byte 32 * 64 + 32 = 2080.
    return data.GetData()[y * data.GetWidth() + x];
}

TEST_F(BuiltinTextures, AreComputedOnceAndBoundToTheDevice)
{
    InitializeBuiltinTextures();
    const int made = CountTextures();
    EXPECT_EQ(made, 16);
    InitializeBuiltinTextures();
    EXPECT_EQ(CountTextures(), made) << "a second call does nothing";

    Texture2D& halo = *GetBuiltinHaloTexture();
    // The glow is full in the middle and has faded to nothing at the corners.
    EXPECT_EQ(PixelByte(halo, 32, 32), 255);
    for (int corner : {0, 63})
        EXPECT_EQ(PixelByte(halo, corner, corner), 0);
    EXPECT_EQ(halo.GetSettings().m_WrapMode, 1);
    EXPECT_EQ(halo.GetHideFlags(), 61u);

    // The first random-rotation pixel comes from the first xorshift step.
    Texture2D* rotation = static_cast<Texture2D*>(Texture::FindTextureByID(Property(17).textureID));
    ASSERT_NE(rotation, nullptr);
    // The low 23 bits, divided by their maximum, give a fraction of a full turn: 4900118 / 8388607
    // is about 0.584, or 3.67 radians.
    const float angle = static_cast<float>(0x714AC516u & 0x7FFFFFu) * (1.0f / 8388607.0f) * 6.2831855f;
    const uint8_t* first = rotation->GetSharedTextureData()->GetData();
    // Cosine and sine are moved from -1..1 to 0..1, and the added 0.5 rounds to the nearest byte.
    // Here that gives 17 for the first byte and 63 for the third.
    EXPECT_EQ(first[0], static_cast<uint8_t>((0.5f + 0.5f * std::cos(angle)) * 255.0f + 0.5f));
    EXPECT_EQ(first[2], static_cast<uint8_t>((0.5f + 0.5f * std::sin(angle)) * 255.0f + 0.5f));

    Texture2D* red = static_cast<Texture2D*>(Texture::FindTextureByID(Property(2).textureID));
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->GetMipmapCount(), 3);
    const SharedTextureData& redPixels = *red->GetSharedTextureData();
    // The walk covers the whole data in steps of one RGBA pixel, so the two smaller mip levels are
    // checked as well. The expected alpha is 0, not 255.
    for (size_t i = 0; i < redPixels.GetDataSize(); i += 4)
        EXPECT_EQ(ColorRGBA32(redPixels.GetData()[i], redPixels.GetData()[i + 1], redPixels.GetData()[i + 2],
                              redPixels.GetData()[i + 3]),
                  ColorRGBA32(255, 0, 0, 0));

    Texture2D* roughness = static_cast<Texture2D*>(Texture::FindTextureByID(Property(18).textureID));
    ASSERT_NE(roughness, nullptr);
    const SharedTextureData& lookup = *roughness->GetSharedTextureData();
    EXPECT_EQ(lookup.GetFormat(), kTexFormatAlpha16);
    // Two bytes per pixel, so pixel 255 of the first row is bytes 510 and 511.
    EXPECT_EQ(lookup.GetData()[255 * 2], 0);
    EXPECT_EQ(lookup.GetData()[255 * 2 + 1], 0) << "t = 0 scales the last column to 0";

    // The 20 slots share 16 textures, so some of them hold the same ID.
    for (int index = 0; index < 20; ++index)
    {
        EXPECT_NE(Property(index).textureID, 0) << "property " << index;
        // Despite its name this member carries the dimension of the bound texture: cubes in slots
        // 8 and 19, a volume in 15, 2D in the others.
        EXPECT_EQ(Property(index).unused, index == 8 || index == 19 ? kTexDimCube
                                          : index == 15             ? kTexDim3D
                                                                    : kTexDim2D)
            << "property " << index;
    }
    EXPECT_EQ(Property(1).textureID, GetBuiltinBlackTextureID());
    EXPECT_EQ(Property(20).textureID, 0) << "entries 20-23 are not bound";

    // Asked for an ID, "any" dimension means 2D. There is no default for 1D.
    EXPECT_EQ(GetDefaultTextureID(kTexDimAny), GetDefaultTextureID(kTexDim2D));
    EXPECT_NE(GetDefaultTextureID(kTexDim3D), 0);
    EXPECT_EQ(GetDefaultTextureID(kTexDim1D), 0);
    // Unlike the ID lookup above, this one does not take "any" for 2D and gives an empty entry.
    EXPECT_EQ(GetDefaultTexEnv(kTexDimAny).textureID, 0);
    EXPECT_EQ(GetDefaultTexEnv(kTexDimCube).textureID, GetDefaultTextureID(kTexDimCube));
    EXPECT_EQ(GetDefaultTexEnv(kTexDimCube).dimension, kTexDimCube);
}

// The shutdown destroys the built-ins with every other object; the next
// start makes them again and binds its own, not the ids of the first.
TEST_F(BuiltinTextures, AfterAShutdownTheNextStartMakesAndBindsThemAgain)
{
    InitializeBuiltinTextures();
    dynamic_array<int32_t> textures(kMemTempAlloc);
    // The IDs are gathered first and resolved one by one, so the deletions do not disturb the
    // search.
    FindInstanceIDsOfClassID(ClassID::Texture, textures, false);
    for (int32_t instanceID : textures)
        DeleteObjectUnderLock(FindLiveObject(instanceID));
    ASSERT_EQ(CountTextures(), 0);
    // Objects first, then the cleanup, as in TearDown: this is what lets the next call make the
    // textures anew.
    CleanupBuiltinTextures();

    InitializeBuiltinTextures();
    EXPECT_EQ(CountTextures(), 16);
    for (int index = 0; index < 20; ++index)
        EXPECT_NE(Texture::FindTextureByID(Property(index).textureID), nullptr) << "property " << index;
    EXPECT_NE(Texture::FindTextureByID(GetDefaultTextureID(kTexDim2D)), nullptr);
}

TEST_F(BuiltinTextures, WithoutVolumeTexturesTheDitherLODPropertyHoldsNothing)
{
    // Both capabilities are switched off before the textures are made, because formats and
    // dimensions are chosen at that moment.
    caps->has3DTexture = false;
    caps->supportsTextureFormat[kTexFormatAlpha16] = false;
    InitializeBuiltinTextures();
    // Two fewer than the 16 of a device that has everything.
    EXPECT_EQ(CountTextures(), 14);
    EXPECT_EQ(GetDefaultTextureID(kTexDim3D), 0);
    EXPECT_EQ(Property(15).textureID, 0);
    EXPECT_EQ(Property(15).unused, 0) << "dimension 0";
    // Where Alpha16 is not supported the attenuation texture is still made, in Alpha8.
    EXPECT_EQ(GetBuiltinAttenuationTexture()->GetSharedTextureData()->GetFormat(), kTexFormatAlpha8);
}
} // namespace

namespace
{
// The first pixel of the texture an unset property declared with the
// default name samples, as RGBA (1, 2, 3, 4, no built-in's, when it samples
// no 2D texture).
ColorRGBA32 DefaultSampledBy(const char* defaultName, TextureID& texture)
{
    ShaderPropertySheet material(kMemShader);
    const FastPropertyName property("_BTUnset");
    const TexturePropertyDeclaration declaration{kTexDim2D, defaultName};
    // The property is declared but never given a value, so the lookup below has only the default
    // name to go by.
    material.AddTextureProperty(property, &declaration);
    Shaderform::PropertyLocation location;
    texture = Shaderform::GetTextureProperty(&material, nullptr, property.index, kTexDim2D, location).textureID;
    // The cast also yields null for a cubemap or volume texture, whose first bytes would not be a
    // 2D pixel.
    const auto* found = dynamic_cast<Texture2D*>(Texture::FindTextureByID(texture));
    if (found == nullptr)
        return ColorRGBA32(1, 2, 3, 4);
    // Reads four bytes, so the default must be stored as RGBA with 8 bits per channel.
    const uint8_t* pixel = found->GetSharedTextureData()->GetData();
    return ColorRGBA32(pixel[0], pixel[1], pixel[2], pixel[3]);
}

TEST_F(BuiltinTextures, AnUnsetPropertySamplesTheBuiltinItsShaderDeclares)
{
    InitializeBuiltinTextures();
    const struct
    {
        const char* name;
        // The slot where the same built-in is bound on the device.
        int property;
        ColorRGBA32 pixel;
    } cases[] = {
        {"white", 0, ColorRGBA32(255, 255, 255, 255)},
        {"black", 1, ColorRGBA32(0, 0, 0, 0)},
        {"grey", 4, ColorRGBA32(127, 127, 127, 127)},
        {"bump", 7, ColorRGBA32(127, 127, 255, 127)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TextureID texture = 0;
        // This call also fills in texture, so it has to come before the comparison of IDs.
        EXPECT_EQ(DefaultSampledBy(c.name, texture), c.pixel);
        // An equal colour is not enough: it must be the very texture bound to the slot, not a
        // copy.
        EXPECT_EQ(texture, Property(c.property).textureID);
    }
}
} // namespace

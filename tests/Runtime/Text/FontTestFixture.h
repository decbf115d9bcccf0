/*
 * Lets a text test drive a font and then inspect the texels it sent out. MakeDynamicFont builds
 * and awakens a font with its own texture, Cache pushes text through it at scale 1, and each
 * sub-texture upload that results lands in device.uploads in call order. The device is set after
 * the base SetUp and unset after the base TearDown, so it is still there while the base fixture
 * tears down.
 */
#pragma once

// A running object model with the texture, shader and text classes, FreeType
// started, a recording graphics device whose glyph uploads are kept, and
// helpers that make bitmap and dynamic fonts.

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/FontDiscovery.h"
#include "Runtime/Text/TextClassList.h"
#include "Runtime/Text/TextRenderingModule.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/support/ObjectTablesFixture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <string>
#include <vector>

namespace text_tests
{
struct GlyphUpload
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

class GlyphRecordingDevice : public RecordingGfxDevice
{
public:
    std::vector<GlyphUpload> uploads;

    void UploadTextureSubData2D(TextureID, const void* data, size_t size, int, int x, int y, int width,
                                int height, int, int) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        // The bytes are copied, so a recorded upload stays readable after the caller reuses or
        // frees its buffer.
        uploads.push_back({x, y, width, height, std::vector<uint8_t>(bytes, bytes + size)});
    }
};

inline std::u16string Text(const char* ascii)
{
    // Each byte becomes one UTF-16 unit with no decoding, so the input must be plain ASCII and end
    // in a zero.
    std::u16string text;
    for (; *ascii != 0; ++ascii)
        text.push_back(static_cast<char16_t>(*ascii));
    return text;
}

class FontTest : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override
    {
        RegisterShaderClasses();
        RegisterTextureClasses();
        RegisterTextClasses();
    }
    void SetUp() override
    {
        ObjectTablesFixture::SetUp();
        Font::InitializeClass();
        SetGfxDevice(&device);
        // The full-texture tests expect growth to stop at this side.
        GetGraphicsCaps().maxTextureSize = 4096;
    }
    void TearDown() override
    {
        TextRenderingPrivate::SetSystemFontService(nullptr);
        SetTextMeshGeneratorCacheCalls({});
        ObjectTablesFixture::TearDown();
        // The device is a member of the fixture, so the global pointer must be dropped before the
        // fixture is destroyed.
        SetGfxDevice(nullptr);
    }

    // A dynamic font of `size` pixels searching the named typefaces, with
    // a texture of its own, awoken as a load does.
    Font& MakeDynamicFont(int32_t size, std::vector<const char*> names, int32_t padding = 0)
    {
        Font& font = *Make<Font>();
        font.Reset();
        font.SetName("Test Font");
        font.SetConvertCase(TextRenderingPrivate::kDynamicFont);
        font.SetFontSize(size);
        font.SetCharacterPadding(padding);
        for (const char* name : names)
            font.GetFontNames().emplace_back(name);
        Texture2D& texture = *Make<Texture2D>();
        texture.Reset();
        font.SetTexture(&texture);
        // Awaking comes last, once size, padding, names and texture are in place.
        font.AwakeFromLoad(kDidLoadFromDisk);
        return font;
    }

    bool Cache(Font& font, const std::u16string& text, int32_t size = 0, int32_t style = 0)
    {
        // Size 0 stands for the font's own size.
        return font.CacheFontForText(text.data(), static_cast<int32_t>(text.size()), size, 1.0f, style, {});
    }

    ScopedGraphicsCaps caps;
    GlyphRecordingDevice device;
};
} // namespace text_tests

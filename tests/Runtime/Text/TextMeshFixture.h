/*
 * Supplies text layout tests with a font whose measurements are known in advance, plus helpers
 * that generate a mesh and read it back. SetUp fills the font's records by hand, Generate passes
 * text to the shared mesh generator cache, and Positions and Colors copy out the resulting
 * vertices. The frame number comes from a variable the test can change, so the passing of frames
 * is under its control.
 */
#pragma once

#include "Runtime/GUI/GUIClassList.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Strings/UTF16String.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextClassList.h"
#include "Runtime/Text/TextFrameClock.h"
#include "Runtime/Text/TextMeshGenerator.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/support/HierarchyTestFixture.h"

#include <string>
#include <vector>

// A bitmap font of size 10 whose glyphs are the test's own table: each
// letter's quad is its advance wide and 10 high, 8 above the base line.
class TextMeshTest : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override
    {
        RegisterShaderClasses();
        RegisterTextureClasses();
        RegisterMeshClasses();
        RegisterGUIClasses();
        RegisterTextClasses();
    }
    void SetUp() override
    {
        HierarchyTest::SetUp();
        frame = 0;
        SetTextFrameCountSource([] { return frame; });
        font = &Produce<Font>();
        font->Reset();
        font->SetFontSize(10);
        font->SetLineSpacing(12.0f);
        font->SetAscent(8.0f);
        AddGlyph(u' ', 5.0f);
        // The 94 visible ASCII characters are all 6 wide, so "Bilm" measures 24.
        for (char16_t c = u'!'; c <= u'~'; ++c)
            AddGlyph(c, 6.0f);
    }
    void TearDown() override
    {
        // Generators are flushed while the font and meshes still exist, and before the frame
        // source is removed.
        FlushTextMeshGenerators();
        SetTextFrameCountSource(nullptr);
        HierarchyTest::TearDown();
    }

    void AddGlyph(char16_t c, float advance, int32_t size = 0)
    {
        TextRenderingPrivate::CharacterInfo record;
        record.index = c;
        record.advance = advance;
        record.size = size;
        // A space advances the pen but has an empty quad. Other glyphs span from -8 to 2
        // vertically.
        record.vert = c == u' ' ? Rectf() : Rectf{0.0f, -8.0f, advance, 10.0f};
        record.uv = Rectf{0.0f, 0.0f, 0.1f, 0.1f};
        font->GetCharacterRects().push_back(record);
        // The lookup does not follow the list by itself, so it is rebuilt after each new record.
        font->RebuildCharacterLookup();
    }

    TextMeshGenerator& Generate(const std::string& text, int32_t alignment = 0, float wrapWidth = 0.0f,
                                ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255), int32_t fontSize = 0)
    {
        // The returned generator belongs to the cache, so use it before anything flushes that
        // cache.
        return GetTextMeshGenerator(UTF16String(text.c_str()), font, 0, alignment, wrapWidth, 4.0f, 1.0f,
                                    true, false, color, 1.0f, fontSize, 0);
    }

    static std::vector<Vector3f> Positions(const TextMeshGenerator& generator)
    {
        // GetVertices writes through a bare pointer, so the buffer is sized to the vertex count
        // first.
        std::vector<Vector3f> positions(generator.GetMesh()->GetVertexCount());
        generator.GetMesh()->GetVertices(positions.data());
        return positions;
    }
    static std::vector<ColorRGBAf> Colors(const TextMeshGenerator& generator)
    {
        std::vector<ColorRGBAf> colors(generator.GetMesh()->GetVertexCount());
        generator.GetMesh()->GetColors(colors.data());
        return colors;
    }

    // Static because the frame source is a lambda without captures; SetUp resets it, as it
    // outlives each test.
    static inline int32_t frame = 0;
    Font* font = nullptr;
};

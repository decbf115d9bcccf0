#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GUI/GUIElement.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/Rectf.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Strings/EngineString.h"

#include <cstdint>

class Material;
class TextMeshGenerator;

namespace TextRenderingPrivate
{
class Font;

// Screen-space text at its transform's position in viewport units, laid out
// through the text mesh generator cache on every draw and rectangle query.
// Pixel correct snaps it to whole pixels; otherwise it scales with the
// transform.
class GUIText : public GUIElement
{
    ORVEX_DECLARE_CLASS(GUIText, GUIElement, ClassID::GUIText, false)
    ORVEX_DECLARE_SERIALIZE(GUIText)
public:
    GUIText(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;

    void Draw(const Rectf& cameraPixelRect) override;
    Rectf GetScreenRect(const Rectf& cameraPixelRect) override;

    // The material Draw uses: its own, the font's, or the default font's.
    Material* GetMaterial();
    void SetMaterial(Material* material);
    // The element's own instance of GetMaterial (the built-in "Font.mat"
    // when there is none), made on first request and kept as its material.
    Material* GetInstantiatedMaterial();

    const EngineString& GetText() const { return m_Text; }
    void SetText(const EngineString& text) { m_Text = text; }
    int16_t GetAnchor() const { return m_Anchor; }
    void SetAnchor(int16_t anchor) { m_Anchor = anchor; }
    int16_t GetAlignment() const { return m_Alignment; }
    void SetAlignment(int16_t alignment) { m_Alignment = alignment; }
    float GetLineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing) { m_LineSpacing = spacing; }
    float GetTabSize() const { return m_TabSize; }
    void SetTabSize(float size) { m_TabSize = size; }
    bool GetPixelCorrect() const { return m_PixelCorrect; }
    void SetPixelCorrect(bool pixelCorrect) { m_PixelCorrect = pixelCorrect; }
    bool GetRichText() const { return m_RichText; }
    void SetRichText(bool richText) { m_RichText = richText; }
    const Vector2f& GetPixelOffset() const { return m_PixelOffset; }
    void SetPixelOffset(const Vector2f& offset) { m_PixelOffset = offset; }
    int32_t GetFontSize() const { return m_FontSize; }
    void SetFontSize(int32_t size) { m_FontSize = size; }
    int32_t GetFontStyle() const { return m_FontStyle; }
    void SetFontStyle(int32_t style) { m_FontStyle = style; }
    ColorRGBA32 GetColor() const { return m_Color; }
    void SetColor(ColorRGBA32 color) { m_Color = color; }
    Font* GetFont() const;
    void SetFont(Font* font);

private:
    // The cached layout of the text with the element's settings, null for
    // an empty text or without a font.
    TextMeshGenerator* RequestGenerator(Font& font);
    // Where the generator's lines start relative to the element's position.
    Vector2f GetTextOrigin(const TextMeshGenerator& generator) const;

    EngineString m_Text;
    int16_t m_Alignment = 0;
    int16_t m_Anchor = 0;
    float m_LineSpacing = 1.0f;
    float m_TabSize = 4.0f;
    bool m_PixelCorrect = true;
    bool m_RichText = true;
    Vector2f m_PixelOffset{0.0f, 0.0f};
    int32_t m_FontSize = 0;
    int32_t m_FontStyle = 0;
    ColorRGBA32 m_Color{255, 255, 255, 255};
    PPtr<Font> m_Font;
    PPtr<Material> m_Material;
};
} // namespace TextRenderingPrivate

using TextRenderingPrivate::GUIText;

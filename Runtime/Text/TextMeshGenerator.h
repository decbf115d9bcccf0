#pragma once

#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/Rectf.h"
#include "Runtime/Math/Vector2.h"

#include <cstdint>
#include <string>
#include <vector>

class Mesh;
class UTF16String;
namespace TextRenderingPrivate
{
class Font;
}

// Every input of a text layout; equal settings share one cached result.
struct TextMeshSettings
{
    int32_t font = 0;
    int32_t anchor = 0;
    int32_t alignment = 0;
    float wrapWidth = 0.0f;
    float tabSize = 4.0f;
    float lineSpacing = 1.0f;
    bool richText = true;
    bool pixelCorrect = false;
    float scale = 1.0f;
    int32_t fontSize = 0;
    int32_t fontStyle = 0;
    ColorRGBA32 color{255, 255, 255, 255};
};

// One laid-out text: a mesh of one quad per character (plus one for the end
// of the text), one sub-mesh per material, and the pen position before every
// character. Owned by the process's generator cache; never keep a pointer to
// one across another request, which may flush the cache.
class TextMeshGenerator
{
public:
    TextMeshGenerator(const TextMeshSettings& settings, const char16_t* text, int32_t length);
    ~TextMeshGenerator();
    TextMeshGenerator(const TextMeshGenerator&) = delete;
    TextMeshGenerator& operator=(const TextMeshGenerator&) = delete;

    void Generate(TextRenderingPrivate::Font& font);
    bool Matches(const TextMeshSettings& settings, bool compareAnchor, const char16_t* text,
                 int32_t length) const;

    // Null when there is none, or it was destroyed with every other object.
    Mesh* GetMesh() const;
    const TextMeshSettings& GetSettings() const { return m_Settings; }
    const std::u16string& GetText() const { return m_Text; }
    const Rectf& GetTextRect() const { return m_TextRect; }
    const std::vector<Vector2f>& GetCursorPositions() const { return m_CursorPositions; }
    int32_t GetLastUsedFrame() const { return m_LastUsedFrame; }
    void SetLastUsedFrame(int32_t frame) { m_LastUsedFrame = frame; }

    // Where the text's origin lies in `rect` for the anchor.
    Vector2f GetTextOffset(const Rectf& rect) const;
    Vector2f GetCursorPosition(const Rectf& rect, int32_t index) const;
    int32_t GetCursorIndex(const Rectf& rect, const Vector2f& point) const;

private:
    int32_t m_MeshID = 0;
    TextMeshSettings m_Settings;
    std::u16string m_Text;
    Rectf m_TextRect;
    std::vector<Vector2f> m_CursorPositions;
    float m_LineHeight = 0.0f;
    int32_t m_LastUsedFrame = 0;
};

// The cached layout of the text with these settings, laid out now when there
// is none (a null font means the default font). Never null, but without a
// default font the result has no mesh.
TextMeshGenerator& GetTextMeshGenerator(const UTF16String& text, TextRenderingPrivate::Font* font,
                                        int32_t anchor, int32_t alignment, float wrapWidth, float tabSize,
                                        float lineSpacing, bool richText, bool pixelCorrect,
                                        ColorRGBA32 color, float scale, int32_t fontSize, int32_t fontStyle);
// Deletes the generators not asked for in more than five frames.
void CollectUnusedTextMeshGenerators();
void FlushTextMeshGenerators();
size_t GetTextMeshGeneratorCount();

#pragma once

// The native GUI style: the serialized record plus how the GUI draws and
// measures content with it. Drawing goes through the GUI state of the
// display being processed (colours, enabled flag, clip stack).

#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/Rectf.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Mono/Serialization/ScriptFieldGUIStyle.h"

#include <cstdint>

class GUIState;
struct GUIContent;
class TextMeshGenerator;
class UTF16String;
namespace TextRenderingPrivate
{
class Font;
}

// Two opposite sides of an offset added in float: offsets read from content
// may hold any int, and their int sum could overflow.
inline float HorizontalSides(const RectOffsetRecord& offset)
{
    return static_cast<float>(offset.left) + static_cast<float>(offset.right);
}
inline float VerticalSides(const RectOffsetRecord& offset)
{
    return static_cast<float>(offset.top) + static_cast<float>(offset.bottom);
}

enum GUIImagePosition : int32_t
{
    kGUIImageLeft = 0,
    kGUIImageAbove = 1,
    kGUIImageOnly = 2,
    kGUITextOnly = 3,
};

enum GUITextClipping : int32_t
{
    kGUITextOverflow = 0,
    kGUITextClip = 1,
};

class GUIStyle : public GUIStyleData
{
public:
    // One of the eight states for the flags; a state without a background
    // texture is never chosen (normal, or on-normal, is the fallback).
    const GUIStyleState& GetStyleState(const GUIState& state, bool isHover, bool isActive, bool on,
                                       bool hasKeyboardFocus) const;

    void Draw(GUIState& state, const Rectf& position, const GUIContent& content, bool isHover, bool isActive,
              bool on, bool hasKeyboardFocus) const;
    // Hover, active and focus from the state's hot and keyboard controls.
    void DrawControl(GUIState& state, const Rectf& position, const GUIContent& content, int32_t controlID,
                     bool on) const;
    void DrawWithTextSelection(GUIState& state, const Rectf& position, const GUIContent& content, bool isHover,
                               bool isActive, bool on, bool hasKeyboardFocus, bool drawAsComposition,
                               int32_t firstIndex, int32_t lastIndex, const ColorRGBAf& cursorColor,
                               const ColorRGBAf& selectionColor) const;
    void DrawCursor(GUIState& state, const Rectf& position, const GUIContent& content, int32_t index,
                    const ColorRGBAf& cursorColor) const;

    // A maximum of 0 or less is no limit.
    Vector2f CalcSizeWithConstraints(const GUIState& state, const GUIContent& content,
                                     const Vector2f& maximum) const;
    Vector2f CalcSize(const GUIState& state, const GUIContent& content) const;
    float CalcHeight(const GUIState& state, const GUIContent& content, float width) const;
    // Leaves both untouched without a text-rendering module.
    void CalcMinMaxWidth(const GUIState& state, const GUIContent& content, float& minWidth,
                         float& maxWidth) const;
    // The font's line spacing, scaled to the font size (capped at 500; 0 or
    // below is the font's own size).
    float GetLineHeight() const;
    int32_t GetNumCharactersThatFit(const UTF16String& text, float width) const;
    Vector2f GetCursorPixelPosition(const GUIState& state, const Rectf& position, const GUIContent& content,
                                    int32_t index) const;
    int32_t GetCursorStringIndex(const GUIState& state, const Rectf& position, const GUIContent& content,
                                 const Vector2f& point) const;

    // The style's font, else the default font, else the built-in one.
    TextRenderingPrivate::Font* GetStyleFont() const;

    // The content's text laid out in the content rectangle; null without a
    // text-rendering module (or for word-wrapped image-only content).
    TextMeshGenerator* GetTextGenerator(const GUIState& state, const Rectf& contentRect, const GUIContent& content,
                                        ColorRGBA32 color) const;

private:
    ColorRGBA32 MeasuringColor(const GUIState& state) const;
};

// Channel × 255 + 0.5 truncated; 0 at or below 0, 255 above 1.
ColorRGBA32 GUIColorTo32(const ColorRGBAf& color);

// The font styles fall back to when they name none (0 = none).
void SetGUIStyleDefaultFont(int32_t fontInstanceID);
// The built-in "Arial.ttf", looked up until it is found; null (logged) when
// it is missing.
TextRenderingPrivate::Font* LoadGUIDefaultFont();

#pragma once

// OrvexEngine.GUIStyle: a handle to a native style record, which this object
// owns and frees when finalized. Its states and offsets are handles into the
// record, made on first read and kept; writing a state or an offset copies
// the values into the record, so the kept handles stay valid.

#include "Runtime/Mono/InternalCallConventions.h"
#include "platform/brisol/Registration.h"
#include "scriptapi/Color.h"
#include "scriptapi/Font.h"
#include "scriptapi/FontStyle.h"
#include "scriptapi/GUIContent.h"
#include "scriptapi/GUIStyleState.h"
#include "scriptapi/Rect.h"
#include "scriptapi/RectOffset.h"
#include "scriptapi/TextAnchor.h"
#include "scriptapi/Vector2.h"

#include <cstdint>

namespace OrvexEngine
{

enum class ImagePosition : int32_t
{
    ImageLeft = 0,
    ImageAbove = 1,
    ImageOnly = 2,
    TextOnly = 3,
};

enum class TextClipping : int32_t
{
    Overflow = 0,
    Clip = 1,
};

} // namespace OrvexEngine

BRISOL_ENUM(OrvexEngine::ImagePosition)
BRISOL_ENUM(OrvexEngine::TextClipping)

namespace OrvexEngine
{

// The record Internal_Draw takes by reference; flags as 0 or 1.
struct Internal_DrawArguments
{
    BRISOL_CLASS(Internal_DrawArguments, void)

public:

    brisol::IntPtr target;
    Rect position;
    int32_t isHover = 0;
    int32_t isActive = 0;
    int32_t on = 0;
    int32_t hasKeyboardFocus = 0;
};

// The record Internal_DrawWithTextSelection takes by reference.
struct Internal_DrawWithTextSelectionArguments
{
    BRISOL_CLASS(Internal_DrawWithTextSelectionArguments, void)

public:

    brisol::IntPtr target;
    Rect position;
    int32_t firstPos = 0;
    int32_t lastPos = 0;
    Color cursorColor;
    Color selectionColor;
    int32_t isHover = 0;
    int32_t isActive = 0;
    int32_t on = 0;
    int32_t hasKeyboardFocus = 0;
    int32_t drawSelectionAsComposition = 0;
};

class GUIStyle : public ScriptingHandleObject
{
    BRISOL_CLASS(GUIStyle, brisol::Object)

public:
    static constexpr int32_t kStateCount = 8;
    static constexpr int32_t kOffsetCount = 4;

    void ctor();
    void ctor(Ref<GUIStyle> other);
    void Finalize();
    // Called by name by the script-field serializer after a read or a remap.
    void InternalOnAfterDeserialize();

    // States by index: 0 normal, 1 hover, 2 active, 3 focused, 4 onNormal,
    // 5 onHover, 6 onActive, 7 onFocused.
    Ref<GUIStyleState> GetState(int32_t index);
    // Null raises NullReferenceException before anything changes.
    void SetState(int32_t index, Ref<GUIStyleState> value);
    Ref<GUIStyleState> get_normal() { return GetState(0); }
    void set_normal(Ref<GUIStyleState> value) { SetState(0, std::move(value)); }
    Ref<GUIStyleState> get_hover() { return GetState(1); }
    void set_hover(Ref<GUIStyleState> value) { SetState(1, std::move(value)); }
    Ref<GUIStyleState> get_active() { return GetState(2); }
    void set_active(Ref<GUIStyleState> value) { SetState(2, std::move(value)); }
    Ref<GUIStyleState> get_focused() { return GetState(3); }
    void set_focused(Ref<GUIStyleState> value) { SetState(3, std::move(value)); }
    Ref<GUIStyleState> get_onNormal() { return GetState(4); }
    void set_onNormal(Ref<GUIStyleState> value) { SetState(4, std::move(value)); }
    Ref<GUIStyleState> get_onHover() { return GetState(5); }
    void set_onHover(Ref<GUIStyleState> value) { SetState(5, std::move(value)); }
    Ref<GUIStyleState> get_onActive() { return GetState(6); }
    void set_onActive(Ref<GUIStyleState> value) { SetState(6, std::move(value)); }
    Ref<GUIStyleState> get_onFocused() { return GetState(7); }
    void set_onFocused(Ref<GUIStyleState> value) { SetState(7, std::move(value)); }

    // Offsets by index: 0 border, 1 margin, 2 padding, 3 overflow.
    Ref<RectOffset> GetOffset(int32_t index);
    void SetOffset(int32_t index, Ref<RectOffset> value);
    Ref<RectOffset> get_border() { return GetOffset(0); }
    void set_border(Ref<RectOffset> value) { SetOffset(0, std::move(value)); }
    Ref<RectOffset> get_margin() { return GetOffset(1); }
    void set_margin(Ref<RectOffset> value) { SetOffset(1, std::move(value)); }
    Ref<RectOffset> get_padding() { return GetOffset(2); }
    void set_padding(Ref<RectOffset> value) { SetOffset(2, std::move(value)); }
    Ref<RectOffset> get_overflow() { return GetOffset(3); }
    void set_overflow(Ref<RectOffset> value) { SetOffset(3, std::move(value)); }

    Ref<Font> get_font();
    void set_font(Ref<Font> value);
    static void SetDefaultFont(Ref<Font> font);

    Ref<brisol::String> get_name();
    void set_name(Ref<brisol::String> value);
    ImagePosition get_imagePosition();
    void set_imagePosition(ImagePosition value);
    TextAnchor get_alignment();
    void set_alignment(TextAnchor value);
    bool get_wordWrap();
    void set_wordWrap(bool value);
    TextClipping get_clipping();
    void set_clipping(TextClipping value);
    Vector2 get_contentOffset();
    void set_contentOffset(Vector2 value);
    Vector2 get_clipOffset();
    void set_clipOffset(Vector2 value);
    Vector2 get_Internal_clipOffset() { return get_clipOffset(); }
    void set_Internal_clipOffset(Vector2 value) { set_clipOffset(value); }
    float get_fixedWidth();
    void set_fixedWidth(float value);
    float get_fixedHeight();
    void set_fixedHeight(float value);
    bool get_stretchWidth();
    void set_stretchWidth(bool value);
    bool get_stretchHeight();
    void set_stretchHeight(bool value);
    int32_t get_fontSize();
    void set_fontSize(int32_t value);
    FontStyle get_fontStyle();
    void set_fontStyle(FontStyle value);
    bool get_richText();
    void set_richText(bool value);

    // The font's line height, rounded half to even.
    float get_lineHeight();
    bool get_heightDependsOnWidth();

    Vector2 CalcSize(Ref<GUIContent> content);
    Vector2 CalcSizeWithConstraints(Ref<GUIContent> content, Vector2 constraints);
    // A content size grown by the padding and rounded up; fixed sizes win.
    Vector2 CalcScreenSize(Vector2 contentSize);
    float CalcHeight(Ref<GUIContent> content, float width);
    void CalcMinMaxWidth(Ref<GUIContent> content, float& minWidth, float& maxWidth);
    Vector2 GetCursorPixelPosition(Rect position, Ref<GUIContent> content, int32_t cursorStringIndex);
    int32_t GetCursorStringIndex(Rect position, Ref<GUIContent> content, Vector2 cursorPixelPosition);
    int32_t GetNumCharactersThatFitWithinWidth(Ref<brisol::String> text, float width);

    // Drawing: the flag forms draw the given look; the control-id forms
    // take the look from the GUI's hot and keyboard controls.
    void Draw(Rect position, bool isHover, bool isActive, bool on, bool hasKeyboardFocus);
    void Draw(Rect position, Ref<brisol::String> text, bool isHover, bool isActive, bool on,
              bool hasKeyboardFocus);
    void Draw(Rect position, Ref<Texture> image, bool isHover, bool isActive, bool on, bool hasKeyboardFocus);
    void Draw(Rect position, Ref<GUIContent> content, bool isHover, bool isActive, bool on,
              bool hasKeyboardFocus);
    void Draw(Rect position, Ref<GUIContent> content, int32_t controlID);
    void Draw(Rect position, Ref<GUIContent> content, int32_t controlID, bool on);
    // Repaint only; the control id is not used.
    void DrawCursor(Rect position, Ref<GUIContent> content, int32_t controlID, int32_t character);
    void DrawWithTextSelection(Rect position, Ref<GUIContent> content, int32_t controlID, int32_t firstSelectedCharacter,
                               int32_t lastSelectedCharacter, bool drawSelectionAsComposition);
    void DrawWithTextSelection(Rect position, Ref<GUIContent> content, int32_t controlID, int32_t firstSelectedCharacter,
                               int32_t lastSelectedCharacter);

    static void Internal_Draw(brisol::IntPtr target, Rect position, Ref<GUIContent> content, bool isHover,
                              bool isActive, bool on, bool hasKeyboardFocus);
    static void Internal_Draw2(brisol::IntPtr style, Rect position, Ref<GUIContent> content, int32_t controlID,
                               bool on);
    static void Internal_DrawPrefixLabel(brisol::IntPtr style, Rect position, Ref<GUIContent> content,
                                         int32_t controlID, bool on);
    static void Internal_DrawCursor(brisol::IntPtr style, Rect position, Ref<GUIContent> content, int32_t pos,
                                    Color cursorColor);
    static float Internal_GetLineHeight(brisol::IntPtr style);

    Ref<brisol::String> ToString();

    // The empty style, made on first read.
    static Ref<GUIStyle> get_none();
    // The current skin's style of that name, else (logged) the error style.
    static Ref<GUIStyle> op_Implicit(Ref<brisol::String> styleName);

    static bool get_showKeyboardFocus();
    static void set_showKeyboardFocus(bool value);

    // The cached handles, in index order (each a field, so the collector
    // traces them).
    Ref<GUIStyleState> m_Normal, m_Hover, m_Active, m_Focused;
    Ref<GUIStyleState> m_OnNormal, m_OnHover, m_OnActive, m_OnFocused;
    Ref<RectOffset> m_Border, m_Margin, m_Padding, m_Overflow;
    Ref<Font> m_FontInternal;

private:
    Ref<GUIStyleState>& StateSlot(int32_t index);
    Ref<RectOffset>& OffsetSlot(int32_t index);
    brisol::IntPtr GetPtr() const { return brisol::IntPtr{m_NativeHandle}; }
    // The cursor colour of this frame: the skin's in the first half of each
    // blink period, transparent in the second.
    static Color CursorColorOfFrame();
};

} // namespace OrvexEngine

#pragma once

// The text widget. It turns its text into a processed text (escaped line
// breaks made real, wrapped to its width and line limit, or masked as a
// password), measures it, and prints it with its bitmap font, optionally
// over a shadow or an outline. Setters only mark the label; the processing
// runs when the panel next asks for its size or geometry. The local scale is
// the font size: one local unit is `size` font pixels.
//
// UIGameLabel is the game's label: it takes the scene's first font at start
// and logs each new text it is given.

#include "platform/brisol/String.h"
#include "scriptapi/Color.h"
#include "scriptapi/Vector3.h"
#include "toolkit/UIBitmapFont.h"
#include "toolkit/UIWidget.h"

#include <cstdint>

namespace Toolkit
{

enum class LabelEffect : int32_t
{
    None = 0,
    Shadow = 1,
    Outline = 2,
};

class UITextLabel : public UIWidget
{
    BRISOL_CLASS(UITextLabel, UIWidget)

public:
    void ctor();

    brisol::Ref<UIBitmapFont> get_font() const { return font; }
    void set_font(brisol::Ref<UIBitmapFont> value);
    brisol::Ref<brisol::String> get_text() const { return text; }
    // Null and an equal text change nothing.
    void set_text(brisol::Ref<brisol::String> value);
    bool get_encoding() const { return encoding; }
    void set_encoding(bool value);
    SymbolStyle get_symbolStyle() const { return symbolStyle; }
    void set_symbolStyle(SymbolStyle value);
    int32_t get_lineWidth() const { return lineWidth; }
    void set_lineWidth(int32_t value);
    bool get_multiLine() const { return maxLineCount != 1; }
    void set_multiLine(bool value);
    int32_t get_maxLineCount() const { return maxLineCount; }
    void set_maxLineCount(int32_t value);
    bool get_password() const { return password; }
    // Either way it leaves one line without markup.
    void set_password(bool value);
    bool get_revealLastChar() const { return revealLastChar; }
    void set_revealLastChar(bool value);
    LabelEffect get_effectStyle() const { return effectStyle; }
    void set_effectStyle(LabelEffect value);
    OrvexEngine::Color get_effectColor() const { return effectColor; }
    void set_effectColor(OrvexEngine::Color value);
    bool get_hasChanged() const;
    void set_hasChanged(bool value);
    brisol::Ref<brisol::String> get_processedText();

    brisol::Ref<OrvexEngine::Material> get_material() override;
    void MarkChanged() override;
    void SnapToPixels() override;
    OrvexEngine::Vector2 get_sizeScale() override;
    void OnWidgetStart() override;
    void FillGeometry(GrowableList<OrvexEngine::Vector3>& vertices, GrowableList<OrvexEngine::Vector2>& uvs,
                      GrowableList<OrvexEngine::Color32>& colors) override;
    void SnapPosition();

    brisol::Ref<UIBitmapFont> font;
    brisol::Ref<brisol::String> text;
    int32_t lineWidth;
    bool encoding;
    int32_t maxLineCount;
    bool password;
    bool revealLastChar;
    LabelEffect effectStyle;
    OrvexEngine::Color effectColor;
    SymbolStyle symbolStyle;
    float legacyLineWidth;
    bool legacyMultiLine;
    bool shouldBeProcessed;
    brisol::Ref<brisol::String> processedText;
    OrvexEngine::Vector3 lastScale;
    brisol::Ref<brisol::String> lastText;
    int32_t lastWidth;
    bool lastEncoding;
    int32_t lastLineCount;
    bool lastPassword;
    bool lastRevealLastChar;
    int32_t lastEffect;
    OrvexEngine::Vector3 printedSize;

private:
    void ProcessText();
    // The pixel size of the font's atlas, 1 without one.
    float FontPixelSize();
    // Copies the range to the end of the buffers and moves and recolours
    // the originals, which so end up behind the copies.
    void ApplyShadow(GrowableList<OrvexEngine::Vector3>& vertices, GrowableList<OrvexEngine::Vector2>& uvs,
                     GrowableList<OrvexEngine::Color32>& colors, int32_t start, int32_t end, float x, float y);
};

class UIGameLabel : public UITextLabel
{
    BRISOL_CLASS(UIGameLabel, UITextLabel)

public:
    void OnWidgetStart() override;
    brisol::Ref<brisol::String> get_text() const { return text; }
    // Logs the new text as information, except a password label's.
    void set_text(brisol::Ref<brisol::String> value);
    brisol::Ref<brisol::Object> get_languageDataA() const { return languageDataA; }
    void set_languageDataA(brisol::Ref<brisol::Object> value) { languageDataA = std::move(value); }
    brisol::Ref<brisol::Object> get_languageDataB() const { return languageDataB; }
    void set_languageDataB(brisol::Ref<brisol::Object> value) { languageDataB = std::move(value); }
    int32_t get_extraValue() const { return extraValue; }
    void set_extraValue(int32_t value) { extraValue = value; }

    brisol::Ref<brisol::Object> languageDataA;
    brisol::Ref<brisol::Object> languageDataB;
    int32_t extraValue;
};

} // namespace Toolkit

BRISOL_ENUM(Toolkit::LabelEffect)

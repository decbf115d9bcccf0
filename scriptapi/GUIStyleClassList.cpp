/*
 * Makes the GUI style types known to the brisol runtime under their OrvexEngine script names. The
 * enums are listed as pairs of a name and a C++ constant, and the two draw argument structs list
 * their fields as pairs of a name and a member pointer. RegisterGUIStyleClasses then passes these
 * structs to the runtime in one call, together with the content, state, style, settings and skin
 * classes. Nothing is drawn here; the structs are filled in GUIStyleDrawing.cpp.
 */
#include "platform/brisol/ClassLibrary.h"
#include "scriptapi/GUIContent.h"
#include "scriptapi/GUIControlStateCache.h"
#include "scriptapi/GUISettings.h"
#include "scriptapi/GUISkin.h"
#include "scriptapi/GUIStyle.h"
#include "scriptapi/GUIStyleState.h"
#include "scriptapi/IMGUIScriptClasses.h"

// The string is written by hand while the number comes from the C++ constant, so renumbering the
// enum needs no change here, but a renamed or added constant does.
BRISOL_REGISTER_ENUM(OrvexEngine::ImagePosition, "OrvexEngine", "OrvexEngine", "ImagePosition")
{
    c.Value("ImageLeft", OrvexEngine::ImagePosition::ImageLeft);
    c.Value("ImageAbove", OrvexEngine::ImagePosition::ImageAbove);
    c.Value("ImageOnly", OrvexEngine::ImagePosition::ImageOnly);
    c.Value("TextOnly", OrvexEngine::ImagePosition::TextOnly);
}

BRISOL_REGISTER_ENUM(OrvexEngine::TextClipping, "OrvexEngine", "OrvexEngine", "TextClipping")
{
    c.Value("Overflow", OrvexEngine::TextClipping::Overflow);
    c.Value("Clip", OrvexEngine::TextClipping::Clip);
}

BRISOL_REGISTER_ENUM(OrvexEngine::TextAnchor, "OrvexEngine", "OrvexEngine", "TextAnchor")
{
    c.Value("UpperLeft", OrvexEngine::TextAnchor::UpperLeft);
    c.Value("UpperCenter", OrvexEngine::TextAnchor::UpperCenter);
    c.Value("UpperRight", OrvexEngine::TextAnchor::UpperRight);
    c.Value("MiddleLeft", OrvexEngine::TextAnchor::MiddleLeft);
    c.Value("MiddleCenter", OrvexEngine::TextAnchor::MiddleCenter);
    c.Value("MiddleRight", OrvexEngine::TextAnchor::MiddleRight);
    c.Value("LowerLeft", OrvexEngine::TextAnchor::LowerLeft);
    c.Value("LowerCenter", OrvexEngine::TextAnchor::LowerCenter);
    c.Value("LowerRight", OrvexEngine::TextAnchor::LowerRight);
}

BRISOL_REGISTER_ENUM(OrvexEngine::FontStyle, "OrvexEngine", "OrvexEngine", "FontStyle")
{
    c.Value("Normal", OrvexEngine::FontStyle::Normal);
    c.Value("Bold", OrvexEngine::FontStyle::Bold);
    c.Value("Italic", OrvexEngine::FontStyle::Italic);
    c.Value("BoldAndItalic", OrvexEngine::FontStyle::BoldAndItalic);
}

namespace OrvexEngine
{

// GUIStyle::Internal_Draw fills this struct on its stack and passes its address to a native call.
// The four state fields are written through Flag, so they hold 0 or 1.
BRISOL_REGISTER(Internal_DrawArguments, "OrvexEngine", "OrvexEngine")
void Internal_DrawArguments::Bind(brisol::ClassBuilder<Internal_DrawArguments>& c)
{
    c.Field("target", &Internal_DrawArguments::target);
    c.Field("position", &Internal_DrawArguments::position);
    c.Field("isHover", &Internal_DrawArguments::isHover);
    c.Field("isActive", &Internal_DrawArguments::isActive);
    c.Field("on", &Internal_DrawArguments::on);
    c.Field("hasKeyboardFocus", &Internal_DrawArguments::hasKeyboardFocus);
}

// firstPos and lastPos keep the order the caller gave. GUITextEditor::DrawWithCaret passes the
// caret first and the anchor second, so caret 7 with anchor 3 gives a firstPos above lastPos.
BRISOL_REGISTER(Internal_DrawWithTextSelectionArguments, "OrvexEngine", "OrvexEngine")
void Internal_DrawWithTextSelectionArguments::Bind(brisol::ClassBuilder<Internal_DrawWithTextSelectionArguments>& c)
{
    using A = Internal_DrawWithTextSelectionArguments;
    c.Field("target", &A::target);
    c.Field("position", &A::position);
    c.Field("firstPos", &A::firstPos);
    c.Field("lastPos", &A::lastPos);
    c.Field("cursorColor", &A::cursorColor);
    c.Field("selectionColor", &A::selectionColor);
    c.Field("isHover", &A::isHover);
    c.Field("isActive", &A::isActive);
    c.Field("on", &A::on);
    c.Field("hasKeyboardFocus", &A::hasKeyboardFocus);
    c.Field("drawSelectionAsComposition", &A::drawSelectionAsComposition);
}

void RegisterGUIStyleClasses()
{
    brisol::RegisterClasses<GUIContent, GUIControlStateCache, GUIStyleState, GUIStyle, Internal_DrawArguments,
                            Internal_DrawWithTextSelectionArguments, GUISettings, GUISkin,
                            GUISkin::SkinChangedDelegate>();
}

} // namespace OrvexEngine

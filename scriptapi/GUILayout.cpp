/*
 * Positions controls automatically: each one reserves a rectangle from GUILayoutUtility for its
 * content and style and then calls the matching GUI function with it. Rows, columns, areas and
 * scroll areas open a block that holds the controls that follow until the matching End call. Areas
 * and scroll areas fill in their block's sizes and options only in the layout event, and use the
 * block's rectangle in the other events. Begin and End calls therefore have to nest properly, and
 * they assert that they run inside a GUI call.
 */
#include "scriptapi/GUILayout.h"

#include "scriptapi/GUIContent.h"
#include "scriptapi/GUILayoutEvents.h"
#include "scriptapi/GUILayoutUtility.h"
#include "scriptapi/GUILayoutWindowAdapter.h"
#include "scriptapi/GUIScrollBlock.h"
#include "scriptapi/GUISkin.h"
#include "scriptapi/GUIStyle.h"
#include "scriptapi/GUIUtility.h"
#include "scriptapi/Input.h"
#include "scriptapi/ScriptCast.h"

#include "platform/brisol/StringFunctions.h"

namespace OrvexEngine
{

namespace
{
// The value is held as a boxed object, so the kind has to tell its reader which type to unbox.
brisol::Ref<GUILayoutParam> NewParam(GUILayoutParamKind kind, brisol::Ref<brisol::Object> value)
{
    return brisol::New<GUILayoutParam>(kind, std::move(value));
}

GUILayoutParams OneParam(brisol::Ref<GUILayoutParam> param)
{
    // ReserveRect takes an array of parameters, so Spacer wraps its single one here.
    GUILayoutParams params = brisol::NewArray(GUILayoutParam::StaticClass(), 1);
    params->SetObject(0, param.Get());
    return params;
}

bool IsEmptyStyle(const brisol::Ref<GUIStyle>& style)
{
    // The test is by reference: a separate style with the same settings as none is not empty, and
    // a row given one draws a box.
    return style.Get() == GUIStyle::get_none().Get();
}

bool IsEmptyContent(const brisol::Ref<GUIContent>& content)
{
    // Also by reference, so Temp("") is not empty content although its text is.
    return content.Get() == GUIContent::get_none().Get();
}
} // namespace

BRISOL_REGISTER(GUILayout, "OrvexEngine", "OrvexEngine")
void GUILayout::Bind(brisol::ClassBuilder<GUILayout>& c)
{
    using String = brisol::Ref<brisol::String>;
    using Style = brisol::Ref<GUIStyle>;
    using Content = brisol::Ref<GUIContent>;
    c.Method<&GUILayout::FixedWidth>("FixedWidth");
    c.Method<&GUILayout::FixedHeight>("FixedHeight");
    c.Method<&GUILayout::MinWidth>("MinWidth");
    c.Method<&GUILayout::MinHeight>("MinHeight");
    c.Method<&GUILayout::StretchWidth>("StretchWidth");
    c.Method<&GUILayout::Label>("Label");
    c.Method<&GUILayout::DoLabel>("DoLabel");
    c.Method<static_cast<bool (*)(String, GUILayoutParams)>(&GUILayout::Button)>("Button");
    c.Method<static_cast<bool (*)(String, Style, GUILayoutParams)>(&GUILayout::Button)>("Button");
    c.Method<&GUILayout::DoButton>("DoButton");
    c.Method<&GUILayout::MultilineTextField>("MultilineTextField");
    c.Method<&GUILayout::DoTextField>("DoTextField");
    c.Method<&GUILayout::Spacer>("Spacer");
    c.Method<static_cast<void (*)(GUILayoutParams)>(&GUILayout::BeginRow)>("BeginRow");
    c.Method<static_cast<void (*)(Content, Style, GUILayoutParams)>(&GUILayout::BeginRow)>("BeginRow");
    c.Method<&GUILayout::EndRow>("EndRow");
    c.Method<static_cast<void (*)(GUILayoutParams)>(&GUILayout::BeginColumn)>("BeginColumn");
    c.Method<static_cast<void (*)(Content, Style, GUILayoutParams)>(&GUILayout::BeginColumn)>("BeginColumn");
    c.Method<&GUILayout::EndColumn>("EndColumn");
    c.Method<static_cast<void (*)(Rect)>(&GUILayout::BeginFixedArea)>("BeginFixedArea");
    c.Method<static_cast<void (*)(Rect, Content, Style)>(&GUILayout::BeginFixedArea)>("BeginFixedArea");
    c.Method<&GUILayout::EndFixedArea>("EndFixedArea");
    c.Method<static_cast<Vector2 (*)(Vector2, GUILayoutParams)>(&GUILayout::BeginScrollArea)>(
        "BeginScrollArea");
    c.Method<static_cast<Vector2 (*)(Vector2, bool, bool, Style, Style, Style, GUILayoutParams)>(
        &GUILayout::BeginScrollArea)>("BeginScrollArea");
    c.Method<static_cast<void (*)()>(&GUILayout::EndScrollArea)>("EndScrollArea");
    c.Method<static_cast<void (*)(bool)>(&GUILayout::EndScrollArea)>("EndScrollArea");
    c.Method<&GUILayout::Window>("Window");
    c.Method<&GUILayout::DoWindow>("DoWindow");
}

brisol::Ref<GUILayoutParam> GUILayout::FixedWidth(float width)
{
    return NewParam(GUILayoutParamKind::FixedWidth, brisol::Box(width));
}

brisol::Ref<GUILayoutParam> GUILayout::FixedHeight(float height)
{
    return NewParam(GUILayoutParamKind::FixedHeight, brisol::Box(height));
}

brisol::Ref<GUILayoutParam> GUILayout::MinWidth(float width)
{
    return NewParam(GUILayoutParamKind::MinWidth, brisol::Box(width));
}

brisol::Ref<GUILayoutParam> GUILayout::MinHeight(float height)
{
    return NewParam(GUILayoutParamKind::MinHeight, brisol::Box(height));
}

brisol::Ref<GUILayoutParam> GUILayout::StretchWidth(bool stretch)
{
    // Boxed as an int32_t and not as a bool, so StretchWidth(true) carries the integer 1. Code
    // that reads the parameter has to unbox an int32_t; the float sizes above are boxed as floats.
    return NewParam(GUILayoutParamKind::StretchWidth, brisol::Box<int32_t>(stretch ? 1 : 0));
}

void GUILayout::Label(brisol::Ref<brisol::String> text, GUILayoutParams params)
{
    // The wrapped text is the shared temporary, so it must be used up before another string is
    // wrapped.
    DoLabel(GUIContent::Temp(std::move(text)), GUI::get_skin()->get_label(), std::move(params));
}

void GUILayout::DoLabel(brisol::Ref<GUIContent> content, brisol::Ref<GUIStyle> style, GUILayoutParams params)
{
    // Content and style are copied into this call and moved only into the next one, because both
    // calls need them.
    const Rect position = GUILayoutUtility::ReserveRect(content, style, std::move(params));
    GUI::Label(position, std::move(content), std::move(style));
}

bool GUILayout::Button(brisol::Ref<brisol::String> text, GUILayoutParams params)
{
    return DoButton(GUIContent::Temp(std::move(text)), GUI::get_skin()->get_button(), std::move(params));
}

bool GUILayout::Button(brisol::Ref<brisol::String> text, brisol::Ref<GUIStyle> style, GUILayoutParams params)
{
    return DoButton(GUIContent::Temp(std::move(text)), std::move(style), std::move(params));
}

bool GUILayout::DoButton(brisol::Ref<GUIContent> content, brisol::Ref<GUIStyle> style, GUILayoutParams params)
{
    // The rectangle must come first, since the button both draws and reacts to input within it.
    const Rect position = GUILayoutUtility::ReserveRect(content, style, std::move(params));
    return GUI::Button(position, std::move(content), std::move(style));
}

brisol::Ref<brisol::String> GUILayout::MultilineTextField(brisol::Ref<brisol::String> text,
                                                          brisol::Ref<GUIStyle> style, GUILayoutParams params)
{
    // This form offers its caller no length argument; it passes -1 as the maximum.
    return DoTextField(std::move(text), -1, true, std::move(style), std::move(params));
}

brisol::Ref<brisol::String> GUILayout::DoTextField(brisol::Ref<brisol::String> text, int32_t maxLength,
                                                   bool multiline, brisol::Ref<GUIStyle> style,
                                                   GUILayoutParams params)
{
    // The id is taken in every event, before anything depends on the focus, so that the sequence
    // of ids stays the same. Whether the field has the keyboard is then decided by comparing this
    // id.
    const int32_t id = GUIUtility::GetControlID(FocusType::Keyboard);
    const bool hasKeyboard = id == GUIUtility::get_keyboardControl();
    // Sized for what the input method is still composing, edited without it.
    brisol::Ref<GUIContent> content =
        hasKeyboard ? GUIContent::Temp(brisol::Concat(text.Get(), Input::get_compositionString().Get()))
                    : GUIContent::Temp(text);
    const Rect position = GUILayoutUtility::ReserveRect(content, style, std::move(params));
    // Both Temp calls fill the same shared object, so the plain text has to be put back before
    // editing. With text "ab" and "c" still being composed, the rectangle fits "abc" but the edit
    // starts from "ab"; otherwise "abc" would be passed on as the field's own text.
    if (hasKeyboard)
        content = GUIContent::Temp(text);
    // The content is read again after the call, so it is passed without a move, unlike the style.
    GUI::EditText(position, id, content, multiline, maxLength, std::move(style));
    return content->get_text();
}

void GUILayout::Spacer(float pixels)
{
    GUIUtility::AssertInsideGUI();
    // The space runs along the direction of the enclosing block. Spacer(10) in a column reserves 0
    // by 10 with a fixed height of 10; in a row it reserves 10 by 0 with a fixed width of 10.
    if (GUILayoutUtility::get_current()->topBlock->vertical)
        GUILayoutUtility::ReserveRect(0.0f, pixels, GUILayoutUtility::get_spacerStyle(),
                                      OneParam(FixedHeight(pixels)));
    else
        GUILayoutUtility::ReserveRect(pixels, 0.0f, GUILayoutUtility::get_spacerStyle(),
                                      OneParam(FixedWidth(pixels)));
}

void GUILayout::BeginRow(GUILayoutParams params)
{
    // With both set to none the row only arranges its controls and draws no box.
    BeginRow(GUIContent::get_none(), GUIStyle::get_none(), std::move(params));
}

void GUILayout::BeginRow(brisol::Ref<GUIContent> content, brisol::Ref<GUIStyle> style, GUILayoutParams params)
{
    GUIUtility::AssertInsideGUI();
    // The style is copied here because the test and the box below still need it.
    brisol::Ref<GUILayoutBlock> block =
        GUILayoutUtility::BeginBlock(style, std::move(params), brisol::TypeOf<GUILayoutBlock>());
    // Set in every event, not just the layout event, because Spacer reads the direction from the
    // open block whenever it runs.
    block->vertical = false;
    // Either a style or a content is enough: text with the none style still gets a box.
    if (!IsEmptyStyle(style) || !IsEmptyContent(content))
        GUI::Box(block->rect, std::move(content), std::move(style));
}

void GUILayout::EndRow()
{
    GUIUtility::AssertInsideGUI();
    // The same call ends rows, columns and scroll areas and is not told which one is meant, so End
    // calls have to come in the reverse order of the Begin calls.
    GUILayoutUtility::EndBlock();
}

void GUILayout::BeginColumn(GUILayoutParams params)
{
    BeginColumn(GUIContent::get_none(), GUIStyle::get_none(), std::move(params));
}

void GUILayout::BeginColumn(brisol::Ref<GUIContent> content, brisol::Ref<GUIStyle> style,
                            GUILayoutParams params)
{
    GUIUtility::AssertInsideGUI();
    brisol::Ref<GUILayoutBlock> block =
        GUILayoutUtility::BeginBlock(style, std::move(params), brisol::TypeOf<GUILayoutBlock>());
    // Makes a Spacer in this block reserve height instead of width.
    block->vertical = true;
    // A content alone draws no box here, unlike a row.
    if (!IsEmptyStyle(style))
        GUI::Box(block->rect, std::move(content), std::move(style));
}

void GUILayout::EndColumn()
{
    GUIUtility::AssertInsideGUI();
    GUILayoutUtility::EndBlock();
}

void GUILayout::BeginFixedArea(Rect screenRect)
{
    BeginFixedArea(screenRect, GUIContent::get_none(), GUIStyle::get_none());
}

void GUILayout::BeginFixedArea(Rect screenRect, brisol::Ref<GUIContent> content, brisol::Ref<GUIStyle> style)
{
    GUIUtility::AssertInsideGUI();
    // An area opens its block through a call of its own, and EndFixedArea takes that block off the
    // stack by hand instead of calling EndBlock.
    brisol::Ref<GUILayoutBlock> block =
        GUILayoutUtility::BeginAreaBlock(style, brisol::TypeOf<GUILayoutBlock>());
    // The size and position are set only while layout is being worked out; in the other events the
    // block's rectangle is used as it stands.
    if (CurrentEventType() == kLayoutEventType)
    {
        block->resetCoordinates = true;
        // Equal minimum and maximum leave the layout no room to resize the area. An area of 200 by
        // 100 gets 200 for both widths and 100 for both heights.
        block->minWidth = block->maxWidth = screenRect.width;
        block->minHeight = block->maxHeight = screenRect.height;
        // Only the left and top edges move: the pass places the block at
        // this x and y with the area's own size.
        block->rect.set_xMin(screenRect.x);
        block->rect.set_yMin(screenRect.y);
    }
    // Opened last, because in the layout event the rectangle's left and top edges have only just
    // been set.
    GUI::BeginClip(block->rect, std::move(content), std::move(style));
}

void GUILayout::EndFixedArea()
{
    GUIUtility::AssertInsideGUI();
    if (CurrentEventType() == kUsedEventType)
        return;
    brisol::Ref<GUILayoutTree> current = GUILayoutUtility::get_current();
    // Order matters: the area's block must come off before Peek, which then finds the enclosing
    // block. That block becomes topBlock again, so a following Spacer takes its direction from it
    // and not from the closed area. Peek needs a block left beneath the area's.
    current->openBlocks->Pop();
    current->topBlock = CastTo<GUILayoutBlock>(current->openBlocks->Peek());
    GUI::EndClip();
}

Vector2 GUILayout::BeginScrollArea(Vector2 scrollPosition, GUILayoutParams params)
{
    // The short form takes both bar styles and the background from the current skin and forces
    // neither bar to show.
    brisol::Ref<GUISkin> skin = GUI::get_skin();
    return BeginScrollArea(scrollPosition, false, false, skin->get_horizontalScrollbar(),
                           skin->get_verticalScrollbar(), skin->get_scrollView(), std::move(params));
}

Vector2 GUILayout::BeginScrollArea(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
                                   brisol::Ref<GUIStyle> horizontalScrollbar,
                                   brisol::Ref<GUIStyle> verticalScrollbar, brisol::Ref<GUIStyle> background,
                                   GUILayoutParams params)
{
    GUIUtility::AssertInsideGUI();
    // No parameters go to BeginBlock; they are held back and applied below, after the defaults.
    // The cast fits because the block is requested as a GUIScrollBlock.
    brisol::Ref<GUIScrollBlock> block = CastTo<GUIScrollBlock>(
        GUILayoutUtility::BeginBlock(background, nullptr, brisol::TypeOf<GUIScrollBlock>()));
    if (CurrentEventType() == kLayoutEventType)
    {
        block->resetCoordinates = true;
        block->vertical = true;
        // By default the area stretches in both directions.
        block->stretchWidth = 1;
        block->stretchHeight = 1;
        // The bar styles are copied into the block, since the call at the end still needs them.
        block->horizontalBarStyle = horizontalScrollbar;
        block->verticalBarStyle = verticalScrollbar;
        block->needsHorizontalBar = alwaysShowHorizontal;
        block->needsVerticalBar = alwaysShowVertical;
        // Applied last, so the caller's parameters can replace the defaults above:
        // StretchWidth(false) turns stretchWidth from 1 to 0.
        block->ApplyParams(std::move(params));
    }
    // The outer size is the block's rectangle and the inner size its client size. With a rectangle
    // 100 high and a clientHeight of 300, a view of 300 scrolls behind an opening of 100.
    return GUI::BeginScrollArea(block->rect, scrollPosition,
                                Rect(0.0f, 0.0f, block->clientWidth, block->clientHeight),
                                alwaysShowHorizontal, alwaysShowVertical, std::move(horizontalScrollbar),
                                std::move(verticalScrollbar), std::move(background));
}

void GUILayout::EndScrollArea()
{
    // The short form lets the scroll wheel move the area.
    EndScrollArea(true);
}

void GUILayout::EndScrollArea(bool handleScrollWheel)
{
    GUIUtility::AssertInsideGUI();
    // BeginScrollArea opened two things, a layout block and a GUI scroll area, so both have to be
    // closed here.
    GUILayoutUtility::EndBlock();
    GUI::EndScrollArea(handleScrollWheel);
}

Rect GUILayout::Window(int32_t id, Rect screenRect, brisol::Ref<GUI::WindowFunction> func,
                       brisol::Ref<brisol::String> text, GUILayoutParams params)
{
    // The title uses the shared text temporary, and the style is the skin's window style.
    return DoWindow(id, screenRect, std::move(func), GUIContent::Temp(std::move(text)),
                    GUI::get_skin()->get_window(), std::move(params));
}

Rect GUILayout::DoWindow(int32_t id, Rect screenRect, brisol::Ref<GUI::WindowFunction> func,
                         brisol::Ref<GUIContent> content, brisol::Ref<GUIStyle> style, GUILayoutParams params)
{
    GUIUtility::AssertInsideGUI();
    // Each call makes a new adapter that carries the caller's function, the rectangle and the
    // layout parameters. Content and style are copied into it, because GUI::Window needs them as
    // well.
    brisol::Ref<GUILayoutWindowAdapter> adapter =
        brisol::New<GUILayoutWindowAdapter>(std::move(func), screenRect, content, std::move(params), style);
    // The window is given the adapter's DoWindow in place of the caller's function, which is
    // reached only through the adapter. The delegate holds the adapter, so it lives on after this
    // local ref is gone.
    return GUI::Window(id, screenRect,
                       brisol::MakeDelegate<GUI::WindowFunction, &GUILayoutWindowAdapter::DoWindow>(adapter),
                       std::move(content), std::move(style));
}

} // namespace OrvexEngine

#include "scriptapi/GUI.h"

#include "platform/brisol/Boxing.h"
#include "platform/brisol/Equality.h"
#include "platform/brisol/New.h"
#include "scriptapi/Event.h"
#include "scriptapi/GUIContent.h"
#include "scriptapi/GUILayoutParam.h"
#include "scriptapi/GUILayoutUtility.h"
#include "scriptapi/GUISkin.h"
#include "scriptapi/GUIStyle.h"
#include "scriptapi/GUIUtility.h"
#include "scriptapi/InternalCall.h"
#include "scriptapi/LayoutStack.h"
#include "scriptapi/Object.h"

namespace OrvexEngine
{

using brisol::Ref;

namespace
{

template <size_t Length>
int32_t HintOf(const char16_t (&text)[Length])
{
    return static_cast<int32_t>(brisol::HashBytes(text, sizeof(char16_t) * (Length - 1)));
}

} // namespace

brisol::ClassStatic<int32_t> GUI::boxHint{+[] { return HintOf(u"Box"); }};
brisol::ClassStatic<int32_t> GUI::repeatButtonHint{+[] { return HintOf(u"repeatButton"); }};
brisol::ClassStatic<int32_t> GUI::sliderHint{+[] { return HintOf(u"Slider"); }};
brisol::ClassStatic<int32_t> GUI::clipHint{+[] { return HintOf(u"GUIClip"); }};
brisol::ClassStatic<int32_t> GUI::scrollAreaHint{+[] { return HintOf(u"scrollView"); }};
brisol::ClassStatic<Ref<LayoutStack>> GUI::scrollAreaStates{
    +[] { return Ref<LayoutStack>(brisol::New<LayoutStack>()); }};
brisol::ClassStatic<brisol::DateTime> GUI::nextScrollStepTime{+[] { return brisol::DateTime::get_Now(); }};

BRISOL_REGISTER(GUI, "OrvexEngine", "OrvexEngine")
void GUI::Bind(brisol::ClassBuilder<GUI>& c)
{
    c.Method<&GUI::get_skin>("get_skin");
    c.Method<&GUI::set_skin>("set_skin");
    c.Method<&GUI::set_color>("set_color");
    c.Method<&GUI::set_contentColor>("set_contentColor");
    c.Method<&GUI::set_changed>("set_changed");
    c.Method<static_cast<void (*)(Rect, Ref<brisol::String>)>(&GUI::Label)>("Label");
    c.Method<static_cast<void (*)(Rect, Ref<GUIContent>, Ref<GUIStyle>)>(&GUI::Label)>("Label");
    c.Method<&GUI::Box>("Box");
    c.Method<static_cast<bool (*)(Rect, Ref<brisol::String>)>(&GUI::Button)>("Button");
    c.Method<static_cast<bool (*)(Rect, Ref<GUIContent>, Ref<GUIStyle>)>(&GUI::Button)>("Button");
    c.Method<&GUI::BeginClip>("BeginClip");
    c.Method<&GUI::EndClip>("EndClip");
    c.Method<static_cast<Rect (*)(int32_t, Rect, Ref<WindowFunction>, Ref<brisol::String>)>(&GUI::Window)>(
        "Window");
    c.Method<&GUI::DragWindow>("DragWindow");
    c.Method<&GUI::CallWindowDelegate>("CallWindowDelegate");
    c.Method<&GUI::BeginScrollArea>("BeginScrollArea");
    c.Method<&GUI::EndScrollArea>("EndScrollArea");
}

BRISOL_REGISTER_NAMED(GUI::WindowFunction, "OrvexEngine", "OrvexEngine", "WindowFunction")
void GUI::WindowFunction::Bind(brisol::ClassBuilder<WindowFunction>&) {}

// State and skin

Ref<GUISkin> GUI::get_skin()
{
    GUIUtility::AssertInsideGUI();
    return s_Skin.Get();
}

void GUI::set_skin(Ref<GUISkin> value)
{
    GUIUtility::AssertInsideGUI();
    DoSetSkin(std::move(value));
}

void GUI::DoSetSkin(Ref<GUISkin> newSkin)
{
    if (!OrvexEngine::Object::op_Implicit(newSkin))
        newSkin = GUIUtility::GetDefaultSkin();
    s_Skin = newSkin;
    newSkin->MakeCurrent();
}

void GUI::set_color(Color value)
{
    static InternalCall<void(Color*)> icall{"OrvexEngine.GUI::INTERNAL_set_color(OrvexEngine.Color&)"};
    icall(&value);
}

void GUI::set_contentColor(Color value)
{
    static InternalCall<void(Color*)> icall{"OrvexEngine.GUI::INTERNAL_set_contentColor(OrvexEngine.Color&)"};
    icall(&value);
}

void GUI::set_changed(bool value)
{
    static InternalCall<void(int32_t)> icall{"OrvexEngine.GUI::set_changed(System.Boolean)"};
    icall(value ? 1 : 0);
}

bool GUI::get_usePageScrollbars()
{
    static InternalCall<bool()> icall{"OrvexEngine.GUI::get_usePageScrollbars()"};
    return icall();
}

void GUI::InternalRepaintEditorWindow()
{
    static InternalCall<void()> icall{"OrvexEngine.GUI::InternalRepaintEditorWindow()"};
    icall();
}

brisol::DateTime GUI::get_nextScrollStepTime()
{
    return *nextScrollStepTime;
}

void GUI::set_nextScrollStepTime(brisol::DateTime value)
{
    nextScrollStepTime = value;
}

int32_t GUI::get_scrollTrackSide()
{
    return *scrollTrackSide;
}

void GUI::set_scrollTrackSide(int32_t value)
{
    scrollTrackSide = value;
}

// Labels, boxes and buttons

namespace
{

brisol::IntPtr NativeStyle(const Ref<GUIStyle>& style)
{
    if (style.IsNull())
        brisol::RaiseNullReference();
    return brisol::IntPtr{style->m_NativeHandle};
}

} // namespace

void GUI::Label(Rect position, Ref<brisol::String> text)
{
    Label(position, GUIContent::Temp(std::move(text)), (*s_Skin)->labelStyle);
}

void GUI::Label(Rect position, Ref<brisol::String> text, Ref<GUIStyle> style)
{
    Label(position, GUIContent::Temp(std::move(text)), std::move(style));
}

void GUI::Label(Rect position, Ref<GUIContent> content, Ref<GUIStyle> style)
{
    GUIUtility::AssertInsideGUI();
    DoLabel(position, std::move(content), NativeStyle(style));
}

void GUI::DoLabel(Rect position, Ref<GUIContent> content, brisol::IntPtr style)
{
    static InternalCall<void(Rect*, brisol::Object*, brisol::IntPtr)> icall{
        "OrvexEngine.GUI::INTERNAL_CALL_DoLabel(OrvexEngine.Rect&,OrvexEngine.GUIContent,System.IntPtr)"};
    icall(&position, content.Get(), style);
}

void GUI::Box(Rect position, Ref<GUIContent> content, Ref<GUIStyle> style)
{
    GUIUtility::AssertInsideGUI();
    const int32_t id = GUIUtility::GetControlID(*boxHint, FocusType::Passive);
    if (Event::get_current()->get_type() == EventType::Repaint)
        style->Draw(position, content, id);
}

bool GUI::Button(Rect position, Ref<brisol::String> text)
{
    GUIUtility::AssertInsideGUI();
    return DoButton(position, GUIContent::Temp(std::move(text)), NativeStyle((*s_Skin)->buttonStyle));
}

bool GUI::Button(Rect position, Ref<GUIContent> content, Ref<GUIStyle> style)
{
    GUIUtility::AssertInsideGUI();
    return DoButton(position, std::move(content), NativeStyle(style));
}

bool GUI::DoButton(Rect position, Ref<GUIContent> content, brisol::IntPtr style)
{
    static InternalCall<int32_t(Rect*, brisol::Object*, brisol::IntPtr)> icall{
        "OrvexEngine.GUI::INTERNAL_CALL_DoButton(OrvexEngine.Rect&,OrvexEngine.GUIContent,System.IntPtr)"};
    return icall(&position, content.Get(), style) != 0;
}

bool GUI::RepeatButton(Rect position, Ref<GUIContent> content, Ref<GUIStyle> style, FocusType focus)
{
    const int32_t id = GUIUtility::GetControlID(*repeatButtonHint, focus, position);
    Ref<Event> event = Event::get_current();
    switch (event->GetTypeForControl(id))
    {
    case EventType::MouseDown:
        if (position.Contains(event->get_mousePosition()))
        {
            GUIUtility::set_hotControl(id);
            event->Use();
        }
        return false;
    case EventType::MouseUp:
        if (GUIUtility::get_hotControl() != id)
            return false;
        GUIUtility::set_hotControl(0);
        event->Use();
        return position.Contains(event->get_mousePosition());
    case EventType::Repaint:
        style->Draw(position, content, id);
        return GUIUtility::get_hotControl() == id && position.Contains(event->get_mousePosition());
    default:
        return false;
    }
}

// Clipping groups

void GUI::BeginClip(Rect position, Ref<GUIContent> content, Ref<GUIStyle> style)
{
    GUIUtility::AssertInsideGUI();
    const int32_t id = GUIUtility::GetControlID(*clipHint, FocusType::Passive);
    if (content.Get() != GUIContent::get_none().Get() || style.Get() != GUIStyle::get_none().Get())
    {
        Ref<Event> event = Event::get_current();
        if (event->get_type() == EventType::Repaint)
            style->Draw(position, content, id);
        else if (position.Contains(event->get_mousePosition()))
            GUIUtility::set_mouseUsed(true);
    }
    Vector2 scrollOffset(0.0f, 0.0f);
    Vector2 renderOffset(0.0f, 0.0f);
    static InternalCall<void(Rect*, Vector2*, Vector2*, int32_t)> icall{
        "OrvexEngine.GUIClip::INTERNAL_CALL_Push(OrvexEngine.Rect&,OrvexEngine.Vector2&,OrvexEngine.Vector2&,"
        "System.Boolean)"};
    icall(&position, &scrollOffset, &renderOffset, 0);
}

void GUI::EndClip()
{
    GUIUtility::AssertInsideGUI();
    static InternalCall<void()> icall{"OrvexEngine.GUIClip::Pop()"};
    icall();
}

// Windows

Rect GUI::Window(int32_t id, Rect clientRect, Ref<WindowFunction> func, Ref<brisol::String> text)
{
    GUIUtility::AssertInsideGUI();
    return DoWindow(id, clientRect, std::move(func), GUIContent::Temp(std::move(text)),
                    (*s_Skin)->windowStyle, s_Skin.Get(), true);
}

Rect GUI::Window(int32_t id, Rect clientRect, Ref<WindowFunction> func, Ref<GUIContent> title,
                 Ref<GUIStyle> style)
{
    GUIUtility::AssertInsideGUI();
    return DoWindow(id, clientRect, std::move(func), std::move(title), std::move(style), s_Skin.Get(), true);
}

Rect GUI::DoWindow(int32_t id, Rect clientRect, Ref<WindowFunction> func, Ref<GUIContent> title,
                   Ref<GUIStyle> style, Ref<GUISkin> skin, bool forceRectOnLayout)
{
    static InternalCall<void(int32_t, Rect*, brisol::Object*, brisol::Object*, brisol::Object*,
                             brisol::Object*, int32_t, Rect*)>
        icall{"OrvexEngine.GUI::INTERNAL_CALL_DoWindow(System.Int32,OrvexEngine.Rect&,OrvexEngine.GUI/"
              "WindowFunction,OrvexEngine.GUIContent,OrvexEngine.GUIStyle,OrvexEngine.GUISkin,System.Boolean,"
              "OrvexEngine.Rect&)"};
    Rect result(0.0f, 0.0f, 0.0f, 0.0f);
    icall(id, &clientRect, func.Get(), title.Get(), style.Get(), skin.Get(), forceRectOnLayout ? 1 : 0,
          &result);
    return result;
}

void GUI::DragWindow(Rect position)
{
    static InternalCall<void(Rect*)> icall{"OrvexEngine.GUI::INTERNAL_CALL_DragWindow(OrvexEngine.Rect&)"};
    icall(&position);
}

void GUI::CallWindowDelegate(Ref<WindowFunction> func, int32_t id, Ref<GUISkin> skin, int32_t forceRect,
                             float width, float height, Ref<GUIStyle> style)
{
    GUILayoutUtility::SelectTree(id, true);
    Ref<GUISkin> previous = get_skin();
    const bool layout = Event::get_current()->get_type() == EventType::Layout;
    if (layout)
    {
        GUILayoutParams params;
        if (forceRect != 0)
        {
            Ref<brisol::Array> array = brisol::NewArray(GUILayoutParam::StaticClass(), 2);
            array->SetObject(
                0, brisol::New<GUILayoutParam>(GUILayoutParamKind::FixedWidth, brisol::Box(width)).Get());
            array->SetObject(
                1, brisol::New<GUILayoutParam>(GUILayoutParamKind::FixedHeight, brisol::Box(height)).Get());
            params = array;
        }
        GUILayoutUtility::BeginWindowLayout(id, style, params);
    }
    set_skin(std::move(skin));
    if (func.IsNull())
        brisol::RaiseNullReference();
    func->Invoke(id);
    if (layout)
        GUILayoutUtility::LayoutRoot();
    set_skin(std::move(previous));
}

} // namespace OrvexEngine

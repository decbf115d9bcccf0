/*
 * Brackets one behaviour's GUI pass and forwards control ids, focus, clipboard and skin queries to
 * the engine. BeginGUI records the skin mode and owner id in two statics and readies the layout;
 * EndGUI or EndGUIFromException then closes the pass through Internal_ExitGUI. GetDefaultSkin
 * reads the skin mode, and EndGUI reads the owner id to select that behaviour's layout tree again,
 * so BeginGUI has to run first. The hot control, keyboard control and GUI depth are asked of the
 * native side on each call and not cached here.
 */
#include "scriptapi/GUIUtility.h"

#include "scriptapi/Event.h"
#include "scriptapi/ExitGUIException.h"
#include "scriptapi/GUI.h"
#include "scriptapi/GUIContent.h"
#include "scriptapi/GUIControlStateCache.h"
#include "scriptapi/GUILayoutUtility.h"
#include "scriptapi/GUISkin.h"
#include "scriptapi/InternalCall.h"
#include "scriptapi/ScriptCast.h"

BRISOL_REGISTER_ENUM(OrvexEngine::FocusType, "OrvexEngine", "OrvexEngine", "FocusType")
{
    c.Value("Native", OrvexEngine::FocusType::Native);
    c.Value("Keyboard", OrvexEngine::FocusType::Keyboard);
    c.Value("Passive", OrvexEngine::FocusType::Passive);
}

namespace OrvexEngine
{

namespace
{
// Compares the class itself, so an exception derived from ExitGUIException does not count, and
// neither does null.
bool IsExactlyExitGUIException(const brisol::Exception* exception)
{
    return exception != nullptr && exception->GetClass() == ExitGUIException::StaticClass();
}

void RunLayoutPassOfEvent(int32_t layoutType)
{
    // The event is fetched before layoutType is looked at, so a missing current event raises even
    // when layoutType is 0.
    brisol::Ref<Event> current = Event::get_current();
    if (current.IsNull())
        brisol::RaiseNullReference();
    // Layout runs for a Layout event alone: layoutType 1 during a repaint returns here, during
    // Layout it calls LayoutRoot. A value such as 3 passes this test but matches neither branch,
    // so nothing is laid out.
    if (layoutType == 0 || current->get_type() != EventType::Layout)
        return;
    if (layoutType == 1)
        GUILayoutUtility::LayoutRoot();
    else if (layoutType == 2)
        GUILayoutUtility::LayoutRootToScreen();
}
} // namespace

BRISOL_REGISTER(GUIUtility, "OrvexEngine", "OrvexEngine")
void GUIUtility::Bind(brisol::ClassBuilder<GUIUtility>& c)
{
    c.Method<&GUIUtility::get_pixelsPerPoint>("get_pixelsPerPoint");
    c.Method<static_cast<int32_t (*)(FocusType)>(&GUIUtility::GetControlID)>("GetControlID");
    c.Method<static_cast<int32_t (*)(int32_t, FocusType)>(&GUIUtility::GetControlID)>("GetControlID");
    c.Method<static_cast<int32_t (*)(int32_t, FocusType, Rect)>(&GUIUtility::GetControlID)>("GetControlID");
    c.Method<&GUIUtility::GetStateObject>("GetStateObject");
    c.Method<&GUIUtility::get_hotControl>("get_hotControl");
    c.Method<&GUIUtility::set_hotControl>("set_hotControl");
    c.Method<&GUIUtility::get_keyboardControl>("get_keyboardControl");
    c.Method<&GUIUtility::set_keyboardControl>("set_keyboardControl");
    c.Method<&GUIUtility::get_systemCopyBuffer>("get_systemCopyBuffer");
    c.Method<&GUIUtility::set_systemCopyBuffer>("set_systemCopyBuffer");
    c.Method<&GUIUtility::GetDefaultSkin>("GetDefaultSkin");
    c.Method<&GUIUtility::BeginGUI>("BeginGUI");
    c.Method<&GUIUtility::EndGUI>("EndGUI");
    c.Method<&GUIUtility::EndGUIFromException>("EndGUIFromException");
    c.Method<&GUIUtility::AssertInsideGUI>("AssertInsideGUI");
}

float GUIUtility::get_pixelsPerPoint()
{
    static InternalCall<float()> icall{"OrvexEngine.GUIUtility::Internal_GetPixelsPerPoint()"};
    return icall();
}

int32_t GUIUtility::GetControlID(FocusType focus)
{
    return GetControlID(0, focus);
}

int32_t GUIUtility::GetControlID(int32_t hint, FocusType focus)
{
    static InternalCall<int32_t(int32_t, FocusType)> icall{
        "OrvexEngine.GUIUtility::GetControlID(System.Int32,OrvexEngine.FocusType)"};
    return icall(hint, focus);
}

int32_t GUIUtility::GetControlID(int32_t hint, FocusType focus, Rect position)
{
    static InternalCall<int32_t(int32_t, FocusType, const Rect*)> icall{
        "OrvexEngine.GUIUtility::INTERNAL_CALL_Internal_GetNextControlID2(System.Int32,OrvexEngine.FocusType,"
        "OrvexEngine.Rect&)"};
    // position is this function's own copy, so its address is good only until the call returns.
    return icall(hint, focus, &position);
}

brisol::Ref<brisol::Object> GUIUtility::GetStateObject(brisol::Ref<brisol::Type> type, int32_t controlID)
{
    return GUIControlStateCache::GetState(std::move(type), controlID);
}

int32_t GUIUtility::get_hotControl()
{
    static InternalCall<int32_t()> icall{"OrvexEngine.GUIUtility::Internal_GetHotControl()"};
    return icall();
}

void GUIUtility::set_hotControl(int32_t controlID)
{
    static InternalCall<void(int32_t)> icall{"OrvexEngine.GUIUtility::Internal_SetHotControl(System.Int32)"};
    icall(controlID);
}

int32_t GUIUtility::get_keyboardControl()
{
    static InternalCall<int32_t()> icall{"OrvexEngine.GUIUtility::get_keyboardControl()"};
    return icall();
}

void GUIUtility::set_keyboardControl(int32_t controlID)
{
    static InternalCall<void(int32_t)> icall{"OrvexEngine.GUIUtility::set_keyboardControl(System.Int32)"};
    icall(controlID);
}

brisol::Ref<brisol::String> GUIUtility::get_systemCopyBuffer()
{
    static InternalCall<brisol::Ref<brisol::String>()> icall{
        "OrvexEngine.GUIUtility::get_systemCopyBuffer()"};
    return icall();
}

void GUIUtility::set_systemCopyBuffer(brisol::Ref<brisol::String> text)
{
    static InternalCall<void(brisol::String*)> icall{
        "OrvexEngine.GUIUtility::set_systemCopyBuffer(System.String)"};
    icall(text.Get());
}

void GUIUtility::set_mouseUsed(bool used)
{
    // The System.Boolean parameter crosses as a 32-bit integer, hence the explicit 1 or 0.
    static InternalCall<void(int32_t)> icall{"OrvexEngine.GUIUtility::set_mouseUsed(System.Boolean)"};
    icall(used ? 1 : 0);
}

void GUIUtility::set_textFieldInput(bool active)
{
    static InternalCall<void(int32_t)> icall{"OrvexEngine.GUIUtility::set_textFieldInput(System.Boolean)"};
    icall(active ? 1 : 0);
}

brisol::Ref<GUISkin> GUIUtility::GetDefaultSkin()
{
    static InternalCall<brisol::Object*(int32_t)> icall{
        "OrvexEngine.GUIUtility::Internal_GetDefaultSkin(System.Int32)"};
    // The skin follows the mode BeginGUI stored last; until a first pass begins, s_SkinMode is
    // still 0.
    return CastTo<GUISkin>(brisol::Ref<brisol::Object>(icall(*s_SkinMode)));
}

int32_t GUIUtility::Internal_GetGUIDepth()
{
    static InternalCall<int32_t()> icall{"OrvexEngine.GUIUtility::Internal_GetGUIDepth()"};
    return icall();
}

void GUIUtility::Internal_ExitGUI()
{
    static InternalCall<void()> icall{"OrvexEngine.GUIUtility::Internal_ExitGUI()"};
    icall();
}

void GUIUtility::BeginGUI(int32_t skinMode, int32_t instanceID, int32_t useGUILayout)
{
    // Both statics are set before anything else, so code reached from the calls below already sees
    // this pass's skin mode and owner.
    s_SkinMode = skinMode;
    s_GUIOwnerID = instanceID;
    GUI::set_skin(nullptr);
    if (useGUILayout != 0)
    {
        // Selects the owner's tree, then begins layout under the same id. With useGUILayout 0
        // neither call is made.
        GUILayoutUtility::SelectTree(instanceID, false);
        GUILayoutUtility::BeginLayout(instanceID);
    }
    GUI::set_changed(false);
}

void GUIUtility::EndGUI(int32_t layoutType)
{
    // The native GUI state of the pass ends whatever the layout pass does.
    try
    {
        RunLayoutPassOfEvent(layoutType);
        // Selected again because GUI code run since BeginGUI, or the layout pass above, may have
        // left another tree current.
        GUILayoutUtility::SelectTree(*s_GUIOwnerID, false);
        GUIContent::ClearTemps();
    }
    catch (...)
    {
        // A raise from the layout pass, such as the one for a missing current event, still closes
        // the native state before it travels on.
        Internal_ExitGUI();
        throw;
    }
    Internal_ExitGUI();
}

bool GUIUtility::EndGUIFromException(brisol::Ref<brisol::Exception> exception)
{
    if (exception.IsNull())
        return false;
    // One level of wrapping is looked through: an ExitGUIException inside another exception
    // counts, but wrapped twice it does not, and false is returned without calling
    // Internal_ExitGUI.
    const brisol::Exception* inner = exception->m_InnerException.Get();
    if (!IsExactlyExitGUIException(exception.Get()) && !IsExactlyExitGUIException(inner))
        return false;
    Internal_ExitGUI();
    return true;
}

void GUIUtility::AssertInsideGUI()
{
    // A depth of 1 or more means a GUI pass is running; 0 raises.
    if (Internal_GetGUIDepth() <= 0)
        brisol::Raise<brisol::ArgumentException>("You can only call GUI functions from inside OnGUI.");
}

} // namespace OrvexEngine

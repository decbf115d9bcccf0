/*
 * Wraps the native record of one style state and forwards work on it to native calls. A state is
 * either made empty, when Init sets up its native side, or made by the two static getters as a
 * view of a record inside a style. Whether m_SourceStyle is null tells the two kinds apart, and
 * Finalize relies on that to decide about Cleanup.
 */
#include "scriptapi/GUIStyleState.h"

#include "scriptapi/GUIStyle.h"
#include "scriptapi/InternalCall.h"
#include "scriptapi/ScriptCast.h"

namespace OrvexEngine
{

BRISOL_REGISTER(GUIStyleState, "OrvexEngine", "OrvexEngine")
void GUIStyleState::Bind(brisol::ClassBuilder<GUIStyleState>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Field("m_NativeHandle", &GUIStyleState::m_NativeHandle, brisol::kFieldPrivate);
    c.Field("m_SourceStyle", &GUIStyleState::m_SourceStyle, brisol::kFieldPrivate);
    c.Field("m_Background", &GUIStyleState::m_Background, brisol::kFieldPrivate);
    c.Method<&GUIStyleState::GetStyleState>("GetStyleState");
    c.Method<&GUIStyleState::GetStyleStateFromDeserialization>("GetStyleStateFromDeserialization");
    c.Method<&GUIStyleState::set_textColor>("set_textColor");
}

void GUIStyleState::ctor()
{
    Init();
}

// The style must not be null: Finalize would otherwise take the state for an owner and run Cleanup
// on a record it merely views.
void GUIStyleState::ctor(Ref<GUIStyle> sourceStyle, brisol::IntPtr source)
{
    m_NativeHandle = source.value;
    m_SourceStyle = std::move(sourceStyle);
}

void GUIStyleState::Finalize()
{
    // A state viewing a style's record frees nothing: the style owns it.
    if (m_SourceStyle.IsNull())
        Cleanup();
}

Ref<GUIStyleState> GUIStyleState::GetStyleState(Ref<GUIStyle> style, brisol::IntPtr source)
{
    Ref<GUIStyleState> state = brisol::New<GUIStyleState>(std::move(style), source);
    // The background is fetched after construction because the native call works on the state
    // object, whose handle the constructor has just set.
    state->m_Background = state->GetBackgroundInternal();
    return state;
}

// Differs from GetStyleState only in the native call that fetches the background, which is the
// variant for use during deserialization.
Ref<GUIStyleState> GUIStyleState::GetStyleStateFromDeserialization(Ref<GUIStyle> style, brisol::IntPtr source)
{
    Ref<GUIStyleState> state = brisol::New<GUIStyleState>(std::move(style), source);
    state->m_Background = state->GetBackgroundInternalFromDeserialization();
    return state;
}

void GUIStyleState::set_textColor(Color value)
{
    // Passes the address of the by-value parameter, which is valid until this call returns.
    INTERNAL_set_textColor(&value);
}

void GUIStyleState::Init()
{
    static InternalCall<void(brisol::Object*)> icall{"OrvexEngine.GUIStyleState::Init()"};
    icall(this);
}

void GUIStyleState::Cleanup()
{
    static InternalCall<void(brisol::Object*)> icall{"OrvexEngine.GUIStyleState::Cleanup()"};
    icall(this);
}

Ref<Texture2D> GUIStyleState::GetBackgroundInternal()
{
    static InternalCall<brisol::Object*(brisol::Object*)> icall{"OrvexEngine.GUIStyleState::GetBackgroundInternal()"};
    return CastTo<Texture2D>(Ref<brisol::Object>(icall(this)));
}

Ref<Texture2D> GUIStyleState::GetBackgroundInternalFromDeserialization()
{
    static InternalCall<brisol::Object*(brisol::Object*)> icall{
        "OrvexEngine.GUIStyleState::GetBackgroundInternalFromDeserialization()"};
    return CastTo<Texture2D>(Ref<brisol::Object>(icall(this)));
}

void GUIStyleState::INTERNAL_set_textColor(Color* value)
{
    static InternalCall<void(brisol::Object*, Color*)> icall{
        "OrvexEngine.GUIStyleState::INTERNAL_set_textColor(OrvexEngine.Color&)"};
    icall(this, value);
}

} // namespace OrvexEngine

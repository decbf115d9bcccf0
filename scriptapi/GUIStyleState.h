#pragma once

// OrvexEngine.GUIStyleState: one visual state of a style (background texture
// and text colour). A state read from a style views the style's record and
// keeps the style alive in m_SourceStyle; one made by its constructor owns
// its native state and frees it when finalized.

#include "Runtime/Mono/InternalCallConventions.h"
#include "platform/brisol/Registration.h"
#include "scriptapi/Color.h"
#include "scriptapi/Texture2D.h"

namespace OrvexEngine
{

class GUIStyle;

class GUIStyleState : public ScriptingHandleObject
{
    BRISOL_CLASS(GUIStyleState, brisol::Object)

public:
    void ctor();
    void ctor(Ref<GUIStyle> sourceStyle, brisol::IntPtr source);
    void Finalize();

    static Ref<GUIStyleState> GetStyleState(Ref<GUIStyle> style, brisol::IntPtr source);
    static Ref<GUIStyleState> GetStyleStateFromDeserialization(Ref<GUIStyle> style, brisol::IntPtr source);

    void set_textColor(Color value);

    Ref<GUIStyle> m_SourceStyle;
    // Taken when the handle is made.
    Ref<Texture2D> m_Background;

private:
    void Init();
    void Cleanup();
    Ref<Texture2D> GetBackgroundInternal();
    Ref<Texture2D> GetBackgroundInternalFromDeserialization();
    void INTERNAL_set_textColor(Color* value);
};

} // namespace OrvexEngine

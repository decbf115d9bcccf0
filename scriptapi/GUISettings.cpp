/*
 * Supplies the text-editing settings of a skin: the constructor sets defaults, and the getters
 * return the stored values except for the cursor flash speed, which can come from the engine.
 */
#include "scriptapi/GUISettings.h"

#include "scriptapi/Attributes.h"
#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

BRISOL_REGISTER(GUISettings, "OrvexEngine", "OrvexEngine")
void GUISettings::Bind(brisol::ClassBuilder<GUISettings>& c)
{
    c.Flags(brisol::kClassSealed | brisol::kClassSerializable);
    // The fields are private to scripts, so SerializeField marks them for storing with the skin.
    c.Field("doubleClickSelectsWord", &GUISettings::doubleClickSelectsWord, brisol::kFieldPrivate)
        .Attribute<SerializeField>();
    c.Field("tripleClickSelectsLine", &GUISettings::tripleClickSelectsLine, brisol::kFieldPrivate)
        .Attribute<SerializeField>();
    c.Field("cursorColor", &GUISettings::cursorColor, brisol::kFieldPrivate).Attribute<SerializeField>();
    c.Field("cursorFlashSpeed", &GUISettings::cursorFlashSpeed, brisol::kFieldPrivate)
        .Attribute<SerializeField>();
    c.Field("selectionColor", &GUISettings::selectionColor, brisol::kFieldPrivate).Attribute<SerializeField>();
    c.Method<&GUISettings::get_doubleClickSelectsWord>("get_doubleClickSelectsWord");
    c.Method<&GUISettings::get_tripleClickSelectsLine>("get_tripleClickSelectsLine");
    c.Method<&GUISettings::get_cursorColor>("get_cursorColor");
    c.Method<&GUISettings::get_cursorFlashSpeed>("get_cursorFlashSpeed");
    c.Method<&GUISettings::get_selectionColor>("get_selectionColor");
}

void GUISettings::ctor()
{
    doubleClickSelectsWord = true;
    tripleClickSelectsLine = true;
    cursorColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    // With this default the speed is fetched from the engine on each read, so a changed platform
    // setting is picked up.
    cursorFlashSpeed = -1.0f;
    selectionColor = Color(0.5f, 0.5f, 1.0f, 1.0f);
}

float GUISettings::get_cursorFlashSpeed()
{
    // Zero counts as a stored speed: 0 returns 0, while -1 asks the engine.
    return cursorFlashSpeed >= 0.0f ? cursorFlashSpeed : Internal_GetCursorFlashSpeed();
}

float GUISettings::Internal_GetCursorFlashSpeed()
{
    static InternalCall<float()> icall{"OrvexEngine.GUISettings::Internal_GetCursorFlashSpeed()"};
    return icall();
}

} // namespace OrvexEngine

/*
 * The static getters ask the engine on every call and store no result, so a caller that keeps a
 * width or height must read it again to notice a change.
 */
#include "scriptapi/Screen.h"

#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

BRISOL_REGISTER(Screen, "OrvexEngine", "OrvexEngine")
void Screen::Bind(brisol::ClassBuilder<Screen>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Method<&Screen::get_width>("get_width");
    c.Method<&Screen::get_height>("get_height");
    c.Method<&Screen::get_dpi>("get_dpi");
}

int32_t Screen::get_width()
{
    // The getter is static, so the call has no object argument.
    static InternalCall<int32_t()> icall{"OrvexEngine.Screen::get_width()"};
    return icall();
}

int32_t Screen::get_height()
{
    static InternalCall<int32_t()> icall{"OrvexEngine.Screen::get_height()"};
    return icall();
}

float Screen::get_dpi()
{
    static InternalCall<float()> icall{"OrvexEngine.Screen::get_dpi()"};
    return icall();
}

} // namespace OrvexEngine

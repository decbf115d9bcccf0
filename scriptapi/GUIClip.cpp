/*
 * Forwards clip pushes and pops to native functions found by name; a pushed clip stays in force
 * after the call, so each Push needs its Pop.
 */
#include "scriptapi/GUIClip.h"

#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

BRISOL_REGISTER(GUIClip, "OrvexEngine", "OrvexEngine")
void GUIClip::Bind(brisol::ClassBuilder<GUIClip>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Method<&GUIClip::Push>("Push");
    c.Method<&GUIClip::Pop>("Pop");
}

void GUIClip::Push(Rect screenRect, Vector2 scrollOffset, Vector2 renderOffset, bool resetOffset)
{
    static InternalCall<void(const Rect*, const Vector2*, const Vector2*, int32_t)> icall{
        "OrvexEngine.GUIClip::INTERNAL_CALL_Push(OrvexEngine.Rect&,OrvexEngine.Vector2&,OrvexEngine.Vector2&,"
        "System.Boolean)"};
    // The structs go by address and the flag as a 32-bit integer, 1 for true.
    icall(&screenRect, &scrollOffset, &renderOffset, resetOffset ? 1 : 0);
}

void GUIClip::Pop()
{
    static InternalCall<void()> icall{"OrvexEngine.GUIClip::Pop()"};
    icall();
}

} // namespace OrvexEngine

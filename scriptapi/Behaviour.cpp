/*
 * Reads and writes the enabled flag through the engine, which holds the state.
 */
#include "scriptapi/Behaviour.h"

#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

BRISOL_REGISTER(Behaviour, "OrvexEngine", "OrvexEngine")
void Behaviour::Bind(brisol::ClassBuilder<Behaviour>& c)
{
    c.Method<&Behaviour::get_enabled>("get_enabled");
    c.Method<&Behaviour::set_enabled>("set_enabled");
}

bool Behaviour::get_enabled()
{
    // The flag crosses as a 32-bit integer, not a C++ bool: any nonzero value reads as true, and
    // the setter sends exactly 1 or 0.
    static InternalCall<int32_t(brisol::Object*)> icall{"OrvexEngine.Behaviour::get_enabled()"};
    return icall(this) != 0;
}

void Behaviour::set_enabled(bool value)
{
    static InternalCall<void(brisol::Object*, int32_t)> icall{
        "OrvexEngine.Behaviour::set_enabled(System.Boolean)"};
    icall(this, value ? 1 : 0);
}

} // namespace OrvexEngine

#include "scriptapi/Gizmos.h"

#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

BRISOL_REGISTER(Gizmos, "OrvexEngine", "OrvexEngine")
void Gizmos::Bind(brisol::ClassBuilder<Gizmos>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Method<&Gizmos::DrawLine>("DrawLine");
    c.Method<&Gizmos::DrawWireSphere>("DrawWireSphere");
    c.Method<&Gizmos::DrawSphere>("DrawSphere");
    c.Method<&Gizmos::DrawWireCube>("DrawWireCube");
    c.Method<&Gizmos::set_color>("set_color");
}

void Gizmos::DrawLine(Vector3 from, Vector3 to)
{
    static InternalCall<void(Vector3*, Vector3*)> icall{
        "OrvexEngine.Gizmos::INTERNAL_CALL_DrawLine(OrvexEngine.Vector3&,OrvexEngine.Vector3&)"};
    icall(&from, &to);
}

void Gizmos::DrawWireSphere(Vector3 center, float radius)
{
    static InternalCall<void(Vector3*, float)> icall{
        "OrvexEngine.Gizmos::INTERNAL_CALL_DrawWireSphere(OrvexEngine.Vector3&,System.Single)"};
    icall(&center, radius);
}

void Gizmos::DrawSphere(Vector3 center, float radius)
{
    static InternalCall<void(Vector3*, float)> icall{
        "OrvexEngine.Gizmos::INTERNAL_CALL_DrawSphere(OrvexEngine.Vector3&,System.Single)"};
    icall(&center, radius);
}

void Gizmos::DrawWireCube(Vector3 center, Vector3 size)
{
    static InternalCall<void(Vector3*, Vector3*)> icall{
        "OrvexEngine.Gizmos::INTERNAL_CALL_DrawWireCube(OrvexEngine.Vector3&,OrvexEngine.Vector3&)"};
    icall(&center, &size);
}

void Gizmos::set_color(Color value)
{
    static InternalCall<void(Color*)> icall{"OrvexEngine.Gizmos::INTERNAL_set_color(OrvexEngine.Color&)"};
    icall(&value);
}

} // namespace OrvexEngine

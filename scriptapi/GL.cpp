#include "scriptapi/GL.h"

#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

BRISOL_REGISTER(GL, "OrvexEngine", "OrvexEngine")
void GL::Bind(brisol::ClassBuilder<GL>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Method<&GL::Vertex3>("Vertex3");
    c.Method<&GL::Color>("Color");
    c.Method<&GL::Begin>("Begin");
    c.Method<&GL::End>("End");
    c.Method<&GL::LoadOrtho>("LoadOrtho");
    c.Method<&GL::PushMatrix>("PushMatrix");
    c.Method<&GL::PopMatrix>("PopMatrix");
}

void GL::Vertex3(float x, float y, float z)
{
    static InternalCall<void(float, float, float)> icall{
        "OrvexEngine.GL::Vertex3(System.Single,System.Single,System.Single)"};
    icall(x, y, z);
}

void GL::Color(OrvexEngine::Color color)
{
    static InternalCall<void(OrvexEngine::Color*)> icall{"OrvexEngine.GL::INTERNAL_CALL_Color(OrvexEngine.Color&)"};
    icall(&color);
}

void GL::Begin(int32_t mode)
{
    static InternalCall<void(int32_t)> icall{"OrvexEngine.GL::Begin(System.Int32)"};
    icall(mode);
}

void GL::End()
{
    static InternalCall<void()> icall{"OrvexEngine.GL::End()"};
    icall();
}

void GL::LoadOrtho()
{
    static InternalCall<void()> icall{"OrvexEngine.GL::LoadOrtho()"};
    icall();
}

void GL::PushMatrix()
{
    static InternalCall<void()> icall{"OrvexEngine.GL::PushMatrix()"};
    icall();
}

void GL::PopMatrix()
{
    static InternalCall<void()> icall{"OrvexEngine.GL::PopMatrix()"};
    icall();
}

} // namespace OrvexEngine

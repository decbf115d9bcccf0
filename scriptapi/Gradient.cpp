#include "scriptapi/Gradient.h"

#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

BRISOL_REGISTER(Gradient, "OrvexEngine", "OrvexEngine")
void Gradient::Bind(brisol::ClassBuilder<Gradient>& c)
{
    c.Field("m_NativeHandle", &Gradient::m_NativeHandle, brisol::kFieldPrivate);
}

void Gradient::ctor()
{
    Init();
}

void Gradient::Finalize()
{
    Cleanup();
}

void Gradient::Init()
{
    static InternalCall<void(brisol::Object*)> icall{"OrvexEngine.Gradient::Init()"};
    icall(this);
}

void Gradient::Cleanup()
{
    static InternalCall<void(brisol::Object*)> icall{"OrvexEngine.Gradient::Cleanup()"};
    icall(this);
}

} // namespace OrvexEngine

#include "scriptapi/Coroutine.h"

#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

BRISOL_REGISTER(Coroutine, "OrvexEngine", "OrvexEngine")
void Coroutine::Bind(brisol::ClassBuilder<Coroutine>& c)
{
    c.Field("m_NativeHandle", &Coroutine::m_NativeHandle, brisol::kFieldPrivate);
    c.Method<&Coroutine::ReleaseCoroutine>("ReleaseCoroutine");
}

void Coroutine::Finalize()
{
    // The base finalizers do nothing, so nothing is left to run when the
    // release raises.
    ReleaseCoroutine();
}

void Coroutine::ReleaseCoroutine()
{
    static InternalCall<void(brisol::Object*)> icall{"OrvexEngine.Coroutine::ReleaseCoroutine()"};
    icall(this);
}

} // namespace OrvexEngine

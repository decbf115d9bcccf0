#include "scriptapi/Animator.h"

#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

BRISOL_REGISTER(Animator, "OrvexEngine", "OrvexEngine")
void Animator::Bind(brisol::ClassBuilder<Animator>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Method<&Animator::StringToHash>("StringToHash");
}

int32_t Animator::StringToHash(brisol::Ref<brisol::String> name)
{
    static InternalCall<int32_t(brisol::String*)> icall{"OrvexEngine.Animator::StringToHash(System.String)"};
    return icall(name.Get());
}

} // namespace OrvexEngine

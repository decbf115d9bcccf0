/*
 * Gives the scripting bridge two static entry points, one to step an enumerator and one to call a
 * method found by name. InvokeMoveNext writes its answer through a raw address instead of
 * returning it. InvokeMember picks the method by name and argument count, runs it and hands back
 * its boxed result. Failures reach the caller as raised exceptions.
 */
#include "scriptapi/SetupCoroutine.h"

#include "platform/brisol/Exception.h"
#include "platform/brisol/Invoke.h"

#include <cstdint>
#include <string>

namespace OrvexEngine
{

BRISOL_REGISTER(SetupCoroutine, "OrvexEngine", "OrvexEngine")
void SetupCoroutine::Bind(brisol::ClassBuilder<SetupCoroutine>& c)
{
    c.Method<&SetupCoroutine::InvokeMoveNext>("InvokeMoveNext");
    c.Method<&SetupCoroutine::InvokeMember>("InvokeMember");
}

void SetupCoroutine::InvokeMoveNext(Ref<brisol::IEnumerator> enumerator, brisol::IntPtr returnValueAddress)
{
    // Checked before MoveNext runs, because a step taken without a place for its answer could not
    // be taken back.
    if (returnValueAddress.value == nullptr)
        brisol::Raise<brisol::ArgumentException>("Value can not be null.\nParameter name: returnValueAddress");
    *static_cast<uint8_t*>(returnValueAddress.value) = enumerator->MoveNext() ? 1 : 0;
}

Ref<brisol::Object> SetupCoroutine::InvokeMember(Ref<brisol::Object> behaviour, Ref<brisol::String> name,
                                                 Ref<brisol::Object> variable)
{
    if (behaviour.IsNull())
        brisol::RaiseNullReference();
    // A null variable means "no argument", so null cannot be passed to a one-parameter method this
    // way: the search then looks for a method without parameters.
    const int argumentCount = variable.IsNull() ? 0 : 1;
    const std::string methodName = brisol::StringToUTF8(name.Get());
    // Reflection's instance binding: public and private methods of the
    // object's class and its bases, never statics.
    const brisol::Method* method = brisol::FindMethod(behaviour->GetClass(), methodName.c_str(), argumentCount,
                                                      brisol::kMethodSearchInstanceOnly);
    if (method == nullptr)
    {
        const std::string message =
            "Method '" + behaviour->GetClass()->GetFullName() + "." + methodName + "' not found.";
        brisol::Raise<brisol::MissingMethodException>(message.c_str());
    }
    Ref<brisol::Exception> raised;
    Ref<brisol::Object> result = brisol::InvokeBoxed(method, behaviour.Get(), &variable, argumentCount, &raised);
    // InvokeBoxed reports an exception through raised; it is raised again here before the result
    // is used.
    if (!raised.IsNull())
        brisol::Raise(raised);
    return result;
}

} // namespace OrvexEngine

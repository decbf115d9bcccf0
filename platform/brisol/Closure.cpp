#include "platform/brisol/Closure.h"

#include "platform/brisol/Invoke.h"
#include "platform/brisol/ScriptFrames.h"

#include "Runtime/Threads/Mutex.h"

#include <map>

namespace brisol
{

BRISOL_REGISTER(Closure, kCoreLibraryImageName, "System.Runtime.CompilerServices")
void Closure::Bind(ClassBuilder<Closure>& c)
{
    c.Flags(kClassSealed);
    c.TraceElements(&Closure::TraceBody);
}

Ref<Object> Closure::Run(const Method& method, Object* target, void* const* arguments)
{
    ScriptFrame frame(method);
    Closure* closure = static_cast<Closure*>(target);
    if (!closure->m_Body)
        RaiseNullReference();
    return closure->m_Body->Call(arguments);
}

void Closure::TraceBody(Object* object, Tracer& tracer)
{
    Closure* closure = static_cast<Closure*>(object);
    if (closure->m_Body)
        closure->m_Body->Trace(tracer);
}

void Closure::ClearReferences()
{
    if (m_Body)
        m_Body->Clear();
}

const Method* GetClosureMethod(const Class* delegateClass)
{
    static Mutex* mutex = new Mutex();
    // Records are handed out by address: the map's nodes never move.
    static std::map<const Class*, Method>* methods = new std::map<const Class*, Method>();
    Mutex::AutoLock lock(*mutex);
    auto found = methods->find(delegateClass);
    if (found != methods->end())
        return &found->second;
    const Method* invoke = FindMethod(delegateClass, "Invoke", -1, kMethodSearchInstanceOnly);
    if (invoke == nullptr)
        return nullptr;
    Method method;
    method.name = "Invoke";
    method.declaringClass = Closure::StaticClass();
    method.returnType = invoke->returnType;
    method.parameterTypes = invoke->parameterTypes;
    method.invoker = &Closure::Run;
    return &methods->emplace(delegateClass, std::move(method)).first->second;
}

} // namespace brisol

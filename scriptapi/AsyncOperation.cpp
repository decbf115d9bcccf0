/*
 * Exposes the state and settings of a native background operation to scripts. Each accessor asks
 * the engine anew and keeps no copy here, so two reads in a row may differ while the load
 * advances. The bundle requests derive from this class and share its finalizer.
 */
#include "scriptapi/AsyncOperation.h"

#include "scriptapi/InternalCall.h"

namespace OrvexEngine
{

BRISOL_REGISTER(AsyncOperation, "OrvexEngine", "OrvexEngine")
void AsyncOperation::Bind(brisol::ClassBuilder<AsyncOperation>& c)
{
    // The handle is not declared in this class but inherited, and is registered here as a private
    // field.
    c.Field("m_NativeHandle", &AsyncOperation::m_NativeHandle, brisol::kFieldPrivate);
    c.Method<&AsyncOperation::InternalDestroy>("InternalDestroy");
    c.Method<&AsyncOperation::get_isDone>("get_isDone");
    c.Method<&AsyncOperation::get_progress>("get_progress");
    c.Method<&AsyncOperation::get_priority>("get_priority");
    c.Method<&AsyncOperation::set_priority>("set_priority");
    c.Method<&AsyncOperation::get_allowSceneActivation>("get_allowSceneActivation");
    c.Method<&AsyncOperation::set_allowSceneActivation>("set_allowSceneActivation");
}

void AsyncOperation::Finalize()
{
    InternalDestroy();
}

void AsyncOperation::InternalDestroy()
{
    static InternalCall<void(brisol::Object*)> icall{"OrvexEngine.AsyncOperation::InternalDestroy()"};
    icall(this);
}

bool AsyncOperation::get_isDone()
{
    static InternalCall<int32_t(brisol::Object*)> icall{"OrvexEngine.AsyncOperation::get_isDone()"};
    // Any non-zero answer counts as done.
    return icall(this) != 0;
}

float AsyncOperation::get_progress()
{
    static InternalCall<float(brisol::Object*)> icall{"OrvexEngine.AsyncOperation::get_progress()"};
    return icall(this);
}

int32_t AsyncOperation::get_priority()
{
    static InternalCall<int32_t(brisol::Object*)> icall{"OrvexEngine.AsyncOperation::get_priority()"};
    return icall(this);
}

void AsyncOperation::set_priority(int32_t value)
{
    static InternalCall<void(brisol::Object*, int32_t)> icall{
        "OrvexEngine.AsyncOperation::set_priority(System.Int32)"};
    // The value is passed on unchanged and a negative one is corrected behind the call: after
    // setting -3, get_priority gives 0.
    icall(this, value);
}

bool AsyncOperation::get_allowSceneActivation()
{
    static InternalCall<int32_t(brisol::Object*)> icall{
        "OrvexEngine.AsyncOperation::get_allowSceneActivation()"};
    return icall(this) != 0;
}

void AsyncOperation::set_allowSceneActivation(bool value)
{
    static InternalCall<void(brisol::Object*, int32_t)> icall{
        "OrvexEngine.AsyncOperation::set_allowSceneActivation(System.Boolean)"};
    // While this is false a scene load stays at 0.9, so a script that waits for progress 1 before
    // setting it to true would wait forever.
    icall(this, value ? 1 : 0);
}

} // namespace OrvexEngine

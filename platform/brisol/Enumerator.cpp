/*
 * Runs coroutine methods as script enumerators. Calling such a method creates the frame and its
 * promise, and get_return_object makes the CoroutineEnumerator that owns the still suspended
 * frame, so no line of the body runs before the first MoveNext. While the body runs, a
 * thread-local names its enumerator, and FrameRef locals link themselves into that enumerator's
 * list for TraceFrame to walk. Finishing, Dispose, ClearReferences and the destructor all release
 * the frame through DestroyFrame.
 */
#include "platform/brisol/Enumerator.h"

#include "platform/brisol/Exception.h"

namespace brisol
{

BRISOL_REGISTER(IDisposable, kCoreLibraryImageName, "System")
void IDisposable::Bind(ClassBuilder<IDisposable>& c)
{
    c.Method<&IDisposable::Dispose>("Dispose");
}

BRISOL_REGISTER(IEnumerator, kCoreLibraryImageName, "System.Collections")
void IEnumerator::Bind(ClassBuilder<IEnumerator>& c)
{
    c.Flags(kClassInterface | kClassAbstract);
    c.Method<&IEnumerator::MoveNext>("MoveNext");
    c.Method<&IEnumerator::get_Current>("get_Current");
    c.Method<&IEnumerator::Reset>("Reset");
}

BRISOL_REGISTER(CoroutineEnumerator, kCoreLibraryImageName, "System.Runtime.CompilerServices")
void CoroutineEnumerator::Bind(ClassBuilder<CoroutineEnumerator>& c)
{
    c.Flags(kClassSealed);
    c.Interface(IEnumerator::StaticClass()).Interface<IDisposable>();
    c.Field("current", &CoroutineEnumerator::m_Current, kFieldPrivate);
    // The owner and the FrameRef locals live in the coroutine frame, not in registered fields, so
    // this hook reports them to the collector; m_Current is registered above and TraceFrame leaves
    // it out.
    c.TraceElements(&CoroutineEnumerator::TraceFrame);
    c.Method<&CoroutineEnumerator::MoveNext>("MoveNext");
    c.Method<&CoroutineEnumerator::get_Current>("get_Current");
    c.Method<&CoroutineEnumerator::Reset>("Reset");
    c.Method<&CoroutineEnumerator::Dispose>("Dispose");
}

namespace detail
{

FrameLocal::FrameLocal() : m_Coroutine(t_RunningCoroutine)
{
    if (m_Coroutine == nullptr)
        return;
    m_Next = m_Coroutine->m_FrameLocals;
    if (m_Next != nullptr)
        m_Next->m_Previous = this;
    m_Coroutine->m_FrameLocals = this;
}

// Unlinks through the stored m_Coroutine, not the thread-local: Dispose can destroy the frame
// while no coroutine, or another one, is running.
FrameLocal::~FrameLocal()
{
    if (m_Coroutine == nullptr)
        return;
    if (m_Previous != nullptr)
        m_Previous->m_Next = m_Next;
    else
        m_Coroutine->m_FrameLocals = m_Next;
    if (m_Next != nullptr)
        m_Next->m_Previous = m_Previous;
}

Ref<IEnumerator> EnumeratorPromise::get_return_object()
{
    Ref<CoroutineEnumerator> enumerator = New<CoroutineEnumerator>();
    enumerator->m_Frame = CoroutineEnumerator::Handle::from_promise(*this);
    m_Enumerator = enumerator.Get();
    return enumerator;
}

std::suspend_always EnumeratorPromise::yield_value(std::nullptr_t)
{
    // A bare `co_yield nullptr` clears Current, so the previously yielded value does not linger.
    SetCurrent(nullptr);
    return {};
}

void EnumeratorPromise::SetCurrent(Ref<Object> value)
{
    m_Enumerator->m_Current = std::move(value);
}

} // namespace detail

CoroutineEnumerator::~CoroutineEnumerator()
{
    DestroyFrame();
}

bool CoroutineEnumerator::MoveNext()
{
    if (IsFinished())
        return false;
    // Reached when the body steps its own enumerator; resuming a coroutine that is not suspended
    // is undefined behaviour.
    if (m_Running)
        Raise<InvalidOperationException>("The coroutine is already running.");
    // The body may drop the last outside reference to its enumerator.
    Ref<CoroutineEnumerator> self(this);
    m_Running = true;
    // Coroutines nest: if A's body steps B, the thread-local goes A, B, A, so locals A makes
    // afterwards link to A again. An exception in the body is stored by the promise, so the lines
    // after resume still run.
    CoroutineEnumerator* const outer = std::exchange(detail::t_RunningCoroutine, this);
    m_Frame.resume();
    detail::t_RunningCoroutine = outer;
    m_Running = false;
    if (!m_Frame.done())
        return true;
    m_Current = nullptr;
    // The exception lives in the promise, inside the frame, so it is taken out before the frame is
    // destroyed.
    std::exception_ptr raised = std::exchange(m_Frame.promise().m_Exception, nullptr);
    DestroyFrame();
    if (raised)
        std::rethrow_exception(raised);
    return false;
}

void CoroutineEnumerator::Reset()
{
    Raise<NotSupportedException>("Specified method is not supported.");
}

void CoroutineEnumerator::Dispose()
{
    if (m_Running)
        Raise<InvalidOperationException>("The coroutine is already running.");
    m_Current = nullptr;
    DestroyFrame();
}

Ref<Object> CoroutineEnumerator::GetOwner() const
{
    return m_Frame ? m_Frame.promise().m_Owner : nullptr;
}

void CoroutineEnumerator::TraceFrame(Object* object, Tracer& tracer)
{
    CoroutineEnumerator* enumerator = static_cast<CoroutineEnumerator*>(object);
    if (enumerator->m_Frame && !enumerator->m_Frame.promise().m_Owner.IsNull())
        tracer.Visit(enumerator->m_Frame.promise().m_Owner.Get());
    for (detail::FrameLocal* local = enumerator->m_FrameLocals; local != nullptr; local = local->m_Next)
    {
        if (Object* traced = local->GetTraced())
            tracer.Visit(traced);
    }
}

void CoroutineEnumerator::ClearReferences()
{
    // A running frame is on some thread's stack; its caller holds this
    // enumerator, so it is never garbage while running.
    if (!m_Running)
        DestroyFrame();
}

void CoroutineEnumerator::DestroyFrame()
{
    if (!m_Frame)
        return;
    // The handle is cleared first, so a destructor in the frame that reaches back to this
    // enumerator finds it finished and cannot destroy the frame twice.
    Handle frame = std::exchange(m_Frame, nullptr);
    frame.destroy();
}

} // namespace brisol

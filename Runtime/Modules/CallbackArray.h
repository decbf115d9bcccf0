#pragma once

#include <cstdint>

// Reports a registration refused because a list is full.
void ReportCallbackArrayFull();

// The invocations of callback lists running on this thread, innermost first
// (a callback may invoke a list again): a removal from a list moves back the
// next slot each of that list's invocations will call. Kept per thread, so
// that invoking stays free of shared writes and a list (the log's observers)
// may be invoked on several threads at once.
struct CallbackListInvocation
{
    const void* list;
    uint32_t next;
    CallbackListInvocation* outer;
};
inline thread_local CallbackListInvocation* t_CallbackListInvocations = nullptr;

// A fixed list of plain function pointers that a subsystem invokes at one
// engine moment. Engine objects hook themselves in and out; invocation calls
// them in registration order. Zero-initialised, so lists can be globals that
// are usable before any static constructor runs.
template <typename... Args>
class CallbackArray
{
public:
    using Function = void (*)(Args...);
    static constexpr uint32_t kMaxCallback = 64;

    constexpr CallbackArray() = default;

    // Appends the function; a full list reports and refuses it.
    bool Register(Function function)
    {
        if (m_Count == kMaxCallback)
        {
            ReportCallbackArrayFull();
            return false;
        }
        m_Callbacks[m_Count++] = function;
        return true;
    }

    // Removes the first occurrence of the function, if any.
    void Unregister(Function function)
    {
        for (uint32_t i = 0; i < m_Count; ++i)
        {
            if (m_Callbacks[i] != function)
                continue;
            for (uint32_t j = i + 1; j < m_Count; ++j)
                m_Callbacks[j - 1] = m_Callbacks[j];
            m_Callbacks[--m_Count] = nullptr;
            for (CallbackListInvocation* running = t_CallbackListInvocations; running != nullptr;
                 running = running->outer)
            {
                if (running->list == this && i < running->next)
                    --running->next;
            }
            return;
        }
    }

    // A callback may unregister itself or others, or register more, while the
    // list runs: the count is read again after every call, and every removal
    // at or before the slot just called moves the next slot back, so that
    // however many go (the same function registered twice among them) no
    // entry still listed is skipped.
    void Invoke(Args... args) const
    {
        InvokeEach([] { return true; }, args...);
    }

    // As Invoke, asking `goOn` after every call whether to call the next.
    template <typename GoOn>
    void InvokeEach(const GoOn& goOn, Args... args) const
    {
        RunningInvocation running(this);
        CallbackListInvocation& invocation = running.invocation;
        while (invocation.next < m_Count)
        {
            const Function called = m_Callbacks[invocation.next++];
            called(args...);
            if (!goOn())
                return;
        }
    }

    bool Contains(Function function) const
    {
        for (uint32_t i = 0; i < m_Count; ++i)
        {
            if (m_Callbacks[i] == function)
                return true;
        }
        return false;
    }

    uint32_t Count() const { return m_Count; }
    bool IsEmpty() const { return m_Count == 0; }
    Function operator[](uint32_t index) const { return m_Callbacks[index]; }

private:
    // Heads this thread's chain of invocations while the list runs.
    class RunningInvocation
    {
    public:
        // The chain holds this frame's address only until the destructor
        // puts the outer one back, which the compiler cannot see.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
        explicit RunningInvocation(const void* list) : invocation{list, 0, t_CallbackListInvocations}
        {
            t_CallbackListInvocations = &invocation;
        }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        ~RunningInvocation() { t_CallbackListInvocations = invocation.outer; }
        RunningInvocation(const RunningInvocation&) = delete;
        RunningInvocation& operator=(const RunningInvocation&) = delete;

        CallbackListInvocation invocation;
    };

    Function m_Callbacks[kMaxCallback] = {};
    uint32_t m_Count = 0;
};

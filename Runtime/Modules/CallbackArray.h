#pragma once

#include <cstdint>

// Reports a registration refused because a list is full.
void ReportCallbackArrayFull();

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
            for (Invocation* running = m_Invocations; running != nullptr; running = running->outer)
            {
                if (i < running->next)
                    --running->next;
            }
            return;
        }
    }

    // The lists' contents; an invocation running on the target goes on over
    // the new contents.
    constexpr CallbackArray(const CallbackArray& other) { CopyCallbacks(other); }
    CallbackArray& operator=(const CallbackArray& other)
    {
        if (this != &other)
            CopyCallbacks(other);
        return *this;
    }

    // A callback may unregister itself or others, or register more, while the
    // list runs: the count is read again after every call, and every removal
    // at or before the slot just called moves the running invocations' next
    // slot back, so that however many go (the same function registered
    // twice among them) no entry still listed is skipped. Main thread only,
    // as registration is.
    void Invoke(Args... args) const
    {
        InvokeEach([] { return true; }, args...);
    }

    // As Invoke, asking `goOn` after every call whether to call the next.
    template <typename GoOn>
    void InvokeEach(const GoOn& goOn, Args... args) const
    {
        RunningInvocation running(*this);
        Invocation& invocation = running.invocation;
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
    // One invocation in progress; nested ones (a callback invoking the list
    // again) chain outwards.
    struct Invocation
    {
        uint32_t next;
        Invocation* outer;
    };

    class RunningInvocation
    {
    public:
        // The list holds this frame's address only until the destructor
        // puts the outer one back, which the compiler cannot see.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
        explicit RunningInvocation(const CallbackArray& list) : invocation{0, list.m_Invocations}, m_List(list)
        {
            m_List.m_Invocations = &invocation;
        }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        ~RunningInvocation() { m_List.m_Invocations = invocation.outer; }
        RunningInvocation(const RunningInvocation&) = delete;
        RunningInvocation& operator=(const RunningInvocation&) = delete;

        Invocation invocation;

    private:
        const CallbackArray& m_List;
    };

    constexpr void CopyCallbacks(const CallbackArray& other)
    {
        for (uint32_t i = 0; i < kMaxCallback; ++i)
            m_Callbacks[i] = other.m_Callbacks[i];
        m_Count = other.m_Count;
    }

    Function m_Callbacks[kMaxCallback] = {};
    uint32_t m_Count = 0;
    mutable Invocation* m_Invocations = nullptr;
};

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
            return;
        }
    }

    // A callback may unregister itself or others, or register more, while the
    // list runs: the count is read again after every call, and when the slot
    // just called no longer holds its function an entry at or before it was
    // removed, so the slot now holds the next one, which must not be skipped.
    void Invoke(Args... args) const
    {
        InvokeEach([] { return true; }, args...);
    }

    // As Invoke, asking `goOn` after every call whether to call the next.
    template <typename GoOn>
    void InvokeEach(const GoOn& goOn, Args... args) const
    {
        for (uint32_t i = 0; i < m_Count;)
        {
            const Function called = m_Callbacks[i];
            called(args...);
            if (!goOn())
                return;
            if (i < m_Count && m_Callbacks[i] == called)
                ++i;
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
    Function m_Callbacks[kMaxCallback] = {};
    uint32_t m_Count = 0;
};

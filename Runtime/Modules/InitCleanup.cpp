/*
 * Keeps one fixed-capacity table of paired startup and cleanup functions and runs them in opposite
 * directions. Registration only appends; the startup pass sorts by ascending order value and calls
 * what has not run yet, and the cleanup pass walks the table backwards. The free functions at the
 * end forward to a single registry.
 */
#include "Runtime/Modules/InitCleanup.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace
{
constinit InitCleanupRegistry s_InitCleanupRegistry;
} // namespace

void InitCleanupRegistry::Register(InitCleanupFunction startup, InitCleanupFunction cleanup, int32_t order,
                                   void* userData)
{
    if (m_Count == kMaxRecords)
    {
        // Often runs before main, when the log may not be usable yet.
        fprintf(stderr, "Init/cleanup registration failed. Increase kMaxRecords (%d).\n", kMaxRecords);
        std::abort();
    }
    m_Records[m_Count++] = Record{order, userData, startup, cleanup, false};
}

void InitCleanupRegistry::RunStartupCallbacks()
{
    std::sort(m_Records, m_Records + m_Count,
              [](const Record& a, const Record& b) { return a.order < b.order; });
    // The count is read again on each turn, so records appended by a startup function run in this
    // same pass, after the sorted ones, whatever their order value.
    for (int i = 0; i < m_Count; ++i)
    {
        Record& record = m_Records[i];
        if (record.startup == nullptr || record.done)
            continue;
        record.startup(record.userData);
        // The call may have appended records; the table never moves.
        record.done = true;
    }
}

void InitCleanupRegistry::RunCleanupCallbacks()
{
    // Startups run with orders -1, 3, 5 are thus cleaned up as 5, 3, -1.
    for (int i = m_Count - 1; i >= 0; --i)
    {
        if (m_Records[i].cleanup != nullptr)
            m_Records[i].cleanup(m_Records[i].userData);
    }
}

InitCleanupRegistry& GetInitCleanupRegistry()
{
    return s_InitCleanupRegistry;
}

void RegisterInitCleanupCallbacks(InitCleanupFunction startup, InitCleanupFunction cleanup, int32_t order,
                                  void* userData)
{
    s_InitCleanupRegistry.Register(startup, cleanup, order, userData);
}

void RunStartupCallbacks()
{
    s_InitCleanupRegistry.RunStartupCallbacks();
}

void RunCleanupCallbacks()
{
    s_InitCleanupRegistry.RunCleanupCallbacks();
}

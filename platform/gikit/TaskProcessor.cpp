/*
 * Hands out units through an atomic counter, so concurrent callers never run the same one.
 */
#include "platform/gikit/TaskProcessor.h"

namespace gikit
{
bool ExecuteTaskUnit(TaskProcessor* processor, int)
{
    size_t unit = processor->m_Next.fetch_add(1);
    if (unit < processor->m_Units.size())
        processor->m_Units[unit]();
    // False means every unit is claimed; some may still be running on other threads.
    return processor->m_Next.load() < processor->m_Units.size();
}
} // namespace gikit

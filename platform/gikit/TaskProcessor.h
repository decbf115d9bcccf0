#pragma once

// A list of independent units of one solve phase, claimed one at a time by
// whichever thread asks next (ExecuteTaskUnit).

#include "platform/gikit/ThreadGroup.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <vector>

namespace gikit
{
class TaskProcessor
{
public:
    void Add(std::function<void()> unit) { m_Units.push_back(std::move(unit)); }
    size_t GetUnitCount() const { return m_Units.size(); }

private:
    friend bool ExecuteTaskUnit(TaskProcessor* processor, int threadIndex);

    std::vector<std::function<void()>> m_Units;
    std::atomic<size_t> m_Next{0};
};
} // namespace gikit

/*
 * Keeps reported messages in arrival order under one lock; Errors returns a copy, so later Report
 * or Clear calls leave a caller's list unchanged.
 */
#include "platform/metal/ValidationLog.h"

namespace metalkit
{
void ValidationLog::Report(std::string message)
{
    std::lock_guard<std::mutex> guard(m_Lock);
    m_Errors.push_back(std::move(message));
}

std::vector<std::string> ValidationLog::Errors() const
{
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_Errors;
}

void ValidationLog::Clear()
{
    std::lock_guard<std::mutex> guard(m_Lock);
    m_Errors.clear();
}
} // namespace metalkit

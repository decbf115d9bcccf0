#pragma once

// What Metal's validation layer reports, kept for tests (platform/metal): a
// command that breaks a rule is recorded here and dropped. Written from the
// main thread and the queue thread alike.

#include <mutex>
#include <string>
#include <vector>

namespace metalkit
{
class ValidationLog
{
public:
    void Report(std::string message);
    std::vector<std::string> Errors() const;
    void Clear();

private:
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Errors;
};
} // namespace metalkit

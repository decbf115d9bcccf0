#pragma once
// A logger for tests of the ad library.

#include "publisher/AdnexaSDK/Internal/MPLogProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"

#include <mutex>
#include <string>
#include <vector>

// Keeps the library's lines of the warn level and above.
class RecordedLines : public adnexa::MPLogger
{
public:
    int logLevel() override { return adnexa::MPLogLevelWarn; }
    void logMessage(const std::string& message) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Lines.push_back(message);
    }
    std::vector<std::string> Lines()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Lines;
    }
    size_t CountContaining(const std::string& text)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        size_t count = 0;
        for (const std::string& line : m_Lines)
            count += line.find(text) != std::string::npos;
        return count;
    }

private:
    std::mutex m_Mutex;
    std::vector<std::string> m_Lines;
};

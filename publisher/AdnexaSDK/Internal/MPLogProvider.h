#pragma once
// Fans each finished log line out to the loggers whose level it reaches. The
// one logger the library has writes to the system log (SystemLog.h).

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace adnexa
{
class MPLogger
{
public:
    virtual ~MPLogger() = default;
    // The lowest level this logger prints.
    virtual int logLevel() = 0;
    virtual void logMessage(const std::string& message) = 0;
};

class MPSystemLogger : public MPLogger
{
public:
    // The current library level, read at each call.
    int logLevel() override;
    // The text itself, never read as a format.
    void logMessage(const std::string& message) override;
};

class MPLogProvider
{
public:
    // Made on first use with one MPSystemLogger.
    static MPLogProvider& sharedLogProvider();

    void addLogger(std::shared_ptr<MPLogger> logger);
    // Every occurrence.
    void removeLogger(const std::shared_ptr<MPLogger>& logger);
    void logMessage(const std::string& message, int level);

private:
    MPLogProvider();

    std::mutex m_Mutex;
    std::vector<std::shared_ptr<MPLogger>> m_Loggers;
};
} // namespace adnexa

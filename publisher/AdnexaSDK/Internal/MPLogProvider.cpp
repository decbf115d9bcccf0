/*
 * Passes each log line to a shared list of loggers, each of which decides by its own level whether
 * to print it. One mutex guards the list but is not held while loggers run.
 */
#include "publisher/AdnexaSDK/Internal/MPLogProvider.h"

#include "platform/foundation/SystemLog.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"

#include <algorithm>

namespace adnexa
{
int MPSystemLogger::logLevel()
{
    return MPLogGetLevel();
}

void MPSystemLogger::logMessage(const std::string& message)
{
    foundation::SystemLog("%s", message.c_str());
}

MPLogProvider& MPLogProvider::sharedLogProvider()
{
    // Never destroyed: threads may still log while the process exits.
    static MPLogProvider* provider = new MPLogProvider();
    return *provider;
}

MPLogProvider::MPLogProvider()
{
    m_Loggers.push_back(std::make_shared<MPSystemLogger>());
}

void MPLogProvider::addLogger(std::shared_ptr<MPLogger> logger)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Loggers.push_back(std::move(logger));
}

void MPLogProvider::removeLogger(const std::shared_ptr<MPLogger>& logger)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::erase(m_Loggers, logger);
}

void MPLogProvider::logMessage(const std::string& message, int level)
{
    std::vector<std::shared_ptr<MPLogger>> loggers;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Calling the loggers from a copy lets one of them log, add or remove loggers without
        // locking the mutex twice. The copy also keeps a logger alive if it is removed meanwhile,
        // though it may still get this line.
        loggers = m_Loggers;
    }
    for (const std::shared_ptr<MPLogger>& logger : loggers)
    {
        // A logger at level 40 prints lines of 40 and 50 but not 30.
        if (level >= logger->logLevel())
            logger->logMessage(message);
    }
}
} // namespace adnexa

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Modules/RuntimeStatic.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Utilities/LabelledAllocator.h"

#include <set>
#include <string>
#include <tuple>

namespace
{
// Ordered by instance, then mode, then text bytewise.
using LoggedOnceKey = std::tuple<int32_t, int32_t, std::string>;
using LoggedOnceSet = std::set<LoggedOnceKey, std::less<LoggedOnceKey>, LabelledAllocator<LoggedOnceKey>>;

// Any thread may report once, so the set is only touched under its lock.
struct LoggedOnceMessages
{
    Mutex mutex;
    LoggedOnceSet keys{LabelledAllocator<LoggedOnceKey>(kMemUtility)};
};

RuntimeStatic<LoggedOnceMessages> s_LoggedOnceMessages(kMemUtility, 16, "LogMessages", nullptr,
                                                       kRuntimeStaticConstructAtInitialization, 0);
} // namespace

void ReportLogMessageOnce(const std::string& message, int32_t mode, int32_t instanceID)
{
    // Before runtime initialisation there is no set and every call reports.
    if (LoggedOnceMessages* loggedOnce = s_LoggedOnceMessages.Get())
    {
        Mutex::AutoLock lock(loggedOnce->mutex);
        if (!loggedOnce->keys.emplace(instanceID, mode, message).second)
            return;
    }
    ReportLogMessage(message.c_str(), 0, "", 0, mode, instanceID);
}

void ClearLoggedOnceMessages()
{
    if (LoggedOnceMessages* loggedOnce = s_LoggedOnceMessages.Get())
    {
        Mutex::AutoLock lock(loggedOnce->mutex);
        loggedOnce->keys.clear();
    }
}

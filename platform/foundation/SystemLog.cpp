#include "platform/foundation/SystemLog.h"

#include "platform/foundation/Bundle.h"

#include <mutex>
#include <syslog.h>

namespace foundation
{
void SystemLogV(const char* format, va_list arguments)
{
    static std::once_flag opened;
    // openlog keeps the pointer: the identifier text lives for the process.
    std::call_once(opened, [] { openlog(GetMainBundleIdentifier(), LOG_PID, LOG_USER); });
    vsyslog(LOG_NOTICE, format, arguments);
}

void SystemLog(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    SystemLogV(format, arguments);
    va_end(arguments);
}
} // namespace foundation

#pragma once
// The ad library's console log. A line is printed when its level is at least
// the current level (40, warn, at start). Every line begins "ADNEXA: " and
// shows no advertising identity: each identifier the device has had while
// the process logged, the current one included, is replaced by its
// obfuscated form ("ifa:XXXX", "adnexa:XXXX"), and its bare text (the part
// after "ifa:" or "adnexa:", in any letter case, as a URL would carry it) by
// "XXXX". Safe from any thread.

#include "publisher/AdnexaSDK/Internal/MPFormat.h"

#include <string>

namespace adnexa
{
inline constexpr int MPLogLevelTrace = 10;
inline constexpr int MPLogLevelDebug = 20;
inline constexpr int MPLogLevelInfo = 30;
inline constexpr int MPLogLevelWarn = 40;
inline constexpr int MPLogLevelError = 50;

int MPLogGetLevel();
void MPLogSetLevel(int level);

// The logging core: masks the identity in the finished line and hands it to
// the log provider's loggers.
void MPLogAtLevel(int level, const std::string& text);

// Every identifier handed out is noted, so a line or an event quoting it
// later (a failover URL the server sent back) is masked even once the
// device's identifier has changed and the old one was never logged.
void MPNoteIdentifierForMasking(const std::string& identifier, const std::string& obfuscated);
// `text` masked as a log line is.
std::string MPMaskedIdentifiers(std::string text);

template <typename... Arguments>
void MPLogTraceFormat(std::string_view format, const Arguments&... arguments)
{
    MPLogAtLevel(MPLogLevelTrace, "ADNEXA: " + MPFormat(format, arguments...));
}
template <typename... Arguments>
void MPLogDebugFormat(std::string_view format, const Arguments&... arguments)
{
    MPLogAtLevel(MPLogLevelDebug, "ADNEXA: " + MPFormat(format, arguments...));
}
template <typename... Arguments>
void MPLogInfoFormat(std::string_view format, const Arguments&... arguments)
{
    MPLogAtLevel(MPLogLevelInfo, "ADNEXA: " + MPFormat(format, arguments...));
}
template <typename... Arguments>
void MPLogWarnFormat(std::string_view format, const Arguments&... arguments)
{
    MPLogAtLevel(MPLogLevelWarn, "ADNEXA: " + MPFormat(format, arguments...));
}
template <typename... Arguments>
void MPLogErrorFormat(std::string_view format, const Arguments&... arguments)
{
    MPLogAtLevel(MPLogLevelError, "ADNEXA: " + MPFormat(format, arguments...));
}
} // namespace adnexa

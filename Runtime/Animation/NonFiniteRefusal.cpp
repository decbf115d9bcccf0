/*
 * Rejects NaN and both infinities with one warning that gives the kind, property and place; a
 * finite value returns false and logs nothing.
 */
#include "Runtime/Animation/NonFiniteRefusal.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Utilities/FormatString.h"

#include <cmath>

bool RefuseNonFinite(double value, const char* property, const char* where)
{
    if (std::isfinite(value))
        return false;
    const char* kind = std::isnan(value) ? "NaN" : "infinite";
    const std::string message = FormatString("Attempt to set %s to %s value %s ignored!", property, kind, where);
    ReportLogMessage(message.c_str(), 0, "", 0, kLogModeWarning);
    return true;
}

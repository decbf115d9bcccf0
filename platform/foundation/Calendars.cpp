/*
 * Lists the calendar identifiers for a system version and names the current one; a position in the
 * list is the scripts' number.
 */
#include "platform/foundation/Calendars.h"

#include "platform/foundation/DeviceProfile.h"

namespace foundation
{
std::vector<std::string> CalendarIdentifiers(const std::optional<std::string>& systemVersion)
{
    std::vector<std::string> identifiers = {"gregorian", "buddhist",      "chinese", "hebrew",
                                            "islamic",   "islamic-civil", "japanese"};
    // Appended last so that 0 to 6 keep their meaning on older systems; "roc" becomes 7.
    if (SystemVersionAtLeast(systemVersion, "4.0"))
        identifiers.insert(identifiers.end(), {"roc", "persian", "indian", "iso8601"});
    return identifiers;
}

std::string CurrentCalendarIdentifier()
{
    return "gregorian";
}
} // namespace foundation

#pragma once
// Stands in for the platform's time zones made by name: a name is known when
// the system's zone database (/usr/share/zoneinfo, from the tzdata package)
// holds a zone file of that name. The standard library of our compiler has no
// zone database of its own.

#include <string>

namespace foundation
{
// "Europe/Berlin", "UTC", ...: false for names that leave the database
// (absolute, "..", empty parts) and for files that are no zone files.
bool IsKnownTimeZoneName(const std::string& name);
} // namespace foundation

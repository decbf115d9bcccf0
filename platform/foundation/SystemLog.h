#pragma once
// Stands in for NSLog / the unified system log: a line to syslog(3) under the
// bundle identifier, for processes whose standard output goes nowhere useful.

#include <cstdarg>

namespace foundation
{
void SystemLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void SystemLogV(const char* format, va_list arguments);
} // namespace foundation

#pragma once
// Stands in for NSLog / the unified system log: a line to syslog(3) under the
// bundle identifier, for processes whose standard output goes nowhere useful.
// A sink set with SetSystemLogSink receives the formatted lines instead (tests
// read what a program logged); safe from any thread.

#include <cstdarg>
#include <functional>
#include <string>

namespace foundation
{
void SystemLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void SystemLogV(const char* format, va_list arguments);

// An empty function sends the lines to syslog again.
void SetSystemLogSink(std::function<void(const std::string& line)> sink);
} // namespace foundation

#pragma once

#include <cstdarg>

// The console: a printf-style layer over standard output with a replaceable
// sink, for platforms where standard output goes nowhere useful.

// Channel of plain console prints (the log itself uses channels 0 to 3).
constexpr int kConsoleChannelPrint = 5;

// The sink gets every print first. Returning 1 lets the text also go to the
// console stream; any other value ends the print with that value as result.
using ConsoleCallback = int (*)(int channel, const char* format, va_list args);
void SetConsoleCallback(ConsoleCallback callback);

// Prints through the sink and then the console stream (standard output).
// Returns the sink's result when it stops the print, 0 without a stream, else
// what vfprintf returned.
int VPrintConsole(int channel, const char* format, va_list args);
int PrintConsole(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Prints a long text line by line, cutting lines longer than the maximum
// (-1: 1023 characters). Runs of line breaks separate lines.
void PrintConsoleLines(const char* text, int maximumLineLength = -1);

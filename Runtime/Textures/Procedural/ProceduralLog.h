#pragma once
// The procedural library's messages: formatted, then reported through the
// central log with the object they concern (0 for none).

#include <cstdint>

void ReportProceduralError(int32_t instanceID, const char* format, ...) __attribute__((format(printf, 2, 3)));
void ReportProceduralWarning(int32_t instanceID, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

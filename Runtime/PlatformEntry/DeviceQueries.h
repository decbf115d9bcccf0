#pragma once

#include <string>

// The engine's questions about the device and system. Answers that cannot
// change while the process runs are computed once, on first use from any
// thread (the job system's workers ask too), and kept.

// Seconds since the first call, from the process clock (stepped runs and tests
// move it explicitly); never decreases.
double GetTimeSinceStartup();
int GetProcessorCount();
// The architecture of the running process, or "UNKNOWN".
std::string GetProcessorType();
// The platform does not tell; always 0.
int GetProcessorFrequencyMHz();
// 0 while the platform cannot tell; the first answer above 0 is kept.
int GetPhysicalMemoryMB();
int GetDeviceGeneration();
// System name and version, separated by a space.
std::string GetOperatingSystem();

// The system-language number of the user's first preferred language; 42
// (unknown) when there is none or it is not known.
int GetSystemLanguage();
// An exact code first ("zh-Hant"), then the first code that shares the first
// two characters ("pt-BR" is "pt"); else 42.
int GetSystemLanguageFromCode(const char* code);
constexpr int kSystemLanguageUnknown = 42;
// The two-letter code of a system-language number; empty for a language
// without one (Chinese Simplified and Traditional, unknown, out of range).
const char* SystemLanguageToISOCode(int language);

// The scripts' number for the platform the player runs on.
constexpr int kRuntimePlatform = 8;
inline int GetRuntimePlatform()
{
    return kRuntimePlatform;
}

// Changes the exclude-from-backup attribute of a file when the mask (bit 0 or
// bit 3) asks for it; true when nothing was asked or the change succeeded.
bool SetFileBackupFlags(const char* path, unsigned mask, unsigned value);

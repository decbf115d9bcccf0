#pragma once

// The ad bridge's one logger: a process-wide level and the engine log.
// A message of level 1 (error), 2 (warning) or 3 (info) is written while the
// level is at least the message's; level 0 writes nothing.

#include "platform/brisol/ClassStatics.h"

#include <cstdint>
#include <string>

namespace Game
{
enum class AdBridgeLogLevel : int32_t
{
    None = 0,
    Error = 1,
    Warning = 2,
    Info = 3,
};

class AdBridgeLog
{
public:
    static void Log(const std::string& message, AdBridgeLogLevel level);
    // Also sets the native ad library's own threshold to match: None hides
    // every native line, Info shows its info lines and above.
    static void SetLevel(int32_t level);
    static int32_t GetLevel() { return *s_Level; }

    // The native library's threshold for a level of ours. Its lines run
    // from 10 to 50 and print at or above the threshold.
    static int32_t NativeThreshold(int32_t level);

private:
    static inline brisol::ClassStatic<int32_t> s_Level{3};
};
} // namespace Game

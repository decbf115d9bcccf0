#pragma once

// TimedLog: engine log lines stamped with the game time; TransformUtil:
// parenting at the origin and a bit dump of a 32-bit value in debug builds.

#include "scriptapi/Component.h"

#include <cstdint>
#include <string>

namespace Game
{
using brisol::Ref;

class TimedLog
{
public:
    static void Info(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message);
    // Nothing when the condition holds; otherwise an error line and, with
    // the break flag, a pause request to the player.
    static void Assert(bool condition, const std::string& message, bool breakOnFailure);
    // The stamped text of a message.
    static std::string Stamp(const std::string& message);
};

class TransformUtil
{
public:
    // The child's transform under the parent's, at its origin, unrotated.
    static void Attach(const Ref<OrvexEngine::Component>& child, const Ref<OrvexEngine::Component>& parent);
    // Bit 31 first: "1" for a set bit, "0" for a clear one.
    static std::string BitText(uint32_t value);
    static void LogBits(uint32_t value);
};

} // namespace Game

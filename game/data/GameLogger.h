#pragma once

// The game components' named, level-gated logger: a message of level L is
// written to the engine log when the logger's threshold is L or lower. The
// name only selects a per-logger threshold in the configuration store.

#include "platform/brisol/Object.h"
#include "platform/brisol/Ref.h"
#include "platform/brisol/String.h"

#include <cstdint>
#include <string>

namespace Game
{
using brisol::Ref;

enum class LogLevel : int32_t
{
    Trace = 0,
    Debug = 1,
    Info = 2,
    Warning = 3,
    Error = 4,
};

class GameLogger
{
public:
    explicit GameLogger(std::string name) : m_Name(std::move(name)) {}

    const std::string& Name() const { return m_Name; }
    int32_t Level() const { return m_Level; }

    void Trace(const char* message) const;
    void Debug(const char* message) const;
    void DebugObject(const brisol::Ref<brisol::Object>& value) const;
    void Info(const char* message) const;
    void Warning(const char* message) const;
    void Error(const char* message) const;
    void Trace(const std::string& message) const { Trace(message.c_str()); }
    void Info(const std::string& message) const { Info(message.c_str()); }
    void Warning(const std::string& message) const { Warning(message.c_str()); }
    void Error(const std::string& message) const { Error(message.c_str()); }

    // Composite formatting ("{0} of {1}") first, whatever the threshold.
    template <typename... Arguments>
    void InfoFormat(const char* format, const Arguments&... arguments) const;
    template <typename... Arguments>
    void WarningFormat(const char* format, const Arguments&... arguments) const;
    template <typename... Arguments>
    void ErrorFormat(const char* format, const Arguments&... arguments) const;

    // The threshold from the configuration store's per-logger key.
    int32_t LoadLevel();

    // The level a text names (a member name in any case, or its number);
    // DefaultLevel with one engine log line when it names none.
    static int32_t ParseLevel(const std::string& text);
    static int32_t ReadGlobalLevel();
    // Pauses the engine when the condition fails and the flag asks for it.
    static void Assert(bool condition, const brisol::Ref<brisol::Object>& unused, bool pause);

    static constexpr int32_t DefaultLevel = static_cast<int32_t>(LogLevel::Debug);

private:
    bool Passes(LogLevel level) const { return m_Level <= static_cast<int32_t>(level); }

    std::string m_Name;
    int32_t m_Level = 0;
};

} // namespace Game

#include "platform/brisol/Format.h"

namespace Game
{
template <typename... Arguments>
void GameLogger::InfoFormat(const char* format, const Arguments&... arguments) const
{
    Info(brisol::StringToUTF8(brisol::Format(format, arguments...).Get()));
}
template <typename... Arguments>
void GameLogger::WarningFormat(const char* format, const Arguments&... arguments) const
{
    Warning(brisol::StringToUTF8(brisol::Format(format, arguments...).Get()));
}
template <typename... Arguments>
void GameLogger::ErrorFormat(const char* format, const Arguments&... arguments) const
{
    Error(brisol::StringToUTF8(brisol::Format(format, arguments...).Get()));
}
} // namespace Game

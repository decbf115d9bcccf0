/*
 * Filters messages by a numeric threshold and passes the rest to the engine log. Trace, Debug and
 * Info share the plain log sink, while Warning and Error have their own. Thresholds come from
 * GameConfig as text and go through ParseLevel; a logger starts at 0, letting all levels through,
 * until LoadLevel is called.
 */
#include "game/data/GameLogger.h"

#include "game/common/GameNames.h"
#include "game/data/GameConfig.h"
#include "platform/brisol/Exception.h"
#include "scriptapi/Debug.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace Game
{
namespace
{
// The position of a name is its level number, so the order must match LogLevel.
constexpr std::array<const char*, 5> kLevelNames = {"Trace", "Debug", "Info", "Warning", "Error"};

void Write(void (*sink)(Ref<brisol::Object>), const char* message)
{
    sink(message == nullptr ? Ref<brisol::Object>()
                            : Ref<brisol::Object>(brisol::NewStringFromUTF8(message)));
}

std::string Trimmed(const std::string& text)
{
    const auto isBlank = [](unsigned char character) { return std::isspace(character) != 0; };
    auto begin = std::find_if_not(text.begin(), text.end(), isBlank);
    // The backward search stops at begin, so a text of blanks only gives an empty string instead
    // of a reversed range.
    auto end = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(begin), isBlank).base();
    return std::string(begin, end);
}

bool EqualIgnoringCase(const std::string& a, const char* b)
{
    const std::string other(b);
    // The sizes are compared first because std::equal reads as many characters from other as a
    // has.
    return a.size() == other.size() &&
           std::equal(a.begin(), a.end(), other.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}
} // namespace

void GameLogger::Trace(const char* message) const
{
    if (Passes(LogLevel::Trace))
        Write(&OrvexEngine::Debug::Log, message);
}

void GameLogger::Debug(const char* message) const
{
    if (Passes(LogLevel::Debug))
        Write(&OrvexEngine::Debug::Log, message);
}

void GameLogger::DebugObject(const Ref<brisol::Object>& value) const
{
    // Checked before the null test, so a null value raises only when Debug messages are let
    // through, and filtered calls skip the text conversion.
    if (!Passes(LogLevel::Debug))
        return;
    if (value.IsNull())
        brisol::RaiseNullReference();
    Write(&OrvexEngine::Debug::Log, brisol::ObjectToText(value.Get()).c_str());
}

void GameLogger::Info(const char* message) const
{
    if (Passes(LogLevel::Info))
        Write(&OrvexEngine::Debug::Log, message);
}

void GameLogger::Warning(const char* message) const
{
    if (Passes(LogLevel::Warning))
        Write(&OrvexEngine::Debug::LogWarning, message);
}

void GameLogger::Error(const char* message) const
{
    if (Passes(LogLevel::Error))
        Write(&OrvexEngine::Debug::LogError, message);
}

int32_t GameLogger::LoadLevel()
{
    const std::string key = std::string(kLoggerLevelKeyPrefix) + m_Name;
    // An unconfigured key yields the default's name, "Debug", which parses back to 1.
    m_Level = ParseLevel(GameConfig::GetString(key, kLevelNames[DefaultLevel]));
    return m_Level;
}

int32_t GameLogger::ParseLevel(const std::string& text)
{
    const std::string word = Trimmed(text);
    for (size_t index = 0; index < kLevelNames.size(); ++index)
    {
        if (EqualIgnoringCase(word, kLevelNames[index]))
            return static_cast<int32_t>(index);
    }
    int32_t number = 0;
    // from_chars does not accept a plus sign, so it is stepped over: "+3" gives 3.
    const char* first = word.data() + (word.size() > 1 && word[0] == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(first, word.data() + word.size(), number);
    // The whole word must be consumed, so "3x" is refused. Numbers are not limited to the named
    // levels: 7 silences even Error.
    if (!word.empty() && error == std::errc() && end == word.data() + word.size())
        return number;
    const std::string line =
        "Log level not understood: '" + text + "': Requested value '" + word + "' was not found.";
    OrvexEngine::Debug::Log(brisol::NewStringFromUTF8(line.c_str()));
    return DefaultLevel;
}

int32_t GameLogger::ReadGlobalLevel()
{
    return ParseLevel(GameConfig::GetString(kGlobalLogLevelKey, kLevelNames[DefaultLevel]));
}

void GameLogger::Assert(bool condition, const Ref<brisol::Object>&, bool pause)
{
    // A failed condition without the pause flag has no effect, not even a log line.
    if (!condition && pause)
        OrvexEngine::Debug::Break();
}
} // namespace Game

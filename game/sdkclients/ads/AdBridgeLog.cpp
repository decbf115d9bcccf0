/*
 * Filters messages by one process-wide level, writes the ones that pass to the engine log, and
 * translates that level into the native library's scale whenever it changes. The two scales run in
 * opposite directions: a higher level here lets more lines through, a higher native threshold
 * fewer.
 */
#include "game/sdkclients/ads/AdBridgeLog.h"

#include "game/sdkclients/ads/AdBridge.h"
#include "scriptapi/Debug.h"

namespace Game
{
namespace
{
constexpr char kLevelSet[] = "AdBridge log level set to ";
// Above the native library's loudest line, so None silences it too.
constexpr int32_t kNativeSilent = 60;
constexpr int32_t kNativeInfo = 30;
constexpr int32_t kNativeStep = 10;

std::string LevelName(int32_t level)
{
    switch (level)
    {
    case 0:
        return "None";
    case 1:
        return "Error";
    case 2:
        return "Warning";
    case 3:
        return "Info";
    default:
        return std::to_string(level);
    }
}

brisol::Ref<brisol::Object> Text(const std::string& text)
{
    return brisol::Ref<brisol::Object>(brisol::NewStringFromUTF8(text.c_str()));
}
} // namespace

void AdBridgeLog::Log(const std::string& message, AdBridgeLogLevel level)
{
    const int32_t threshold = *s_Level;
    if (threshold == 0 || threshold < static_cast<int32_t>(level))
        return;
    switch (level)
    {
    case AdBridgeLogLevel::Warning:
        OrvexEngine::Debug::LogWarning(Text(message));
        break;
    case AdBridgeLogLevel::Error:
        OrvexEngine::Debug::LogError(Text(message));
        break;
    default:
        OrvexEngine::Debug::Log(Text(message));
        break;
    }
}

void AdBridgeLog::SetLevel(int32_t level)
{
    s_Level = level;
    AdBridge::SetLogLevel(NativeThreshold(level));
    // Written after the new level is stored, so the new level judges it: a change to 0, 1 or 2
    // leaves no line about itself, because this message is an info one.
    Log(kLevelSet + LevelName(level), AdBridgeLogLevel::Info);
}

int32_t AdBridgeLog::NativeThreshold(int32_t level)
{
    if (level <= 0)
        return kNativeSilent;
    if (level >= 3)
        return kNativeInfo;
    // Level 1 gives 60 - 10 = 50 and level 2 gives 60 - 20 = 40, so each step up admits one more
    // band of native lines.
    return kNativeSilent - level * kNativeStep;
}
} // namespace Game

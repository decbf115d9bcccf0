/*
 * Writes log lines that start with the engine time, and adds two transform and bit helpers. The
 * level methods and Assert build their line with Stamp, and Text then turns it into the managed
 * string the engine log takes. LogBits uses Text alone, so its line has no stamp.
 */
#include "game/objects/TimedLog.h"

#include "scriptapi/Debug.h"
#include "scriptapi/Quaternion.h"
#include "scriptapi/Time.h"
#include "scriptapi/Transform.h"

#include <cstdio>

namespace Game
{
namespace
{
Ref<brisol::Object> Text(const std::string& text)
{
    return brisol::NewStringFromUTF8(text.c_str());
}
} // namespace

std::string TimedLog::Stamp(const std::string& message)
{
    char time[32];
    // Three decimals: a time of 12.3456 gives "[12.346] " before the message.
    std::snprintf(time, sizeof time, "[%.3f] ", static_cast<double>(OrvexEngine::Time::get_time()));
    return time + message;
}

void TimedLog::Info(const std::string& message)
{
    OrvexEngine::Debug::Log(Text(Stamp(message)));
}

void TimedLog::Warning(const std::string& message)
{
    OrvexEngine::Debug::LogWarning(Text(Stamp(message)));
}

void TimedLog::Error(const std::string& message)
{
    OrvexEngine::Debug::LogError(Text(Stamp(message)));
}

void TimedLog::Assert(bool condition, const std::string& message, bool breakOnFailure)
{
    if (condition)
        return;
    // Logged before the break, so the reason is already in the log when the player pauses.
    OrvexEngine::Debug::LogError(Text("Assertion failed at " + Stamp(message)));
    if (breakOnFailure)
        OrvexEngine::Debug::Break();
}

void TransformUtil::Attach(const Ref<OrvexEngine::Component>& child,
                           const Ref<OrvexEngine::Component>& parent)
{
    const Ref<OrvexEngine::Transform> transform = child->get_transform();
    // The parent comes first because the local position and rotation set next are relative to it.
    // The local scale is not reset.
    transform->set_parent(parent->get_transform());
    transform->set_localPosition(OrvexEngine::Vector3(0.0f, 0.0f, 0.0f));
    transform->set_localRotation(OrvexEngine::Quaternion::identity);
}

std::string TransformUtil::BitText(uint32_t value)
{
    std::string bits;
    // Leading zeros are kept, so the text has 32 characters: 5 gives 29 zeros and then "101".
    for (int bit = 31; bit >= 0; --bit)
        bits += (value >> bit) & 1u ? '1' : '0';
    return bits;
}

void TransformUtil::LogBits(uint32_t value)
{
    if (OrvexEngine::Debug::get_isDebugBuild())
        OrvexEngine::Debug::Log(Text(BitText(value)));
}

} // namespace Game

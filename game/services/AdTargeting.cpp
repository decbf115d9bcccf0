/*
 * Builds the keywords that ad requests carry, from a stored timestamp, the run count and facts
 * about the device and the bundle. The constructor resets the run flags and loads the timestamp;
 * SetRunCount and SaveTimestamp change that state later. GetDaysBucket turns the timestamp's age
 * into a small number, BuildTargeting puts everything into ordered pairs, and BuildKeywordString
 * joins them into one text. Zero ticks mean "no timestamp" throughout.
 */
#include "game/services/AdTargeting.h"

#include "game/common/PreferenceKeys.h"
#include "game/data/GameLogger.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/NumberParse.h"
#include "platform/brisol/TimeSpan.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/InfoDictionary.h"
#include "scriptapi/PlayerPrefs.h"

#include <array>
#include <memory>

namespace Game
{
namespace
{
brisol::ClassStatic<std::shared_ptr<AdTargeting>> s_Instance;

// Whole days since the first run at which the buckets 1 to 6 end.
constexpr std::array<int64_t, 6> kDayLimits{0, 1, 3, 7, 14, 30};
constexpr char kKeywordFormatSeparator = ';';
constexpr char kGuestAge[] = "99";
constexpr char kBundleVersionKey[] = "CFBundleVersion";
// The device model's comma would read as a separator of the keywords.
constexpr char kModelSeparator[] = ",";
constexpr char kModelSeparatorReplacement[] = "_";

// BuildTargeting picks these by index, so their order is tied to its code. The last three appear
// in the long form only.
constexpr const char* kKeys[11] = {"days",    "runs",  "odd", "runs5", "runs10", "runs15",
                                   "version", "fixed", "age", "payer", "model"};

brisol::Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text cannot loop. The searched text must not be empty, since an empty one is found at every
    // position.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

GameLogger& Logger()
{
    // Built on first use, not during static initialisation.
    static GameLogger logger("AdTargeting");
    return logger;
}
} // namespace

AdTargeting& AdTargeting::get_Instance()
{
    if (!*s_Instance)
        s_Instance = std::make_shared<AdTargeting>();
    return **s_Instance;
}

AdTargeting::AdTargeting() : timestamp(brisol::DateTime::FromTicks(0))
{
    // Zero runs gives every flag a defined value before any keywords are built.
    SetRunCount(0);
    LoadTimestamp();
}

// A stored text that is no integer reads as no timestamp: the ads still get
// their keywords.
void AdTargeting::LoadTimestamp()
{
    const brisol::Ref<brisol::String> stored =
        OrvexEngine::PlayerPrefs::GetString(Text(kAdTargetingTimestampKey), Text(kFlagA));
    int64_t ticks = 0;
    if (!ReadTimestamp(stored.Get(), ticks))
        Logger().Warning("Stored ad timestamp is no integer: read as none");
    // Negative values pass ReadTimestamp and are dropped here. FromTicks therefore only sees 1 up
    // to kMaxTicks, and otherwise the timestamp stays at zero.
    if (ticks > 0)
        timestamp = brisol::DateTime::FromTicks(ticks);
}

// False means only that the text is no integer. A null text and a value above kMaxTicks both
// succeed with 0 ticks, so neither causes the caller's warning.
bool AdTargeting::ReadTimestamp(const brisol::String* text, int64_t& ticks)
{
    ticks = 0;
    if (text == nullptr)
        return true;
    if (!brisol::TryParseInt64(text, ticks))
    {
        ticks = 0;
        return false;
    }
    if (ticks > brisol::DateTime::kMaxTicks)
        ticks = 0;
    return true;
}

void AdTargeting::SaveTimestamp()
{
    // Replaces any earlier timestamp, so the day count starts again at 0, which is bucket 1. The
    // ticks are stored as decimal text, the form ReadTimestamp parses.
    timestamp = brisol::DateTime::get_Now();
    OrvexEngine::PlayerPrefs::SetString(Text(kAdTargetingTimestampKey),
                                        Text(std::to_string(timestamp.get_Ticks()).c_str()));
}

void AdTargeting::SetRunCount(int32_t count)
{
    runCount = count;
    // These values stay for a count of zero or less. An odd count also keeps this parity flag, but
    // gets kFlagC or kFlagD for the other three. Count 10 gives parity kFlagB, then kFlagC, kFlagC
    // and kFlagD; count 15 gives parity kFlagA, then kFlagC, kFlagD and kFlagC.
    parityFlag = kFlagA;
    every5Flag = every10Flag = every15Flag = kFlagB;
    if (count <= 0)
        return;
    if (count % 2 == 0)
        parityFlag = kFlagB;
    every5Flag = count % 5 == 0 ? kFlagC : kFlagD;
    every10Flag = count % 10 == 0 ? kFlagC : kFlagD;
    every15Flag = count % 15 == 0 ? kFlagC : kFlagD;
}

// -1 only without a timestamp. One ahead of the calendar (the clock was set
// back since it was saved) counts as saved today: the guest has a first run
// all the same.
int64_t AdTargeting::DaysSinceTimestamp() const
{
    if (timestamp.get_Ticks() == 0)
        return -1;
    const double days = brisol::DateTime::get_Now().Subtract(timestamp).get_TotalDays();
    // The cast drops the fraction: 36 hours are 1.5 days and count as 1.
    return days > 0 ? static_cast<int64_t>(days) : 0;
}

int32_t AdTargeting::GetDaysBucket() const
{
    const int64_t days = DaysSinceTimestamp();
    if (days < 0)
        return 0;
    for (size_t index = 0; index < kDayLimits.size(); ++index)
    {
        // The first limit not below the day count wins, so the limits must stay in ascending
        // order. Day 0 gives 1, day 2 gives 3 (limit 3), day 7 gives 4, day 30 gives 6, and day 31
        // passes them all and gives 7.
        if (kDayLimits[index] >= days)
            return static_cast<int32_t>(index + 1);
    }
    return 7;
}

AdTargeting::Pairs AdTargeting::BuildTargeting(bool isShort) const
{
    const int32_t bucket = GetDaysBucket();
    Pairs pairs{
        {kKeys[0], bucket == 0 ? std::string(kFlagA) : std::to_string(bucket)},
        {kKeys[1], std::to_string(runCount)},
        {kKeys[2], parityFlag},
        {kKeys[3], every5Flag},
        {kKeys[4], every10Flag},
        {kKeys[5], every15Flag},
        {kKeys[6], foundation::GetInfoString(foundation::GetMainBundleInfo(), kBundleVersionKey, "")},
        {kKeys[7], kFlagA},
    };
    if (isShort)
        return pairs;
    pairs.emplace_back(kKeys[8], kGuestAge);
    // The same test as the payer flag the ad manager sends: bucket 0, no timestamp, against any
    // other.
    pairs.emplace_back(kKeys[9], bucket == 0 ? kFlagA : kFlagB);
    // A model "iPhone9,1" goes out as "iPhone9_1".
    pairs.emplace_back(kKeys[10], ReplaceAll(foundation::GetDeviceProfile().model, kModelSeparator,
                                             kModelSeparatorReplacement));
    return pairs;
}

std::string AdTargeting::BuildKeywordString(bool isShort) const
{
    std::string keywords;
    for (const auto& [key, value] : BuildTargeting(isShort))
        keywords += key + ":" + value + kKeywordFormatSeparator;
    // Each pair ends with the separator, as in "days:3;runs:10;", so the last one is cut off. A
    // single pop_back is enough only while the separator is one character.
    if (!keywords.empty())
        keywords.pop_back();
    return keywords;
}
} // namespace Game

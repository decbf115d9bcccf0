/*
 * Turns clock readings into a running total of play time and keeps that total, with three
 * counters, in the player preferences. Awake makes the shared logger, then Start loads the stored
 * values, takes the first reading and counts the launch. From there UpdateTotal adds the time
 * since lastReading and moves that reading on; GetTotalSeconds, a pause and a quit all go through
 * it. On a pause or quit the total is stored before the save store is told to save.
 */
#include "game/services/PlayTimeClock.h"

#include "game/common/PreferenceKeys.h"
#include "game/data/GameLogger.h"
#include "game/data/SaveDataStore.h"
#include "game/data/ServiceRegistry.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/NumberParse.h"
#include "platform/brisol/TimeSpan.h"
#include "scriptapi/PlayerPrefs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace Game
{
namespace
{
brisol::ClassStatic<std::shared_ptr<GameLogger>> s_Logger;

// Serves both as the default for an absent total, which then parses as 0 without a warning, and as
// the value ResetAll writes.
constexpr char kZeroText[] = "0";

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

// Adds whole seconds without running past the top of int64_t. A total of 100 with 59.9 seconds
// gives 159; a total 10 below the maximum with 25.7 seconds gives the maximum, as 25 exceeds the
// room of 10.
int64_t Saturated(int64_t total, double seconds)
{
    // A negative total counts as 0 here, because subtracting it from the maximum would itself
    // overflow.
    const double room = static_cast<double>(std::numeric_limits<int64_t>::max() - std::max<int64_t>(total, 0));
    // Compared as doubles before the cast below, since converting a double outside the range of
    // int64_t is undefined.
    if (std::trunc(seconds) >= room)
        return std::numeric_limits<int64_t>::max();
    return total + static_cast<int64_t>(std::trunc(seconds));
}

void Increment(int32_t& counter, const char* key)
{
    ++counter;
    OrvexEngine::PlayerPrefs::SetInt(Text(key), counter);
    OrvexEngine::PlayerPrefs::Save();
}
} // namespace

BRISOL_REGISTER(PlayTimeClock, "Bilm", "Game")
void PlayTimeClock::Bind(brisol::ClassBuilder<PlayTimeClock>& c)
{
    c.Field("totalSeconds", &PlayTimeClock::totalSeconds);
    c.Field("store", &PlayTimeClock::store);
    c.Field("launchCount", &PlayTimeClock::launchCount);
    c.Field("counterB", &PlayTimeClock::counterB);
    c.Field("counterC", &PlayTimeClock::counterC);
    c.Method<&PlayTimeClock::GetTotalSeconds>("GetTotalSeconds");
    c.Method<&PlayTimeClock::UpdateTotal>("UpdateTotal");
    c.Method<&PlayTimeClock::IncrementLaunchCount>("IncrementLaunchCount");
    c.Method<&PlayTimeClock::IncrementCounterB>("IncrementCounterB");
    c.Method<&PlayTimeClock::IncrementCounterC>("IncrementCounterC");
    c.Method<&PlayTimeClock::ResetAll>("ResetAll");
}

void PlayTimeClock::Awake()
{
    s_Logger = std::make_shared<GameLogger>(GetClass()->GetFullName());
}

void PlayTimeClock::Start()
{
    store = ServiceRegistry::Find<SaveDataStore>();
    launchCount = OrvexEngine::PlayerPrefs::GetInt(Text(kLaunchCountKey), 0);
    counterB = OrvexEngine::PlayerPrefs::GetInt(Text(kCounterBKey), 0);
    counterC = OrvexEngine::PlayerPrefs::GetInt(Text(kCounterCKey), 0);
    // A stored total that is no integer reads as no total: the clock still
    // counts and the launch still counts.
    const Ref<brisol::String> stored = OrvexEngine::PlayerPrefs::GetString(Text(kPlayTimeTotalKey), Text(kZeroText));
    if (!brisol::TryParseInt64(stored.Get(), totalSeconds))
    {
        totalSeconds = 0;
        (*s_Logger)->Warning("Stored play time is no integer: counting from 0");
    }
    lastReading = brisol::DateTime::get_Now();
    // Comes after the stored count is loaded: a stored 4 becomes 5 in both the field and the
    // preference.
    IncrementLaunchCount();
}

int64_t PlayTimeClock::GetTotalSeconds()
{
    UpdateTotal();
    return totalSeconds;
}

void PlayTimeClock::UpdateTotal()
{
    const double elapsed = brisol::DateTime::get_Now().Subtract(lastReading).get_TotalSeconds();
    lastReading = brisol::DateTime::get_Now();
    // A calendar set back takes no play time away, and a stored total at the
    // top of the range stays there.
    if (elapsed > 0.0)
        totalSeconds = Saturated(totalSeconds, elapsed);
    OrvexEngine::PlayerPrefs::SetString(Text(kPlayTimeTotalKey), Text(std::to_string(totalSeconds).c_str()));
    OrvexEngine::PlayerPrefs::Save();
}

void PlayTimeClock::OnApplicationPause(bool paused)
{
    if (!OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>(store.Get())))
        return;
    if (!paused)
    {
        // Starting again from the moment of resuming leaves the paused stretch out of the next
        // difference.
        lastReading = brisol::DateTime::get_Now();
        return;
    }
    UpdateTotal();
    store->SaveAll();
}

void PlayTimeClock::OnApplicationQuit()
{
    if (!OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>(store.Get())))
        return;
    UpdateTotal();
    store->SaveAll();
}

void PlayTimeClock::IncrementLaunchCount()
{
    Increment(launchCount, kLaunchCountKey);
}

void PlayTimeClock::IncrementCounterB()
{
    Increment(counterB, kCounterBKey);
}

void PlayTimeClock::IncrementCounterC()
{
    Increment(counterC, kCounterCKey);
}

// Static, so it works on the preferences alone. The -1 makes the launch count begin at 0: the next
// Start loads -1 and its increment stores 0.
void PlayTimeClock::ResetAll()
{
    for (const char* key : {kLaunchCountKey, kCounterBKey, kCounterCKey})
        OrvexEngine::PlayerPrefs::SetInt(Text(key), -1);
    OrvexEngine::PlayerPrefs::SetString(Text(kPlayTimeTotalKey), Text(kZeroText));
    OrvexEngine::PlayerPrefs::Save();
}
} // namespace Game

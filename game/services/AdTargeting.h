#pragma once

// The targeting keywords of the game's ad requests: flags derived from the
// player's run count, the days since a stored first-run timestamp (bucketed),
// the application version and the device model.

#include "platform/brisol/DateTime.h"
#include "platform/brisol/String.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Game
{
class AdTargeting
{
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    static AdTargeting& get_Instance();

    AdTargeting();

    void SetRunCount(int32_t count);
    void SaveTimestamp();
    int32_t GetDaysBucket() const;
    Pairs BuildTargeting(bool isShort) const;
    std::string BuildKeywordString(bool isShort) const;

    int32_t runCount = 0;
    std::string parityFlag;
    std::string every5Flag;
    std::string every10Flag;
    std::string every15Flag;
    brisol::DateTime timestamp;

    // The four flag texts; the first also reads as the integer 0.
    // The tick count a stored text holds (0 for none or one past the
    // calendar); false for a text that is no integer.
    static bool ReadTimestamp(const brisol::String* text, int64_t& ticks);

    static constexpr char kFlagA[] = "0";
    static constexpr char kFlagB[] = "1";
    static constexpr char kFlagC[] = "2";
    static constexpr char kFlagD[] = "3";

private:
    void LoadTimestamp();
    int64_t DaysSinceTimestamp() const;
};
} // namespace Game

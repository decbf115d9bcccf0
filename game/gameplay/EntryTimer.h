#pragma once

// EntryTimer: keeps the three time values (days, hours and minutes left) of
// the first challenge a list shows; setting them has no other effect.

#include "scriptapi/MonoBehaviour.h"

#include <cstdint>

namespace Game
{
class EntryTimer : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(EntryTimer, OrvexEngine::MonoBehaviour)

public:
    void SetValues(int32_t daysLeft, int32_t hoursLeft, int32_t minutesLeft);

    int32_t days = 0;
    int32_t hours = 0;
    int32_t minutes = 0;
};
} // namespace Game

#pragma once

// EntryTimer: holds the three time values (days, hours, minutes left) of the
// first challenge a list shows; a label beside it reads them.

#include "scriptapi/MonoBehaviour.h"

#include <cstdint>

namespace Game
{
class EntryTimer : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(EntryTimer, OrvexEngine::MonoBehaviour)

public:
    void SetValues(int32_t a, int32_t b, int32_t c);

    int32_t days = 0;
    int32_t hours = 0;
    int32_t minutes = 0;
};
} // namespace Game

#pragma once

// CountdownLabel: a label on its own object that shows the time left until
// its end time on the UTC clock, rewritten whenever the clock's second
// changes. Without an end time it shows the expired text.

#include "platform/brisol/DateTime.h"
#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UITextLabel.h"

#include <cstdint>

namespace Game
{
class CountdownLabel : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(CountdownLabel, OrvexEngine::MonoBehaviour)

public:
    void Awake();
    void Update();
    void SetEndTime(brisol::DateTime endTime) { EndTime = endTime; }

    brisol::Ref<Toolkit::UITextLabel> label;
    brisol::DateTime EndTime{};
    int32_t LastSecond = -1;
};
} // namespace Game

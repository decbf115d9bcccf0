#pragma once

// The base of the toolkit's animated components: a clock of its own over
// real time, so menus keep moving while the game's time scale is 0. It
// hands out whole milliseconds and carries the rest to later steps.

#include "scriptapi/MonoBehaviour.h"

namespace Toolkit
{

class IgnoreTimeScale : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(IgnoreTimeScale, OrvexEngine::MonoBehaviour)

public:
    virtual void OnEnable();
    float get_realDelta() const { return realDelta; }
    float StepRealTime();

    float lastRealTime;
    float realDelta;
    float carriedTime;
    bool clockRunning;
};

} // namespace Toolkit

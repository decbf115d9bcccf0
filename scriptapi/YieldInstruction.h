#pragma once

#include "Runtime/Mono/InternalCallConventions.h"
#include "platform/brisol/Registration.h"

namespace OrvexEngine
{

// What a coroutine yields to be resumed later. The engine's yieldable handles
// (Coroutine and the asynchronous operations) keep their native record in the
// handle word of the C++ base and register it as their field; the wait
// instructions leave it empty and register none.
class YieldInstruction : public ScriptingHandleObject
{
    BRISOL_CLASS(YieldInstruction, brisol::Object)
};

// Resumes the coroutine once that many seconds of game time have passed.
class WaitForSeconds : public YieldInstruction
{
    BRISOL_CLASS(WaitForSeconds, YieldInstruction)

public:
    void ctor(float waitSeconds) { seconds = waitSeconds; }

    // The engine reads the wait from this first field.
    float seconds = 0.0f;
};

// Resumes the coroutine after the next fixed step.
class WaitForFixedUpdate : public YieldInstruction
{
    BRISOL_CLASS(WaitForFixedUpdate, YieldInstruction)
};

// Resumes the coroutine at the end of the frame, after rendering.
class WaitForEndOfFrame : public YieldInstruction
{
    BRISOL_CLASS(WaitForEndOfFrame, YieldInstruction)
};

} // namespace OrvexEngine

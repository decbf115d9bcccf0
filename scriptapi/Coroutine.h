#pragma once

#include "scriptapi/YieldInstruction.h"

namespace OrvexEngine
{

// The script's handle of a running coroutine, made by the engine when a
// coroutine started from a script waits for something; yielding it makes the
// yielding coroutine wait for this one to end.
class Coroutine : public YieldInstruction
{
    BRISOL_CLASS(Coroutine, YieldInstruction)

public:
    // Lets the engine free the coroutine's record once it has ended.
    void Finalize();

private:
    void ReleaseCoroutine();
};

} // namespace OrvexEngine

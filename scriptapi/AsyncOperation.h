#pragma once

// OrvexEngine.AsyncOperation: a script's view of a load that finishes later.
// It keeps one reference on the native operation, dropped by its finalizer.

#include "scriptapi/YieldInstruction.h"

namespace OrvexEngine
{

class AsyncOperation : public YieldInstruction
{
    BRISOL_CLASS(AsyncOperation, YieldInstruction)

public:
    void Finalize();

    bool get_isDone();
    float get_progress();
    int32_t get_priority();
    // A negative priority is refused with a warning and stored as 0.
    void set_priority(int32_t value);
    // A scene load that may not activate yet holds at progress 0.9.
    bool get_allowSceneActivation();
    void set_allowSceneActivation(bool value);

private:
    void InternalDestroy();
};

} // namespace OrvexEngine

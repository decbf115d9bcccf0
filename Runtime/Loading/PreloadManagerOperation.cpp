/*
 * Gives loading operations their default integration step, a shortcut to the finished state and
 * their completion test.
 */
#include "Runtime/Loading/PreloadManagerOperation.h"

#include "Runtime/Modules/ISubstanceSystem.h"

bool PreloadManagerOperation::IntegrateTimeSliced(int32_t)
{
    return true;
}

void PreloadManagerOperation::FinishWithoutLoading()
{
    // Progress goes first, so a thread that sees the operation integrated also reads full
    // progress.
    SetProgress(1.0f);
    SetStatus(kStatusPerformed);
    SetStatus(kStatusIntegrated);
}

bool PreloadManagerOperation::IsDone() const
{
    if (GetStatus() != kStatusIntegrated)
        return false;
    const ISubstanceSystem* substances = GetSubstanceSystem();
    return substances == nullptr || !substances->IsBusy();
}

#include "Runtime/Loading/PreloadManagerOperation.h"

bool PreloadManagerOperation::IntegrateTimeSliced(int32_t)
{
    return true;
}

void PreloadManagerOperation::FinishWithoutLoading()
{
    SetProgress(1.0f);
    SetStatus(kStatusPerformed);
    SetStatus(kStatusIntegrated);
}

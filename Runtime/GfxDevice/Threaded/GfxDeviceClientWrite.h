/*
 * Records a command whose values share one group, in argument order, which a reader must follow
 * exactly.
 */
#pragma once

#include "Runtime/GfxDevice/Threaded/GfxCommandRecord.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"

template <typename... Values>
void GfxDeviceClient::WriteValues(uint32_t command, Values... values)
{
    GfxCommandOut out(*m_Writer, command);
    GfxGroupWriter group = out.Group();
    (group.Put(values), ...);
    out.Finish();
}

/*
 * Registers the whole camera call list by expanding it with a macro that makes one
 * RegisterInternalCall per entry.
 */
#include "Runtime/Camera/CameraInternalCallList.h"
#include "Runtime/Mono/InternalCallRegistry.h"

void RegisterCameraInternalCalls()
{
// The semicolon belongs to the macro because the list puts no separator between entries.
#define ORVEX_REGISTER_CAMERA_INTERNAL_CALL(name, function) RegisterInternalCall(name, function);
    ORVEX_CAMERA_INTERNAL_CALLS(ORVEX_REGISTER_CAMERA_INTERNAL_CALL)
#undef ORVEX_REGISTER_CAMERA_INTERNAL_CALL
}

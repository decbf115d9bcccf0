/*
 * Registers each class that ORVEX_REGISTERED_CAMERA_CLASSES lists, in list order, by expanding the
 * list with a macro that calls RegisterEngineClassOf.
 */
#include "Runtime/Camera/CameraClassList.h"

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/FlareLayer.h"
#include "Runtime/Camera/Renderer.h"

void RegisterCameraClasses()
{
#define ORVEX_REGISTER_CAMERA_CLASS(name) RegisterEngineClassOf<name>();
    ORVEX_REGISTERED_CAMERA_CLASSES(ORVEX_REGISTER_CAMERA_CLASS)
#undef ORVEX_REGISTER_CAMERA_CLASS
}

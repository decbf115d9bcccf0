/*
 * Registers the lighting classes by expanding the header's X-macro list, so a class added there is
 * registered here once its header is included.
 */
#include "Runtime/Lighting/LightingClassList.h"

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/LightmapSettings.h"
#include "Runtime/Lighting/Projector.h"
#include "Runtime/Lighting/RenderSettings.h"

void RegisterLightingClasses()
{
#define ORVEX_REGISTER_LIGHTING_CLASS(name) RegisterEngineClassOf<name>();
    ORVEX_REGISTERED_LIGHTING_CLASSES(ORVEX_REGISTER_LIGHTING_CLASS)
#undef ORVEX_REGISTER_LIGHTING_CLASS
}

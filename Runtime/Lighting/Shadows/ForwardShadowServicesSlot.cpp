// The installed shadow services live with the shadow code, below the render
// loops that call them, so the lighting library's start-up can install them.
#include "Runtime/Camera/RenderLoops/ForwardShadowServices.h"

namespace
{
ForwardShadowServices* g_ForwardShadowServices = nullptr;
}

ForwardShadowServices* GetForwardShadowServices()
{
    return g_ForwardShadowServices;
}

void SetForwardShadowServices(ForwardShadowServices* services)
{
    g_ForwardShadowServices = services;
}

/*
 * Holds the one shared hook table, built empty on first use.
 */
#include "Runtime/Camera/RenderLoopHooks.h"

RenderLoopHooks& GetRenderLoopHooks()
{
    static RenderLoopHooks hooks;
    return hooks;
}

/*
 * Holds the one hook table, built empty on first use.
 */
#include "Runtime/Camera/CullingHooks.h"

CullingHooks& GetCullingHooks()
{
    static CullingHooks hooks;
    return hooks;
}

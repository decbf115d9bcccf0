/*
 * Holds the one depth-pass table, built empty on first use.
 */
#include "Runtime/Camera/DepthPassHooks.h"

DepthPassHooks& GetDepthPassHooks()
{
    static DepthPassHooks hooks;
    return hooks;
}

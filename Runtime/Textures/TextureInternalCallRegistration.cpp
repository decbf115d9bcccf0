/*
 * Registers the texture internal calls by expanding their shared list, one RegisterInternalCall
 * for each name and function pair.
 */
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Textures/TextureInternalCallList.h"

void RegisterTextureInternalCalls()
{
#define ORVEX_REGISTER_TEXTURE_INTERNAL_CALL(name, function) RegisterInternalCall(name, function);
    ORVEX_TEXTURE_INTERNAL_CALLS(ORVEX_REGISTER_TEXTURE_INTERNAL_CALL)
#undef ORVEX_REGISTER_TEXTURE_INTERNAL_CALL
}

/*
 * Hands the base Texture class, then the concrete texture classes, RenderTexture included, to the
 * engine's class registration in one call.
 */
#include "Runtime/Textures/TextureClasses.h"

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/Textures/Cubemap.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/Texture3D.h"

void RegisterTextureClasses()
{
    RegisterEngineClassOf<Texture>();
    RegisterEngineClassOf<Texture2D>();
    RegisterEngineClassOf<Cubemap>();
    RegisterEngineClassOf<Texture3D>();
    RegisterEngineClassOf<RenderTexture>();
}

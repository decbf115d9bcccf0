#include "Runtime/Textures/TextureClasses.h"

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/Textures/Texture2D.h"

void RegisterTextureClasses()
{
    RegisterEngineClassOf<Texture>();
    RegisterEngineClassOf<Texture2D>();
}

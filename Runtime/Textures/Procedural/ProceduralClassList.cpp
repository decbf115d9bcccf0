/*
 * Registers every class in the header's list by expanding that list with one registration call per
 * name; each class listed needs its header included here.
 */
#include "Runtime/Textures/Procedural/ProceduralClassList.h"

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/Textures/Procedural/ProceduralMaterial.h"
#include "Runtime/Textures/Procedural/ProceduralTexture.h"
#include "Runtime/Textures/Procedural/SubstanceArchive.h"

void RegisterProceduralClasses()
{
#define ORVEX_REGISTER_PROCEDURAL_CLASS(name) RegisterEngineClassOf<name>();
    ORVEX_REGISTERED_PROCEDURAL_CLASSES(ORVEX_REGISTER_PROCEDURAL_CLASS)
#undef ORVEX_REGISTER_PROCEDURAL_CLASS
}

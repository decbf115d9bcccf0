/*
 * Reloads the live procedural materials between two waits on the generation system, the first so
 * that no texture is unloaded under a running generation, the second so that the requested ones
 * are done on return. Each material goes through unloading, then either shows its baked data again
 * or has its inputs marked and a generation requested.
 */
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Modules/ISubstanceSystem.h"
#include "Runtime/Textures/Procedural/ProceduralMaterial.h"

namespace
{
void WaitForGeneration()
{
    if (ISubstanceSystem* system = GetSubstanceSystem())
        system->WaitForCompletion();
}

// Unloads the material's textures; false when one of them holds neither
// baked data nor a result, so regenerating would show nothing better.
bool UnloadTextures(ProceduralMaterial& material)
{
    bool all = true;
    for (const PPtr<ProceduralTexture>& reference : material.GetTextures())
    {
        ProceduralTexture* texture = reference.Dereference();
        if (texture == nullptr)
            continue;
        const int32_t state = texture->GetOutputRecord().uploadState;
        if (state == kSubstanceUploadBaked || state == kSubstanceUploadGenerated)
        {
            texture->ResetUploadedSize();
            texture->UnloadFromDevice(true);
        }
        else
            all = false;
    }
    return all;
}
} // namespace

void ReloadAllProceduralMaterials(bool unloadFirst, bool regenerate)
{
    dynamic_array<int32_t> instanceIDs(kMemTempAlloc);
    FindInstanceIDsOfClassID(ClassID::ProceduralMaterial, instanceIDs, true);
    if (instanceIDs.empty())
        return;
    WaitForGeneration();
    for (int32_t instanceID : instanceIDs)
    {
        auto* material = static_cast<ProceduralMaterial*>(FindLiveObject(instanceID));
        // The IDs were gathered beforehand, so an object may be gone by its turn.
        if (material == nullptr)
            continue;
        // When nothing is to be unloaded the material counts as unloaded, so regeneration still
        // goes ahead.
        const bool unloaded = !unloadFirst || UnloadTextures(*material);
        if (!regenerate || !unloaded)
            continue;
        if (material->GetData().loadingBehavior == kProceduralLoadBaked)
        {
            for (const PPtr<ProceduralTexture>& reference : material->GetTextures())
                if (ProceduralTexture* texture = reference.Dereference())
                    texture->ReloadToDevice();
            continue;
        }
        // Marking each input makes the worker push it again, and the material flag makes it ask
        // for every shown output.
        for (SubstanceInput& input : material->GetData().inputs)
            input.flags |= kSubstanceInputPushNext;
        material->GetData().flags |= kProceduralInputsChanged;
        material->RequestGeneration();
    }
    WaitForGeneration();
}

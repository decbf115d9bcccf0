#pragma once
// A material whose textures the procedural-texture kit generates from one
// graph (its prototype) of a package: the graph's inputs with their values,
// one ProceduralTexture per shown output, and how it loads.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Textures/Procedural/ProceduralMaterialData.h"
#include "Runtime/Textures/Procedural/ProceduralTexture.h"
#include "Runtime/Textures/Procedural/SubstanceArchive.h"

#include <type_traits>
#include <vector>

class ProceduralMaterial : public Material
{
    ORVEX_DECLARE_CLASS(ProceduralMaterial, Material, ClassID::ProceduralMaterial, false)
    ORVEX_DECLARE_SERIALIZE(ProceduralMaterial)
public:
    ProceduralMaterial(MemLabelId label, ObjectCreationMode mode);

    // Reloading every texture reloads the procedural materials too.
    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Cleanup() override;

    // A new material sharing the package and the textures until it generates.
    ProceduralMaterial* Clone();
    // Raises the scripts' invalid-operation error when the material is frozen.
    void CheckNotFrozen(const char* operation) const;

    // Sets one input from four floats and a texture reference (null: nothing).
    void SetInputValue(SubstanceInput* input, const float value[4],
                       PPtr<Texture2D> texture = PPtr<Texture2D>());
    SubstanceInput* FindInput(const char* name);
    void UpdateAnimation(float time);
    void RequestGeneration();
    void RebuildTextures();
    void BindPackage();
    void ReleaseLinkedData();

    ProceduralMaterialData& GetData() { return m_Data; }
    const ProceduralMaterialData& GetData() const { return m_Data; }
    bool IsReadable() const { return m_Data.Has(kProceduralReadable); }
    bool IsBroken() const { return m_Data.Has(kProceduralBroken); }
    int GetWidthLog2() const { return m_Width; }
    int GetHeightLog2() const { return m_Height; }
    const std::vector<PPtr<ProceduralTexture>>& GetTextures() const { return m_Textures; }
    void SetTextures(const std::vector<PPtr<ProceduralTexture>>& textures) { m_Textures = textures; }
    void SetPackage(PPtr<SubstanceArchive> package) { m_SubstancePackage = package; }
    void SetAnimationUpdateRate(int milliseconds) { m_AnimationUpdateRate = milliseconds; }
    void SetLastAnimationTime(float time) { m_LastAnimationTime = time; }

    // Every texture property that shows the device texture `replaced` shows `texture` instead.
    void ShowTextureInPlaceOf(TextureID replaced, ProceduralTexture& texture);

private:
    void ResolveAlphaSources();
    void AfterRead(bool hadLoadingBehavior);

    PPtr<SubstanceArchive> m_SubstancePackage;
    int32_t m_Width = 9;
    int32_t m_Height = 9;
    bool m_GenerateMipmaps = true;
    std::vector<PPtr<ProceduralTexture>> m_Textures;
    ProceduralMaterialData m_Data;
    int32_t m_AnimationUpdateRate = 42;
    float m_LastAnimationTime = 0;
};

// Reloads every procedural material: unloading its textures first, and
// regenerating them (behaviour 3: their baked data again).
void ReloadAllProceduralMaterials(bool unloadFirst, bool regenerate);

template <class TransferFunction>
void ProceduralMaterial::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    bool hadLoadingBehavior = true;
    if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
    {
        if (transfer.IsStoredVersionAtMost(2))
        {
            int32_t maximumSize = m_Width;
            transfer.Transfer(maximumSize, "m_MaximumSize");
            m_Width = m_Height = maximumSize;
        }
        else
        {
            transfer.Transfer(m_Width, "m_Width");
            transfer.Transfer(m_Height, "m_Height");
        }
    }
    else
    {
        transfer.Transfer(m_Width, "m_Width");
        transfer.Transfer(m_Height, "m_Height");
    }
    transfer.Transfer(m_GenerateMipmaps, "m_GenerateMipmaps");
    transfer.Align();
    transfer.Transfer(m_Textures, "m_Textures");
    transfer.Transfer(m_Data.flags, "m_Flags");
    transfer.Transfer(m_Data.loadingBehavior, "m_LoadingBehavior");
    if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
        hadLoadingBehavior = transfer.DidReadLastField();
    transfer.Transfer(m_SubstancePackage, "m_SubstancePackage");
    transfer.Transfer(m_Data.inputs, "m_Inputs");
    transfer.Transfer(m_Data.prototypeName, "m_PrototypeName");
    transfer.Transfer(m_AnimationUpdateRate, "m_AnimationUpdateRate");
    transfer.Transfer(m_Data.hash, "m_Hash");
    if constexpr (TransferFunction::IsReading())
        AfterRead(hadLoadingBehavior);
    if constexpr (TransferFunction::IsWriting() || std::is_same_v<TransferFunction, TypeTreeGenTransfer>)
        m_Data.flags &= ~kProceduralInputChangedCached;
    if (m_Data.prototypeName.empty())
        m_Data.prototypeName = GetName();
}

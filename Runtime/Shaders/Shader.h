#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Shaders/Shaderform/SubProgramBlob.h"

#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class ShaderPropertySheet;

namespace Shaderform
{
class Pass;
class RuntimeShader;
} // namespace Shaderform

// A shader asset: its Shaderform source, the compiled variants the source
// refers to (a compressed blob) and the shaders it depends on. It parses on
// first use; a source that cannot run here leaves it on the error shader's
// runtime form. Its name is the one its source gives, not the asset's.
class Shader : public TextAsset
{
    ORVEX_DECLARE_CLASS(Shader, TextAsset, ClassID::Shader, false)
    ORVEX_DECLARE_SERIALIZE(Shader)
public:
    Shader(MemLabelId label, ObjectCreationMode mode);
    ~Shader() override;

    void Cleanup() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    const char* GetName() const override { return m_ShaderName.c_str(); }
    const std::string& GetNameString() const { return m_ShaderName; }

    // Stores the source and parses it; true when it runs on this device.
    using TextAsset::SetScriptText;
    bool SetScriptText(const std::string& source, bool ignored) override;

    Shaderform::RuntimeShader* ParseIfNeeded();
    void Parse();
    bool NeedsParse() const { return m_NeedsParse; }
    // Neither waiting for a parse nor in the middle of one.
    bool IsParsed() const { return !m_NeedsParse && !m_Parsing; }
    // The shader's own runtime form, the error shader's, or null.
    Shaderform::RuntimeShader* GetRuntimeShader() const { return m_RuntimeShader; }
    bool IsSupported() const;

    // The shadow-caster pass serving the subshader (its own, else the first
    // found across the shader), or null.
    Shaderform::Pass* GetShadowCasterPass(int subShaderIndex, int& passIndex) const;
    int GetActiveSubShaderIndex() const;
    int FindSubShaderWithTag(int tagID, int valueID) const;
    bool IsBatchingDisabled(float lodFade) const;
    ShaderPropertySheet* CreateDefaultPropertiesCopy() const;

    std::span<const uint8_t> GetSubProgramBlob() const { return m_SubProgramBlob; }
    std::vector<PPtr<Shader>>& GetDependencies() { return m_Dependencies; }
    bool IsBaked() const { return m_ShaderIsBaked; }
    void SetBaked(bool baked) { m_ShaderIsBaked = baked; }

    // For the baker: the source and compiled variants (LZ4) a written file
    // carries, set without parsing. The engine's own writes carry none.
    void SetBakedContentForWrite(const std::string& source, std::vector<uint8_t> compressedVariants,
                                 uint32_t decompressedSize);

    static Shader* GetErrorShader();
    static Shader* GetClearShader();
    // The error shader's runtime form, used by every shader that cannot run.
    static Shaderform::RuntimeShader* GetDefaultRuntimeShader();
    static int GetGlobalMaximumLOD();
    // Applies the re-checks and error-shader switches that drawing queued.
    static void ProcessPendingShaderChanges();
    static void UnloadDefaultShader();

    // Advances whenever a shader is made, loaded or goes, and when the error
    // shader changes: a shader reference resolved in one generation resolves
    // the same way until the next.
    static uint64_t GetResolutionGeneration() { return s_ResolutionGeneration.load(std::memory_order_relaxed); }

private:
    // Shaders may be made on a loading thread.
    static void AdvanceResolutionGeneration() { s_ResolutionGeneration.fetch_add(1, std::memory_order_relaxed); }
    static inline std::atomic<uint64_t> s_ResolutionGeneration{1};

    void PostParse();
    void DestroyRuntimeShader();
    // Drops the subshaders whose variants all failed; false when none is left.
    bool RecheckSubShaders();
    void SwitchToErrorShader();
    void FindShadowCasterPass();

    template <class TransferFunction>
    void TransferSubProgramBlob(TransferFunction& transfer);

    Shaderform::RuntimeShader* m_RuntimeShader = nullptr;
    Shaderform::Pass* m_ShadowCasterPass = nullptr;
    int m_ShadowCasterPassIndex = 0;
    std::string m_ShaderName;
    std::vector<uint8_t> m_SubProgramBlob;
    std::vector<PPtr<Shader>> m_Dependencies;
    bool m_ShaderIsBaked = false;
    bool m_NeedsParse = false;
    std::vector<uint8_t> m_CompressedVariantsForWrite;
    uint32_t m_DecompressedSizeForWrite = 0;
    // Set while this shader's source is being parsed and converted, so a
    // fallback chain that leads back to it does not parse it again.
    bool m_Parsing = false;
};

template <class TransferFunction>
void Shader::TransferSubProgramBlob(TransferFunction& transfer)
{
    uint32_t decompressedSize = 0;
    std::vector<uint8_t> stored;
    if constexpr (TransferFunction::IsWriting())
    {
        decompressedSize = m_DecompressedSizeForWrite;
        stored = m_CompressedVariantsForWrite;
    }
    transfer.Transfer(decompressedSize, "decompressedSize");
    transfer.Transfer(stored, "m_SubProgramBlob");
    transfer.Align();
    if constexpr (TransferFunction::IsReading())
        Shaderform::DecompressSubProgramBlob(stored, decompressedSize, m_ShaderName, m_SubProgramBlob);
}

template <class TransferFunction>
void Shader::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Written files carry compiled variants only when the baker set them.
    TransferSubProgramBlob(transfer);
    transfer.Transfer(m_Dependencies, "m_Dependencies");
    bool baked = TransferFunction::IsWriting() ? true : m_ShaderIsBaked;
    transfer.Transfer(baked, "m_ShaderIsBaked");
    transfer.Align();
    if constexpr (TransferFunction::IsReading())
    {
        m_ShaderIsBaked = baked;
        // The source just read has not been parsed: a shader made after the
        // error shader starts on its runtime form and would otherwise keep it.
        m_NeedsParse = true;
    }
}

#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

// The shader classes live in modules above this library; the settings store
// their references typed by these names.
struct GraphicsSettingsShader
{
    static constexpr int32_t kClassID = ClassID::Shader;
    static const char* GetClassStringStatic() { return "Shader"; }
};
// Stored by name only: no collection class exists in this player yet.
struct GraphicsSettingsShaderVariantCollection
{
    static const char* GetClassStringStatic() { return "ShaderVariantCollection"; }
};

// The shader of one built-in rendering feature; only the deferred
// reflections read the mode (0 switches them off).
struct BuiltinShaderSettings
{
    int32_t m_Mode = 1;
    PPtr<GraphicsSettingsShader> m_Shader;

    static const char* GetTypeString() { return "BuiltinShaderSettings"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_Mode);
        TRANSFER(m_Shader);
    }
};

struct PlatformShaderSettings
{
    bool useScreenSpaceShadows = false;

    static const char* GetTypeString() { return "PlatformShaderSettings"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(useScreenSpaceShadows);
    }
};

// Which shaders the deferred paths use, which shader collections are warmed
// up when graphics start and whether directional shadows are collected in
// screen space. Loaded once with the global managers; read-only afterwards.
class GraphicsSettings : public GlobalGameManager
{
    ORVEX_DECLARE_CLASS(GraphicsSettings, GlobalGameManager, ClassID::GraphicsSettings, false)
    ORVEX_DECLARE_SERIALIZE(GraphicsSettings)
public:
    enum BuiltinShaderKind : int32_t
    {
        kDeferredShading = 0,
        kDeferredReflections = 1,
        kLegacyDeferredLighting = 2,
    };

    GraphicsSettings(MemLabelId label, ObjectCreationMode mode);

    // Registering the class installs the render manager and the renderer
    // scene; its clean-up removes them.
    static void InitializeClass();
    static void CleanupClass();

    // The three modes back to 1 and screen-space shadows off; references stay.
    void Reset() override;

    // Any kind but the three selects the deferred shading entry.
    const BuiltinShaderSettings& GetBuiltinShaderSettings(int32_t kind) const;
    bool UseScreenSpaceShadows() const { return m_ShaderSettings.useScreenSpaceShadows; }

    BuiltinShaderSettings m_Deferred;
    BuiltinShaderSettings m_DeferredReflections;
    BuiltinShaderSettings m_LegacyDeferred;
    dynamic_array<PPtr<GraphicsSettingsShader>> m_AlwaysIncludedShaders;
    dynamic_array<PPtr<GraphicsSettingsShaderVariantCollection>> m_PreloadedShaders;
    PlatformShaderSettings m_ShaderSettings;
};

// Null until the global managers are loaded.
GraphicsSettings* GetGraphicsSettings();

template <class TransferFunction>
void GraphicsSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(5);
    TRANSFER(m_Deferred);
    TRANSFER(m_DeferredReflections);
    TRANSFER(m_LegacyDeferred);
    TRANSFER(m_AlwaysIncludedShaders);
    TRANSFER(m_PreloadedShaders);
    TRANSFER(m_ShaderSettings);
    transfer.Align();
}

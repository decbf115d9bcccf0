/*
 * Sets up the rendering managers along with the settings class and gives access to the loaded
 * settings. InitializeClass creates the managers and CleanupClass destroys them, while
 * GetGraphicsSettings fetches the settings object from the manager table.
 */
#include "Runtime/Graphics/GraphicsSettings.h"

#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/SerializeTraitsPPtr.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"

ORVEX_IMPLEMENT_SERIALIZE(GraphicsSettings)

GraphicsSettings::GraphicsSettings(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_AlwaysIncludedShaders(label), m_PreloadedShaders(label)
{
}

void GraphicsSettings::InitializeClass()
{
    CreateRenderManager();
    CreateRendererScene();
    CreateLODGroupManager();
}

void GraphicsSettings::CleanupClass()
{
    // Exact reverse of the creation order, so each manager goes before those created ahead of it.
    DestroyLODGroupManager();
    DestroyRendererScene();
    DestroyRenderManager();
}

void GraphicsSettings::Reset()
{
    GlobalGameManager::Reset();
    // Only the modes are written; the m_Shader references keep their values.
    m_Deferred.m_Mode = 1;
    m_DeferredReflections.m_Mode = 1;
    m_LegacyDeferred.m_Mode = 1;
    m_ShaderSettings.useScreenSpaceShadows = false;
}

const BuiltinShaderSettings& GraphicsSettings::GetBuiltinShaderSettings(int32_t kind) const
{
    switch (kind)
    {
    case kDeferredReflections:
        return m_DeferredReflections;
    case kLegacyDeferredLighting:
        return m_LegacyDeferred;
    // Also serves kDeferredShading, so an unknown kind such as 7 still yields a valid reference.
    default:
        return m_Deferred;
    }
}

GraphicsSettings* GetGraphicsSettings()
{
    // The cast is unchecked: the kGraphicsSettings slot must hold a GraphicsSettings or null.
    return static_cast<GraphicsSettings*>(GetManagerByIndex(kGraphicsSettings));
}

#include "Runtime/GI/Enlighten/GIVisualiser.h"

#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/GI/Enlighten/GIDebugDraw.h"
#include "Runtime/GI/Enlighten/GIDebugSource.h"
#include "Runtime/GI/Enlighten/GIDebugTextures.h"
#include "Runtime/Lighting/EnlightenSceneMapping.h"
#include "Runtime/PlatformEntry/DeviceQueries.h"
#include "Runtime/Textures/Texture2D.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
std::unique_ptr<GIVisualiser> g_Visualiser;

struct ListedRenderer
{
    Object* object;
    Hash128 systemGuid;
};

// Mapping order; a terrain's chunks share its object, so only its first
// entry is listed.
std::vector<ListedRenderer> ListRenderers(const EnlightenSceneMapping& mapping)
{
    std::vector<ListedRenderer> listed;
    std::vector<int32_t> terrainsListed;
    for (const EnlightenRendererInformation& info : mapping.m_Renderers)
    {
        const int32_t id = info.renderer.GetInstanceID();
        int32_t firstSystem = 0;
        if (mapping.GetTerrainChunks(id, firstSystem))
        {
            if (std::find(terrainsListed.begin(), terrainsListed.end(), id) != terrainsListed.end())
                continue;
            terrainsListed.push_back(id);
        }
        const bool mapped =
            info.systemId >= 0 && static_cast<size_t>(info.systemId) < mapping.m_Systems.size();
        listed.push_back(
            {info.renderer.Dereference(),
             mapped ? mapping.m_Systems[static_cast<size_t>(info.systemId)].inputSystemHash : Hash128()});
    }
    return listed;
}
} // namespace

int StepIndex(int index, int step, int n)
{
    int moved = index + step % n;
    if (moved >= n)
        moved -= n;
    else if (moved < 0)
        moved += n;
    return std::clamp(moved, 0, n - 1);
}

GIVisualiser::~GIVisualiser()
{
    if (m_Texture)
        DeleteSingleObject(m_Texture);
}

void GIVisualiser::Step(const EnlightenSceneMapping& mapping, int step)
{
    const std::vector<ListedRenderer> listed = ListRenderers(mapping);
    if (listed.empty())
        return;
    index = StepIndex(index, step, static_cast<int>(listed.size()));
    const ListedRenderer& chosen = listed[static_cast<size_t>(index)];
    if (!chosen.object)
        return;
    rendererInstanceID = chosen.object->GetInstanceID();
    systemGuid = chosen.systemGuid;
}

void GIVisualiser::RefreshTexture(IGIDebugSource& source)
{
    const Hash128 key = GetDebugTextureKey(source, systemGuid, textureKind);
    if (key == m_TextureKey)
        return;
    m_TextureKey = Hash128();
    if (m_Texture)
        DeleteSingleObject(m_Texture);
    m_Texture = CreateDebugTexture(source, systemGuid, textureKind);
    m_TextureKey = key;
}

void GIVisualiser::Draw(IGIDebugSource* source)
{
    if (!IsWorldPlaying() || !source)
        return;
    if (stepping && !paused)
    {
        const double now = GetTimeSinceStartup();
        if (now > nextStepTime)
        {
            nextStepTime = now + interval;
            Step(source->GetSceneMapping(), 1);
        }
    }
    Object* object = PPtr<Object>(rendererInstanceID).Dereference();
    if (!object)
        return;
    RefreshTexture(*source);
    if (!m_Texture)
        return;
    const int savedFilterMode = m_Texture->GetSettings().m_FilterMode;
    m_Texture->SetFilterMode(filterMode);
    Renderer* renderer = dynamic_cast<Renderer*>(object);
    if (renderer && object->IsDerivedFrom(ClassID::MeshRenderer))
    {
        const AABB& bounds = renderer->GetWorldAABB();
        DrawBoundsBox(bounds.m_Center, bounds.m_Extent);
    }
    DrawDebugTexture(*m_Texture, 1, renderer, textureKind, 1.0f, source->GetSceneMapping());
    m_Texture->SetFilterMode(savedFilterMode);
}

void CreateGIVisualiser()
{
    g_Visualiser = std::make_unique<GIVisualiser>();
}

void DestroyGIVisualiser()
{
    g_Visualiser.reset();
}

GIVisualiser* GetGIVisualiser()
{
    return g_Visualiser.get();
}

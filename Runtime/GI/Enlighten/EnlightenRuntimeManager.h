#pragma once

#include "Runtime/GI/Enlighten/AtlasedSystem.h"
#include "Runtime/GI/Enlighten/GIDebugSource.h"
#include "Runtime/GI/Enlighten/GIKitSession.h"
#include "Runtime/GI/Enlighten/OrvexGPUTexture.h"
#include "Runtime/GI/Enlighten/RadiosityDataStore.h"
#include "Runtime/Math/ColorRGBAf.h"
#include "Runtime/Modules/IEnlighten.h"
#include "platform/gikit/KitLights.h"

#include <memory>
#include <set>
#include <vector>

// Keeps the GI data of the loaded scenes in the kit and drives the kit once a
// frame: the scene mapping decides which systems and probe sets are in it,
// the scene's settings, environment and realtime lights are fed to it, and
// its output reaches the renderers through the shared atlas textures and the
// light probes. Main thread only; the kit's worker runs the queued commands.
class EnlightenRuntimeManager final : public IEnlighten, public IGIDebugSource, public IAtlasHost
{
public:
    EnlightenRuntimeManager();
    // Detaches the probe output from the light probes, then takes everything
    // out of the kit and frees it.
    ~EnlightenRuntimeManager() override;
    EnlightenRuntimeManager(const EnlightenRuntimeManager&) = delete;
    EnlightenRuntimeManager& operator=(const EnlightenRuntimeManager&) = delete;

    bool SetRendererEmission(Renderer& renderer, const ColorRGBAf& colour) override;
    bool RequestRendererAlbedoUpdate(int32_t rendererInstanceID) override;
    void LoadSceneGI(int32_t sceneHandle) override;
    void LoadGIFromDirectory(const std::string& directory) override;
    void RequestAllAlbedoUpdates() override;

    // The frame's work; nothing while realtime lightmaps are off or before
    // a load wanted a system or probe set. A frame whose solve is still in
    // flight does nothing either, unless frames wait for their solves.
    void Update();
    void SetWaitsForSolves(bool wait) { m_WaitsForSolves = wait; }

    // Zero when the input system is not in the kit.
    Hash128 GetRadiosityHash(const Hash128& inputSystemHash) const;
    // Slot 0, 1 or 2 of the atlas of the system made from that data, or null.
    Texture2D* GetSystemAtlasTexture(const Hash128& radiositySystemHash, int slot);
    const gikit::LightFalloffTable* GetLightFalloffTable();

    GIUpdateManager* GetUpdateManager() const { return m_Session->GetUpdateManager(); }
    int GetWorkerCount() const { return m_Session->Systems().GetWorkerCount(); }
    uint64_t GetUpdateCount() const { return m_UpdateCount; }
    RadiosityDataStore& GetStore() { return m_Store; }
    GIKitSession& GetSession() { return *m_Session; }
    const std::set<Hash128, Hash128Order>& GetAlbedoRequests() const { return m_AlbedoRequests; }
    const std::set<Hash128, Hash128Order>& GetAlbedoReady() const { return m_AlbedoReady; }

    // IAtlasHost
    const EnlightenSceneMapping& GetSceneMapping() override;
    GIAtlasMap& GetAtlases() override { return m_Atlases; }
    const gikit::GeoRGBXTexture* GetDirectionality(const Hash128& inputSystemHash) override;

    // IGIDebugSource
    const EnlightenSceneMapping& GetSceneMapping() const override;
    const RadiosityData* FindSystemData(const Hash128& inputSystemHash) const override;
    Texture2D* GetAtlasTexture(const Hash128& inputSystemHash, int slot) const override;
    int32_t GetAlbedoIssueCount() const override { return static_cast<int32_t>(m_AlbedoIssueCount); }
    int32_t GetTextureUpdateCount() const override { return static_cast<int32_t>(m_TextureUpdateCount); }
    std::vector<uint32_t> CaptureInputLightingColours(const Hash128& inputSystemHash) override;

    // The kit's one environment input, which every system and probe set reads.
    static const Hash128 kEnvironmentId;
    static constexpr int kEnvironmentResolution = 8;

private:
    int ComputeWorkerCount() const;
    void TakeAddedSystemsAsRequests();
    // The meta pass renders each requested system's albedo and emission anew;
    // those it rendered are ready to be sent.
    void RefreshRequestedAlbedo();
    void UpdateEnvironment();
    void IssueReadyAlbedo();
    void PublishAtlases();
    GIProbeSetRoster::FirstProbeLookup CurrentFirstProbeLookup() const;

    std::set<Hash128, Hash128Order> m_AlbedoRequests;
    std::set<Hash128, Hash128Order> m_AlbedoReady;
    uint32_t m_AlbedoIssueCount = 0;
    uint32_t m_TextureUpdateCount = 0;
    mutable RadiosityDataStore m_Store;
    OrvexGPUTextureAllocator m_Textures;
    GIAtlasMap m_Atlases;
    std::unique_ptr<GIKitSession> m_Session;
    Hash128 m_EnvironmentHash;
    std::vector<ColorRGBAf> m_EnvironmentCube;
    uint64_t m_UpdateCount = 0;
    int m_ProcessorCount = 1;
    std::unique_ptr<gikit::LightFalloffTable> m_Falloff;
    bool m_WaitsForSolves = false;
};

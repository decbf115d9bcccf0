/*
 * Runs the realtime GI of loaded scenes: keeps precomputed system and probe data in m_Store,
 * mirrors it into the kit through m_Session and brings the solved light to atlas textures. A load
 * settles which systems and probe sets are wanted, brings store and session in line and queues
 * albedo work. Update then feeds albedo, environment and lights to the kit, starts a solve and
 * uploads changed atlases. Albedo work passes from m_AlbedoRequests to m_AlbedoReady, both keyed
 * by input system hash, while the store is keyed by radiosity hash; GetRadiosityHash translates
 * between them.
 */
#include "Runtime/GI/Enlighten/EnlightenRuntimeManager.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Files/Guid.h"
#include "Runtime/GI/Enlighten/EnvironmentCapture.h"
#include "Runtime/GI/Enlighten/GIAtlasUpload.h"
#include "Runtime/GI/Enlighten/GIEnvironmentKey.h"
#include "Runtime/GI/Enlighten/GIFastAlbedo.h"
#include "Runtime/GI/Enlighten/GIMaterialEmission.h"
#include "Runtime/GI/Enlighten/GISceneDirectory.h"
#include "Runtime/GI/Enlighten/GIUpdateManager.h"
#include "Runtime/GI/Enlighten/GIWorkerCount.h"
#include "Runtime/Lighting/EnlightenSceneMapping.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/LightManager.h"
#include "Runtime/Lighting/LightmapSettings.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/PlatformEntry/DeviceQueries.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Textures/LightAttenuation.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Transform/Transform.h"
#include "Runtime/Utilities/FormatString.h"
#include "platform/gikit/KitBuffers.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

namespace
{
gikit::GeoGuid KitIdOf(const Hash128& hash)
{
    return gikit::GeoGuid::FromBytes(&hash);
}

// The key after a load: no real environment hashes to it, so the next frame
// sends the environment whatever it is.
Hash128 AlwaysDifferentEnvironment()
{
    return Hash128{{~uint64_t(0), ~uint64_t(0)}};
}

LightProbes* CurrentLightProbes()
{
    LightmapSettings* settings = GetLightmapSettings();
    return settings != nullptr ? settings->GetLightProbes() : nullptr;
}

const GISettings* CurrentGISettings()
{
    LightmapSettings* settings = GetLightmapSettings();
    return settings != nullptr ? &settings->m_GISettings : nullptr;
}

// The desired probe sets, and the light probes' index of them rebuilt.
GuidSet WantedProbeSets(LightProbes* probes)
{
    GuidSet wanted(kMemGI);
    if (probes == nullptr)
        return wanted;
    for (const ProbeSetIndex& index : probes->m_ProbeSets)
        wanted.Insert(index.m_Hash);
    probes->RebuildProbeSetMap();
    return wanted;
}

// Empty without a sun, without a game object on it or without a transform there;
// CurrentEnvironmentKey then hashes the environment with a null rotation.
std::optional<Quaternionf> SunRotation(const RenderSettings& settings)
{
    const Light* sun = settings.GetSun();
    if (sun == nullptr || sun->GetGameObjectPtr() == nullptr)
        return std::nullopt;
    if (const Transform* transform = sun->GetGameObject().QueryComponent<Transform>())
        return transform->GetRotation();
    return std::nullopt;
}

// A default-constructed hash stands for no environment: UpdateEnvironment clears the kit's
// environment for it, and captures a new one for any other key that differs from the last.
Hash128 CurrentEnvironmentKey()
{
    const GISettings& gi = GetGISettings();
    const RenderSettings* settings = GetRenderSettings();
    if (!gi.IsRealtimeEnvironmentLighting() || settings == nullptr)
        return Hash128{};
    const std::optional<Quaternionf> sun = SunRotation(*settings);
    return ComputeGIEnvironmentHash(*settings, settings->m_SkyboxMaterial.Dereference(),
                                    sun ? &*sun : nullptr, GetActiveColorSpace() == kLinearColorSpace);
}
} // namespace

const Hash128 EnlightenRuntimeManager::kEnvironmentId = []
{
    Hash128 id;
    const uint32_t words[4] = {0, 0, 8, 0};
    std::memcpy(&id, words, sizeof(id));
    return id;
}();

EnlightenRuntimeManager::EnlightenRuntimeManager()
    : m_Session(std::make_unique<GIKitSession>(m_Store, *this, m_Textures, kEnvironmentId)),
      m_ProcessorCount(GetProcessorCount())
{
}

EnlightenRuntimeManager::~EnlightenRuntimeManager()
{
    // The light probes let go of the realtime output first, as the roster that supplies it goes
    // with the session.
    if (LightProbes* probes = CurrentLightProbes())
        probes->SetRealtimeProbeData(nullptr);
    if (GIUpdateManager* manager = GetUpdateManager())
    {
        // Empty wanted sets make both rosters drop everything; Update and Flush then let the kit
        // carry out the removals before the session is destroyed.
        GuidSet none(kMemGI);
        m_Session->ProbeSets().Synchronise(none, CurrentFirstProbeLookup(), *manager, true);
        m_Session->Systems().Synchronise(none, true);
        manager->Update();
        manager->Flush();
    }
    m_AlbedoRequests.clear();
    m_AlbedoReady.clear();
    m_Session->Lights().Clear();
    m_EnvironmentHash = Hash128{};
    // The systems give up their atlas uses when the kit destroys them, which
    // the session's destruction does; the atlases go after it.
    m_Session.reset();
    ReleaseAllAtlasEntries(m_Atlases);
}

int EnlightenRuntimeManager::ComputeWorkerCount() const
{
    const LightmapSettings* settings = GetLightmapSettings();
    return ComputeGIWorkerCount(m_ProcessorCount, settings != nullptr ? settings->m_RuntimeCPUUsage : 25);
}

GIProbeSetRoster::FirstProbeLookup EnlightenRuntimeManager::CurrentFirstProbeLookup() const
{
    // Nothing is captured: each lookup asks the light probes current at that moment, and answers
    // -1 when there are none.
    return [](const Hash128& probeSetHash) -> int32_t
    {
        const LightProbes* probes = CurrentLightProbes();
        return probes != nullptr ? probes->FindProbeSetOffset(probeSetHash) : -1;
    };
}

void EnlightenRuntimeManager::TakeAddedSystemsAsRequests()
{
    for (const Hash128& added : m_Session->Systems().TakeAddedSystems())
        m_AlbedoRequests.insert(added);
}

void EnlightenRuntimeManager::LoadSceneGI(int32_t sceneHandle)
{
    if (const std::optional<std::string> directory = GetGIDirectoryOfScene(sceneHandle))
        LoadGIFromDirectory(*directory);
}

// Replaces the wanted content rather than adding to it: systems and probe sets that the current
// lightmap settings no longer name are unloaded, and those already in the store are not loaded
// again. `directory` is asked only for the missing ones. Without lightmap settings both wanted
// sets are empty, so an existing kit is emptied.
void EnlightenRuntimeManager::LoadGIFromDirectory(const std::string& directory)
{
    // The kit may still be solving with the data changed below, so it has to finish first.
    if (GIUpdateManager* manager = GetUpdateManager())
        manager->Flush();

    LightmapSettings* settings = GetLightmapSettings();
    GuidSet wantedSystems(kMemGI);
    if (settings != nullptr)
        for (const Hash128& hash : settings->GetEnlightenSceneMapping().GetRadiositySystemHashes())
            wantedSystems.Insert(hash);
    LightProbes* probes = CurrentLightProbes();
    GuidSet wantedProbeSets = WantedProbeSets(probes);

    // A system that fails to load is logged and passed over; the rest of the load goes on without
    // it.
    for (const Hash128& hash : wantedSystems)
        if (m_Store.FindSystem(hash) == nullptr && !m_Store.LoadSystem(directory, hash))
            ReportLogMessage(FormatString("Failed loading Enlighten system data for hash: 0x%s",
                                          Hash128ToString(hash).c_str())
                                 .c_str(),
                             0, "", 0, kLogModeError);
    for (const Hash128& hash : wantedProbeSets)
        if (m_Store.FindProbeSet(hash) == nullptr)
            m_Store.LoadProbeSet(directory, hash);

    GIProbeSetRoster& probeSets = m_Session->ProbeSets();
    const size_t probeCount = probes != nullptr ? probes->GetProbeCount() : 0;
    // An equal count is not enough to keep the output: the same 200 probes divided among other
    // sets start at other offsets.
    if (probeCount != probeSets.GetOutputProbeCount() || !wantedProbeSets.Equal(m_Store.LoadedProbeSets()))
        probeSets.ResizeOutput(probeCount, GetUpdateManager());

    // The probe sets are placed by the index as it is now, even if the light
    // probes rebuild theirs before the sets are added again.
    std::vector<std::pair<Hash128, int32_t>> offsets;
    for (const Hash128& hash : wantedProbeSets)
        offsets.emplace_back(hash, probes != nullptr ? probes->FindProbeSetOffset(hash) : -1);
    const GIProbeSetRoster::FirstProbeLookup firstProbe = [offsets](const Hash128& hash) -> int32_t
    {
        for (const auto& [key, offset] : offsets)
            if (key == hash)
                return offset;
        return -1;
    };

    if (GetUpdateManager() == nullptr)
    {
        // Most scenes have no GI data: their frames must not start the kit's
        // threads or solve over nothing.
        if (wantedSystems.size() == 0 && wantedProbeSets.size() == 0)
            return;
        m_Session->RecreateUpdateManager(ComputeWorkerCount(), CurrentGISettings(), firstProbe);
        // The new kit has received no environment yet, and the default key records that.
        m_EnvironmentHash = Hash128{};
    }
    GIUpdateManager* manager = GetUpdateManager();
    if (manager == nullptr)
        return;

    // First the rosters drop what is no longer wanted, so that the kit does not use data the store
    // unloads below. After the commit and the unloads they are matched with what is really loaded,
    // which leaves out systems whose load failed. Unloading before this first pass would take away
    // data still in use.
    m_Session->Systems().Synchronise(wantedSystems, true);
    probeSets.Synchronise(wantedProbeSets, firstProbe, *manager, true);
    m_Store.CommitPending();
    m_Store.UnloadSystemsNotIn(wantedSystems);
    m_Store.UnloadProbeSetsNotIn(wantedProbeSets);
    m_Session->Systems().SynchroniseWithLoaded(true);
    probeSets.Synchronise(m_Store.LoadedProbeSets(), firstProbe, *manager, true);
    TakeAddedSystemsAsRequests();

    if (probes != nullptr)
    {
        const RealtimeProbeData output = probeSets.GetOutput();
        probes->SetRealtimeProbeData(&output);
    }
    if (GetGISettings().m_EnableRealtimeLightmaps)
    {
        // Systems kept from an earlier load are requested along with the new ones, and the
        // environment is resent, so the next solve starts from fresh inputs for the whole scene.
        RequestAllAlbedoUpdates();
        m_EnvironmentHash = AlwaysDifferentEnvironment();
    }
    PublishAtlases();
}

void EnlightenRuntimeManager::PublishAtlases()
{
    LightmapSettings* settings = GetLightmapSettings();
    if (settings == nullptr)
        return;
    // The textures are asked for by radiosity hash here, so the callback goes through
    // GetSystemAtlasTexture, which finds the input system hash first.
    PublishAtlasTextures(
        settings->GetEnlightenSceneMapping(),
        [this](const Hash128& radiosityHash, int slot) { return GetSystemAtlasTexture(radiosityHash, slot); },
        *settings);
}

// Writes the colour into the system's material data at once and marks the system ready, bypassing
// m_AlbedoRequests; the kit receives it at the next Update that is not skipped. False without
// lightmap settings, when the mapping does not know the renderer, when its system data is not
// loaded or when SetMaterialEmission refuses.
bool EnlightenRuntimeManager::SetRendererEmission(Renderer& renderer, const ColorRGBAf& colour)
{
    LightmapSettings* settings = GetLightmapSettings();
    if (settings == nullptr)
        return false;
    const EnlightenSceneMapping& mapping = settings->GetEnlightenSceneMapping();
    const EnlightenRendererInformation* info = mapping.FindRenderer(renderer.GetInstanceID());
    if (info == nullptr)
        return false;
    const Hash128 inputSystemHash = mapping.GetInputSystemHashOfRenderer(renderer.GetInstanceID());
    RadiosityData* data = m_Store.FindSystem(GetRadiosityHash(inputSystemHash));
    if (data == nullptr || !SetMaterialEmission(info->instanceHash, data, colour))
        return false;
    m_AlbedoReady.insert(inputSystemHash);
    return true;
}

bool EnlightenRuntimeManager::RequestRendererAlbedoUpdate(int32_t rendererInstanceID)
{
    LightmapSettings* settings = GetLightmapSettings();
    if (settings == nullptr)
        return false;
    const Hash128 hash =
        settings->GetEnlightenSceneMapping().GetInputSystemHashOfRenderer(rendererInstanceID);
    if (hash == Hash128{})
        return false;
    m_AlbedoRequests.insert(hash);
    return true;
}

void EnlightenRuntimeManager::RequestAllAlbedoUpdates()
{
    for (const GISystemRecord& record : m_Session->Systems().Systems())
        m_AlbedoRequests.insert(record.inputSystemHash);
}

void EnlightenRuntimeManager::Update()
{
    const GISettings* settings = CurrentGISettings();
    if (!GetGISettings().m_EnableRealtimeLightmaps || GetUpdateManager() == nullptr)
        return;
    // Following a changed worker count adds the systems to the kit again, so their albedo has to
    // be issued anew.
    if (m_Session->FollowWorkerCount(ComputeWorkerCount(), settings, CurrentFirstProbeLookup()))
        TakeAddedSystemsAsRequests();
    if (m_Session->TakeEnvironmentResend())
        m_EnvironmentHash = Hash128{};
    // Taken only after FollowWorkerCount, which may have replaced the manager.
    GIUpdateManager& manager = *GetUpdateManager();
    // While a solve is running the frame is either waited for or skipped whole. Queued albedo and
    // a changed environment key stay pending in a skipped frame and are handled by the next one
    // that gets through.
    if (m_WaitsForSolves)
        manager.Flush();
    else if (manager.IsUpdateBusy())
        return;

    // Inputs go in before manager.Update so that one solve sees them together: refreshed albedo
    // enters m_AlbedoReady here and is issued further down in the same frame, along with emission
    // set since the last one.
    RefreshRequestedAlbedo();
    UpdateEnvironment();
    m_Session->Lights().Update(GetLightManager(), manager, GetLightFalloffTable());
    m_Session->Solver().Update(settings, false, manager);
    IssueReadyAlbedo();
    manager.Update();
    ++m_UpdateCount;
    if (UploadDirtyAtlasTextures(m_Atlases))
        ++m_TextureUpdateCount;
    ReleaseUnusedAtlasEntries(m_Atlases);
}

void EnlightenRuntimeManager::RefreshRequestedAlbedo()
{
    GIAlbedoUpdateOptions options;
    options.albedoBoost = GetGISettings().m_AlbedoBoost;
    const EnlightenSceneMapping& mapping = GetSceneMapping();
    // Only systems for which UpdateSystemAlbedo answers true move on to m_AlbedoReady. The whole
    // request list is cleared afterwards, so a failed one waits for a new request instead of being
    // retried each frame.
    for (const Hash128& inputSystemHash : m_AlbedoRequests)
        if (UpdateSystemAlbedo(inputSystemHash, m_Store.FindSystem(GetRadiosityHash(inputSystemHash)), mapping,
                               options))
            m_AlbedoReady.insert(inputSystemHash);
    m_AlbedoRequests.clear();
}

void EnlightenRuntimeManager::UpdateEnvironment()
{
    const Hash128 key = CurrentEnvironmentKey();
    if (key == m_EnvironmentHash)
        return;
    GIUpdateManager& manager = *GetUpdateManager();
    const gikit::GeoGuid id = KitIdOf(kEnvironmentId);
    if (key == Hash128{})
        manager.ClearEnvironment(id);
    else
    {
        m_EnvironmentCube.resize(size_t(kEnvironmentResolution) * kEnvironmentResolution * 6);
        if (CaptureEnvironment(kEnvironmentResolution, m_EnvironmentCube.data()))
            manager.SetEnvironment(id, kEnvironmentResolution,
                                   reinterpret_cast<const float*>(m_EnvironmentCube.data()));
        else
            manager.ClearEnvironment(id);
    }
    manager.CommitEnvironment();
    // Stored even when the capture failed, so a failing environment is not captured again every
    // frame but only after the keys differ again.
    m_EnvironmentHash = key;
}

void EnlightenRuntimeManager::IssueReadyAlbedo()
{
    if (m_AlbedoReady.empty())
        return;
    GIUpdateManager& manager = *GetUpdateManager();
    for (const Hash128& inputSystemHash : m_AlbedoReady)
    {
        RadiosityData* data = m_Store.FindSystem(GetRadiosityHash(inputSystemHash));
        gikit::SystemAlbedoData buffers;
        // The data may have been unloaded since the system was queued, or lack a workspace or
        // material data; the buffers then stay null and the system is reported and skipped.
        if (data != nullptr && data->GetDynamicMaterialWorkspace() != nullptr &&
            data->materialData != nullptr)
        {
            buffers.albedo = data->GetAlbedoBuffer();
            buffers.emissive = data->GetEmissiveBuffer();
        }
        if (buffers.albedo == nullptr || buffers.emissive == nullptr)
        {
            ReportLogMessage("Failed to issue albedo update.", 0, "", 0, kLogModeError);
            continue;
        }
        manager.SetSystemAlbedo(KitIdOf(inputSystemHash), buffers);
    }
    m_AlbedoReady.clear();
    // Counts passes that had something queued, not systems: three ready systems add 1.
    ++m_AlbedoIssueCount;
}

Hash128 EnlightenRuntimeManager::GetRadiosityHash(const Hash128& inputSystemHash) const
{
    return m_Session->Systems().GetRadiosityHash(inputSystemHash);
}

Texture2D* EnlightenRuntimeManager::GetSystemAtlasTexture(const Hash128& radiositySystemHash, int slot)
{
    const GISystemRecord* record = m_Session->Systems().Systems().Find(radiositySystemHash);
    if (record == nullptr || slot < 0 || slot > 2)
        return nullptr;
    return GetAtlasTexture(record->inputSystemHash, slot);
}

Texture2D* EnlightenRuntimeManager::GetAtlasTexture(const Hash128& inputSystemHash, int slot) const
{
    const AtlasedSystem* system = m_Session->Systems().FindSystem(inputSystemHash);
    const GIAtlasEntry* entry = system != nullptr ? system->GetAtlasEntry() : nullptr;
    if (entry == nullptr || slot < 0 || slot > 2)
        return nullptr;
    return dynamic_cast<Texture2D*>(FindLiveObject(entry->textures[slot]));
}

const gikit::LightFalloffTable* EnlightenRuntimeManager::GetLightFalloffTable()
{
    if (!m_Falloff)
    {
        m_Falloff = std::make_unique<gikit::LightFalloffTable>();
        for (int sample = 0; sample < gikit::kFalloffSampleCount; ++sample)
        {
            const float d = gikit::FalloffDistance(sample);
            // LightAttenuationFalloff takes the squared distance: a sample at distance 0.5 is
            // looked up with 0.25.
            m_Falloff->values[gikit::kFalloffFirstEntry + sample] = LightAttenuationFalloff(d * d);
        }
    }
    return m_Falloff.get();
}

const EnlightenSceneMapping& EnlightenRuntimeManager::GetSceneMapping() const
{
    // A lasting empty mapping gives callers a valid reference even without lightmap settings.
    static const EnlightenSceneMapping kNone;
    LightmapSettings* settings = GetLightmapSettings();
    return settings != nullptr ? settings->GetEnlightenSceneMapping() : kNone;
}

const EnlightenSceneMapping& EnlightenRuntimeManager::GetSceneMapping()
{
    // as_const picks the const overload; without it this function would call itself endlessly.
    return std::as_const(*this).GetSceneMapping();
}

const RadiosityData* EnlightenRuntimeManager::FindSystemData(const Hash128& inputSystemHash) const
{
    return m_Store.FindSystem(GetRadiosityHash(inputSystemHash));
}

const gikit::GeoRGBXTexture* EnlightenRuntimeManager::GetDirectionality(const Hash128& inputSystemHash)
{
    const RadiosityData* data = FindSystemData(inputSystemHash);
    return data != nullptr ? data->directionalityTexture : nullptr;
}

std::vector<uint32_t> EnlightenRuntimeManager::CaptureInputLightingColours(const Hash128& inputSystemHash)
{
    std::vector<uint32_t> colours;
    GIUpdateManager* manager = GetUpdateManager();
    const RadiosityData* data = FindSystemData(inputSystemHash);
    if (manager == nullptr || data == nullptr || data->inputWorkspace == nullptr)
        return colours;
    gikit::MultithreadCpuUpdateManager::InputLightingCopy copy;
    manager->CopyInputLighting(KitIdOf(inputSystemHash), copy);
    // The kit fills the copy, so it has to be done before the values are read and before this
    // local goes out of scope.
    manager->Flush();
    for (int cluster = 0; cluster < copy.clusterCount; ++cluster)
    {
        // The top byte is always 1 and channel 0 takes the lowest byte: 1.0, 0.5 and 0.0 become
        // 255, 128 and 0 and pack to 0x010080FF.
        uint32_t packed = 1u << 24;
        for (int channel = 0; channel < 3; ++channel)
        {
            const float value = std::clamp(copy.values[cluster * 4 + channel], 0.0f, 1.0f);
            packed |= uint32_t(value * 255.0f + 0.5f) << (channel * 8);
        }
        colours.push_back(packed);
    }
    // The copied values lie in kit memory and are this function's to free, after the last read
    // above.
    gikit::Free(copy.values, "inputBuffer");
    return colours;
}

/*
 * Ties particle renderers to culling and to their particle systems. Once installed, the callback
 * turns each listed renderer into a geometry request, hands the batch over for one camera and
 * leaves a fence with the particle manager. The link functions work the other way, looking up the
 * renderer on a system's game object to read its settings or store its bounds.
 */
#include "Runtime/Particles/Rendering/ParticleRendererCallbacks.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Particles/ParticleRendererLink.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemManager.h"
#include "Runtime/Particles/Rendering/ParticleGeometryPreparation.h"
#include "Runtime/Particles/Rendering/ParticleSystemRenderer.h"
#include "Runtime/Transform/Transform.h"

#include <vector>

namespace
{

// The cast relies on the exact class ID matching. The result is null when the object has no such
// renderer, which both link functions test for.
ParticleSystemRenderer* RendererOn(const GameObject& gameObject)
{
    return static_cast<ParticleSystemRenderer*>(
        gameObject.QueryComponentByExactClassID(ClassID::ParticleSystemRenderer));
}

// Returns false and leaves `info` untouched when there is no renderer.
bool GetRendererInfo(const GameObject& gameObject, ParticleRendererInfo& info)
{
    const ParticleSystemRenderer* renderer = RendererOn(gameObject);
    if (renderer == nullptr)
        return false;
    const ParticleRendererSettings& s = renderer->GetSettings();
    info.renderMode = s.renderMode;
    info.velocityScale = s.velocityScale;
    info.lengthScale = s.lengthScale;
    info.largestMeshExtent = renderer->GetLargestMeshExtent();
    info.pivot = s.pivot;
    return true;
}

void SetRendererBounds(GameObject& gameObject, const AABB& worldBounds)
{
    if (ParticleSystemRenderer* renderer = RendererOn(gameObject))
        renderer->SetBounds(worldBounds);
}

// Judges by mode alone: a curve in another mode counts as varying even if its values never differ.
bool CurveIsConstant(const MinMaxCurve& curve)
{
    return curve.minMaxState == kCurveModeScalar;
}

// Whether anything can give the particles of a system angles of their own.
bool RotationFixed(const ParticleSystem& system)
{
    const InitialModule& initial = system.GetInitialModule();
    // With the initial module disabled its start curves are ignored. The X and Y curves matter
    // only under rotation3D.
    if (initial.GetEnabled())
    {
        if (!CurveIsConstant(initial.startRotation))
            return false;
        if (initial.rotation3D && !(CurveIsConstant(initial.startRotationX) && CurveIsConstant(initial.startRotationY)))
            return false;
    }
    return !system.GetRotationModule().GetEnabled() && !system.GetRotationBySpeedModule().GetEnabled();
}

ParticleGeometryRequest RequestFor(ParticleSystemRenderer& renderer)
{
    ParticleGeometryRequest request;
    request.renderer = &renderer;
    ParticleSystem* system = static_cast<ParticleSystem*>(
        renderer.GetGameObject().QueryComponentByExactClassID(ClassID::ParticleSystem));
    // Without a system the request carries just its renderer, so the batch still has one entry per
    // listed renderer.
    if (system == nullptr)
        return request;
    ParticleSystemSharedData& shared = system->GetSharedData();
    // These are pointers into the system's shared data, not copies, so that data must outlive the
    // request's use.
    request.particles = &shared.particles;
    request.modules.color = &shared.color;
    request.modules.colorBySpeed = &shared.colorBySpeed;
    request.modules.size = &shared.size;
    request.modules.sizeBySpeed = &shared.sizeBySpeed;
    request.modules.uv = &shared.uv;
    request.modules.rotationFixed = RotationFixed(*system);

    // Must precede the reads of localToWorld and emitterScale below, which come from the state it
    // updates.
    system->UpdateTransformState();
    const ParticleSystemState& state = system->GetState();
    ParticleRenderParams& params = request.params;
    // For other systems particleToWorld keeps the value it was constructed with; the rotation and
    // scale below are filled in either case.
    if (system->GetSettings().moveWithTransform)
        params.particleToWorld = state.localToWorld;
    QuaternionToMatrix4x4(renderer.GetGameObject().GetTransform().GetRotation(), params.systemRotation);
    params.renderScale = state.emitterScale;
    FillSheetTiles(shared.uv, params);
    return request;
}

} // namespace

void PrepareVisibleParticleRenderers(void* renderers, void* count, void* camera)
{
    BaseRenderer** list = static_cast<BaseRenderer**>(renderers);
    const uint32_t total = *static_cast<uint32_t*>(count);
    // Comes before the requests are built, since they read the systems' state and point at
    // particle buffers that simulation jobs work on.
    ParticleSystem::SyncJobs();
    std::vector<ParticleGeometryRequest> requests;
    requests.reserve(total);
    // The static casts check nothing: every entry must be a ParticleSystemRenderer. Going down
    // through Renderer lets the compiler adjust the pointer at each step.
    for (uint32_t i = 0; i < total; ++i)
        requests.push_back(RequestFor(*static_cast<ParticleSystemRenderer*>(static_cast<Renderer*>(list[i]))));
    // On false no fence is inserted and the manager keeps the one it had. The request array itself
    // lives only until this function returns.
    if (!PrepareParticleGeometry(requests.data(), requests.size(), *static_cast<Camera*>(camera)))
        return;
    // The next simulation waits until the device is done with this geometry.
    if (ParticleSystemManager* manager = GetParticleSystemManagerPtr())
        manager->SetGraphicsFence(GetGfxDevice().InsertCPUFence());
}

void InstallParticleRendererCallbacks()
{
    GetGlobalCallbacks().particleSystemRenderers.Register(&PrepareVisibleParticleRenderers);
    ParticleRendererLink& link = GetParticleRendererLink();
    link.getInfo = &GetRendererInfo;
    link.setBounds = &SetRendererBounds;
}

// Undoes the install: unregisters the same function pointer and resets the whole link to its
// default-constructed state, not just the two members set above.
void RemoveParticleRendererCallbacks()
{
    GetGlobalCallbacks().particleSystemRenderers.Unregister(&PrepareVisibleParticleRenderers);
    GetParticleRendererLink() = ParticleRendererLink();
}

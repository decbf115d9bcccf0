/*
 * Decides per renderer whether cached geometry can stay and rebuilds the rest in one blocking
 * call. PrepareParticleGeometry walks the requests once, records the camera key and counts in each
 * draw state and creates the jobs, then issues mesh jobs one command at a time and quad jobs as a
 * single batch. Chunk handles reach the draw states only after the fence of their command has been
 * waited on. The two Fill functions and ComputeNearPlaneWidth supply the parameters the jobs read.
 */
#include "Runtime/Particles/Rendering/ParticleGeometryPreparation.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Particles/Modules/UVModule.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/Rendering/ParticleSystemRenderer.h"
#include "Runtime/Particles/Rendering/ParticleVertex.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{

// Compares bits, not values: 0.0 and -0.0 count as different, which costs no more than a rebuild.
bool SameMatrix(const Matrix4x4f& a, const Matrix4x4f& b)
{
    return std::memcmp(a.GetPtr(), b.GetPtr(), sizeof(float) * 16) == 0;
}

// Particle contents are not compared, so new particle data under an unchanged camera is picked up
// only once the block stops being valid or `built` is cleared.
bool StillCurrent(const ParticleDrawState& draw, const DynamicVBO& buffer, const Matrix4x4f& worldToClip,
                  uint32_t cullingMask)
{
    return draw.built && buffer.IsBlockValid(draw.chunk) && draw.builtForCullingMask == cullingMask &&
           SameMatrix(draw.builtForWorldToClip, worldToClip);
}

} // namespace

void FillSheetTiles(const UVModule& sheet, ParticleRenderParams& params)
{
    // Set before the early return, so a disabled sheet still leaves a usable divisor.
    params.sheetTilesX = params.sheetTilesY = 1;
    if (!sheet.GetEnabled())
        return;
    // A count that does not fit would wrap, to 0 at worst: a frame from a
    // division by zero.
    params.sheetTilesX = static_cast<uint16_t>(std::clamp(sheet.tilesX, 1, 0xFFFF));
    // Zero and negative counts rise to 1; 40,000 rows become 32,767.
    params.sheetTilesY = static_cast<uint16_t>(std::clamp(sheet.tilesY, 1, 0x7FFF));
}

float ComputeNearPlaneWidth(Camera& camera)
{
    const Rectf rect = camera.GetPixelRect();
    const float nearPlane = camera.GetNear();
    // Both lower corners are unprojected at the near distance, so their separation is the
    // rectangle's width in world units.
    const Vector3f left = camera.ScreenToWorldPoint(Vector3f(rect.x, rect.y, nearPlane));
    const Vector3f right = camera.ScreenToWorldPoint(Vector3f(rect.x + rect.width, rect.y, nearPlane));
    return Magnitude(right - left);
}

void FillCameraRenderParams(Camera& camera, const ParticleRendererSettings& settings, float nearPlaneWidth,
                            ParticleRenderParams& params)
{
    params.worldToCamera = camera.GetWorldToCameraMatrix();
    params.cameraVelocity = camera.GetVelocity();
    // Each projection sets just one pair below; the other pair must be zero because HalfSize
    // computes depth * slope + offset for both.
    params.minSizeSlope = params.maxSizeSlope = params.minSizeOffset = params.maxSizeOffset = 0.0f;
    const float smallest = nearPlaneWidth * settings.minParticleSize;
    const float largest = nearPlaneWidth * settings.maxParticleSize;
    if (camera.GetOrthographic())
    {
        // Without perspective the visible width is the same at every depth, so the limits are
        // constants.
        params.minSizeOffset = smallest;
        params.maxSizeOffset = largest;
    }
    else
    {
        // Depth is negative in front of the camera: the limits grow with it.
        params.minSizeSlope = -smallest / camera.GetNear();
        // With a near width of 2, a near distance of 0.5 and maxParticleSize 0.5 the slope is -2:
        // at z = -10 the limit is 20, half of the 40 units visible there.
        params.maxSizeSlope = -largest / camera.GetNear();
    }
}

bool PrepareParticleGeometry(ParticleGeometryRequest* requests, size_t count, Camera& camera)
{
    if (count == 0 || !IsGfxDevice())
        return false;
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& buffer = device.GetDynamicVBO();
    const Matrix4x4f worldToClip = camera.GetWorldToClipMatrix();
    const uint32_t cullingMask = camera.GetCullingMask();
    const float nearPlaneWidth = ComputeNearPlaneWidth(camera);

    std::vector<GfxDeviceAsyncCommand::ManyItem> items;
    std::vector<ParticleDrawState*> drawn;
    std::vector<GfxDeviceAsyncCommand::ManyItem> meshItems;
    std::vector<ParticleDrawState*> meshDrawn;
    // Bytes taken by the quad systems so far. Systems of 10 and 5 particles start at 0 and 10 *
    // kParticleQuadVertexBytes, so items must stay in the order in which offsets are handed out.
    uint32_t vertexOffset = 0;
    uint32_t largestCount = 0;
    // Zero means that no quad system has needed a fence yet; all quad items then share one.
    uint32_t fence = 0;
    for (size_t i = 0; i < count; ++i)
    {
        ParticleGeometryRequest& request = requests[i];
        ParticleSystemRenderer& renderer = *request.renderer;
        ParticleDrawState& draw = renderer.GetDrawState();
        if (StillCurrent(draw, buffer, worldToClip, cullingMask))
            continue;
        const uint32_t particleCount =
            request.particles != nullptr ? static_cast<uint32_t>(request.particles->Count()) : 0;
        // Recorded before the empty checks, so a renderer with nothing to show also gets its
        // counts reset.
        draw.built = true;
        draw.builtForWorldToClip = worldToClip;
        draw.builtForCullingMask = cullingMask;
        draw.particleCount = particleCount;
        draw.meshCount = 0;
        const bool meshes = renderer.GetSettings().renderMode == kParticleRenderMesh;
        const Mesh* firstMesh = renderer.GetResolvedMesh(0);
        // Mesh mode without a usable first mesh is handled like an empty system: no job is
        // created.
        if (meshes && (firstMesh == nullptr || firstMesh->GetVertexCount() == 0))
            draw.particleCount = 0;
        if (draw.particleCount == 0)
            continue;

        const bool withSheet = request.modules.uv != nullptr && request.modules.uv->GetEnabled();
        // Mesh particles turn about an axis of their own.
        if (meshes && !request.particles->UsesAxisOfRotation())
            request.particles->EnableAxisOfRotation();
        ParticleGeometryJob* job = CreateParticleGeometryJob(*request.particles, withSheet);
        job->params = request.params;
        // Must follow the copy of request.params, which would otherwise overwrite the camera's
        // part.
        FillCameraRenderParams(camera, renderer.GetSettings(), nearPlaneWidth, job->params);
        job->settings = renderer.GetSettings();
        job->modules = request.modules;
        draw.drawMatrix = request.params.particleToWorld;
        if (meshes)
        {
            SetupMeshParticles(renderer, *request.particles, job->mesh);
            job->writtenSections = &draw.meshSections;
            draw.meshCount = job->mesh.meshCount;
            draw.meshStride = job->mesh.vertexStride;
            draw.meshChannelMask = job->mesh.channelMask;
            draw.meshLayout = job->mesh.layout;
            // Cleared while the job is still unissued. The job reports its sections through the
            // pointer taken above, so clearing them after the command would lose them.
            draw.meshSections = ParticleMeshSections();
            draw.vertexByteOffset = draw.indexByteOffset = 0;
            // The fence of 0 is a placeholder, filled in by the loop that issues the command.
            meshItems.push_back({0, job, job->mesh.vertexStride, job->mesh.TotalVertices(), job->mesh.TotalIndices()});
            meshDrawn.push_back(&draw);
            continue;
        }
        if (fence == 0)
            fence = device.AllocateAsyncFence();
        // Four vertices per particle and no indices: those come from the shared item added later.
        items.push_back({fence, job, sizeof(ParticleVertex), 4 * particleCount, 0});
        draw.vertexByteOffset = vertexOffset;
        draw.indexByteOffset = 0;
        vertexOffset += kParticleQuadVertexBytes * particleCount;
        largestCount = std::max(largestCount, particleCount);
        drawn.push_back(&draw);
    }
    // Each mesh system in a chunk of its own: a chunk has one vertex stride,
    // and systems' layouts differ.
    for (size_t i = 0; i < meshItems.size(); ++i)
    {
        // Each command is waited for before the next is issued; meshDrawn runs parallel to
        // meshItems, so index i names the same system in both.
        meshItems[i].fence = device.AllocateAsyncFence();
        DynamicVBOChunkHandle chunk;
        device.ExecuteAsyncMany(&RunParticleGeometryJob, &meshItems[i], 1, kPrimitiveTriangles, chunk);
        device.WaitOnAsyncFence(meshItems[i].fence);
        meshDrawn[i]->chunk = chunk;
    }
    if (items.empty())
        return !meshItems.empty();

    // Without native quads a quad becomes two triangles, six indices. If the largest system has
    // 100 particles, below the cap, the extra item asks for 600 indices and no vertices, so the
    // offsets above still hold.
    const bool nativeQuads = GetGraphicsCaps().hasNativeQuads;
    // One index pattern for every quad system of the chunk: runs never
    // address more than 16,384 quads.
    if (!nativeQuads)
        items.push_back(
            {fence, CreateSharedQuadIndexJob(std::min(largestCount, kMaxParticleQuadsPerRun)), 1, 0,
             6 * std::min(largestCount, kMaxParticleQuadsPerRun)});
    DynamicVBOChunkHandle chunk;
    device.ExecuteAsyncMany(&RunParticleGeometryJob, items.data(), static_cast<int>(items.size()),
                            nativeQuads ? kPrimitiveQuads : kPrimitiveTriangles, chunk);
    device.WaitOnAsyncFence(fence);
    // All quad systems receive the same handle and are told apart by vertexByteOffset.
    for (ParticleDrawState* draw : drawn)
        draw->chunk = chunk;
    return true;
}

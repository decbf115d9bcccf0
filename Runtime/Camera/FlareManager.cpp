/*
 * Keeps a table of flares and, for each registered camera, a fading visibility per table slot, and
 * draws the visible ones as textured quads. RenderFlares first steps the current camera's
 * visibilities in jobs that test the viewport and cast a ray, then Draw turns the flares still
 * above zero into camera-space elements. Those are packed into batches, built by geometry jobs
 * into dynamic vertex chunks and drawn in runs that share a texture. A flare's handle is its slot,
 * so the visibility vectors must stay as long as the flare table. The jobs point into these
 * tables, so both stages wait for their jobs before going on.
 */
#include "Runtime/Camera/FlareManager.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/DeviceProjection.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/ScreenSpriteVertex.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Modules/IRaycast.h"
#include "Runtime/Modules/InitCleanup.h"
#include "Runtime/Modules/ModuleInterfaces.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/SavedProperties.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Textures/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

// The geometry jobs step through the vertex buffer by kVertexStride but write whole
// ScreenSpriteVertex values, so the two sizes must agree.
static_assert(sizeof(ScreenSpriteVertex) == FlareManager::kVertexStride);

namespace
{
// A directional flare has no distance of its own, so its blocking ray gets this fixed length.
constexpr float kDirectionalRayLength = 10000.0f;

FlareManager* g_FlareManager = nullptr;
uint32_t g_FlareManagerSerials = 0;
FlareLookup g_FlareLookup = nullptr;
FlareFogFactorSource g_FogSource = nullptr;
// The comma expression registers the cleanup while the globals are initialised; the bool just
// gives that call a place to run.
const bool g_FlareManagerCleanup =
    (RegisterInitCleanupCallbacks(nullptr, [](void*) { DestroyFlareManager(); }, 0, nullptr), true);

// Id 0 means no flare and never reaches the installed lookup.
const FlareDescription* FindFlare(int32_t instanceID)
{
    return g_FlareLookup != nullptr && instanceID != 0 ? g_FlareLookup(instanceID) : nullptr;
}

// Up to ten flares whose visibility one job updates.
struct VisibilityJob
{
    // The entries and visibilities point into the manager's own vectors, so neither may grow or
    // shrink until the jobs have finished.
    const FlareEntry* entries[FlareManager::kFlaresPerVisibilityJob];
    float* visibilities[FlareManager::kFlaresPerVisibilityJob];
    // Worked out before scheduling, so the jobs do not touch the Camera.
    Vector3f viewportPoints[FlareManager::kFlaresPerVisibilityJob];
    int32_t count;
    float farPlane;
    Vector3f cameraPosition;
    float deltaTime;
};

bool IsUnblocked(const FlareEntry& flare, const Vector3f& from)
{
    // Without a physics module nothing can block a flare, and the viewport test alone decides.
    IRaycast* raycast = GetIRaycast();
    if (raycast == nullptr)
        return true;
    Ray ray;
    ray.origin = from;
    float length = kDirectionalRayLength;
    // A directional flare stores a direction in position, and the ray runs against it.
    if (flare.directional)
        ray.direction = -flare.position;
    else
    {
        const Vector3f towards = flare.position - from;
        length = std::sqrt(towards.x * towards.x + towards.y * towards.y + towards.z * towards.z);
        // A flare exactly at the camera has no direction; a fixed one avoids dividing by zero, and
        // the ray's length stays 0.
        ray.direction = length > 0.0f ? towards / length : Vector3f(0, 0, 1);
    }
    RaycastHit hit;
    // The inverted mask leaves the ignored layers out of the ray test, so colliders on them do not
    // hide the flare.
    return !raycast->Raycast(ray, length, ~flare.ignoreLayers, kQueryTriggerUseGlobal, hit);
}

// Runs once per index, each taking one entry of the job array. A flare appears in a single job, so
// the visibility writes need no lock.
void RunVisibilityJob(void* userData, uint32_t index)
{
    const VisibilityJob& job = static_cast<const VisibilityJob*>(userData)[index];
    for (int32_t i = 0; i < job.count; ++i)
    {
        const FlareEntry& flare = *job.entries[i];
        const Vector3f& point = job.viewportPoints[i];
        // The far plane limits positional flares only; a flare outside the viewport skips the ray
        // and starts to fade out.
        bool visible = false;
        // Points on the viewport's edge count as outside.
        if ((flare.directional || job.farPlane > point.z) && point.x > 0.0f && point.x < 1.0f && point.y > 0.0f &&
            point.y < 1.0f)
            visible = IsUnblocked(flare, job.cameraPosition);
        *job.visibilities[i] = FadeFlareVisibility(*job.visibilities[i], visible, flare.fadeSpeed, job.deltaTime);
    }
}

// What one geometry job builds: up to 64 elements, each with its flare's values.
struct FlareBatch
{
    // The job reads its vertex pointer from data[0] and its index pointer from data[1], and writes
    // nothing when either is null.
    GfxDeviceAsyncCommand::Outputs outputs;
    int32_t count;
    uint16_t firstVertex; // of the batch in its chunk
    bool linearColorSpace;
    // These point into the flare assets' own element arrays, which must not change until the last
    // chunk is built.
    const FlareElement* elements[FlareManager::kElementsPerBatch];
    FlareElementQuad quads[FlareManager::kElementsPerBatch];
};

void FlareGeometryJob(void* userData)
{
    const FlareBatch& batch = *static_cast<const FlareBatch*>(userData);
    uint8_t* vertices = static_cast<uint8_t*>(batch.outputs.data[0]);
    uint16_t* indices = static_cast<uint16_t*>(batch.outputs.data[1]);
    if (vertices == nullptr || indices == nullptr)
        return;
    // Writes go to places counted from the batch's start, while index values count from the
    // chunk's. With firstVertex 256, element 2 fills the batch's vertices 8 to 11 but its indices
    // refer to 264 to 267.
    for (int32_t i = 0; i < batch.count; ++i)
        WriteFlareElement(*batch.elements[i], batch.quads[i], batch.linearColorSpace,
                          vertices + static_cast<size_t>(i) * 4 * FlareManager::kVertexStride, indices + i * 6,
                          static_cast<uint16_t>(batch.firstVertex + i * 4));
}

// A flare to draw: its texture and where its elements start among all drawn.
struct DrawnFlare
{
    // Element numbers run over all drawn flares without gaps, in the same order as the batches, so
    // a range of them maps directly to a range of a chunk.
    Texture* texture;
    int32_t firstElement;
    int32_t elementCount;
};
} // namespace

void SetFlareLookup(FlareLookup lookup)
{
    g_FlareLookup = lookup;
}

FlareLookup GetFlareLookup()
{
    return g_FlareLookup;
}

void SetFlareFogFactorSource(FlareFogFactorSource source)
{
    g_FogSource = source;
}

// Moves the visibility towards 1 or 0 without passing it, fading out at half the speed of fading
// in. With speed 3 and 0.1 seconds the step is 0.3: from 0.5 a visible flare goes to 0.8 and a
// hidden one to 0.35, while a visible one at 0.9 stops at 1.
float FadeFlareVisibility(float current, bool visible, float fadeSpeed, float deltaTime)
{
    const float target = visible ? 1.0f : 0.0f;
    const float step = fadeSpeed * deltaTime;
    // A step of no number would stay in the visibility for good.
    if (std::isnan(step))
        return current;
    if (target > current)
        return std::min(current + step, 1.0f);
    if (target < current)
        return std::max(current - 0.5f * step, 0.0f);
    return current;
}

// Gives the part of the texture that holds an image, as u min, u max, v min, v max, with v counted
// from the top; WriteFlareElement turns v over. The insets a and c, half a texel there, keep
// filtering from reading the neighbouring image.
void FlareImageRect(int32_t layout, int32_t image, float a, float c, float out[4])
{
    float uMin = 0, uMax = 1, vMin = 0, vMax = 1;
    if (layout == 0)
    {
        // Image 0 fills the upper half. The others are half as wide and a quarter as high, two to
        // a row below it: image 4 has j = 3 and covers u 0.5 to 1 and v 0.75 to 1, before the
        // inset.
        if (image <= 0)
        {
            uMin = a, uMax = 1 - a, vMin = c, vMax = 0.5f - c;
        }
        else
        {
            const int j = image - 1;
            uMin = 0.5f * (j % 2) + a;
            uMax = 0.5f * (j % 2 + 1) - a;
            vMin = 0.5f + 0.25f * (j / 2) + c;
            vMax = 0.5f + 0.25f * (j / 2 + 1) - c;
        }
    }
    else if (layout == 1)
    {
        // Image 0 fills the upper half, 1 and 2 stack in the lower left quarter, and the rest are
        // small cells, two to a row, in the lower right quarter. Image 6 has j = 3 and covers u
        // 0.75 to 1 and v 0.625 to 0.75 before the inset.
        if (image <= 0)
            uMin = 0, uMax = 1 - a, vMin = 0, vMax = 0.5f - c;
        else if (image == 1)
            uMin = 0, uMax = 0.5f - a, vMin = 0.5f, vMax = 0.75f - c;
        else if (image == 2)
            uMin = 0, uMax = 0.5f - a, vMin = 0.75f, vMax = 1 - c;
        else
        {
            const int j = image - 3;
            uMin = 0.5f + 0.25f * (j % 2) + a;
            uMax = 0.5f + 0.25f * (j % 2 + 1) - a;
            vMin = 0.5f + 0.125f * (j / 2) + c;
            vMax = 0.5f + 0.125f * (j / 2 + 1) - c;
        }
    }
    else
    {
        // From layout 2 on the texture is a grid of n by n equal cells, numbered by row. Layout 5
        // gives n = 4, so image 6 lies in column 2, row 1: u 0.5 to 0.75 and v 0.25 to 0.5 before
        // the inset.
        const int n = layout - 1;
        // A negative image number uses the first cell, like the other layouts.
        const int i = std::max(image, 0);
        const float cell = 1.0f / static_cast<float>(n);
        uMin = static_cast<float>(i % n) * cell + a;
        uMax = static_cast<float>(i % n + 1) * cell - a;
        vMin = static_cast<float>(i / n) * cell + c;
        vMax = static_cast<float>(i / n + 1) * cell - c;
    }
    out[0] = uMin;
    out[1] = uMax;
    out[2] = vMin;
    out[3] = vMax;
}

void WriteFlareElement(const FlareElement& element, const FlareElementQuad& quad, bool linearColorSpace,
                       uint8_t* vertices, uint16_t* indices, uint16_t firstVertex)
{
    // The point is in camera space, where the middle of the view is x = y = 0, so its x and y also
    // give the direction from the middle to the flare.
    const float x = quad.point.x, y = quad.point.y, z = quad.point.z;
    const float length = std::sqrt(x * x + y * y);
    // A flare in the middle of the view has no such direction; the x axis stands in and avoids a
    // division by zero.
    const float dx = length > 0.00001f ? x / length : 1.0f;
    const float dy = length > 0.00001f ? y / length : 0.0f;
    float rect[4];
    FlareImageRect(quad.textureLayout, element.imageIndex, quad.halfTexelU, quad.halfTexelV, rect);
    // Scaling by depth cancels the perspective division, so an element keeps its size on screen at
    // any distance. z is negative in front of the camera, which makes s negative as well.
    const float s = element.size * z * quad.brightness * 0.01f;
    // Position 0 lies on the light, 1 in the middle of the view, and 2 as far beyond the middle as
    // the light is before it.
    const float cx = (1.0f - element.position) * x;
    const float cy = (1.0f - element.position) * y;
    // A rotating quad has a diagonal along the line to the middle. Its half diagonal is 1.4 times
    // s, about the square root of two, so it is nearly as large as an upright quad with half side
    // s.
    const float hx = element.rotate ? 1.4f * s * dx : s;
    const float hy = element.rotate ? 1.4f * s * dy : s;

    const float k = LinearToGammaSpace(quad.brightness);
    ColorRGBAf color = element.color;
    // An element with its own colour fades with brightness regardless of its fade flag; one tinted
    // by the light fades only when the flag is set.
    if (!element.useLightColor)
        color = ColorRGBAf(color.r * k, color.g * k, color.b * k, color.a * k);
    else
    {
        color = ColorRGBAf(quad.lightColor.r * color.r, quad.lightColor.g * color.g, quad.lightColor.b * color.b,
                           quad.lightColor.a * color.a);
        if (element.fade)
            color = ColorRGBAf(color.r * k, color.g * k, color.b * k, color.a * k);
    }
    ColorRGBA32 packed(PackChannel(color.r), PackChannel(color.g), PackChannel(color.b), PackChannel(color.a));
    // The conversion starts from the channels already rounded to 8 bits. Alpha is not a colour and
    // stays as it is.
    if (linearColorSpace)
        packed = ColorRGBA32(PackChannel(GammaToLinearSpace(packed.r / 255.0f)),
                             PackChannel(GammaToLinearSpace(packed.g / 255.0f)),
                             PackChannel(GammaToLinearSpace(packed.b / 255.0f)), packed.a);

    ScreenSpriteVertex* v = reinterpret_cast<ScreenSpriteVertex*>(vertices);
    // With s negative, subtracting hx and hy moves right and up, so an upright quad's first corner
    // is its upper right one and takes u max and v min. Changing the sign of s would turn the
    // image round.
    v[0] = ScreenSpriteVertex{{cx - hx, cy - hy, z}, packed, {rect[1], 1.0f - rect[2]}};
    v[1] = ScreenSpriteVertex{{cx + hy, cy - hx, z}, packed, {rect[0], 1.0f - rect[2]}};
    v[2] = ScreenSpriteVertex{{cx + hx, cy + hy, z}, packed, {rect[0], 1.0f - rect[3]}};
    v[3] = ScreenSpriteVertex{{cx - hy, cy + hx, z}, packed, {rect[1], 1.0f - rect[3]}};
    // Two triangles share the diagonal from corner 0 to corner 2.
    const uint16_t quadIndices[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i)
        indices[i] = static_cast<uint16_t>(firstVertex + quadIndices[i]);
}

// Each manager takes a new serial number, starting at 1. If the shader cannot be found the
// material stays empty: visibilities still update, but Draw returns at once.
FlareManager::FlareManager() : m_Serial(++g_FlareManagerSerials)
{
    ScriptMapper* mapper = GetScriptMapper();
    if (Shader* shader = mapper != nullptr ? mapper->FindShader("Hidden/Internal-Flare") : nullptr)
        m_Material = Material::CreateMaterial(shader, kEngineHideFlags);
}

FlareManager::~FlareManager() = default;

// Reuses the lowest free slot or appends one, and returns its index as the handle. No slot below
// m_FirstFreeCandidate is free, so the search can start there.
int32_t FlareManager::AddFlare()
{
    for (size_t slot = m_FirstFreeCandidate; slot < m_Flares.size(); ++slot)
        if (!m_Flares[slot].used)
        {
            // Just the mark changes here; the former flare's other values stay until UpdateFlare
            // overwrites them.
            m_Flares[slot].used = true;
            m_FirstFreeCandidate = slot + 1;
            // The new flare must not inherit the former one's visibility, so it fades in from 0
            // for every registered camera.
            for (auto& [camera, visibilities] : m_Visibilities)
                visibilities[slot] = 0.0f;
            return static_cast<int32_t>(slot);
        }
    m_Flares.push_back(FlareEntry());
    m_FirstFreeCandidate = m_Flares.size();
    // Keeps each camera's vector as long as the flare table, which lets the other methods index it
    // by slot unchecked.
    for (auto& [camera, visibilities] : m_Visibilities)
        visibilities.push_back(0.0f);
    return static_cast<int32_t>(m_Flares.size() - 1);
}

void FlareManager::UpdateFlare(int32_t handle, int32_t flareInstanceID, const Vector3f& position, bool directional,
                               float brightness, const ColorRGBAf& color, float fadeSpeed, uint32_t layerMask,
                               uint32_t ignoreLayers)
{
    // A handle outside the table is ignored.
    if (handle < 0 || static_cast<size_t>(handle) >= m_Flares.size())
        return;
    FlareEntry& flare = m_Flares[static_cast<size_t>(handle)];
    flare.flare = flareInstanceID;
    flare.position = position;
    flare.directional = directional;
    flare.brightness = brightness;
    flare.color = color;
    flare.fadeSpeed = fadeSpeed;
    flare.layerMask = layerMask;
    flare.ignoreLayers = ignoreLayers;
}

void FlareManager::DeleteFlare(int32_t handle)
{
    if (handle >= 0 && static_cast<size_t>(handle) < m_Flares.size())
    {
        // The slot is marked free but not erased, since erasing would shift the handles of the
        // flares after it.
        m_Flares[static_cast<size_t>(handle)].used = false;
        // Restores the rule AddFlare relies on: deleting handle 2 while the search would start at
        // 5 moves the start back to 2.
        m_FirstFreeCandidate = std::min(m_FirstFreeCandidate, static_cast<size_t>(handle));
    }
}

void FlareManager::AddCamera(const Camera& camera)
{
    // Gives every slot a value, free ones included. Adding a camera again restarts its fades from
    // 0.
    m_Visibilities[&camera].assign(m_Flares.size(), 0.0f);
}

void FlareManager::RemoveCamera(const Camera& camera)
{
    m_Visibilities.erase(&camera);
}

// Returns the manager's own vector, indexed by flare handle, or null for a camera that is not
// registered. Removing the camera ends the vector's life.
const std::vector<float>* FlareManager::GetVisibilities(const Camera& camera) const
{
    const auto found = m_Visibilities.find(&camera);
    return found != m_Visibilities.end() ? &found->second : nullptr;
}

// Packs the used flares into jobs, runs them and waits. With ten flares to a job, 23 used flares
// make jobs of 10, 10 and 3.
void FlareManager::UpdateVisibility(Camera& camera, std::vector<float>& visibilities, float deltaTime)
{
    const Vector3f cameraPosition = camera.GetCameraToWorldMatrix().GetPosition();
    std::vector<VisibilityJob> jobs;
    for (size_t slot = 0; slot < m_Flares.size(); ++slot)
    {
        const FlareEntry& flare = m_Flares[slot];
        if (!flare.used)
            continue;
        if (jobs.empty() || jobs.back().count == kFlaresPerVisibilityJob)
        {
            // Growing the vector can move the jobs, so their address is taken only after this
            // loop.
            VisibilityJob& job = jobs.emplace_back();
            job.count = 0;
            job.farPlane = camera.GetFar();
            job.cameraPosition = cameraPosition;
            job.deltaTime = deltaTime;
        }
        VisibilityJob& job = jobs.back();
        job.entries[job.count] = &flare;
        job.visibilities[job.count] = &visibilities[slot];
        job.viewportPoints[job.count] =
            camera.WorldToViewportPoint(flare.directional ? cameraPosition + flare.position : flare.position);
        ++job.count;
    }
    if (jobs.empty())
        return;
    JobFence fence;
    ScheduleJobForEachWithCombine(fence, &RunVisibilityJob, jobs.data(), static_cast<uint32_t>(jobs.size()), nullptr);
    // The jobs live in a local vector and write into the caller's, so they must finish before the
    // return.
    CompleteJobFence(fence);
}

// Each call advances the fade by deltaTime, so a second call for the same camera render would fade
// its flares twice as fast.
void FlareManager::RenderFlares(float deltaTime)
{
    RenderManager* manager = GetRenderManagerPtr();
    Camera* camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    if (camera == nullptr)
        return;
    const auto found = m_Visibilities.find(camera);
    if (found == m_Visibilities.end())
        return;
    // Updating first lets the draw use this render's visibilities.
    UpdateVisibility(*camera, found->second, deltaTime);
    Draw(*camera, found->second);
}

void FlareManager::Draw(Camera& camera, const std::vector<float>& visibilities)
{
    Material* material = m_Material.Dereference();
    Shader* shader = material != nullptr ? material->GetShader() : nullptr;
    if (shader == nullptr)
        return;
    const Matrix4x4f worldToCamera = camera.GetWorldToCameraMatrix();
    const bool linear = GetActiveColorSpace() == kLinearColorSpace;

    // Elements in drawing order, cut into batches of 64 that never split a
    // flare of 64 or fewer elements; a longer flare continues in further batches.
    std::vector<std::unique_ptr<FlareBatch>> batches;
    std::vector<DrawnFlare> drawn;
    int32_t totalElements = 0;
    for (size_t slot = 0; slot < m_Flares.size(); ++slot)
    {
        const FlareEntry& flare = m_Flares[slot];
        // A flare faded out completely is skipped before its asset is looked up.
        const FlareDescription* description = flare.used && visibilities[slot] > 0.0f ? FindFlare(flare.flare) : nullptr;
        Texture* texture = description != nullptr ? description->texture.Dereference() : nullptr;
        if (texture == nullptr || description->elements.empty())
            continue;
        // A directional flare is placed twice the near distance from the camera, against its
        // stored direction; MultiplyVector3 leaves out the camera's translation. As elements scale
        // with depth, this distance does not set their size on screen.
        Vector3f point = flare.directional
                             ? worldToCamera.MultiplyVector3(-(flare.position * (2.0f * camera.GetNear())))
                             : worldToCamera.MultiplyPoint3(flare.position);
        float brightness = visibilities[slot] * flare.brightness;
        // The camera looks along negative z, so -z is the depth given to the fog source. A factor
        // of 0.25 leaves 75 percent of the brightness.
        if (description->useFog && g_FogSource != nullptr)
            brightness *= 1.0f - g_FogSource(-point.z);
        const int32_t count = static_cast<int32_t>(description->elements.size());
        // A flare starts a new batch unless the current one takes it whole
        // (or, for a flare longer than a batch, a whole batch of it).
        bool startBatch =
            batches.empty() || batches.back()->count + std::min(count, kElementsPerBatch) > kElementsPerBatch;
        // With 60 elements in the current batch, a flare of 10 starts a new one because 70 is over
        // 64. A flare of 150 fills batches of 64, 64 and 22, and a following flare of 10 still
        // joins the last.
        for (const FlareElement& element : description->elements)
        {
            if (startBatch || batches.back()->count == kElementsPerBatch)
            {
                auto batch = std::make_unique<FlareBatch>();
                batch->count = 0;
                batch->linearColorSpace = linear;
                batches.push_back(std::move(batch));
                startBatch = false;
            }
            FlareBatch& batch = *batches.back();
            batch.elements[batch.count] = &element;
            batch.quads[batch.count] = FlareElementQuad{point, brightness, flare.color, description->textureLayout,
                                                        0.5f * texture->GetTexelSizeX(), 0.5f * texture->GetTexelSizeY()};
            ++batch.count;
        }
        drawn.push_back(DrawnFlare{texture, totalElements, count});
        totalElements += count;
    }
    // Leaves before any device state is touched.
    if (drawn.empty())
        return;

    GfxDevice& device = GetGfxDevice();
    // Puts the device's matrices back and refreshes the clip planes on leaving the method.
    DeviceMVPMatricesState saved(device);
    static constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The vertices are already in camera space, so the view must not move them again; the
    // projection stays the one the device holds.
    device.SetViewMatrix(kIdentity);
    static const FastPropertyName kFlareTexture("_FlareTexture");
    VertexDeclaration* declaration = device.GetVertexDeclaration(ScreenSpriteLayout());

    // The batches go to the device in chunks that 16-bit indices can address;
    // one chunk is built, waited for and drawn before the next.
    size_t nextBatch = 0;
    size_t nextFlare = 0;
    int32_t chunkFirstElement = 0;
    // The bound texture and its channels outlive a chunk, so a flare that continues in the next
    // one needs no new pass.
    Texture* boundTexture = nullptr;
    const BindingSlotSet* channels = nullptr;
    while (nextBatch < batches.size())
    {
        const uint32_t fence = device.AllocateAsyncFence();
        std::vector<GfxDeviceAsyncCommand::ManyItem> items;
        int32_t chunkElements = 0;
        // Whole batches only. The chunk limit must be at least one full batch, or the outer loop
        // would never advance, and at most 16384 elements, whose 65536 vertices are all that
        // 16-bit indices can reach.
        while (nextBatch < batches.size() && chunkElements + batches[nextBatch]->count <= kMaxElementsPerChunk)
        {
            FlareBatch& batch = *batches[nextBatch++];
            // Must be set before the jobs start, because they add it to every index they write.
            batch.firstVertex = static_cast<uint16_t>(chunkElements * 4);
            items.push_back(GfxDeviceAsyncCommand::ManyItem{fence, &batch, kVertexStride,
                                                            static_cast<uint32_t>(batch.count * 4),
                                                            static_cast<uint32_t>(batch.count * 6)});
            chunkElements += batch.count;
        }
        DynamicVBOChunkHandle chunk;
        device.ExecuteAsyncMany(&FlareGeometryJob, items.data(), static_cast<int>(items.size()), kPrimitiveTriangles,
                                chunk);
        // The jobs read the batches and write the chunk's memory, so drawing has to wait for them.
        device.WaitOnAsyncFence(fence);
        const int32_t chunkEnd = chunkFirstElement + chunkElements;

        // Runs of consecutive flares with one texture draw together.
        int32_t runStart = chunkFirstElement;
        int32_t runEnd = chunkFirstElement;
        // Draws the pending elements from runStart to runEnd, then starts an empty run there. It
        // draws nothing without channels from a pass or without vertex memory.
        const auto drawRun = [&]
        {
            if (runEnd > runStart && channels != nullptr && chunk.vertexData != nullptr)
            {
                const int32_t first = runStart - chunkFirstElement;
                const int32_t count = runEnd - runStart;
                // The index start is in bytes, two per index. A run of 5 elements starting at the
                // chunk's element 10 starts at byte 120 and has 30 indices, with 20 vertices from
                // vertex 40.
                const DrawBuffersRange range{kPrimitiveTriangles, first * 6 * 2, count * 6, 0, first * 4, count * 4, 0};
                device.GetDynamicVBO().DrawBlock(chunk, *channels, kScreenSpriteChannels, declaration, &range, 1);
            }
            runStart = runEnd;
        };
        while (nextFlare < drawn.size() && drawn[nextFlare].firstElement < chunkEnd)
        {
            DrawnFlare& flare = drawn[nextFlare];
            if (flare.texture != boundTexture)
            {
                // The pending run belongs to the old texture, so it must be drawn before the
                // material and pass change.
                drawRun();
                boundTexture = flare.texture;
                // On the material: the flare shader declares the texture, so
                // the material's own (black) value would hide a global one.
                material->SetTexture(kFlareTexture, flare.texture);
                channels = material->SetPass(0, GetGlobalShaderState(), shader->GetActiveSubShaderIndex());
            }
            // A flare longer than the chunk's rest continues in the next chunk.
            const int32_t end = std::min(flare.firstElement + flare.elementCount, chunkEnd);
            runEnd = end;
            if (end < flare.firstElement + flare.elementCount)
            {
                // The flare is cut down to what is left and nextFlare stays on it. With 100
                // elements from 936 and the chunk ending at 1000, 64 are drawn now and 36 remain,
                // starting at 1000.
                flare.elementCount -= end - flare.firstElement;
                flare.firstElement = end;
                break;
            }
            ++nextFlare;
        }
        // The last run has no texture change after it to draw it, and its vertices belong to this
        // chunk.
        drawRun();
        chunkFirstElement = chunkEnd;
    }
}

// Creates the manager on first use; GetFlareManagerPtr answers null instead, for callers that must
// not create one.
FlareManager& GetFlareManager()
{
    if (g_FlareManager == nullptr)
        g_FlareManager = new FlareManager();
    return *g_FlareManager;
}

FlareManager* GetFlareManagerPtr()
{
    return g_FlareManager;
}

void DestroyFlareManager()
{
    delete g_FlareManager;
    // Cleared so that a later GetFlareManager builds a new manager instead of returning the
    // deleted one.
    g_FlareManager = nullptr;
}

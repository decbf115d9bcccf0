#pragma once

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/BatchDrawItem.h"
#include "Runtime/Camera/QueuedRenderable.h"
#include "Runtime/Camera/RenderLoops/ForwardShadowServices.h"
#include "Runtime/Camera/RenderLoops/RenderLoopCamera.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Lighting/VisibleLights.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "tests/support/ShaderTestDevice.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

// One journal the render-loop doubles write to, in call order: "Clear",
// "Event 10", "Skybox", "Queued 2000", "draw cube with base-vp", ...
using RenderLoopJournal = std::vector<std::string>;

// The shader test device that knows which vertex program each pass bound,
// by the source it was made from.
class PassTrackingDevice : public ShaderTestDevice
{
public:
    GpuProgram* CreateGpuProgram(int type, const std::string& source, CreateGpuProgramOutput& output) override
    {
        GpuProgram* program = ShaderTestDevice::CreateGpuProgram(type, source, output);
        m_Sources[program] = source;
        return program;
    }
    void SetShadersThreadable(GpuProgram* const programs[kShaderStageCount],
                              const GpuProgramParameters* const parameters[kShaderStageCount],
                              const uint8_t* const values[kShaderStageCount]) override
    {
        ShaderTestDevice::SetShadersThreadable(programs, parameters, values);
        const auto found = m_Sources.find(programs[1]);
        m_BoundVertexSource = found != m_Sources.end() ? found->second : std::string();
        m_BoundBuiltins = GetBuiltinParamValues();
    }
    // The built-in vectors a sheet holds reach the bound programs.
    void SetShaderPropertiesCopied(const ShaderPropertySheet& sheet) override
    {
        ShaderTestDevice::SetShaderPropertiesCopied(sheet);
        for (int i = sheet.RangeBegin(ShaderPropertySheet::kVector);
             i < sheet.RangeEnd(ShaderPropertySheet::kVector); ++i)
        {
            FastPropertyName name;
            name.index = sheet.GetNameAt(i);
            if (!name.IsBuiltinVector())
                continue;
            const ShaderPropertySheet::Vector value = sheet.GetStoredVector(sheet.GetOffsetAt(i));
            std::copy(value.begin(), value.end(), m_BoundBuiltins.vectors[name.BuiltinIndex()]);
        }
    }
    const std::string& BoundVertexSource() const { return m_BoundVertexSource; }
    // What the bound programs read for a built-in, as if they read every
    // one: the device's values when their pass was applied, then what the
    // sheets handed to them since held.
    std::vector<float> BoundBuiltinVector(const char* name) const
    {
        const float* value = m_BoundBuiltins.vectors[FastPropertyName(name).BuiltinIndex()];
        return std::vector<float>(value, value + 4);
    }
    int32_t BoundBuiltinTextureID(const char* name) const
    {
        return m_BoundBuiltins.textures[FastPropertyName(name).BuiltinIndex()].textureID;
    }

private:
    std::map<const GpuProgram*, std::string> m_Sources;
    std::string m_BoundVertexSource;
    BuiltinShaderParams m_BoundBuiltins;
};

// A renderer that draws nothing: it journals each draw with the vertex
// program bound, and each multi-draw with its item count.
class JournalRenderer : public BaseRenderer
{
public:
    JournalRenderer(std::string name, RenderLoopJournal& journal, const PassTrackingDevice& device,
                    bool batchable = false)
        : BaseRenderer(1), m_Name(std::move(name)), m_Journal(journal), m_Device(device),
          m_Batchable(batchable)
    {
        m_WorldAABB = AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    }

    void Render(int32_t subMesh, const BindingSlotSet&) override
    {
        m_Journal.push_back("draw " + m_Name + " " + std::to_string(subMesh) + " with " +
                            m_Device.BoundVertexSource());
    }
    const BatchDrawItem* RenderMultiple(const BatchDrawList& list, const BindingSlotSet&) override
    {
        m_Journal.push_back("draw " + std::to_string(list.count) + " batched with " +
                            m_Device.BoundVertexSource());
        return list.items + list.count;
    }
    bool IsBatchable() const override { return m_Batchable; }
    int32_t GetLayer() const override { return 0; }
    int32_t GetMaterialCount() const override { return static_cast<int32_t>(materials.size()); }
    int32_t GetMaterial(int32_t index) const override { return materials[index]; }
    int32_t GetSubsetIndex(int32_t index) const override
    {
        return subMeshes.empty() ? index : subMeshes[index];
    }
    void UpdateTransformInfo() override {}
    void SetCastShadowsMode(uint8_t mode) { m_CastShadows = mode; }

    std::vector<int32_t> materials; // instance ids
    std::vector<int32_t> subMeshes; // per material; empty: the material's index

private:
    std::string m_Name;
    RenderLoopJournal& m_Journal;
    const PassTrackingDevice& m_Device;
    bool m_Batchable;
};

// The camera the loops draw for: a view down -z from the origin, 640 x 480
// unless a test sets another viewport, journaling the steps the loops ask of it.
class RenderLoopCameraDouble : public RenderLoopCamera
{
public:
    explicit RenderLoopCameraDouble(RenderLoopJournal& journal) : m_Journal(journal) {}

    Camera* GetCamera() override { return nullptr; }
    Matrix4x4f GetWorldToCameraMatrix() override { return worldToCamera; }
    Matrix4x4f GetProjectionMatrix() override { return projection; }
    Vector3f GetPosition() override { return position; }
    RectInt GetViewport() override { return viewport; }
    bool IsOrthographic() override { return orthographic; }
    bool UsesHDR() override { return hdr; }
    uint32_t GetClearFlags() override { return clearFlags; }
    uint32_t GetDepthTextureMode() override { return depthTextureMode; }
    float GetNearPlane() override { return 0.3f; }
    float GetFarPlane() override { return 100.0f; }
    Vector3f ViewportToCameraPoint(const Vector3f& viewport) override
    {
        return Vector3f(viewport.x - 0.5f, viewport.y - 0.5f, -viewport.z);
    }
    void Clear() override { m_Journal.push_back("Clear"); }
    void ClearColor() override { m_Journal.push_back("Clear colour"); }
    void SetupRender(GlobalShaderState&, uint32_t flags) override
    {
        m_Journal.push_back("SetupRender " + std::to_string(flags));
    }
    void RenderSkybox() override { Step("Skybox"); }
    void ExecuteCommandBuffers(int32_t cameraEvent, GlobalShaderState&) override
    {
        Step("Event " + std::to_string(cameraEvent));
    }
    RenderTexture* GetTargetTexture() override { return nullptr; }
    RenderTexture* GetCurrentTargetTexture() override { return nullptr; }
    void RenderImageFilters(RenderTexture*, bool opaqueStage) override
    {
        Step(opaqueStage ? "ImageFilters opaque" : "ImageFilters final");
    }

    // Runs after each step that may call scripts (skybox, command buffers,
    // image filters) has been journaled, with the step's entry.
    std::function<void(const std::string&)> afterStep;
    Matrix4x4f worldToCamera;
    Matrix4x4f projection;
    Vector3f position = Vector3f(0, 0, 0);
    RectInt viewport{0, 0, 640, 480};
    bool orthographic = false;
    bool hdr = false;
    uint32_t clearFlags = 1;
    uint32_t depthTextureMode = 0;

private:
    void Step(const std::string& entry)
    {
        m_Journal.push_back(entry);
        if (afterStep)
            afterStep(entry);
    }

    RenderLoopJournal& m_Journal;
};

// A projector-like renderable that journals when the loops reach it ("Queued"
// and its label, the queue by default) and then runs `whenCalled`.
class JournalQueuedRenderable : public QueuedRenderable
{
public:
    JournalQueuedRenderable(int32_t queue, RenderLoopJournal& journal, std::string label = std::string())
        : m_Label(label.empty() ? std::to_string(queue) : std::move(label)), m_Journal(journal)
    {
    }
    void RenderQueued(const CullResults&, GlobalShaderState&) override
    {
        m_Journal.push_back("Queued " + m_Label);
        if (whenCalled)
            whenCalled();
    }

    std::function<void()> whenCalled;

private:
    std::string m_Label;
    RenderLoopJournal& m_Journal;
};

// The double's shadow work: which light, for which receivers.
class ForwardShadowServices::JobData
{
public:
    const VisibleLight* light;
    MinMaxAABB receivers;
};

// Shadow code that renders no pixels: every map is a texture the test gives,
// every request journaled.
class ForwardShadowServicesDouble : public ForwardShadowServices
{
public:
    explicit ForwardShadowServicesDouble(RenderLoopJournal& journal) : m_Journal(journal)
    {
        SetForwardShadowServices(this);
    }
    ~ForwardShadowServicesDouble() override
    {
        SetForwardShadowServices(nullptr);
        for (JobData* job : m_Live)
            delete job;
    }

    bool AreShadowsSupported() override { return true; }
    bool AreSoftShadowsOn() override { return false; }
    ShadowMapRecord* LookupCachedShadowMap(ShadowMapCache*, const VisibleLight& light) override
    {
        const auto found = cache.find(&light);
        return found != cache.end() ? &found->second : nullptr;
    }
    void StoreCachedShadowMap(ShadowMapCache*, const ShadowMapRecord& record,
                              const VisibleLight& light) override
    {
        cache[&light] = record;
        m_Journal.push_back("Cache store");
    }
    JobData* PrepareShadowMap(CullResults&, const VisibleLight& light, const MinMaxAABB& receivers) override
    {
        JobData* job = new JobData{&light, receivers};
        m_Live.push_back(job);
        prepared.push_back(receivers);
        return job;
    }
    void ReleaseJobData(JobData* data) override
    {
        std::erase(m_Live, data);
        delete data;
        ++released;
    }
    ShadowMapRecord RenderShadowMap(JobData&, GlobalShaderState&) override
    {
        m_Journal.push_back("Render shadow map");
        ShadowMapRecord record;
        record.texture = shadowMap;
        return record;
    }
    Texture* CollectScreenSpaceShadows(Camera*, const VisibleLight&, Texture*, GlobalShaderState&) override
    {
        m_Journal.push_back("Collect screen-space shadows");
        return screenSpaceTexture;
    }
    void SetCascadeValues(const ShadowMapRecord&, GlobalShaderState&) override {}
    void SetShadowKeywords(GlobalShaderState&, int32_t, int32_t, bool screenSpace, bool) override
    {
        m_Journal.push_back(screenSpace ? "Shadow keywords screen-space" : "Shadow keywords");
    }
    Vector4f SetupShadowFade(Camera*) override { return Vector4f(0, 0, 0, 0); }
    Vector4f GetLightShadowData(Camera*, float strength, const Vector4f&) override
    {
        return Vector4f(1.0f - strength, 0, 0, 0);
    }

    Texture* shadowMap = nullptr;
    Texture* screenSpaceTexture = nullptr;
    std::map<const VisibleLight*, ShadowMapRecord> cache;
    std::vector<MinMaxAABB> prepared;
    int released = 0;

private:
    RenderLoopJournal& m_Journal;
    std::vector<JobData*> m_Live;
};

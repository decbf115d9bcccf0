#pragma once

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Lines/LineParameters.h"
#include "Runtime/Lines/StripGeometry.h"
#include "Runtime/Math/Vector3.h"

#include <cstdint>
#include <vector>

class Camera;
struct StripRendererKind;

// A polyline drawn as a camera-facing strip whose width and colour run from
// its first point to its last. The strip is built per camera on device jobs
// and drawn with the identity world matrix; the line is in the scene only
// while it has two points or more.
class LineRenderer : public Renderer
{
    ORVEX_DECLARE_CLASS(LineRenderer, Renderer, ClassID::LineRenderer, false)
    ORVEX_DECLARE_SERIALIZE(LineRenderer)
public:
    LineRenderer(MemLabelId label, ObjectCreationMode mode);

    static void InitializeClass();
    static void CleanupClass();
    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    void UpdateTransformInfo() override;
    void UpdateSceneRegistration() override;
    void Render(int32_t subMeshIndex, const BindingSlotSet& channels) override;
    bool IsBatchable() const override { return true; }
    // The strips of a run, those of one chunk in one draw.
    const BatchDrawItem* RenderMultiple(const BatchDrawList& list, const BindingSlotSet& channels) override;

    // "LineRenderer.SetVertexCount: Vertex count can't be set to negative
    // value!" for a negative count, which becomes 0. Added points are zero.
    // A count above kMaxVertexCount comes from a script, not from a line that
    // can be drawn: it is refused with an error and the line stays as it was.
    void SetVertexCount(int32_t count);
    // Each point makes two strip vertices: a line holds no more of them than
    // a mesh may have vertices.
    static constexpr int32_t kMaxVertexCount = 65535 / 2;
    // "LineRenderer.SetPosition index out of bounds!" outside the points.
    void SetPosition(int32_t index, const Vector3f& position);
    void SetUseWorldSpace(bool useWorldSpace);
    void SetWidth(float startWidth, float endWidth);
    // Colours take effect with the next rebuild.
    void SetColors(ColorRGBA32 startColor, ColorRGBA32 endColor);

    const std::vector<Vector3f>& GetPositions() const { return m_Positions; }
    bool GetUseWorldSpace() const { return m_UseWorldSpace; }
    const LineParameters& GetParameters() const { return m_Parameters; }
    const StripGeometryCache& GetGeometry() const { return m_Geometry; }

    // Builds the strips of the listed line renderers that have none for the
    // camera's view yet, in one chunk. Registered in the line renderers'
    // cull callback list.
    static void PrepareBatch(void* renderers, void* count, void* camera);

private:
    static StripGeometryCache* DrawnStrip(BaseRenderer& renderer);
    static StripBatchEntry MakeStripEntry(BaseRenderer& renderer, Camera& camera);
    static const StripRendererKind kStripKind;

    bool m_UseWorldSpace = true;
    LineParameters m_Parameters;
    std::vector<Vector3f> m_Positions;
    StripGeometryCache m_Geometry;
};

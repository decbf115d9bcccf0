#pragma once

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Lines/LineParameters.h"
#include "Runtime/Lines/StripGeometry.h"
#include "Runtime/Math/Vector3.h"

#include <cstdint>
#include <vector>

class Camera;
struct StripRendererKind;

// Five colour keys, equally spaced from the object (key 0) to the trail's end.
struct TrailColorKeys
{
    ColorRGBA32 keys[5];

    static const char* GetTypeString() { return "Gradient"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        static const char* const kNames[5] = {"m_Color[0]", "m_Color[1]", "m_Color[2]", "m_Color[3]", "m_Color[4]"};
        for (int key = 0; key < 5; ++key)
            transfer.Transfer(keys[key], kNames[key]);
    }
};

// A strip left behind a moving object: its world position is recorded each
// time it has moved far enough, points older than m_Time seconds are
// forgotten, and the strip runs from the object's current position through
// the points, newest first, with widths and five colour keys along it.
class TrailRenderer : public Renderer
{
    ORVEX_DECLARE_CLASS(TrailRenderer, Renderer, ClassID::TrailRenderer, false)
    ORVEX_DECLARE_SERIALIZE(TrailRenderer)
public:
    struct Point
    {
        Vector3f position;
        float time;
    };

    TrailRenderer(MemLabelId label, ObjectCreationMode mode);

    static void InitializeClass();
    static void CleanupClass();
    void Reset() override;

    void UpdateTransformInfo() override;
    // Expires old points and records the object's position when it moved;
    // keeps the trail on the update list.
    void UpdateSceneRegistration() override;
    void Render(int32_t subMeshIndex, const BindingSlotSet& channels) override;
    bool IsBatchable() const override { return true; }
    // The strips of a run, those of one chunk in one draw.
    const BatchDrawItem* RenderMultiple(const BatchDrawList& list, const BindingSlotSet& channels) override;

    void SetTime(float seconds) { m_Time = seconds; }
    void SetMinVertexDistance(float distance) { m_MinVertexDistance = distance; }
    void SetWidths(float startWidth, float endWidth);

    // The ring: its slots, which hold the oldest and newest points, and how many live.
    const std::vector<Point>& GetPointSlots() const { return m_Points; }
    int32_t GetOldestIndex() const { return m_Oldest; }
    int32_t GetNewestIndex() const { return m_Newest; }
    int32_t GetPointCount() const { return m_Count; }
    const StripGeometryCache& GetGeometry() const { return m_Geometry; }

    // Builds the strips of the listed trails that have none for the camera's
    // view yet, in one chunk. Registered in the trails' cull callback list.
    static void PrepareBatch(void* renderers, void* count, void* camera);

private:
    static StripGeometryCache* DrawnStrip(BaseRenderer& renderer);
    static StripBatchEntry MakeStripEntry(BaseRenderer& renderer, Camera& camera);
    static const StripRendererKind kStripKind;

    void OnTransformChanged(MessageData& data);
    void Expire(float now);
    void Record(const Vector3f& position, float now);

    bool m_Moved = true;
    bool m_HasShown = false;
    std::vector<Point> m_Points;
    int32_t m_Newest = 0;
    int32_t m_Oldest = 0;
    int32_t m_Count = 0;
    Vector3f m_BoundsMin = Vector3f::zero;
    Vector3f m_BoundsMax = Vector3f::zero;
    TrailColorKeys m_Colors;
    LineParameters m_Parameters;
    float m_Time = 5.0f;
    float m_MinVertexDistance = 0.1f;
    bool m_Autodestruct = false;
    StripGeometryCache m_Geometry;
};

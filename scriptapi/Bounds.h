/*
 * Stores a box as centre and half size and derives size, minimum and maximum from them on demand.
 * Changes given as corners or points go through SetMinMax, which turns two corners back into the
 * stored form.
 */
#pragma once

#include "scriptapi/Vector3.h"

namespace OrvexEngine
{

// OrvexEngine.Bounds: an axis-aligned box as centre and half size (extents),
// 24 bytes.
struct Bounds
{
    BRISOL_CLASS(Bounds, void)

public:
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    // Takes the full size, not the half size: a size of 4 on an axis stores 2.
    Bounds(Vector3 inCenter, Vector3 size) : center(inCenter), extents(size * 0.5f) {}

    Vector3 get_center() const { return center; }
    void set_center(Vector3 value) { center = value; }
    Vector3 get_extents() const { return extents; }
    void set_extents(Vector3 value) { extents = value; }
    Vector3 get_size() const { return extents * 2.0f; }
    Vector3 get_min() const { return center - extents; }
    Vector3 get_max() const { return center + extents; }
    // Nothing is swapped or clamped: a minimum beyond the maximum gives
    // negative extents.
    void set_min(Vector3 value) { SetMinMax(value, get_max()); }
    void set_max(Vector3 value) { SetMinMax(get_min(), value); }
    void SetMinMax(Vector3 min, Vector3 max)
    {
        extents = (max - min) * 0.5f;
        // Uses the extents just computed, so the order matters: min 2 and max 10 give extents 4,
        // then center 6.
        center = min + extents;
    }
    void Encapsulate(Vector3 point)
    {
        SetMinMax(Vector3::Min(get_min(), point), Vector3::Max(get_max(), point));
    }
    void Encapsulate(Bounds bounds)
    {
        // Two opposite corners are enough, since the box grows on each axis separately.
        Encapsulate(bounds.center - bounds.extents);
        Encapsulate(bounds.center + bounds.extents);
    }
    // 0 inside the box.
    float SqrDistance(Vector3 point) const { return Internal_SqrDistance(*this, point); }
    static float Internal_SqrDistance(Bounds bounds, Vector3 point);

    bool Equals(brisol::Object* other) const;
    // The shift keeps equal center and extents hashes from cancelling out in the XOR.
    int32_t GetHashCode() const { return center.GetHashCode() ^ (extents.GetHashCode() << 2); }
    brisol::Ref<brisol::String> ToString() const;
};

static_assert(sizeof(Bounds) == 24);

} // namespace OrvexEngine

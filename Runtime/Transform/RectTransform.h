#pragma once

#include "Runtime/Math/Rectf.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Transform/Transform.h"

#include <cstdint>

class RectTransform;
// Installed by the scripting side of the user interface: re-applies the
// properties that layout scripts drive on the rect transform.
using ReapplyDrivenPropertiesCallback = void (*)(RectTransform& rectTransform);
void SetReapplyDrivenPropertiesCallback(ReapplyDrivenPropertiesCallback callback);

// The transform of rectangle-based layout. Anchors (fractions of the parent's
// rectangle), an anchored position, a size delta and a pivot give the
// rectangle and the local position relative to the parent's rectangle; a
// parent that is not a rect transform counts as the empty rectangle at 0.
class RectTransform : public Transform
{
    ORVEX_DECLARE_CLASS(RectTransform, Transform, ClassID::RectTransform, false)
    ORVEX_DECLARE_SERIALIZE(RectTransform)
public:
    enum UpdateRectResult : int
    {
        kLocalPositionMoved = 1,
        kRectChanged = 2,
    };

    RectTransform(MemLabelId label, ObjectCreationMode mode);

    // Registers the "OnTransformChanged" handler and the rename of the
    // anchored position's old field name.
    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    // A rect transform always listens to its own changes.
    void SupportedMessagesDidChange(uint32_t mask) override;
    void Deactivate(DeactivateOperation operation) override;

    // In the rect transform's own space, relative to its pivot point.
    const Rectf& GetRect();
    const Vector2f& GetAnchorMin() const { return m_AnchorMin; }
    const Vector2f& GetAnchorMax() const { return m_AnchorMax; }
    const Vector2f& GetAnchoredPosition() const { return m_AnchoredPosition; }
    const Vector2f& GetSizeDelta() const { return m_SizeDelta; }
    const Vector2f& GetPivot() const { return m_Pivot; }

    // Each does nothing for a value approximately equal to the stored one,
    // else stores it and updates the rectangle with notification.
    void SetAnchorMin(const Vector2f& value);
    void SetAnchorMax(const Vector2f& value);
    void SetAnchoredPosition(const Vector2f& value);
    void SetSizeDelta(const Vector2f& value);
    void SetPivot(const Vector2f& value);

    // UpdateRectResult bits.
    int UpdateRect();
    void UpdateRectAndNotify();
    Rectf CalculateParentSpaceRect();
    Vector3f CalculatePivotPosition(const Rectf& parentSpaceRect) const;

    // Around a reparent that keeps the world pose: the rectangle keeps its
    // size and its world position under the new parent.
    void SaveWorldRect();
    void RestoreWorldRect();

    void OnTransformChanged(MessageData& data);
    void SendReapplyDrivenProperties();

private:
    void SetVector(Vector2f& field, const Vector2f& value);
    void UpdateChildRects();

    Rectf m_Rect;
    Vector2f m_AnchorMin;
    Vector2f m_AnchorMax;
    Vector2f m_AnchoredPosition;
    Vector2f m_SizeDelta;
    Vector2f m_Pivot;

    Rectf m_SavedRect;
    Vector3f m_SavedWorldPosition;
};

template <class TransferFunction>
void RectTransform::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    constexpr TransferMetaFlags kLayoutFieldFlags = 0x200000;
    transfer.Transfer(m_AnchorMin, "m_AnchorMin", kLayoutFieldFlags);
    transfer.Transfer(m_AnchorMax, "m_AnchorMax", kLayoutFieldFlags);
    transfer.Transfer(m_AnchoredPosition, "m_AnchoredPosition", kLayoutFieldFlags);
    transfer.Transfer(m_SizeDelta, "m_SizeDelta", kLayoutFieldFlags);
    transfer.Transfer(m_Pivot, "m_Pivot", kLayoutFieldFlags);
}

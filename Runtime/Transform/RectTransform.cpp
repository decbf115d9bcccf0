/*
 * Turns anchors, anchored position, size delta and pivot into a local position and a cached
 * rectangle. UpdateRect does the core work: it derives the rectangle in the parent's space, puts
 * the transform at the pivot point and caches the rectangle relative to that point. The setters
 * reach it through UpdateRectAndNotify, which also carries a changed rectangle down to rect
 * children. In the other direction, OnTransformChanged turns an outside move back into an anchored
 * position; a flag on the layout's own moves keeps the two from feeding each other.
 */
#include "Runtime/Transform/RectTransform.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Serialize/FieldRenameTable.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Transform/HierarchyWalk.h"

#include <algorithm>
#include <cmath>

namespace
{
ReapplyDrivenPropertiesCallback s_ReapplyDrivenProperties = nullptr;

// Within max(8e-5, 1e-6 of the larger magnitude).
bool IsLayoutValueUnchanged(const Vector2f& a, const Vector2f& b)
{
    for (int axis = 0; axis < 2; ++axis)
    {
        // The two limits meet at magnitude 80: below it 8e-5 applies, while at 1000 a difference
        // up to about 0.001 still counts as unchanged.
        const float tolerance = std::max(8e-5f, 1e-6f * std::max(std::fabs(a[axis]), std::fabs(b[axis])));
        if (std::fabs(a[axis] - b[axis]) > tolerance)
            return false;
    }
    return true;
}
} // namespace

void SetReapplyDrivenPropertiesCallback(ReapplyDrivenPropertiesCallback callback)
{
    s_ReapplyDrivenProperties = callback;
}

RectTransform::RectTransform(MemLabelId label, ObjectCreationMode mode)
    : Transform(label, mode), m_AnchorMin(0.5f, 0.5f), m_AnchorMax(0.5f, 0.5f), m_SizeDelta(100.0f, 100.0f),
      m_Pivot(0.5f, 0.5f)
{
    SetSendTransformChangedFlag(1);
}

void RectTransform::InitializeClass()
{
    RegisterFieldRenameConversion("RectTransform", "m_Position", "m_AnchoredPosition");
    RegisterMessageHandler(ClassID::RectTransform, kOnTransformChanged,
                           &ForwardMessage<RectTransform, &RectTransform::OnTransformChanged>,
                           kMessageDataInt);
}

void RectTransform::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    UpdateRectAndNotify();
    // Comes last, so the callback finds the rectangle already derived from the loaded fields.
    SendReapplyDrivenProperties();
}

void RectTransform::Reset()
{
    Super::Reset();
    m_AnchorMin = Vector2f(0.5f, 0.5f);
    m_AnchorMax = Vector2f(0.5f, 0.5f);
    m_AnchoredPosition = Vector2f::zero;
    m_SizeDelta = Vector2f(100.0f, 100.0f);
    m_Pivot = Vector2f(0.5f, 0.5f);
}

void RectTransform::SupportedMessagesDidChange(uint32_t)
{
    // The mask is ignored: OnTransformChanged depends on these notifications whatever other
    // messages are supported.
    SetSendTransformChangedFlag(1);
}

void RectTransform::Deactivate(DeactivateOperation operation)
{
    if (operation == kRemoveComponentDeactivate)
        SendMessageToHierarchy(kOnRectTransformRemoved);
    SendReapplyDrivenProperties();
}

const Rectf& RectTransform::GetRect()
{
    // An all-zero rectangle stands for "not computed yet". This getter can therefore store a new
    // local position and send a transform change, and it may do the same up the chain of rect
    // parents.
    if (m_Rect.x == 0.0f && m_Rect.y == 0.0f && m_Rect.width == 0.0f && m_Rect.height == 0.0f)
        UpdateRect();
    return m_Rect;
}

void RectTransform::SetVector(Vector2f& field, const Vector2f& value)
{
    if (IsLayoutValueUnchanged(field, value))
        return;
    field = value;
    UpdateRectAndNotify();
}

void RectTransform::SetAnchorMin(const Vector2f& value)
{
    SetVector(m_AnchorMin, value);
}

void RectTransform::SetAnchorMax(const Vector2f& value)
{
    SetVector(m_AnchorMax, value);
}

void RectTransform::SetAnchoredPosition(const Vector2f& value)
{
    SetVector(m_AnchoredPosition, value);
}

void RectTransform::SetSizeDelta(const Vector2f& value)
{
    SetVector(m_SizeDelta, value);
}

void RectTransform::SetPivot(const Vector2f& value)
{
    SetVector(m_Pivot, value);
}

Rectf RectTransform::CalculateParentSpaceRect()
{
    Rectf parentRect;
    Transform* parent = GetParent();
    if (parent != nullptr && parent->GetClassID() == ClassID::RectTransform)
        parentRect = static_cast<RectTransform*>(parent)->GetRect();

    const Vector2f anchorMinPoint(parentRect.x + parentRect.width * m_AnchorMin.x,
                                  parentRect.y + parentRect.height * m_AnchorMin.y);
    const Vector2f anchorMaxPoint(parentRect.x + parentRect.width * m_AnchorMax.x,
                                  parentRect.y + parentRect.height * m_AnchorMax.y);
    Rectf rect;
    // With a parent rectangle of (-200, -100, 400, 200), anchors (0, 0) and (1, 1), size delta
    // (-20, -20), a centred pivot and no anchored offset, x is -200 + 10 = -190 and the width is
    // -20 + 400 = 380: an inset of 10 on each side.
    rect.x = anchorMinPoint.x + m_AnchoredPosition.x - m_SizeDelta.x * m_Pivot.x;
    rect.y = anchorMinPoint.y + m_AnchoredPosition.y - m_SizeDelta.y * m_Pivot.y;
    rect.width = m_SizeDelta.x + (anchorMaxPoint.x - anchorMinPoint.x);
    rect.height = m_SizeDelta.y + (anchorMaxPoint.y - anchorMinPoint.y);
    return rect;
}

Vector3f RectTransform::CalculatePivotPosition(const Rectf& parentSpaceRect) const
{
    // The size delta times pivot subtracted in CalculateParentSpaceRect cancels out here, so
    // resizing leaves the pivot point in place. Layout works in x and y only; z is passed through.
    return Vector3f(parentSpaceRect.x + parentSpaceRect.width * m_Pivot.x,
                    parentSpaceRect.y + parentSpaceRect.height * m_Pivot.y, GetLocalPosition().z);
}

// The two result bits are independent. Changing just the anchored position moves the transform but
// leaves the pivot-relative rectangle alone, so children, which depend only on that rectangle,
// need no update.
int RectTransform::UpdateRect()
{
    const Rectf parentSpaceRect = CalculateParentSpaceRect();
    const Vector3f pivotPosition = CalculatePivotPosition(parentSpaceRect);
    int result = 0;
    if (pivotPosition != GetLocalPosition())
    {
        StoreLocalPosition(pivotPosition);
        AddPendingChanges(kPositionChanged);
        // The layout flag makes OnTransformChanged ignore this move; without it the handler would
        // recompute the anchored position in the middle of the update.
        SendTransformChanged(kPositionChanged | kRectLayoutOrReawakeChanged);
        result |= kLocalPositionMoved;
    }
    Rectf localRect;
    localRect.x = parentSpaceRect.x - pivotPosition.x;
    localRect.y = parentSpaceRect.y - pivotPosition.y;
    localRect.width = parentSpaceRect.width;
    localRect.height = parentSpaceRect.height;
    if (localRect != m_Rect)
    {
        m_Rect = localRect;
        result |= kRectChanged;
    }
    return result;
}

void RectTransform::UpdateRectAndNotify()
{
    if ((UpdateRect() & kRectChanged) == 0)
        return;
    // Children go first, so this transform's own message is sent after those of its changed
    // descendants.
    UpdateChildRects();
    SendMessage(kOnRectTransformDimensionsChange);
}

void RectTransform::UpdateChildRects()
{
    struct Nothing
    {
    };
    // Deepest changed rectangles hear of it first; a rectangle that did not
    // change keeps its children's as they are.
    WalkHierarchy<RectTransform, Nothing>(
        *this, [](RectTransform&, const Nothing*, Nothing&) { return true; },
        [](RectTransform& parent, Nothing&, size_t& index) -> RectTransform*
        {
            while (index < parent.GetChildrenCount())
            {
                // The index advances before the child is updated, and the count is read again each
                // turn, because UpdateRect can send messages whose handlers alter the child list.
                Transform& child = parent.GetChild(index++);
                // Nothing below a plain transform is visited: a rect transform there takes the
                // empty rectangle as its parent's and cannot be affected.
                if (child.GetClassID() != ClassID::RectTransform)
                    continue;
                RectTransform& rectChild = static_cast<RectTransform&>(child);
                // Updating on the way down matters: the child's own children read its new
                // rectangle through GetRect. The messages wait for the leave step.
                if ((rectChild.UpdateRect() & kRectChanged) != 0)
                    return &rectChild;
            }
            return nullptr;
        },
        [this](RectTransform& rect, Nothing)
        {
            if (&rect != this)
                rect.SendMessage(kOnRectTransformDimensionsChange);
        });
}

void RectTransform::SaveWorldRect()
{
    m_SavedRect = GetRect();
    m_SavedWorldPosition = GetPosition();
}

void RectTransform::RestoreWorldRect()
{
    UpdateRect();
    // Width is size delta plus anchor span, so the missing size can be added directly. With
    // full-stretch anchors and size delta -20, a move from a parent 400 wide to one 300 wide
    // shrinks 380 to 280; adding 100 gives a delta of 80 and restores 380.
    m_SizeDelta += Vector2f(m_SavedRect.width - m_Rect.width, m_SavedRect.height - m_Rect.height);
    UpdateRect();

    const Vector3f worldPosition = GetPosition();
    Matrix4x4f worldToLocal;
    if (Transform* parent = GetParent())
        parent->GetWorldToLocalMatrix(worldToLocal);
    else
        GetWorldToLocalMatrix(worldToLocal);
    const Vector3f offset = worldToLocal.MultiplyVector3(m_SavedWorldPosition - worldPosition);
    m_AnchoredPosition += Vector2f(offset.x, offset.y);
    UpdateRectAndNotify();
}

void RectTransform::OnTransformChanged(MessageData& data)
{
    const uint32_t mask = static_cast<uint32_t>(data.GetInt());
    if ((mask & kParentChanged) != 0)
    {
        UpdateRectAndNotify();
        // Returning here keeps the anchored position as stored, even when the same mask also
        // reports a position change.
        return;
    }
    if ((mask & kPositionChanged) == 0 || (mask & kRectLayoutOrReawakeChanged) != 0)
        return;
    // Something other than the layout moved the pivot: keep it where it was put.
    const Rectf rect = CalculateParentSpaceRect();
    const Vector3f& position = GetLocalPosition();
    // Solves the layout for the anchored position: with the defaults and no parent the pivot sits
    // at 0, so a move to x = 30 yields 30 + 0 - (-50 + 100 * 0.5) = 30.
    SetAnchoredPosition(Vector2f(position.x + m_AnchoredPosition.x - (rect.x + rect.width * m_Pivot.x),
                                 position.y + m_AnchoredPosition.y - (rect.y + rect.height * m_Pivot.y)));
}

void RectTransform::SendReapplyDrivenProperties()
{
    if (s_ReapplyDrivenProperties != nullptr && IsManagerLoaded(kMonoManager))
        s_ReapplyDrivenProperties(*this);
}

ORVEX_IMPLEMENT_SERIALIZE(RectTransform)

/*
 * Puts one transform in the place of another within the hierarchy, sending no messages. Any
 * ancestor relation between the two is cut first, then the father link moves, then the children,
 * and the local values last if asked for. The cut must come first, because the later steps would
 * otherwise close a loop of fathers.
 */
#include "Runtime/Transform/RectTransform.h"
#include "Runtime/Transform/Transform.h"

void MergeTransformInto(Transform& from, Transform& into, bool copyLocalValues)
{
    into.m_SendTransformChanged = from.m_SendTransformChanged;

    // Data read from a file may hang one of the two below the other. Taking
    // the father link or the children across as below would then make a
    // transform its own ancestor: the lower one leaves its father first.
    const auto detachFromFather = [](Transform& transform)
    {
        transform.m_Father->EraseChild(&transform);
        transform.m_Father = nullptr;
    };
    // IsChildOf also answers true for the transform itself, so the same transform passed twice is
    // kept out of the cutting.
    if (&into != &from)
    {
        if (into.m_Father != nullptr && into.IsChildOf(from))
            detachFromFather(into);
        else if (from.m_Father != nullptr && from.IsChildOf(into))
            detachFromFather(from);
    }

    if (Transform* parent = from.m_Father)
    {
        from.m_Father = nullptr;
        const size_t slot = parent->FindChildSlot(&from);
        // A target that already has a father stays there, and the source's slot is closed up.
        if (into.m_Father != nullptr)
        {
            if (slot != parent->m_Children.size())
                parent->m_Children.erase(parent->m_Children.begin() + slot);
        }
        else
        {
            // Taking over the slot, rather than appending, keeps the order of the siblings.
            if (slot != parent->m_Children.size())
                parent->m_Children[slot] = &into;
            // The target had no father until now, so it leaves the scene's root list before it
            // gets one.
            Scene::RemoveRootTransform(into);
            into.m_Father = parent;
        }
    }

    for (Transform* child : from.m_Children)
    {
        // A child the target already lists is not entered a second time.
        if (into.FindChildSlot(child) != into.m_Children.size())
            continue;
        child->m_Father = &into;
        into.m_Children.push_back(child);
    }
    // Swapping with an empty temporary leaves the source without children.
    Transform::TransformChildren().swap(from.m_Children);

    if (!copyLocalValues)
        return;
    into.m_LocalPosition = from.m_LocalPosition;
    into.m_PendingChanges |= kPositionChanged;
    if (into.GetClassID() == ClassID::RectTransform)
    {
        RectTransform& rectTransform = static_cast<RectTransform&>(into);
        rectTransform.SetAnchoredPosition(Vector2f(from.m_LocalPosition.x, from.m_LocalPosition.y));
    }
    into.m_LocalRotation = from.m_LocalRotation;
    into.m_LocalScale = from.m_LocalScale;
    into.m_PendingChanges |= kRotationChanged | kScaleChanged;
    into.UpdateScaleType();
}

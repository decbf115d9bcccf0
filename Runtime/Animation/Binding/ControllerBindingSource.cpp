/*
 * Condenses a controller constant into a view holding one node mask per layer, plus pointers to
 * the parameter layout and defaults.
 */
#include "Runtime/Animation/Binding/ControllerBindingSource.h"

#include "Runtime/Animator/Halvane/ControllerConstant.h"

ControllerBindingSource::ControllerBindingSource(const halvane::animation::ControllerConstant& constant,
                                                 std::span<const std::span<const LayerMaskEntry>> skeletonMasks)
{
    const uint32_t layerCount = constant.m_LayerArray.size();
    m_LayerMasks.reserve(layerCount);
    for (uint32_t layer = 0; layer < layerCount; ++layer)
    {
        const halvane::animation::LayerConstant* record = halvane::animation::RecordAt(constant.m_LayerArray, layer);
        // A layer without a record gets the table's size as its index, which fails the range test
        // below and so yields the empty mask.
        const uint32_t mask = record != nullptr ? record->m_SkeletonMaskIndex : uint32_t(skeletonMasks.size());
        m_LayerMasks.push_back(mask < skeletonMasks.size() ? skeletonMasks[mask] : std::span<const LayerMaskEntry>());
    }
    m_View.layerMasks = m_LayerMasks;
    m_View.defaultLayout = constant.m_ValueArrayConstant.Get();
    m_View.defaultValues = constant.m_DefaultValues.Get();
}

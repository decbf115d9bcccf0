#pragma once

// A binding set's view of a compiled controller: each layer's skeleton mask,
// picked by the layer's mask index from the controller asset's table of
// masks, and the controller's parameter layout with its defaults. A layer
// whose index the table does not hold gets the empty mask, which takes in
// every node.

#include "Runtime/Animation/Binding/AnimationBindingSet.h"

#include <span>
#include <vector>

namespace halvane::animation
{
struct ControllerConstant;
}

class ControllerBindingSource
{
public:
    // Both must outlive the source.
    ControllerBindingSource(const halvane::animation::ControllerConstant& constant,
                            std::span<const std::span<const LayerMaskEntry>> skeletonMasks);
    ControllerBindingSource(const ControllerBindingSource&) = delete;
    ControllerBindingSource& operator=(const ControllerBindingSource&) = delete;

    const ControllerBindingView& GetView() const { return m_View; }

private:
    std::vector<std::span<const LayerMaskEntry>> m_LayerMasks;
    ControllerBindingView m_View;
};

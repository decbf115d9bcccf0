/*
 * Checks that ControllerBindingSource builds its view by picking one mask span per controller
 * layer, and takes the default layout and values from the controller constant itself.
 */
#include "Runtime/Animation/Binding/ControllerBindingSource.h"

#include "Runtime/Animator/Halvane/ControllerConstant.h"
#include "tests/support/AnimatorConstants.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using animator_constants::ControllerBlocks;
using animator_constants::ControllerDescription;

TEST(ControllerBindingSourceTest, EachLayerTakesTheMaskItsIndexNamesAndTheControllersDefaults)
{
    ControllerDescription description;
    description.layers = {{}, {}, {}};
    // Indices count from 0 into the two-entry table below: layer 0 takes entry 1 (lower), layer 1
    // takes entry 0 (upper), so a mix-up of layer number and mask index would show.
    description.layers[0].skeletonMask = 1;
    description.layers[1].skeletonMask = 0;
    description.layers[2].skeletonMask = 7; // past the table
    description.parameterKinds = {1};
    ControllerBlocks controller(description);

    const std::vector<LayerMaskEntry> upper = {{11, 1.0f}, {12, 0.5f}};
    const std::vector<LayerMaskEntry> lower = {{21, 1.0f}};
    const std::span<const LayerMaskEntry> masks[] = {upper, lower};
    const ControllerBindingSource source(controller.Get(), masks);
    const ControllerBindingView& view = source.GetView();

    ASSERT_EQ(view.layerMasks.size(), 3u);
    // Comparing addresses, not contents, shows that the view points into the caller's arrays. The
    // mask vectors must therefore outlive the source and its view.
    EXPECT_EQ(view.layerMasks[0].data(), lower.data());
    EXPECT_EQ(view.layerMasks[0].size(), 1u);
    EXPECT_EQ(view.layerMasks[1].data(), upper.data());
    EXPECT_EQ(view.layerMasks[1].size(), 2u);
    EXPECT_TRUE(view.layerMasks[2].empty()) << "an index the table lacks takes in every node";
    EXPECT_EQ(view.defaultLayout, controller.Get().m_ValueArrayConstant.Get());
    EXPECT_EQ(view.defaultValues, controller.Get().m_DefaultValues.Get());
}
} // namespace

#pragma once
// A plain view that runs its controller's layout before each layout of its
// subviews, as a view controller's view does.

#include "platform/foundation/ViewTree.h"

#include <functional>

namespace adnexa
{
class MPLayoutHookView : public foundation::View
{
public:
    std::function<void()> beforeLayout;
    void LayoutSubviews() override
    {
        if (beforeLayout)
            beforeLayout();
    }
};
} // namespace adnexa

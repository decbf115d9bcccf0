#pragma once
// The controller whose plain view holds a video interstitial of the
// in-stream video-ad SDK: the view is put over the root view while the ad
// shows. Moving into a parent takes the parent view's frame (a zero
// rectangle without a parent).

#include "platform/foundation/ViewTree.h"

#include <memory>

namespace adnexa
{
class MPIMAVideoViewController : public foundation::ViewController
{
public:
    MPIMAVideoViewController() { view = std::make_shared<foundation::View>(); }

    void willMoveToParentViewController(const std::shared_ptr<foundation::ViewController>& parent)
    {
        view->SetFrame(parent && parent->view ? parent->view->GetFrame() : foundation::Rect{});
    }
};
} // namespace adnexa

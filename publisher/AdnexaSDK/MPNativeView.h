#pragma once
// The container a native ad's content is placed in: it tells its owner, the
// ad, before it moves into a superview or out of one, so the ad's images
// load only while it can be seen. Main thread only.

#include "platform/foundation/ViewTree.h"

#include <memory>

namespace adnexa
{
class MPNativeViewDelegate
{
public:
    virtual ~MPNativeViewDelegate() = default;
    // `superview` is null when the view leaves its superview.
    virtual void nativeViewWillMoveToSuperview(foundation::View* superview) = 0;
};

class MPNativeView : public foundation::View
{
public:
    using foundation::View::View;

    // Not owned: the ad.
    std::weak_ptr<MPNativeViewDelegate> delegate;

    void WillMoveToSuperview(foundation::View* superview) override
    {
        if (const std::shared_ptr<MPNativeViewDelegate> owner = delegate.lock())
            owner->nativeViewWillMoveToSuperview(superview);
    }
};
} // namespace adnexa

/*
 * Keeps a single view for the display ad, made on the first show and reused by later ones.
 */
#include "platform/sdk/offerwall/OfferwallDisplayAdView.h"

#include "platform/foundation/EngineHooks.h"
#include "platform/foundation/ViewTree.h"

namespace offerwall::detail
{
namespace
{
std::shared_ptr<foundation::View>& StoredView()
{
    static std::shared_ptr<foundation::View> view;
    return view;
}
} // namespace

void ShowDisplayAdView(const DisplayAd& ad)
{
    std::shared_ptr<foundation::View>& view = StoredView();
    if (view == nullptr)
        view = std::make_shared<foundation::View>();
    // The frame is copied on each show, so a later change to the ad's position or size appears
    // only when it is shown again.
    view->SetFrame({static_cast<float>(ad.x), static_cast<float>(ad.y), static_cast<float>(ad.width),
                    static_cast<float>(ad.height)});
    // Without a root view the ad's view still exists but is attached to nothing.
    const std::shared_ptr<foundation::ViewController> root = foundation::GetRootViewController();
    if (root != nullptr && root->view != nullptr)
        root->view->AddSubview(view);
}

void HideDisplayAdView()
{
    // Only detached: GetDisplayAdView still returns it.
    if (StoredView() != nullptr)
        StoredView()->RemoveFromSuperview();
}

std::shared_ptr<foundation::View> GetDisplayAdView()
{
    return StoredView();
}
} // namespace offerwall::detail

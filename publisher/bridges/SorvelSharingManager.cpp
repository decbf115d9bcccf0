/*
 * Keeps at most one activity indicator in the root view, remembering it between calls so that
 * hiding can stop and detach exactly the view that showing added. Showing starts by hiding, so
 * repeated shows never stack, and one hide undoes them all.
 */
#include "publisher/bridges/SorvelSharingManager.h"

#include "platform/foundation/EngineHooks.h"

namespace publisher
{
SorvelSharingManager& SorvelSharingManager::sharedManager()
{
    // Allocated once and never deleted, so no destructor runs at process exit.
    static SorvelSharingManager* shared = new SorvelSharingManager();
    return *shared;
}

void SorvelSharingManager::showActivityIndicator()
{
    hideActivityIndicator();
    const std::shared_ptr<foundation::ViewController> root = foundation::GetRootViewController();
    if (root == nullptr || root->view == nullptr)
        return;
    auto indicator = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::WhiteLarge);
    const foundation::Rect& frame = root->view->GetFrame();
    // The centre is in the root view's own coordinates, so the frame's origin is left out: a 320
    // by 480 frame gives 160, 240.
    indicator->SetCenter(frame.width / 2.0f, frame.height / 2.0f);
    indicator->hidesWhenStopped = true;
    root->view->AddSubview(indicator);
    indicator->StartAnimating();
    mActivityIndicatorView = indicator;
}

void SorvelSharingManager::hideActivityIndicator()
{
    if (mActivityIndicatorView == nullptr)
        return;
    mActivityIndicatorView->StopAnimating();
    mActivityIndicatorView->RemoveFromSuperview();
    mActivityIndicatorView = nullptr;
}
} // namespace publisher

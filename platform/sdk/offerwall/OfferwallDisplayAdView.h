#pragma once
// The display ad's view: added to the root view controller's view with the
// plugin's frame when shown, taken from its parent when hidden. Main thread.

#include "platform/sdk/offerwall/OfferwallState.h"

#include <memory>

namespace foundation
{
class View;
}

namespace offerwall::detail
{
void ShowDisplayAdView(const DisplayAd& ad);
void HideDisplayAdView();
// The view, made on first show; null before.
std::shared_ptr<foundation::View> GetDisplayAdView();
} // namespace offerwall::detail

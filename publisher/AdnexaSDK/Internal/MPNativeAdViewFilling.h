#pragma once
// How native renderers fill the host's view from an ad: its texts, its
// privacy icon, the adapter's main media view, its star rating, and its
// images once the view is in a hierarchy. Main thread only.

#include "platform/foundation/GestureRecognizer.h"
#include "platform/foundation/Value.h"
#include "publisher/AdnexaSDK/Internal/MPNativeAdRendererImageHandler.h"
#include "publisher/AdnexaSDK/MPNativeAdAdapter.h"
#include "publisher/AdnexaSDK/MPNativeAdRendering.h"

#include <functional>
#include <memory>

namespace adnexa
{
// Flexible width and flexible height.
inline constexpr int kMPFlexibleSize = 2 | 16;

// Puts `media` into `host`, filling it and resizing with it.
void MPEmbedView(const std::shared_ptr<foundation::View>& media, foundation::View& host);

// The main text, title and call-to-action labels the view offers.
void MPFillNativeAdTexts(MPNativeAdRendering& rendering, const foundation::Dictionary& properties);
// The "daaicon" image with a tap that runs `tapped` (registered under
// `target`), else the adapter's own privacy view, else the icon view hidden.
void MPSetUpNativeAdPrivacyIcon(MPNativeAdRendering& rendering, MPNativeAdAdapter& adapter,
                                const foundation::Dictionary& properties, const void* target,
                                foundation::GestureRecognizer::Action tapped);
// The adapter's main media view, when it has one, fills the main image view.
void MPSetUpNativeAdMainMedia(MPNativeAdRendering& rendering, MPNativeAdAdapter& adapter);
// A "starrating" number from 0 to 5 goes to the view.
void MPLayOutNativeAdStarRating(MPNativeAdRendering& rendering, const foundation::Dictionary& properties);
// The icon and (without a main media view) the main image through the
// handler, then the view's own assets.
void MPLoadNativeAdImages(MPNativeAdRendering& rendering, MPNativeAdAdapter& adapter,
                          const std::shared_ptr<MPNativeAdRendererImageHandler>& imageHandler);
} // namespace adnexa

#pragma once
// The contract between native ads and their renderers: a renderer turns an
// ad's adapter into a view of the host's design; its settings say how; a
// configuration offers a renderer class to a request together with the names
// of the custom events whose ads it can draw. Optional renderer operations
// answer whether the renderer has them. Main thread only.

#include "platform/foundation/ViewTree.h"
#include "publisher/AdnexaSDK/Internal/MPErrorValue.h"
#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace adnexa
{
class MPNativeAdAdapter;

// From the largest width the host allows to the size of an ad's view.
using MPNativeViewSizeHandler = std::function<MPSize(float maximumWidth)>;

class MPNativeAdRendererSettings
{
public:
    virtual ~MPNativeAdRendererSettings() = default;
    // Empty when the settings give none.
    MPNativeViewSizeHandler viewSizeHandler;
};

class MPNativeAdRenderer
{
public:
    virtual ~MPNativeAdRenderer() = default;

    // The filled view, or null with `error` (when given) saying why.
    virtual std::shared_ptr<foundation::View>
    retrieveViewWithAdapterError(const std::shared_ptr<MPNativeAdAdapter>& adapter, ErrorValue* error) = 0;

    // Optional. The ad's container is about to move into `superview`, or out
    // of any (null).
    virtual bool adViewWillMoveToSuperview(foundation::View* /*superview*/) { return false; }
    virtual bool nativeAdTapped() { return false; }
    // Nothing when the renderer has no such property.
    virtual std::optional<MPNativeViewSizeHandler> viewSizeHandler() const { return std::nullopt; }
};

// A renderer class: its constructor from settings.
struct MPNativeAdRendererClass
{
    std::function<std::shared_ptr<MPNativeAdRenderer>(const std::shared_ptr<MPNativeAdRendererSettings>&)>
        initWithRendererSettings;
};

struct MPNativeAdRendererConfiguration
{
    std::shared_ptr<MPNativeAdRendererSettings> rendererSettings;
    MPNativeAdRendererClass rendererClass;
    std::vector<std::string> supportedCustomEvents;
};
} // namespace adnexa

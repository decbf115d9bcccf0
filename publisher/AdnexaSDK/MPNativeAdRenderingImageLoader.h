#pragma once
// What a rendering view is handed to load the images of its further assets:
// the renderer's image handler, behind the one operation views need.

#include "publisher/AdnexaSDK/Internal/MPNativeAdRendererImageHandler.h"

#include <memory>
#include <string>

namespace adnexa
{
class MPNativeAdRenderingImageLoader
{
public:
    explicit MPNativeAdRenderingImageLoader(std::shared_ptr<MPNativeAdRendererImageHandler> imageHandler)
        : m_ImageHandler(std::move(imageHandler))
    {
    }

    void loadImageForURL(const std::string& url, const std::shared_ptr<foundation::ImageView>& imageView)
    {
        if (m_ImageHandler != nullptr)
            m_ImageHandler->loadImageForURL(url, imageView);
    }

private:
    std::shared_ptr<MPNativeAdRendererImageHandler> m_ImageHandler;
};
} // namespace adnexa

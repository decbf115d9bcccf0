/*
 * Hands out drawables over a small ring of textures and records what was last presented.
 * nextDrawable wraps a ring texture together with the layer's screen; Present copies that
 * texture's first level into the screen, where Image reads it under a lock. Drawables share
 * ownership of the screen, so they can still present after the layer is gone.
 */
#include "platform/metal/MetalLayer.h"

#include "platform/metal/Device.h"
#include "platform/metal/Faults.h"
#include "platform/metal/Texture.h"

namespace metalkit
{
void LayerScreen::Show(Texture& texture)
{
    PresentedImage image;
    image.width = texture.width();
    image.height = texture.height();
    image.pixelFormat = texture.pixelFormat();
    image.bytes.resize(texture.LevelImageBytes(0));
    const NSUInteger row = RowBytes(texture.pixelFormat(), texture.width());
    texture.TransferRegion(false, RegionMake2D(0, 0, texture.width(), texture.height()), 0, 0, image.bytes.data(), row,
                           image.bytes.size());
    // The texels are copied before locking, so readers wait only for the swap. The count is
    // carried over from the old image, which is replaced whole.
    std::lock_guard<std::mutex> guard(m_Lock);
    image.presentCount = m_Image.presentCount + 1;
    m_Image = std::move(image);
}

PresentedImage LayerScreen::Image() const
{
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_Image;
}

void Drawable::Present()
{
    if (m_Texture)
        m_Screen->Show(*m_Texture);
}

MetalLayer::MetalLayer() : m_Screen(std::make_shared<LayerScreen>()) {}

std::shared_ptr<Drawable> MetalLayer::nextDrawable()
{
    if (Faults().nilDrawables > 0)
    {
        --Faults().nilDrawables;
        return nullptr;
    }
    // Fractions are cut off, so a width of 0.5 becomes 0 and gives no drawable.
    const auto width = static_cast<NSUInteger>(drawableSize.width);
    const auto height = static_cast<NSUInteger>(drawableSize.height);
    if (!device || width == 0 || height == 0)
        return nullptr;
    if (Faults().drawablesWithoutTexture > 0)
    {
        --Faults().drawablesWithoutTexture;
        return std::make_shared<Drawable>(nullptr, m_Screen);
    }
    // A reference to the slot, so a texture made below stays in the ring. The fourth drawable
    // reuses the first one's texture if size and format are unchanged.
    std::shared_ptr<Texture>& texture = m_Textures[m_Next];
    m_Next = (m_Next + 1) % m_Textures.size();
    if (!texture || texture->width() != width || texture->height() != height || texture->pixelFormat() != pixelFormat)
    {
        TextureDescriptor descriptor =
            TextureDescriptor::texture2DDescriptorWithPixelFormatwidthheightmipmapped(pixelFormat, width, height, false);
        texture = device->newTextureWithDescriptor(descriptor);
        if (!texture)
            return nullptr;
        texture->setLabel("CAMetalLayer Drawable");
    }
    // Set again each time because a reused texture may carry an older setting.
    texture->SetFramebufferOnly(framebufferOnly);
    return std::make_shared<Drawable>(texture, m_Screen);
}
} // namespace metalkit

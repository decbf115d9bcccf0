#pragma once

// Stands in for CAMetalLayer and CAMetalDrawable (platform/metal). A layer
// hands out drawables over a rotation of three textures of its drawable size
// and format; presenting one (on the queue thread, after its command buffer's
// work) copies its texture into the layer's presented image, which is what the
// screen would show. There is no back-pressure: a drawable is always ready.

#include "platform/metal/MetalTypes.h"
#include "platform/metal/Object.h"
#include "platform/metal/PixelFormat.h"

#include <array>
#include <memory>
#include <mutex>
#include <vector>

namespace metalkit
{
class Device;
class Texture;

struct PresentedImage
{
    NSUInteger width = 0;
    NSUInteger height = 0;
    PixelFormat pixelFormat = PixelFormat::Invalid;
    std::vector<unsigned char> bytes;  // rows from the top, tightly packed
    NSUInteger presentCount = 0;
};

// What a layer shows, shared with its drawables.
class LayerScreen
{
public:
    void Show(Texture& texture);
    PresentedImage Image() const;

private:
    mutable std::mutex m_Lock;
    PresentedImage m_Image;
};

class Drawable : public Object
{
public:
    Drawable(std::shared_ptr<Texture> texture, std::shared_ptr<LayerScreen> screen)
        : m_Texture(std::move(texture)), m_Screen(std::move(screen))
    {
    }

    // nil when the layer could give none (an injected fault).
    const std::shared_ptr<Texture>& texture() const { return m_Texture; }
    void Present();

private:
    std::shared_ptr<Texture> m_Texture;
    std::shared_ptr<LayerScreen> m_Screen;
};

struct CGSize
{
    double width = 0;
    double height = 0;
};

class MetalLayer : public Object
{
public:
    MetalLayer();

    std::shared_ptr<Device> device;
    PixelFormat pixelFormat = PixelFormat::BGRA8Unorm;
    bool framebufferOnly = true;
    bool presentsWithTransaction = false;
    bool drawsAsynchronously = false;
    CGSize drawableSize;
    std::array<double, 4> backgroundColor{0, 0, 0, 0};

    // nil without a device, a size or format, or under the nil-drawable fault.
    std::shared_ptr<Drawable> nextDrawable();

    PresentedImage Presented() const { return m_Screen->Image(); }

private:
    std::shared_ptr<LayerScreen> m_Screen;
    std::array<std::shared_ptr<Texture>, 3> m_Textures;
    std::size_t m_Next = 0;
};
} // namespace metalkit

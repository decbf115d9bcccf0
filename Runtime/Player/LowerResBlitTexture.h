#pragma once

#include "Runtime/Textures/Texture.h"

struct RenderSurfaceBase;

// The texture the present step draws onto a display when the engine renders
// at another size than the display's: it takes over the engine colour
// surface's GL texture under an id of its own, at the surface's size. It keeps
// no pixels and no settings of its own, is never saved, and reports itself as
// a plain texture.
class LowerResBlitTexture : public Texture
{
    ORVEX_DECLARE_CLASS(LowerResBlitTexture, Texture, ClassID::Texture, false)
public:
    LowerResBlitTexture(MemLabelId label, ObjectCreationMode mode);

    int GetDimension() const override { return 2; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    void ApplySettings() override {}
    void UnloadFromDevice(bool) override {}
    void ReloadToDevice() override {}
    bool CopyToImage(const ImageReference&, int, bool, int) const override { return false; }
    // Its id leaves the device's table of registered textures with it.
    void Cleanup() override;

    // The surface's texture (the device's own one) drawn under this
    // texture's id, at the surface's size.
    void Attach(const RenderSurfaceBase& surface);

private:
    int m_Width = 0;
    int m_Height = 0;
};

// Made on first use (hidden, never saved); null before the texture classes
// exist. It goes with the other objects at shutdown.
LowerResBlitTexture* GetLowerResBlitTexture();

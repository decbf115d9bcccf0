#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GUI/GUIElement.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/ColorRGBAf.h"
#include "Runtime/Math/Rectf.h"
#include "Runtime/Math/Vector2.h"

#include <cstdint>

class Material;
class ShaderPropertySheet;
class Texture;

// A screen-space image: a texture drawn into the camera's pixel rectangle at
// the place and size of its transform (position and lossy scale in viewport
// units) grown by a pixel inset, as a nine-slice image with fixed-size
// borders, tinted by a colour. It draws with the one hidden GUI texture
// material and a property sheet of its own.
class GUITexture : public GUIElement
{
    ORVEX_DECLARE_CLASS(GUITexture, GUIElement, ClassID::GUITexture, false)
    ORVEX_DECLARE_SERIALIZE(GUITexture)
public:
    GUITexture(MemLabelId label, ObjectCreationMode mode);
    ~GUITexture() override;

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    void Draw(const Rectf& cameraPixelRect) override;
    Rectf GetScreenRect(const Rectf& cameraPixelRect) override;

    void SetTexture(Texture* texture);
    Texture* GetTexture() const;
    void SetColor(const ColorRGBAf& color);
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetPixelInset(const Rectf& inset) { m_PixelInset = inset; }
    const Rectf& GetPixelInset() const { return m_PixelInset; }
    void SetBorders(int32_t left, int32_t right, int32_t top, int32_t bottom);

    // The element's own properties for the GUI texture shader; null until a
    // resolvable texture was set.
    const ShaderPropertySheet* GetPropertySheet() const { return m_Properties; }

private:
    void RebuildProperties();
    void ReleaseProperties();

    int32_t m_LeftBorder = 0;
    int32_t m_RightBorder = 0;
    int32_t m_TopBorder = 0;
    int32_t m_BottomBorder = 0;
    PPtr<Texture> m_Texture;
    ColorRGBAf m_Color{0.5f, 0.5f, 0.5f, 0.5f};
    Rectf m_PixelInset;
    ShaderPropertySheet* m_Properties = nullptr;
    int32_t m_CachedWidth = 0;
    int32_t m_CachedHeight = 0;
    int32_t m_CachedMipShift = 0;
};

// The hidden material (and its "Internal-GUITexture.shader") every GUI
// texture draws with, made on first use and kept for the run; null when the
// shader cannot be found.
Material* GetGUITextureMaterial();

// A colour channel as a vertex byte: above 1 is 255, zero, negative and NaN
// are 0, the rest rounds to nearest.
uint8_t GUIColorChannelToByte(float value);
ColorRGBA32 GUIColorToBytes(const ColorRGBAf& color);

// The `_MainTex` scale that samples only the image's part of a texture the
// device stores padded to a power of two; (1, 1) otherwise.
Vector2f GUITextureScale(const Texture& texture, int32_t width, int32_t height, int32_t mipShift);

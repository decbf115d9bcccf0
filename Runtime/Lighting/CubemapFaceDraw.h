#pragma once

#include <cstdint>

class GfxDevice;
class Material;
class RenderTexture;
class ShaderPropertySheet;

// The hidden shaders the cube filters draw with.
enum CubeFilterShader
{
    kCubeFilterBlend = 0,
    kCubeFilterCopy = 1,
    kCubeFilterBlur = 2,
    kCubeFilterShaderCount = 3,
};

// The filter's engine material, made on first use and kept for the run;
// null (and none made) while its shader cannot be found or is not supported
// by the device.
Material* GetCubeFilterMaterial(CubeFilterShader which);
// True when every shader of the list can be found: an operation checks all
// it needs before it makes any material, so a missing one leaves none made.
bool CubeFilterShadersPresent(const CubeFilterShader* shaders, int count);

// Draws whole cube faces, one quad each, whose texture coordinates are the
// directions of the face's corners, with one material's pass 0 and a sheet of
// per-draw values that each face hands to the device and empties.
class CubeFaceDrawer
{
public:
    explicit CubeFaceDrawer(GfxDevice& device);
    ~CubeFaceDrawer();
    CubeFaceDrawer(const CubeFaceDrawer&) = delete;
    CubeFaceDrawer& operator=(const CubeFaceDrawer&) = delete;

    ShaderPropertySheet& Values() { return *m_Values; }
    // Makes the face of the target's mip level the target and draws the
    // material over it at the depth.
    void DrawFace(Material& material, RenderTexture& target, int mip, int face, float depth);

private:
    GfxDevice& m_Device;
    ShaderPropertySheet* m_Values;
};

// The depth of the first face an operation draws.
constexpr float kFirstCubeFaceDepth = 0.99998474f;

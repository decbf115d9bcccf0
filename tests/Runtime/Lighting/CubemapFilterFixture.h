/*
 * Records every quad drawn into a cube face, so tests can check which face and level a cubemap
 * filter wrote, in what order and with which shader values. The fixture sets up the graphics caps,
 * shader globals and script mapper, and tests then add the shaders and cube textures they need. A
 * property sheet sent to the device leaves its values there, and the next finished immediate-mode
 * draw joins them to the active target in one record. Tests read those records in draw order, or
 * filtered by target texture.
 */
#pragma once

#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/Runtime/Shaders/ShaderAssetFixture.h"
#include "tests/support/HierarchyTestFixture.h"
#include "tests/support/ShaderTestDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Cube render textures on a device that records each face drawn, and the
// three filter shaders made from text (each test may leave some out).
constexpr int kCubeDimension = 4;
// Byte offsets in an immediate-mode vertex.
constexpr int kDepthOffset = 8;
constexpr int kTexCoordOffset = 40;

// One quad drawn into a cube face, with the per-draw values it was given.
struct FaceDraw
{
    RenderSurfaceBase* target;
    int mip;
    int face;
    bool blur; // the blur's values came with it
    // Source level the shader was told to sample, which may differ from mip: a blur writing mip 3
    // reads level 2.
    float level;
    float texel;
    float depth;
    float firstDirection[3];
};

inline float SheetFloat(const ShaderPropertySheet& sheet, const char* name, float missing)
{
    const int index = sheet.FindPropertyIndex(FastPropertyName(name), ShaderPropertySheet::kFloat);
    return index < 0 ? missing : sheet.GetFloatAt(index);
}

// The sheet has to arrive before the draw it describes. Its values stay in the members until the
// next sheet, so all draws in between get the same ones.
class CubeFilterDevice : public ShaderTestDevice
{
public:
    std::vector<FaceDraw> faces;

    void SetShaderPropertiesCopied(const ShaderPropertySheet& sheet) override
    {
        ShaderTestDevice::SetShaderPropertiesCopied(sheet);
        // The fallback of -100 lies far below the levels the tests expect, negative remap levels
        // included, so a missing value can't pass for a real one.
        m_Level = SheetFloat(sheet, "_Level", -100.0f);
        m_Texel = SheetFloat(sheet, "_Texel", 0.0f);
        // Both values must match exactly. A sheet lacking either one reads 0 for it and counts as
        // no blur.
        m_Blur = SheetFloat(sheet, "_Radius", 0.0f) == 3.0f && SheetFloat(sheet, "_Scale", 0.0f) == 1.0f;
    }
    void ImmediateEnd() override
    {
        // The base class may end a batch without recording a draw. Comparing counts keeps
        // draws.back() from being an older draw and giving a second record for it.
        const size_t before = draws.size();
        ShaderTestDevice::ImmediateEnd();
        if (draws.size() == before)
            return;
        const RecordedDraw& draw = draws.back();
        FaceDraw face{activeTargets.color[0],
                      activeTargets.mipLevel,
                      activeTargets.cubeFace,
                      m_Blur,
                      m_Level,
                      m_Texel,
                      draw.FloatAt(0, kDepthOffset),
                      {}};
        // Three consecutive floats of the first vertex, at bytes 40, 44 and 48.
        for (int i = 0; i < 3; ++i)
            face.firstDirection[i] = draw.FloatAt(0, kTexCoordOffset + 4 * i);
        faces.push_back(face);
    }

private:
    float m_Level = 0.0f;
    float m_Texel = 0.0f;
    bool m_Blur = false;
};

class CubemapFiltersTest : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override
    {
        RegisterShaderClasses();
        RegisterTextureClasses();
        RegisterCameraClasses();
    }
    void SetUp() override
    {
        GraphicsCaps& caps = GetGraphicsCaps();
        caps.hasRenderTextures = true;
        caps.hasRenderToCubemap = true;
        caps.hasMipmappedRenderTargets = true;
        caps.maxRenderTextureSize = 1024;
        caps.maxCubeMapSize = 1024;
        caps.npotRenderTextureSupport = 2;
        caps.supportsRenderTextureFormat[kRTFormatARGB32] = true;
        HierarchyTest::SetUp();
        ShaderKeywords::Create();
        InitializeShaderTags();
        m_Mapper = &Produce<ScriptMapper>();
        SetManagerInTable(kScriptMapper, m_Mapper);
    }
    void TearDown() override
    {
        Shader::ProcessPendingShaderChanges();
        Shader::UnloadDefaultShader();
        GetBuiltinResourceManager().UnloadAll();
        // The table lets go of the mapper before the base teardown runs.
        SetManagerInTable(kScriptMapper, nullptr);
        HierarchyTest::TearDown();
        DestroyGlobalShaderState();
        DestroyShaderTags();
        ShaderKeywords::Destroy();
    }
    void MakeShader(const std::string& name)
    {
        Shader& shader = Produce<Shader>();
        shader.SetScriptText("Shader \"" + name + "\" { SubShader { Pass { " + Programs(name) + "} } }");
        m_Mapper->AddShader(shader);
    }
    void MakeAllShaders()
    {
        for (const char* name : {"Hidden/CubeBlend", "Hidden/CubeCopy", "Hidden/CubeBlur"})
            MakeShader(name);
    }
    RenderTexture& MakeCube(int size, bool mips)
    {
        RenderTexture& texture = Produce<RenderTexture>();
        texture.SetDimension(kCubeDimension);
        texture.SetWidth(size);
        texture.SetHeight(size);
        texture.SetDepthFormat(0);
        texture.SetMipMap(mips);
        // With automatic generation off, the lower levels are filled by explicit draws, which are
        // the ones the tests count.
        texture.SetGenerateMips(false);
        texture.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        EXPECT_TRUE(texture.Create());
        return texture;
    }
    // Returns copies in draw order, covering only what was recorded since the test last cleared
    // faces.
    std::vector<FaceDraw> OnTarget(const RenderTexture& texture) const
    {
        std::vector<FaceDraw> result;
        for (const FaceDraw& face : m_Device.faces)
            if (face.target == texture.GetColorSurface())
                result.push_back(face);
        return result;
    }

    CubeFilterDevice m_Device;
    ScriptMapper* m_Mapper = nullptr;
};

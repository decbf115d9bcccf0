/*
 * Supplies the device, the shader and the small scene objects that the meta pass tests share.
 * SetUp builds the global shader state, then the device and the pool, and finally loads the shader
 * and adds it to the script mapper. Surface assembles an object from a quad, a white texture and a
 * material of that shader, so it works only after SetUp. Request wraps such a surface for
 * rendering, and At and ExpectNear read the resulting image.
 */
#pragma once

// The OpenGL ES device on Mesa with the content's "Standard" shader baked as
// the bundle builder bakes it, and surfaces of it to draw the meta pass of.

#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/TemporaryRenderTexturePool.h"
#include "Runtime/GI/Enlighten/GIMetaRender.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Meshes/MeshFilter.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/Runtime/GfxDevice/GLES/EndToEnd/BakedShaderLoad.h"
#include "tests/Runtime/GfxDevice/GLES/GLESDeviceFixture.h"
#include "tests/support/HierarchyTestFixture.h"

#include <array>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace gimesa
{
// Width and height of the images; at four bytes per texel such an image takes 8 * 8 * 4 = 256
// bytes.
constexpr int kSize = 8;
using Texel = std::array<int, 4>;

// Inline because several test sources include this header. An unreadable file yields an empty
// string, which SetUp then passes on to the shader reader.
inline std::string ReadContentShader(const std::string& name)
{
    std::ifstream file(std::string(ORVEX_CONTENT_DIR) + "/shaders/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class MetaRenderOnMesa : public HierarchyTest
{
protected:
    // A derived fixture that adds classes has to call this one too, or the types used by Surface
    // are not registered.
    void RegisterExtraClasses() override
    {
        RegisterShaderClasses();
        RegisterTextureClasses();
        RegisterCameraClasses();
        RegisterMeshClasses();
    }
    void SetUp() override
    {
        HierarchyTest::SetUp();
        ShaderKeywords::Create();
        InitializeShaderTags();
        gles::SetHeadless(true);
        SetShellRenderingAPI(kOrvexRenderingAPIOpenGLES3);
        m_Device.reset(static_cast<GfxDeviceGLES*>(CreateGfxDeviceGLES(kGfxRendererOpenGLES3x)));
        ASSERT_NE(m_Device, nullptr);
        // The pool and the shader load below come after this, once the device is current.
        SetGfxDevice(m_Device.get());
        CreateTemporaryRenderTexturePool();
        m_Mapper = &Produce<ScriptMapper>();
        SetManagerInTable(kScriptMapper, m_Mapper);
        m_Standard = &Produce<Shader>();
        ASSERT_TRUE(ReadBakedShader("Standard.shader", ReadContentShader("Standard.shader"), *m_Standard));
        ASSERT_TRUE(m_Standard->IsSupported());
        m_Mapper->AddShader(*m_Standard);
    }
    // The pool, the mapper entry and the objects go first, then the shader state. The global
    // device pointer is cleared before the device itself is destroyed.
    void TearDown() override
    {
        GetTemporaryRenderTexturePool()->Cleanup();
        DestroyTemporaryRenderTexturePool();
        Shader::ProcessPendingShaderChanges();
        SetManagerInTable(kScriptMapper, nullptr);
        HierarchyTest::TearDown();
        DestroyGlobalShaderState();
        DestroyShaderTags();
        ShaderKeywords::Destroy();
        SetGfxDevice(nullptr);
        m_Device.reset();
    }

    // A quad whose realtime lightmap UVs cover the whole layout.
    Mesh& LayoutQuad()
    {
        Mesh& mesh = Produce<Mesh>();
        // The corners run from 0 to 3 while the UVs run from 0 to 1. The tests work out a
        // surface's place from the UVs and st, not from these positions.
        const Vector3f positions[4] = {{0, 0, 5}, {3, 0, 5}, {3, 3, 5}, {0, 3, 5}};
        mesh.SetVertices(positions, 4);
        const float uvs[8] = {0, 0, 1, 0, 1, 1, 0, 1};
        mesh.SetUV(0, uvs, 2, 4);
        mesh.SetUV(2, uvs, 2, 4);
        mesh.SetSubMeshCount(1, false);
        // Two triangles sharing the diagonal from corner 0 to corner 2, which together cover the
        // whole UV square.
        const uint16_t triangles[6] = {0, 1, 2, 0, 2, 3};
        mesh.SetIndices(triangles, 6, 0, kPrimitiveTriangles, kMeshIndicesAre16Bit);
        return mesh;
    }
    // Creates a new object, mesh, texture and material on each call, so cases in a loop do not
    // affect each other. In lightmapFlags the tests use 1 for realtime emissive, 2 for baked
    // emissive and 4 added to either for emission flagged black.
    MeshRenderer& Surface(const ColorRGBAf& albedo, const ColorRGBAf& emission, uint32_t lightmapFlags)
    {
        GameObject& gameObject = MakeObject("Surface", Listener::kNone);
        static_cast<MeshFilter*>(AddComponent(gameObject, ClassID::MeshFilter))
            ->SetSharedMesh(LayoutQuad().GetInstanceID());
        MeshRenderer& renderer = *static_cast<MeshRenderer*>(AddComponent(gameObject, ClassID::MeshRenderer));
        Material* material = Material::CreateMaterial(m_Standard, 0);
        material->SetColor(FastPropertyName("_Color"), albedo);
        // White leaves the albedo to _Color alone: 0.4 comes out as 0.4 * 255 = 102.
        material->SetTexture(FastPropertyName("_MainTex"), &WhiteTexture());
        material->SetColor(FastPropertyName("_EmissionColor"), emission);
        material->SetLightmapFlags(lightmapFlags);
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(0, material->GetInstanceID());
        return renderer;
    }
    Texture2D& WhiteTexture()
    {
        Texture2D& texture = Produce<Texture2D>();
        texture.InitTexture(2, 2, kTexFormatRGBA32, 0, 1, 1);
        const ColorRGBA32 white[4] = {
            {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}};
        texture.SetPixels32ForMip(0, white, 4);
        texture.Apply(false, false);
        return texture;
    }
    static GIMetaRequest Request(const MeshRenderer& renderer, const Vector4f& st, int32_t flags)
    {
        GIMetaRequest request;
        request.width = kSize;
        request.height = kSize;
        // The second vector is a scale of one with no offset, so st alone decides where the
        // surface lands.
        request.renderers.push_back({renderer.GetInstanceID(), st, Vector4f(1, 1, 0, 0)});
        request.flags = flags;
        return request;
    }
    // Rows follow one another without padding: (3, 3) starts at byte (3 * 8 + 3) * 4 = 108.
    // Widening to int makes failures print as numbers.
    static Texel At(const std::vector<uint8_t>& image, int x, int y)
    {
        const uint8_t* texel = &image[(y * kSize + x) * 4];
        return {texel[0], texel[1], texel[2], texel[3]};
    }
    static void ExpectNear(const Texel& actual, const Texel& expected)
    {
        // Allows one step per channel for rounding, as 0.5 * 255 = 127.5 may end up as 127 or 128.
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_NEAR(actual[channel], expected[channel], 1) << "channel " << channel;
    }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    ScriptMapper* m_Mapper = nullptr;
    Shader* m_Standard = nullptr;
};
} // namespace gimesa

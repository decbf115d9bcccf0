/*
 * Builds the surroundings that a command buffer needs to execute in a test and takes them down
 * again. Tests create materials, meshes and targets with the helpers, turn a stream writer into a
 * buffer with Buffer, and execute it with Run. Every such run shares one context, whose property
 * sheet GlobalFloat reads back. Buffers may still hold pooled textures, so they are released
 * before the pool is destroyed.
 */
#pragma once

#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/RenderLoops/CommandBufferExecution.h"
#include "Runtime/Camera/RenderingCommandBuffer.h"
#include "Runtime/Camera/TemporaryRenderTexturePool.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Modules/InitCleanup.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/Runtime/Shaders/ShaderAssetFixture.h"
#include "tests/support/CommandStreamWriter.h"

#include <string>
#include <vector>

// Command buffers run on the recording device: materials of fake programs,
// a one-triangle mesh, render textures and the temporary pool, and the
// global sheet the pass context carries.
class CommandBufferFixture : public ShaderAssetTest
{
protected:
    void RegisterTestClasses() override
    {
        ShaderAssetTest::RegisterTestClasses();
        RegisterCameraClasses();
        RegisterMeshClasses();
        RegisterTextureClasses();
    }
    // The start-up callbacks run once per process, through the initialiser of a function static;
    // the comma expression merely gives it a value.
    void SetUp() override
    {
        // The logged-once set exists from the runtime's start-up on.
        static const bool s_RuntimeStarted = (RunStartupCallbacks(), true);
        (void)s_RuntimeStarted;
        ShaderAssetTest::SetUp();
        GetGraphicsCaps().maxRenderTextureSize = 1024;
        InstallErrorShader("Shader \"Hidden/Error\" { SubShader { Pass { " + Programs("error") + "} } }");
        CreateTemporaryRenderTexturePool();
        InstallCommandBufferExecution();
        // The context only points to the sheet, so global values set by a buffer land where
        // GlobalFloat looks for them.
        m_Context.properties = &m_Globals;
    }
    void TearDown() override
    {
        // A released buffer gives its temporaries back to the pool, so the pool must still exist
        // at this point.
        for (RenderingCommandBuffer* buffer : m_Buffers)
            buffer->Release();
        GetTemporaryRenderTexturePool()->Cleanup();
        DestroyTemporaryRenderTexturePool();
        ShaderAssetTest::TearDown();
    }

    // A material whose shader has that many passes.
    Material* MakeMaterial(int passCount)
    {
        std::string passes;
        for (int pass = 0; pass < passCount; ++pass)
            passes += "Pass { " + Programs("pass" + std::to_string(pass)) + "} ";
        // The count is part of the shader's name, so shaders with different numbers of passes do
        // not share one.
        Shader* shader = MakeShader("Shader \"Test/Passes" + std::to_string(passCount) + "\" { SubShader { " +
                                    passes + "} }");
        Material* material = Make<Material>();
        material->SetShader(shader);
        return material;
    }
    Mesh* MakeTriangle()
    {
        Mesh* mesh = Make<Mesh>();
        const Vector3f positions[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        mesh->SetVertices(positions, 3);
        const uint16_t triangle[3] = {0, 1, 2};
        mesh->SetIndices(triangle, 3, 0, kPrimitiveTriangles, kMeshIndicesAre16Bit);
        return mesh;
    }
    RenderTexture* MakeTarget(int colorFormat = 0)
    {
        RenderTexture* texture = Make<RenderTexture>();
        texture->SetWidth(32);
        texture->SetHeight(32);
        texture->SetColorFormat(colorFormat);
        // A failed creation is recorded but does not end the helper: the ASSERT macros work only
        // in functions that return void.
        EXPECT_TRUE(texture->Create());
        return texture;
    }

    // The writer's records as a buffer of that name, released at the end.
    RenderingCommandBuffer* Buffer(const CommandStreamWriter& writer, const char* name = "Test")
    {
        // The list takes over the release, so a test must not release a buffer that it got from
        // here.
        m_Buffers.push_back(writer.MakeBuffer(name));
        return m_Buffers.back();
    }
    void Run(RenderingCommandBuffer& buffer) { buffer.Execute(m_Context); }

    // The name is built from a bare index, without any text. An absent property gives -1, so a
    // test cannot tell a stored -1 from a missing value.
    float GlobalFloat(int32_t nameID) const
    {
        FastPropertyName name;
        name.index = nameID;
        const int index = m_Globals.FindPropertyIndex(name, ShaderPropertySheet::kFloat);
        return index < 0 ? -1.0f : m_Globals.GetFloatAt(index);
    }

    ShaderPropertySheet m_Globals{kMemShader};
    GlobalShaderState m_Context;
    std::vector<RenderingCommandBuffer*> m_Buffers;
};

inline DrawMeshRecord DrawMesh(int32_t mesh, int32_t material, int16_t pass, int32_t blockSize)
{
    DrawMeshRecord record{};
    record.id = kRenderCommandDrawMesh;
    // Steps of five reach elements 0, 5, 10 and 15, the diagonal, which makes the matrix an
    // identity.
    for (int i = 0; i < 16; i += 5)
        record.matrix[i] = 1.0f;
    record.mesh = mesh;
    record.material = material;
    record.pass = pass;
    // The size is stored as given and no block is added here, so a test can claim a size that the
    // stream does not hold.
    record.blockSize = blockSize;
    return record;
}

// A command buffer whose stream is arbitrary bytes, run on the recording
// device against a small world: a two-pass material, a triangle mesh, a
// render texture, a shadow map, the temporary pool and one registered device
// callback. Every input runs to its end or to a reported stop; afterwards the
// buffer gives back what it took and the pool forgets it.
#include "FuzzSupport.h"

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/RenderLoops/CommandBufferExecution.h"
#include "Runtime/Camera/RenderingCommandBuffer.h"
#include "Runtime/Camera/RenderingCommandBufferCallbacks.h"
#include "Runtime/Camera/TemporaryRenderTexturePool.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderTextureFormat.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/support/ShaderTestDevice.h"

#include <cstdio>
#include <cstdlib>

namespace
{
template <class T>
T* Produce()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

void IgnoreEvent(int32_t) {}

RenderTexture* MakeTarget(int colorFormat)
{
    RenderTexture* texture = Produce<RenderTexture>();
    texture->SetWidth(16);
    texture->SetHeight(16);
    texture->SetColorFormat(colorFormat);
    texture->Create();
    return texture;
}

// The device records every call and keeps each frame's geometry; each input
// is a frame of its own and starts with an empty record.
ShaderTestDevice* g_Device = nullptr;

void SetUpWorld()
{
    static const bool done = []
    {
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterShaderClasses();
        RegisterCameraClasses();
        RegisterMeshClasses();
        RegisterTextureClasses();
        BuildClassDerivationMatrix();
        ShaderKeywords::Create();
        InitializeShaderTags();
        static ShaderTestDevice device;
        g_Device = &device;
        GraphicsCaps& caps = GetGraphicsCaps();
        caps.hasRenderTextures = true;
        caps.hasNativeShadowMap = true;
        caps.supportsRenderTextureFormat[kRTFormatShadowMap] = true;
        caps.maxRenderTextureSize = 64;

        Shader* shader = Produce<Shader>();
        shader->SetScriptText("Shader \"Fuzz/TwoPasses\" { SubShader { "
                              "Pass { Program \"vp\" { SubProgram \"gles3 \" { \"a-vp\" } } "
                              "Program \"fp\" { SubProgram \"gles3 \" { \"a-fp\" } } } "
                              "Pass { Program \"vp\" { SubProgram \"gles3 \" { \"b-vp\" } } "
                              "Program \"fp\" { SubProgram \"gles3 \" { \"b-fp\" } } } } }");
        Material* material = Produce<Material>();
        material->SetShader(shader);
        Mesh* mesh = Produce<Mesh>();
        const Vector3f positions[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        mesh->SetVertices(positions, 3);
        const uint16_t triangle[3] = {0, 1, 2};
        mesh->SetIndices(triangle, 3, 0, kPrimitiveTriangles, kMeshIndicesAre16Bit);
        RenderTexture* target = MakeTarget(0);
        RenderTexture* shadowMap = MakeTarget(kRTFormatShadowMap);
        CreateTemporaryRenderTexturePool();
        InstallCommandBufferExecution();
        const int32_t callback = RegisterRenderingDeviceCallback(&IgnoreEvent);
        // The ids the seeds were written with; a change here calls for new seeds.
        if (getenv("ORVEX_FUZZ_PRINT_IDS") != nullptr)
            printf("material %d mesh %d target %d shadow map %d callback %d\n", material->GetInstanceID(),
                   mesh->GetInstanceID(), target->GetInstanceID(), shadowMap->GetInstanceID(), callback);
        return true;
    }();
    (void)done;
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    SetUpWorld();
    g_Device->calls.clear();
    g_Device->draws.clear();
    g_Device->ResetDynamicVBs(0);
    static ShaderPropertySheet globals(kMemShader);
    GlobalShaderState context;
    context.properties = &globals;
    RenderingCommandBuffer* buffer = RenderingCommandBuffer::Create("Fuzz");
    buffer->AppendBytes(data, size);
    buffer->Execute(context);
    buffer->Release();
    globals.Clear(false);
    TemporaryRenderTexturePool& pool = *GetTemporaryRenderTexturePool();
    if (pool.GetInUseCount() != 0)
        std::abort();
    pool.GarbageCollect(0);
    return 0;
}

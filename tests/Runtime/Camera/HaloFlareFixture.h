/*
 * Builds the surroundings that the halo and flare managers need and takes them down again in
 * dependency order. Set-up starts the jobs and shader tables, makes the render manager and then
 * the camera that it sets as current. The halo manager comes and goes with the render manager,
 * while the flare manager is destroyed by its own call. A derived fixture runs this set-up before
 * it makes shaders or uses the camera.
 */
#pragma once

#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/Runtime/Shaders/ShaderAssetFixture.h"
#include "tests/support/HierarchyTestFixture.h"
#include "tests/support/ShaderTestDevice.h"

#include <string>

// A current camera at the origin looking along +z (square, near 0.3, far
// 100), shaders made from text, the job system with two workers and the
// recording device.
class HaloFlareTest : public HierarchyTest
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
        HierarchyTest::SetUp();
        JobSystem::Create("Orvex Job System", "Worker Thread", 2);
        ShaderKeywords::Create();
        InitializeShaderTags();
        CreateRenderManager();
        m_Mapper = &Produce<ScriptMapper>();
        // MakeShader fills this mapper, and the table is where other code finds it to look a
        // shader up by name.
        SetManagerInTable(kScriptMapper, m_Mapper);
        GameObject& gameObject = MakeObject("camera", Listener::kNone);
        m_Camera = static_cast<Camera*>(AddComponent(gameObject, ClassID::Camera));
        m_Camera->SetAspect(1.0f);
        m_Camera->SetFar(100.0f);
        // A texture that is not loaded, of a known size: the viewport the flares measure.
        m_Camera->SetTargetTexture(1234);
        m_Camera->SetTargetTextureSize(256, 256);
        m_Camera->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        GetRenderManager().SetCurrentCamera(m_Camera);
    }
    void TearDown() override
    {
        // The render manager must not go on pointing at a camera that is about to be destroyed.
        GetRenderManager().SetCurrentCamera(nullptr);
        DestroyFlareManager();
        Shader::ProcessPendingShaderChanges();
        Shader::UnloadDefaultShader();
        GetBuiltinResourceManager().UnloadAll();
        // The table lets go of the mapper before the produced object itself is cleaned up.
        SetManagerInTable(kScriptMapper, nullptr);
        HierarchyTest::TearDown(); // the class clean-up destroys the managers
        DestroyRenderManager();
        DestroyGlobalShaderState();
        DestroyShaderTags();
        ShaderKeywords::Destroy();
        // The job system is started right after the base set-up and stopped last, so whatever is
        // destroyed before it can still finish its jobs.
        DestroyJobSystem();
    }
    Shader& MakeShader(const std::string& name)
    {
        Shader& shader = Produce<Shader>();
        // The name is used both for the shader and for choosing its program text. The halo manager
        // looks for its shader once, so call this before the first render that needs it.
        shader.SetScriptText("Shader \"" + name + "\" { SubShader { Pass { " + Programs(name) + "} } }");
        m_Mapper->AddShader(shader);
        return shader;
    }

    ShaderTestDevice m_Device;
    // Both pointers are borrowed: set-up produces the mapper and adds the camera to a game object,
    // and nothing here deletes them.
    ScriptMapper* m_Mapper = nullptr;
    Camera* m_Camera = nullptr;
};

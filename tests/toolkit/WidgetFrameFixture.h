/*
 * Brings up enough of the engine for widget tests to create, draw and tear down real toolkit
 * objects. SetUp registers classes, starts the engine, fills the shader and script layers, and
 * then builds the shared material, root and panel. TearDown releases the script references first
 * and the global shader state last. Derived fixtures hook in through RegisterTestClasses and must
 * call both base methods if they override them.
 */
#pragma once

// The stepped player with what widgets need beside the frame fixture's
// engine: shaders (one UI shader, "Test/UI", in the script mapper), textures,
// meshes and renderers, a material of that shader and a root object with a
// panel.

#include "tests/support/FrameFixture.h"

#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/CameraInternalCallList.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Meshes/MeshInternalCallList.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Shaders/ShaderInternalCallList.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Textures/TextureClasses.h"
#include "Runtime/Textures/TextureInternalCallList.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/New.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Material.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/Shader.h"
#include "tests/support/ShaderTestDevice.h"
#include "toolkit/ToolkitClasses.h"
#include "toolkit/UIPanel.h"

#include <optional>

// The name in the first line must match the one SetUp passes to Shader::Find.
inline const char* kUIShader = "Shader \"Test/UI\" {\n"
                               "Properties { _MainTex (\"Base\", 2D) = \"white\" {} }\n"
                               "SubShader { Tags { \"Queue\" = \"Transparent\" }\n"
                               "  Pass { Program \"vp\" { SubProgram \"gles3 \" { \"ui-vp\" } } "
                               "Program \"fp\" { SubProgram \"gles3 \" { \"ui-fp\" } } } }\n}\n";

class WidgetFrameFixture : public FrameFixture
{
protected:
    void SetUp() override
    {
        // Class registration stays ahead of FrameFixture::SetUp, which starts the engine. Internal
        // calls and managers come after it.
        OrvexEngine::RegisterScriptAPIClasses();
        Toolkit::RegisterToolkitClasses();
        RegisterTestClasses();
        RegisterShaderClasses();
        RegisterTextureClasses();
        RegisterCameraClasses();
        RegisterMeshClasses();
        FrameFixture::SetUp();
        // A device that makes programs, so the UI shader is supported.
        m_ShaderDevice.emplace();
        ::Texture::InitializeClass();
        RegisterShaderInternalCalls(nullptr);
        RegisterTextureInternalCalls();
        RegisterMeshInternalCalls();
        RegisterCameraInternalCalls();
        ShaderKeywords::Create();
        InitializeShaderTags();
        ScriptMapper* mapper = Make<ScriptMapper>();
        SetManagerInTable(kScriptMapper, mapper);
        // Find looks the shader up by name, so the text must be set and the shader added to the
        // installed mapper before the material is made.
        Shader* shader = Make<Shader>();
        shader->SetScriptText(kUIShader);
        mapper->AddShader(*shader);
        material = brisol::New<OrvexEngine::Material>(
            OrvexEngine::Shader::Find(brisol::NewStringFromUTF8("Test/UI")));

        root = brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("root"));
        panel = root->AddComponent<Toolkit::UIPanel>();
    }
    void TearDown() override
    {
        // The script references are dropped while the engine is still up, since the objects behind
        // them belong to it.
        material = nullptr;
        panel = nullptr;
        root = nullptr;
        brisol::ResetClassStatics();
        Shader::ProcessPendingShaderChanges();
        Shader::UnloadDefaultShader();
        GetBuiltinResourceManager().UnloadAll();
        FrameFixture::TearDown();
        // The device outlives the engine's teardown, so shader programs released on the way down
        // still have a device to go to.
        m_ShaderDevice.reset();
        DestroyGlobalShaderState();
        DestroyShaderTags();
        ShaderKeywords::Destroy();
    }

    // The test's own script classes, registered before the engine starts.
    virtual void RegisterTestClasses() {}

    // Hanging the child under the root places its widgets below the root's panel.
    brisol::Ref<OrvexEngine::GameObject> AddChild(const char* name)
    {
        brisol::Ref<OrvexEngine::GameObject> child =
            brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8(name));
        child->get_transform()->set_parent(root->get_transform());
        return child;
    }

    brisol::Ref<OrvexEngine::Material> material;
    brisol::Ref<OrvexEngine::GameObject> root;
    brisol::Ref<Toolkit::UIPanel> panel;

private:
    // Optional, so that the device begins and ends at set points in SetUp and TearDown and not
    // with the fixture object.
    std::optional<ShaderTestDevice> m_ShaderDevice;
};

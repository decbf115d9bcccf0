#pragma once

// The scripting API's classes over a running object model with the shader
// and texture classes, a script mapper in its slot and the recording
// OpenGL ES 3 device: script code makes materials, shaders and textures and
// the test reads the native objects behind them.

#include "Runtime/BaseClasses/ManagerTable.h"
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
#include "scriptapi/ScriptAPIClasses.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptedSceneFixture.h"
#include "tests/support/ShaderTestDevice.h"

#include <string>

// A pass body with a vertex and a fragment program of one variant each.
inline std::string TestPrograms(const std::string& code)
{
    return "Program \"vp\" { SubProgram \"gles3 \" { \"" + code +
           "-vp\" } } Program \"fp\" { SubProgram \"gles3 \" { \"" + code + "-fp\" } } ";
}

class MaterialSceneTest : public ScriptedSceneTest
{
protected:
    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        ScriptedSceneTest::SetUp();
        ::Texture::InitializeClass();
        RegisterShaderInternalCalls(nullptr);
        RegisterTextureInternalCalls();
        ShaderKeywords::Create();
        InitializeShaderTags();
        GetGraphicsCaps().hasRenderTextures = true;
        m_Mapper = &Produce<ScriptMapper>();
        SetManagerInTable(kScriptMapper, m_Mapper);
    }

    void TearDown() override
    {
        Shader::ProcessPendingShaderChanges();
        Shader::UnloadDefaultShader();
        GetBuiltinResourceManager().UnloadAll();
        ScriptedSceneTest::TearDown();
        DestroyGlobalShaderState();
        DestroyShaderTags();
        ShaderKeywords::Destroy();
    }

    void RegisterScriptedSceneClasses() override
    {
        RegisterShaderClasses();
        RegisterTextureClasses();
    }

    // A shader of that source, listed by the name its source gives.
    Shader& MakeShader(const std::string& source)
    {
        Shader& shader = Produce<Shader>();
        shader.SetScriptText(source);
        m_Mapper->AddShader(shader);
        return shader;
    }

    ShaderTestDevice m_Device;
    LogCapture m_Log;
    ScriptMapper* m_Mapper = nullptr;
};

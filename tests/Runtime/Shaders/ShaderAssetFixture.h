#pragma once

#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/Shaderform/RuntimeShader.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ObjectTablesFixture.h"
#include "tests/support/ShaderTestDevice.h"

#include <string>

// Shader assets on the OpenGL ES 3 recording device: the shader classes
// registered, a ScriptMapper in its slot, and shaders made from text.
class ShaderAssetTest : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override { RegisterShaderClasses(); }

    void SetUp() override
    {
        ObjectTablesFixture::SetUp();
        ShaderKeywords::Create();
        InitializeShaderTags();
        // Grab passes need render textures.
        GetGraphicsCaps().hasRenderTextures = true;
        m_Mapper = Make<ScriptMapper>();
        SetManagerInTable(kScriptMapper, m_Mapper);
    }

    void TearDown() override
    {
        Shader::ProcessPendingShaderChanges();
        Shader::UnloadDefaultShader();
        GetBuiltinResourceManager().UnloadAll();
        ObjectTablesFixture::TearDown();
        DestroyGlobalShaderState();
        DestroyShaderTags();
        ShaderKeywords::Destroy();
    }

    // A shader of that source, listed by the name its source gives.
    Shader* MakeShader(const std::string& source)
    {
        Shader* shader = Make<Shader>();
        shader->SetScriptText(source);
        m_Mapper->AddShader(*shader);
        return shader;
    }

    // The error shader, registered as the built-in resource and loaded.
    Shader* InstallErrorShader(const std::string& source)
    {
        Shader* shader = Make<Shader>();
        shader->SetScriptText(source);
        GetBuiltinResourceManager().RegisterResource(ClassID::Shader, "Internal-ErrorShader.shader",
                                                     shader->GetInstanceID());
        GetBuiltinResourceManager().SetAllowLoadingAll(true);
        Shader::GetErrorShader();
        return shader;
    }

    ShaderTestDevice m_Device;
    LogCapture m_Log;
    ScriptMapper* m_Mapper = nullptr;
};

// A pass body with a vertex and a fragment program of one variant each.
inline std::string Programs(const std::string& code)
{
    return "Program \"vp\" { SubProgram \"gles3 \" { \"" + code +
           "-vp\" } } Program \"fp\" { SubProgram \"gles3 \" { \"" + code + "-fp\" } } ";
}

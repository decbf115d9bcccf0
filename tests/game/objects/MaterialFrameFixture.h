/*
 * Brings up the shader side of the engine around the pickup run and takes it down again. Shader
 * classes are registered before the base SetUp; the internal calls, device, keywords, tags and tag
 * manager follow it. A derived fixture must call this SetUp before it makes a material or
 * registers a layer.
 */
#pragma once

// The run of the pickup fixture with materials: shaders can be made from
// text, and a renderer holder is one call away. The fade shader carries the
// colour and the fade property the material components use; the plain one
// carries neither.

#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Shaders/ShaderInternalCallList.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "scriptapi/Material.h"
#include "scriptapi/MeshRenderer.h"
#include "tests/game/objects/PickupFrameFixture.h"
#include "tests/support/ShaderTestDevice.h"

#include <string>

class MaterialFrameTest : public PickupFrameTest
{
protected:
    // The fader tests expect exactly these defaults, the colour (0.5, 0.25, 1, 0.75) and a fade of
    // 0, so a change here has to be made there too.
    static constexpr const char* kFadeShader =
        "Shader \"Test/Fade\" { Properties { _Color (\"Color\", Color) = (0.5, 0.25, 1, 0.75) "
        "_Fade (\"Fade\", Float) = 0 } SubShader { Pass { "
        "Program \"vp\" { SubProgram \"gles3 \" { \"fade-vp\" } } "
        "Program \"fp\" { SubProgram \"gles3 \" { \"fade-fp\" } } } } }";
    static constexpr const char* kPlainShader =
        "Shader \"Test/Plain\" { SubShader { Pass { "
        "Program \"vp\" { SubProgram \"gles3 \" { \"plain-vp\" } } "
        "Program \"fp\" { SubProgram \"gles3 \" { \"plain-fp\" } } } } }";

    void SetUp() override
    {
        RegisterShaderClasses();
        PickupFrameTest::SetUp();
        RegisterShaderInternalCalls(nullptr);
        SetGfxDevice(&m_ShaderDevice);
        ShaderKeywords::Create();
        InitializeShaderTags();
        m_Tags = FrameFixture::Make<TagManager>();
        // The manager goes into the table before Reset, and a test registers its own layers after
        // that, so Reset does not wipe them.
        SetManagerInTable(kTagManager, m_Tags);
        m_Tags->Reset();
    }

    // Without a second argument the material has neither colour nor fade property; fade tests must
    // pass kFadeShader.
    Ref<OrvexEngine::Material> NewMaterial(const char* name, const char* shader = kPlainShader)
    {
        Ref<OrvexEngine::Material> material = brisol::New<OrvexEngine::Material>(Text(shader));
        material->set_name(Text(name));
        return material;
    }

    // Sets the shared material, so the renderer holds the very object passed in and tests can
    // compare pointers.
    Ref<OrvexEngine::MeshRenderer> RendererOn(const Ref<OrvexEngine::GameObject>& holder,
                                              const Ref<OrvexEngine::Material>& material)
    {
        Ref<OrvexEngine::MeshRenderer> renderer = holder->AddComponent<OrvexEngine::MeshRenderer>();
        renderer->set_sharedMaterial(material);
        return renderer;
    }

    void TearDown() override
    {
        // Pending shader changes are handled while the run still exists. Global state, tags and
        // keywords go after the base TearDown, because materials destroyed there may still need
        // them.
        Shader::ProcessPendingShaderChanges();
        PickupFrameTest::TearDown();
        DestroyGlobalShaderState();
        DestroyShaderTags();
        ShaderKeywords::Destroy();
    }

    ShaderTestDevice m_ShaderDevice;
    TagManager* m_Tags = nullptr;
};

/*
 * Supplies the base fixture and object builders for the procedural tests. Materials and textures
 * are real objects that refer to each other by instance ID; only the system that would generate
 * pixels is replaced, by one that appends a line to `calls` and produces nothing. A test installs
 * it with UseRecordingSystem(), performs a step and compares the lines, and it hands in generated
 * results itself where it needs them.
 */
#pragma once
// Procedural materials and textures on the recording device, with a
// generation system that records what materials ask of it.

#include "Runtime/Modules/ISubstanceSystem.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Textures/Procedural/ProceduralClassList.h"
#include "Runtime/Textures/Procedural/ProceduralMaterial.h"
#include "Runtime/Textures/Procedural/ProceduralTexture.h"
#include "Runtime/Textures/Procedural/SubstanceArchive.h"
#include "tests/Runtime/Textures/TextureTestDevice.h"

#include <string>
#include <vector>

class RecordingSubstanceSystem : public ISubstanceSystem
{
public:
    // The text tells an immediate request from a queued one: "generate now m" against "generate
    // m". A material without a name leaves a trailing space, as in "link ".
    void QueueSubstance(ProceduralMaterial& material, bool now) override
    {
        calls.push_back(std::string(now ? "generate now " : "generate ") + material.GetName());
    }
    void QueueLink(ProceduralMaterial& material) override
    {
        calls.push_back(std::string("link ") + material.GetName());
    }
    void ForgetMaterial(ProceduralMaterial& material) override
    {
        calls.push_back(std::string("forget ") + material.GetName());
    }
    // The ID is not recorded, so these two lines show that a call was made but not for which
    // material.
    void AddAnimatedMaterial(int32_t) override { calls.push_back("animate"); }
    void RemoveAnimatedMaterial(int32_t) override { calls.push_back("still"); }
    void Update(bool) override { calls.push_back("update"); }
    // Nothing is ever in progress here, so code that polls for idleness goes on at once.
    bool IsBusy() const override { return false; }
    void WaitForCompletion() override { calls.push_back("wait"); }

    // Grows in call order until a test clears it, usually just before the step it checks.
    std::vector<std::string> calls;
};

class ProceduralTest : public TextureTest
{
protected:
    void RegisterTestClasses() override
    {
        TextureTest::RegisterTestClasses();
        RegisterShaderClasses();
        RegisterProceduralClasses();
    }

    // The base comes first, and the keyword and tag tables are there before ProceduralMaterial
    // sets up its class data.
    void SetUp() override
    {
        TextureTest::SetUp();
        ShaderKeywords::Create();
        InitializeShaderTags();
        ProceduralMaterial::InitializeClass();
    }

    void TearDown() override
    {
        // The installed pointer refers to a member of this fixture, so it is withdrawn before the
        // fixture dies, and first, so that the rest of the teardown no longer reaches the
        // recorder.
        SetSubstanceSystem(nullptr);
        TextureTest::TearDown();
        DestroyShaderTags();
        ShaderKeywords::Destroy();
    }

    // Optional: tests that do not look at requests run without a system.
    void UseRecordingSystem() { SetSubstanceSystem(&system); }

    // A texture showing one output, its generation block as given.
    ProceduralTexture& MakeTexture(const SubstanceTextureOutput& record = SubstanceTextureOutput())
    {
        ProceduralTexture& texture = *Make<ProceduralTexture>();
        texture.TakeOutputRecord(record);
        return texture;
    }

    // A material named `name` of one package and one texture, not yet awake.
    ProceduralMaterial& MakeMaterial(const char* name, int behaviour, ProceduralTexture* texture = nullptr)
    {
        ProceduralMaterial& material = *Make<ProceduralMaterial>();
        material.SetName(name);
        material.GetData().loadingBehavior = behaviour;
        SubstanceArchive& package = *Make<SubstanceArchive>();
        // A minimal graph in text form with a single output, numbered 1, enough for the material
        // to have a package.
        const std::string bytes = "graph G\n  output 1 o\n    fill 1 1 1 1\nend\n";
        package.SetAssembly(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        material.SetPackage(PPtr<SubstanceArchive>(package.GetInstanceID()));
        // Without a texture from the caller a default one is made, so a test for a missing texture
        // must replace the list afterwards.
        if (texture == nullptr)
            texture = &MakeTexture();
        material.SetTextures({PPtr<ProceduralTexture>(texture->GetInstanceID())});
        return material;
    }

    RecordingSubstanceSystem system;
};

/*
 * Checks how ScriptMapper turns names into shaders and how its list is written and read back. Most
 * tests fill the mapper through Named, which adds entries directly, so the shaders need no source
 * and can share a name. Lookups then show which entry wins, how old built-in names are translated,
 * and when the list is left out of the written data.
 */
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "Runtime/Shaders/ShaderLookup.h"
#include "tests/Runtime/Shaders/ShaderAssetFixture.h"

#include <gmock/gmock.h>

#include <cstring>

namespace
{
class ScriptMapperTest : public ShaderAssetTest
{
protected:
    // The name belongs to the mapper's entry and is not set on the shader itself, which is how two
    // shaders can both be listed as "Same".
    Shader* Named(const std::string& name, uint32_t hideFlags = 0)
    {
        Shader* shader = Make<Shader>();
        shader->SetHideFlags(hideFlags);
        m_Mapper->GetShaders().Add(PPtr<Shader>(shader), name);
        return shader;
    }
};

TEST_F(ScriptMapperTest, ALaterShaderOfTheSameNameWinsUnlessItIsARunTimeOne)
{
    Shader* first = Named("Same");
    Shader* second = Named("Same");
    // Map order is instance-id order; run-time ids count down.
    if (PPtr<Shader>(second) < PPtr<Shader>(first))
        std::swap(first, second);
    // The winner is the last in map order, not the last added, so the two pointers were put in
    // that order first.
    EXPECT_EQ(m_Mapper->FindShader("Same"), second);
    Named("Same", 61);
    EXPECT_EQ(m_Mapper->FindShader("Same"), second) << "a hidden run-time shader never replaces";
    Shader* hiddenOnly = Named("Hidden", 61);
    EXPECT_EQ(m_Mapper->FindShader("Hidden"), hiddenOnly) << "but is found when it is the only one";
    DeleteSingleObject(second);
    // The deleted shader's entry is still listed, and so is the hidden one, yet the remaining
    // ordinary shader is found.
    EXPECT_EQ(m_Mapper->FindShader("Same"), first) << "references to nothing are skipped";
}

TEST_F(ScriptMapperTest, OldBuiltinNamesFindTheirCurrentNamesOneWay)
{
    Shader* legacy = Named("Legacy Shaders/Diffuse");
    Shader* specular = Named("Legacy Shaders/Transparent/Specular");
    Named("Skybox/6 Sided");
    EXPECT_EQ(m_Mapper->FindShader("Diffuse"), legacy);
    // A leading space is tolerated, a trailing one is not.
    EXPECT_EQ(m_Mapper->FindShader(" Diffuse"), legacy);
    EXPECT_EQ(m_Mapper->FindShader("Alpha/Glossy"), specular);
    EXPECT_NE(m_Mapper->FindShader("RenderFX/Skybox"), nullptr);
    EXPECT_EQ(m_Mapper->FindShader("Diffuse "), nullptr);

    Named("Bumped Diffuse");
    EXPECT_EQ(m_Mapper->FindShader("Legacy Shaders/Bumped Diffuse"), nullptr) << "never from new to old";
    EXPECT_STREQ(GetCurrentBuiltinShaderName("Transparent/Cutout/Soft Edge Unlit"),
                 "Legacy Shaders/Transparent/Cutout/Soft Edge Unlit");
    EXPECT_EQ(GetCurrentBuiltinShaderName("Legacy Shaders/Diffuse"), nullptr);
}

TEST_F(ScriptMapperTest, ShaderListTravelsUnlessLeftOutForUnpreloadedShaders)
{
    Shader* a = Named("A");
    Shader* b = Named("B");
    struct Case
    {
        TransferInstructionFlags flags;
        bool preload;
        bool listed;
    };
    // The list is left out in just one combination: the skip flag is given and preloading is off.
    for (const Case& c : {Case{0, false, true}, Case{kTransferSkipUnpreloadedShaders, false, false},
                          Case{kTransferSkipUnpreloadedShaders, true, true}})
    {
        m_Mapper->SetPreloadShaders(c.preload);
        dynamic_array<uint8_t> bytes;
        WriteObjectToVector(*m_Mapper, bytes, c.flags);
        // Two entries: a count, then per entry a reference and a padded one-letter name.
        const size_t listSize = c.listed ? 4 + 2 * (12 + 8) : 0;
        // With the list, 4 + 2 * 20 = 44 bytes and one for the preload setting make 45. Without
        // it, that one byte is all there is.
        EXPECT_EQ(bytes.size(), listSize + 1) << c.flags;

        // The option reads the reader's own flag, so the reader is set up as the writer was.
        ScriptMapper* copy = Make<ScriptMapper>();
        copy->SetPreloadShaders(c.preload);
        ReadObjectFromVector(*copy, bytes, c.flags);
        EXPECT_EQ(copy->GetPreloadShaders(), c.preload);
        EXPECT_EQ(copy->FindShader("A"), c.listed ? a : nullptr) << c.flags << c.preload;
        EXPECT_EQ(copy->FindShader("B"), c.listed ? b : nullptr);
    }
}
} // namespace

/*
 * Builds runtime shader objects by hand, with no source text parsed, and checks who owns them, how
 * tags and queues are looked up, and how error records are kept. Three of the tests set up a
 * ShaderTestDevice before anything else, and two of these count its recorded calls to see when GPU
 * programs are given back. The error list test needs no device.
 */
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Shaders/Shaderform/RuntimeShader.h"
#include "Runtime/Shaders/Shaderform/ShaderErrorList.h"
#include "Runtime/Shaders/Shaderform/SubShader.h"
#include "tests/Runtime/Shaders/ShaderformFixture.h"

#include <gtest/gtest.h>

using namespace Shaderform;
using namespace shaderform_test;

TEST(RuntimeShaderModel, PassSharedByTwoSubShadersOutlivesTheFirstAndDiesWithTheSecond)
{
    ShaderTestDevice device;
    auto* shader = NewShaderObject<RuntimeShader>();
    auto* first = NewShaderObject<SubShader>();
    Pass* pass = NewShaderObject<Pass>(Pass::kNormal);
    GiveProgram(*pass, kVertexStage, MakeProgram(kVertexStage, {{"v", Keywords({})}}));
    first->AddPass(pass);
    auto* copy = NewShaderObject<SubShader>(*first);
    shader->subShaders = {first, copy};
    // Copying a subshader shares its passes: both subshaders hold a reference to the one pass
    // object.
    EXPECT_EQ(pass->refCount, 2);
    EXPECT_EQ(copy->passCount, 1);
    EXPECT_EQ(copy->queue, -1);

    DeleteShaderObject(first);
    // The deleted subshader has to leave the list here, because deleting the shader also deletes
    // the subshaders it still lists.
    shader->subShaders = {copy};
    EXPECT_EQ(pass->refCount, 1);
    EXPECT_EQ(device.CountCalls("DestroySubProgram"), 0);

    DeleteShaderObject(shader);
    EXPECT_EQ(device.CountCalls("DestroySubProgram"), 1);
}

TEST(RuntimeShaderModel, DestroyingAProgramHandsEveryVariantToTheDeviceWhetherMadeOrNot)
{
    ShaderTestDevice device;
    Program* program =
        MakeProgram(kVertexStage, {{"a", Keywords({1})}, {"b", Keywords({2})}, {"c", Keywords({})}});
    ShaderKeywordSet chosen;
    int status = -1;
    ASSERT_NE(program->GetSubProgram(Keywords({1}), chosen, status), nullptr);
    EXPECT_EQ(device.programsCreated, 1);
    program->Release(kMemShader);
    // Only {1} was made, yet the unmade variants are handed over too.
    EXPECT_EQ(device.CountCalls("DestroySubProgram"), 3);
}

TEST(RuntimeShaderModel, TagsQueuesAndDefaultCopies)
{
    ShaderTestDevice device;
    RuntimeShader shader;
    auto* first = NewShaderObject<SubShader>();
    auto* second = NewShaderObject<SubShader>();
    first->tags = {{3, 30}};
    second->tags = {{3, 31}, {4, 40}};
    second->queue = 3001;
    shader.subShaders = {first, second};
    shader.activeSubShader = 1;

    // With false the subshaders are searched in order, so tag 3 gives 30 from the first and tag 4
    // falls through to the second. With true the active subshader, index 1, answers with 31.
    EXPECT_EQ(shader.GetTag(3, false), 30);
    EXPECT_EQ(shader.GetTag(3, true), 31);
    EXPECT_EQ(shader.GetTag(4, false), 40);
    EXPECT_EQ(shader.GetTag(9, false), -1);
    // No queue was set on the first subshader, so the default of 2000 is reported.
    EXPECT_EQ(shader.GetSubShaderQueue(0), 2000);
    EXPECT_EQ(shader.GetSubShaderQueue(1), 3001);

    shader.defaultProperties = NewShaderObject<ShaderPropertySheet>(kMemShader);
    FastPropertyName color("_Color");
    shader.defaultProperties->SetFloat(color, 0.25f);
    ShaderPropertySheet* copy = shader.CreateDefaultPropertiesCopy();
    // Changing the original after the copy shows that the copy holds its own values.
    shader.defaultProperties->SetFloat(color, 0.75f);
    EXPECT_EQ(copy->GetFloatAt(copy->FindPropertyIndex(color, ShaderPropertySheet::kFloat)), 0.25f);
    copy->Release(kMemShader);
}

TEST(ShaderErrors, EqualRecordsAreKeptOnceAndWarningsAreSeparate)
{
    ShaderErrorList errors;
    errors.Add("bad token", 7, false, false);
    errors.Add("bad token", 7, false, false);
    errors.Add("bad token", 7, true, false);
    errors.Add("late failure", 2, false, true);
    // Four additions leave three records: the repeated error collapses, while the same text and
    // line as a warning stays separate.
    ASSERT_EQ(errors.GetRecords().size(), 3u);
    // Errors first, ordered by line.
    EXPECT_EQ(errors.GetRecords().begin()->message, "late failure");
    EXPECT_TRUE(errors.HasErrors());

    errors.KeepRunTimeOnly();
    ASSERT_EQ(errors.GetRecords().size(), 1u);
    EXPECT_TRUE(errors.GetRecords().begin()->runTime);

    ShaderErrorList warnings;
    warnings.Add("deprecated", 1, true, false);
    EXPECT_FALSE(warnings.HasErrors());
}

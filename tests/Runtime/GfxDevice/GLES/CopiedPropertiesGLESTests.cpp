/*
 * Sends property sheets to a linked GLSL program with SetShaderPropertiesCopied and reads the
 * uniforms back from GL. A uniform keeps its value in the program until it is overwritten, so a
 * property the sheet does not name must leave the earlier value standing. The tests refill one
 * sheet with names that come, go and change place, send a matrix, unbind the program, and let two
 * programs take turns. The values go to the program bound at the time of the call, so binding
 * comes first.
 */
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "tests/Runtime/GfxDevice/GLES/GLESDeviceFixture.h"

#include <gmock/gmock.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

// A sheet of copied properties reaches the bound program by name, draw after
// draw, however its names change between draws.
namespace
{
using ::testing::ElementsAreArray;

class CopiedPropertiesGLES : public GLESDeviceOnMesa
{
protected:
    // MakeBoundProgram leaves the program bound, so tests can send a sheet at once. The fragment
    // shader uses all three uniforms in its output; an unused one could be dropped by the linker,
    // and reading it back would fail for want of a location.
    void SetUp() override
    {
        GLESDeviceOnMesa::SetUp();
        const std::string source = "#version 300 es\n#ifdef VERTEX\nin vec4 _glesVertex;\n"
                                   "void main() { gl_Position = _glesVertex; }\n#endif\n#ifdef FRAGMENT\n"
                                   "precision highp float;\nuniform vec4 _Tint;\nuniform float _Gain;\n"
                                   "uniform mat4 _Warp;\nout vec4 color;\n"
                                   "void main() { color = _Warp * _Tint * _Gain; }\n#endif\n";
        program = MakeBoundProgram(*device, source, "Test/Copied", parameters, channels);
        ASSERT_NE(program, nullptr);
        ASSERT_TRUE(program->IsSupported());
    }
    void TearDown() override
    {
        // Destroying the program goes through the device, so it comes before the base tear-down.
        device->DestroyGpuProgram(program);
        GLESDeviceOnMesa::TearDown();
    }

    // Reads straight from the GL program, whether or not it is bound. The count must be the
    // uniform's full number of components (1, 4 or 16), because glGetUniformfv writes them all
    // whatever the size of the vector.
    std::vector<float> Uniform(const char* name, size_t count)
    {
        const GLuint glProgram = static_cast<GlslGpuProgramGLES*>(program)->GetGLProgram();
        std::vector<float> value(count);
        glGetUniformfv(glProgram, glGetUniformLocation(glProgram, name), value.data());
        return value;
    }

    GpuProgramParameters parameters;
    BindingSlotSet channels;
    GpuProgram* program = nullptr;
};

// Each step refills one sheet, as a batch's sheet is refilled between draws,
// and sends it; the program then holds the values named.
struct CopiedStep
{
    const char* what;
    std::vector<std::pair<const char*, std::array<float, 4>>> vectors;
    std::vector<std::pair<const char*, float>> floats;
    // Tint and gain are what the program holds after the step, including values left over from
    // earlier steps, and not just what the step sends.
    std::array<float, 4> tint;
    float gain;
};

TEST_P(CopiedPropertiesGLES, EveryStepSendsWhatItsSheetNamesNow)
{
    // The steps build on each other and cannot be reordered. In the fourth, _Other stands where
    // _Tint stood, so _Tint keeps the 9s of the third step while _Gain moves to 4; a location
    // remembered by position would put the 3s into _Tint. The first step expects gain 0 because
    // uniforms start at zero after linking.
    const std::vector<CopiedStep> steps = {
        {"a vector", {{"_Tint", {1, 2, 3, 4}}}, {}, {1, 2, 3, 4}, 0},
        {"the same name with new values", {{"_Tint", {5, 6, 7, 8}}}, {}, {5, 6, 7, 8}, 0},
        {"a float joins in front", {{"_Tint", {9, 9, 9, 9}}}, {{"_Gain", 2}}, {9, 9, 9, 9}, 2},
        {"another name in the vector's place", {{"_Other", {3, 3, 3, 3}}}, {{"_Gain", 4}}, {9, 9, 9, 9}, 4},
        {"the vector back in the same place", {{"_Tint", {7, 7, 7, 7}}}, {{"_Gain", 4}}, {7, 7, 7, 7}, 4},
        {"names the program lacks alone", {{"_Other", {1, 1, 1, 1}}}, {{"_Spare", 8}}, {7, 7, 7, 7}, 4},
        {"the float under a name it lacks, the vector back",
         {{"_Tint", {6, 5, 4, 3}}},
         {{"_Gain", 1}},
         {6, 5, 4, 3},
         1},
    };
    ShaderPropertySheet sheet(kMemShader);
    for (const CopiedStep& step : steps)
    {
        // The same sheet object is emptied and refilled, so anything remembered about it from the
        // previous step meets new contents.
        sheet.Clear(true);
        for (const auto& [name, value] : step.floats)
            sheet.SetFloat(FastPropertyName(name), value);
        for (const auto& [name, value] : step.vectors)
            sheet.SetVector(FastPropertyName(name), value);
        device->SetShaderPropertiesCopied(sheet);
        EXPECT_THAT(Uniform("_Tint", 4), ElementsAreArray(step.tint)) << step.what;
        EXPECT_EQ(Uniform("_Gain", 1)[0], step.gain) << step.what;
    }
}

TEST_P(CopiedPropertiesGLES, AMatrixIsSentWholeAndNothingGoesOutWithoutAProgram)
{
    // Sixteen different values, so a transposed, shifted or shortened matrix cannot compare equal.
    float warp[16];
    for (int i = 0; i < 16; ++i)
        warp[i] = static_cast<float>(i + 1);
    ShaderPropertySheet sheet(kMemShader);
    sheet.SetMatrix(FastPropertyName("_Warp"), warp);
    sheet.SetVector(FastPropertyName("_Tint"), {1, 1, 2, 2});
    device->SetShaderPropertiesCopied(sheet);
    EXPECT_THAT(Uniform("_Warp", 16), ElementsAreArray(warp));
    EXPECT_THAT(Uniform("_Tint", 4), ElementsAreArray({1.f, 1.f, 2.f, 2.f}));

    // No program bound: nothing to send, nothing kept that a later bind
    // could mistake for its own.
    GpuProgram* none[GfxDevice::kShaderStageCount] = {};
    // With a null in the program slot of each stage there are no records or values to pass either,
    // so these arrays are all null too.
    const GpuProgramParameters* noRecords[GfxDevice::kShaderStageCount] = {};
    const uint8_t* noValues[GfxDevice::kShaderStageCount] = {};
    device->SetShadersThreadable(none, noRecords, noValues);
    sheet.SetVector(FastPropertyName("_Tint"), {3, 3, 3, 3});
    device->SetShaderPropertiesCopied(sheet);
    // The program is unbound but still exists, so its uniforms can be read. They hold 1, 1, 2, 2
    // from the first send, which shows that the 3s went nowhere.
    EXPECT_THAT(Uniform("_Tint", 4), ElementsAreArray({1.f, 1.f, 2.f, 2.f}));
}

// Two programs draw with one sheet in turns: each finds the names for its
// own parameters, though the sheet's names never change, even where the
// other program reads a name as another kind at another location.
TEST_P(CopiedPropertiesGLES, ProgramsTakingTurnsWithOneSheetEachGetTheirOwnParameters)
{
    // _Gain is a vec4 here but a float in the fixture's program, and _Extra exists only here, so
    // names resolved for one program are wrong for the other.
    const std::string otherSource =
        "#version 300 es\n#ifdef VERTEX\nin vec4 _glesVertex;\n"
        "void main() { gl_Position = _glesVertex; }\n#endif\n#ifdef FRAGMENT\n"
        "precision highp float;\nuniform vec4 _Gain;\nuniform float _Extra;\nuniform vec4 _Tint;\n"
        "out vec4 color;\nvoid main() { color = _Gain * _Extra + _Tint; }\n#endif\n";
    GpuProgramParameters otherParameters;
    BindingSlotSet otherChannels;
    GpuProgram* other = MakeBoundProgram(*device, otherSource, "Test/Other", otherParameters, otherChannels);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(other->IsSupported());
    // Puts the program and its own parameter records into the same stage slot, leaving the other
    // slots null. Each program must be bound with the records made for it.
    auto bind = [&](GpuProgram* bound, const GpuProgramParameters& records)
    {
        GpuProgram* programs[GfxDevice::kShaderStageCount] = {nullptr, bound};
        const GpuProgramParameters* recordsOf[GfxDevice::kShaderStageCount] = {nullptr, &records};
        const uint8_t* values[GfxDevice::kShaderStageCount] = {};
        device->SetShadersThreadable(programs, recordsOf, values);
    };
    auto uniform = [](GpuProgram* of, const char* name, size_t count)
    {
        const GLuint glProgram = static_cast<GlslGpuProgramGLES*>(of)->GetGLProgram();
        std::vector<float> value(count);
        glGetUniformfv(glProgram, glGetUniformLocation(glProgram, name), value.data());
        return value;
    };

    // Never cleared during the turns: the names stay the same and only the values change, so
    // nothing in the sheet's layout hints that the program has switched.
    ShaderPropertySheet sheet(kMemShader);
    for (int turn = 1; turn <= 4; ++turn)
    {
        const float f = static_cast<float>(turn);
        sheet.SetFloat(FastPropertyName("_Gain"), f);
        sheet.SetFloat(FastPropertyName("_Extra"), 10 * f);
        sheet.SetVector(FastPropertyName("_Tint"), {f, f, f, -f});
        // The sheet holds _Gain both as a float and as a vector, and each program must get the
        // kind it declares. On turn 2 the other program reads (-2, 2, -2, 2) with _Extra 20; on
        // turn 3 the fixture's program reads the float 3. The signs differ from those of _Tint, so
        // swapped vectors show up.
        sheet.SetVector(FastPropertyName("_Gain"), {-f, f, -f, f});
        // Odd turns draw with the fixture's program and even turns with the other, so in four
        // turns both are returned to after the other has drawn.
        const bool mine = turn % 2 == 1;
        if (mine)
            bind(program, parameters);
        else
            bind(other, otherParameters);
        device->SetShaderPropertiesCopied(sheet);
        GpuProgram* drawn = mine ? program : other;
        EXPECT_THAT(uniform(drawn, "_Tint", 4), ElementsAreArray({f, f, f, -f})) << turn;
        if (mine)
            EXPECT_EQ(uniform(drawn, "_Gain", 1)[0], f) << turn;
        else
        {
            EXPECT_THAT(uniform(drawn, "_Gain", 4), ElementsAreArray({-f, f, -f, f})) << turn;
            EXPECT_EQ(uniform(drawn, "_Extra", 1)[0], 10 * f) << turn;
        }
    }
    device->DestroyGpuProgram(other);
}

INSTANTIATE_TEST_SUITE_P(Levels, CopiedPropertiesGLES, ::testing::Values(2), LevelName);
} // namespace

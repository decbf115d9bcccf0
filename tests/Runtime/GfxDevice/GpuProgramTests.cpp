/*
 * Covers the steps around a GPU program: deciding whether a program type is supported, creating it
 * through the device, mapping shader channel names to numbers, cutting stage blocks out of a
 * source, and storing the parameters found by reflection. The parameter tests add entries first
 * and look them up afterwards, because a lookup is what brings the table into its ready, sorted
 * state. Tests that depend on device limits change them through ScopedGraphicsCaps.
 */
#include "Runtime/GfxDevice/GlslSourceSplit.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

namespace
{
GLESCaps GLLevel(int level)
{
    GLESCaps gles;
    gles.apiLevel = level;
    return gles;
}

TEST(GpuProgramTypes, AcceptanceByRendererAndLevel)
{
    struct Case
    {
        int type;
        int32_t renderer;
        int level;
        bool unsupported;
    };
    // The same type can change its answer with the level or the renderer. Type 3 on renderer 11 is
    // refused at level 2 and accepted at level 3, and on renderer 4 it is accepted at level 0.
    // Type 2 on renderer 11 needs level 4, since level 3 is still refused.
    const Case cases[] = {
        {5, 11, 2, false},  {3, 11, 2, true},   {4, 11, 2, false}, {2, 11, 3, true},  {2, 11, 4, false},
        {3, 11, 3, false},  {5, 8, 1, false},   {4, 8, 1, true},   {6, 17, 6, false}, {7, 17, 8, true},
        {8, 17, 11, false}, {1, 11, 2, true},   {12, 11, 2, true}, {5, 16, 0, true},  {23, 16, 0, false},
        {24, 11, 2, true},  {30, 11, 2, false}, {3, 4, 0, false},  {23, 4, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsGpuProgramTypeUnsupported(c.type, c.renderer, GLLevel(c.level)), c.unsupported)
            << "type " << c.type << " renderer " << c.renderer << " level " << c.level;

    // Type 3 on renderer 11 at level 2 is refused in the table above, so the compatibility flag
    // alone must turn the answer round.
    GLESCaps compatible = GLLevel(2);
    compatible.hasES31Compatibility = true;
    EXPECT_FALSE(IsGpuProgramTypeUnsupported(3, 11, compatible));
}

// Ignores its arguments and returns a plain program, so a non-null result from the device shows
// that creation reached the registered maker. The caller has to destroy the program through the
// device.
GpuProgram* MakeProbeProgram(int32_t, const std::string&, CreateGpuProgramOutput&)
{
    return new GpuProgram();
}

TEST(GpuProgramCreation, GLTypesAreMadeByTheGLLayerAndUnknownTypesReportedEachTime)
{
    ScopedGraphicsCaps caps;
    caps->gles.apiLevel = 2;
    RecordingGfxDevice device(11);
    // The maker is registered through a free function and not on this device, so it outlives the
    // device unless the last line of the test clears it again.
    SetGlslGpuProgramMaker(&MakeProbeProgram);
    LogCapture log;
    CreateGpuProgramOutput output;

    GpuProgram* program = device.CreateGpuProgram(5, "void main(){}", output);
    EXPECT_NE(program, nullptr);
    device.DestroyGpuProgram(program);
    // These three types yield null without a log message. Type 3, for one, is known but
    // unsupported at level 2, which is a normal outcome and not an error.
    EXPECT_EQ(device.CreateGpuProgram(3, "", output), nullptr);
    EXPECT_EQ(device.CreateGpuProgram(15, "", output), nullptr);
    EXPECT_EQ(device.CreateGpuProgram(23, "", output), nullptr);
    EXPECT_TRUE(log.TakeMessages().empty());

    // Type 30 passes the support check on renderer 11 at level 2, yet nothing creates it, so this
    // is where the error is logged. The call is repeated because the message must appear for both
    // attempts and not just for the first.
    EXPECT_EQ(device.CreateGpuProgram(30, "", output), nullptr);
    EXPECT_EQ(device.CreateGpuProgram(30, "", output), nullptr);
    const std::string message =
        "GpuProgram creation error: shader program type is unrecognised. You might have a "
        "precompiled shader asset from an old Orvex version.";
    EXPECT_THAT(log.TakeMessages(), ::testing::ElementsAre(message, message));
    SetGlslGpuProgramMaker(nullptr);
}

TEST(ShaderChannels, NamesCompareInUpperCase)
{
    struct Case
    {
        const char* name;
        int channel;
    };
    // Case is ignored but the whole name must match, so VERTEXX is unknown. Plain TEXCOORD is
    // channel 3 and TexCoord3 is channel 6, three further on, whereas TEXCOORD0 is not accepted as
    // a spelling of channel 3. The long last name checks that input longer than the known names is
    // rejected too.
    const Case cases[] = {{"VERTEX", 0},
                          {"normal", 1},
                          {"Color", 2},
                          {"TEXCOORD", 3},
                          {"texcoord", 3},
                          {"TEXCOORD0", -1},
                          {"TexCoord3", 6},
                          {"TANGENT", 7},
                          {"", -1},
                          {"VERTEXX", -1},
                          {"TEXCOORD3TEXCOORD3TEXCOORD3", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(GetShaderChannelFromName(c.name), c.channel) << c.name;
}

TEST(ShaderChannels, BindingSetRecordsSlotsAndChannels)
{
    BindingSlotSet set;
    EXPECT_EQ(set.slotMask, 0u);
    EXPECT_EQ(set.channelOfSlot[27], -1);
    set.Bind(kShaderChannelColor, 14);
    // A slot of -1 marks the channel as used without taking a slot. The slot mask therefore holds
    // bit 14 alone, while the channel mask holds bits 1 and 2, which is 6.
    set.Bind(kShaderChannelNormal, -1);
    EXPECT_EQ(set.slotMask, 1u << 14);
    EXPECT_EQ(set.channelMask, (1u << 2) | (1u << 1));
    EXPECT_EQ(set.channelOfSlot[14], 2);
}

TEST(ArrayUniforms, SizeOrIndexZeroSuffix)
{
    // The flag is an output that must be written on each call: the second call has to clear the
    // true left by the first. A name counts as an array if its size is above 1 or if it ends in
    // "[0]" with some text before the bracket, so "[0]" by itself does not count.
    bool indexZero = false;
    EXPECT_TRUE(IsArrayUniformName("_Lights[0]", 10, 1, indexZero));
    EXPECT_TRUE(indexZero);
    EXPECT_TRUE(IsArrayUniformName("_Lights", 7, 4, indexZero));
    EXPECT_FALSE(indexZero);
    EXPECT_FALSE(IsArrayUniformName("[0]", 3, 1, indexZero));
    EXPECT_FALSE(indexZero);
}

TEST(IfdefBlocks, SplitsStagesAndKeepsTheSharedText)
{
    struct Case
    {
        const char* source;
        const char* inside;
        const char* outside;
    };
    // The symbol must match as a whole word, so VERTEXLIGHT stays outside. A nested #if is
    // counted, so the inner #endif does not close the block. Several blocks are joined in order:
    // "\t1\n" and "\n2\n" give "\t1\n\n2\n". A block that is never closed is left in the outside
    // text, directive included.
    const Case cases[] = {
        {"shared\n#ifdef VERTEX\nvs\n#endif\nmid\n#ifdef FRAGMENT\nfs\n#endif\ntail", "\nvs\n",
         "shared\n\nmid\n#ifdef FRAGMENT\nfs\n#endif\ntail"},
        {"#ifdef VERTEXLIGHT\nx\n#endif\n", "", "#ifdef VERTEXLIGHT\nx\n#endif\n"},
        {"#ifdef VERTEX\na\n#if B\nb\n#endif\nc\n#endif\nd", "\na\n#if B\nb\n#endif\nc\n", "\nd"},
        {"#ifdef VERTEX\t1\n#endif#ifdef VERTEX\n2\n#endif", "\t1\n\n2\n", ""},
        {"#ifdef VERTEX\nnever closed", "", "#ifdef VERTEX\nnever closed"},
        {"#ifdef VERTEX", "", "#ifdef VERTEX"},
        {"", "", ""},
    };
    for (const Case& c : cases)
    {
        // Both outputs start with old text to prove that the splitter replaces their content and
        // does not append to it, even when it finds no block.
        std::string inside = "stale";
        std::string outside = "stale";
        ExtractIfdefBlocks(c.source, "VERTEX", inside, &outside);
        EXPECT_EQ(inside, c.inside) << c.source;
        EXPECT_EQ(outside, c.outside) << c.source;
    }
}

// Random texts built from directive fragments: the splitter must stay inside
// its input (the sanitizer build checks every read) and never lose text.
TEST(IfdefBlocks, RandomTextsStayWithinTheirInput)
{
    const char* const pieces[] = {"#ifdef VERTEX\n",
                                  "#ifdef VERTEX",
                                  "#ifdef ",
                                  "#if",
                                  "#if X\n",
                                  "#endif",
                                  "#endif\n",
                                  "#else\n",
                                  "x",
                                  " ",
                                  "\n",
                                  "VERTEX",
                                  "#",
                                  "#ifdef VERTEXLIGHT "};
    // The fixed seed makes the texts the same on each run, so a failing round can be repeated.
    std::mt19937 random(19);
    for (int round = 0; round < 3000; ++round)
    {
        std::string source;
        const int count = static_cast<int>(random() % 24);
        for (int i = 0; i < count; ++i)
            source += pieces[random() % std::size(pieces)];
        // A heap copy of exactly the text's size, so reads past it are caught.
        std::unique_ptr<char[]> exact(new char[source.size()]);
        memcpy(exact.get(), source.data(), source.size());
        const std::string input(exact.get(), source.size());
        std::string inside;
        std::string outside;
        ExtractIfdefBlocks(input, "VERTEX", inside, &outside);
        // The two outputs can be shorter than the input because the directives of an extracted
        // block go to neither of them, but they can never be longer.
        EXPECT_LE(inside.size() + outside.size(), input.size()) << input;
        // Without an #endif no block can close, so the whole text must come back as outside text,
        // character for character.
        if (inside.empty() && input.find("#endif") == std::string::npos)
        {
            EXPECT_EQ(outside, input);
        }
    }
}

TEST(IfdefBlocks, DeepNestingIsScannedOnce)
{
    constexpr int kDepth = 100000;
    std::string unclosed = "#ifdef VERTEX\n";
    for (int i = 0; i < kDepth; ++i)
        unclosed += "#if X\n";
    std::string inside;
    std::string outside;
    ExtractIfdefBlocks(unclosed, "VERTEX", inside, &outside);
    EXPECT_TRUE(inside.empty());
    EXPECT_EQ(outside, unclosed);

    std::string balanced = unclosed;
    // The bound is inclusive to add one #endif more than there are nested #if lines; the extra one
    // closes the #ifdef VERTEX line itself.
    for (int i = 0; i <= kDepth; ++i)
        balanced += "#endif\n";
    ExtractIfdefBlocks(balanced, "VERTEX", inside, &outside);
    // A "#if X\n" has 6 characters and an "#endif\n" has 7, for 100000 of each, and the 1 is the
    // newline that follows "#ifdef VERTEX". That makes 1300001 characters inside. The last #endif
    // closes the block, so its own newline is all that remains outside.
    EXPECT_EQ(inside.size(), kDepth * 6 + kDepth * 7 + 1);
    EXPECT_EQ(outside, "\n");
}

TEST(ProgramParameters, LegacyMatricesFillTheBuiltinTableAndNamesAreSorted)
{
    GpuProgramParameters params;
    std::vector<int32_t> names;
    // The names are added out of order and mix built-in with ordinary ones. The mvp matrix goes to
    // entry 0 of the built-in table and cannot be found as a value parameter, while _AParamMatrix
    // is stored as an ordinary value marked as a matrix.
    params.AddValueParam(3, 0, 4, "_ZParam", -1, &names);
    params.AddMatrixParam(7, 0, "glstate_matrix_mvp", 4, 4, -1, &names);
    params.AddMatrixParam(8, 0, "_AParamMatrix", 4, 4, -1, &names);
    params.AddValueParam(9, 0, 4, "_ProjectionParams", -1, &names);
    params.AddTextureParam(0, 1, "_MainTex", 2, &names);

    EXPECT_EQ(params.GetBuiltinMatrixParams()[0].location, 7);
    EXPECT_EQ(params.GetBuiltinMatrixParams()[0].rows, 4);
    EXPECT_EQ(params.GetBuiltinMatrixParams()[1].location, -1);
    // Tagged built-in names are not listed.
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(params.GetState(), GpuProgramParameters::kChanged);

    // The lookup itself moves the state from kChanged to kReady. Positions in the value list may
    // change at that point, so the index has to be taken from the entry found and not from the
    // order of the Add calls.
    const GpuProgramParameters::LookupEntry* found =
        params.FindValueParam(FastPropertyName("_AParamMatrix").index);
    EXPECT_EQ(params.GetState(), GpuProgramParameters::kReady);
    ASSERT_NE(found, nullptr);
    // The entry packs two numbers: the parameter's position in the upper 16 bits and the constant
    // buffer in the lower 16. The parameter was added with buffer -1, which reads back here as
    // 0xFFFF.
    const int parameter = found->second >> 16;
    EXPECT_EQ(found->second & 0xFFFF, 0xFFFF);
    EXPECT_EQ(params.GetValueParams()[parameter].index, 8);
    EXPECT_EQ(params.GetValueParams()[parameter].isMatrix, 1);
    EXPECT_EQ(params.FindValueParam(FastPropertyName("glstate_matrix_mvp").index), nullptr);
    // The order is by the property name's index, not by spelling or by order of adding. The strict
    // comparison also rules out duplicates.
    for (size_t i = 1; i < params.GetValueParams().size(); ++i)
        EXPECT_LT(params.GetValueParams()[i - 1].name.index, params.GetValueParams()[i].name.index);
}

TEST(ProgramParameters, GLBufferParametersAreIndexedByBindingPoint)
{
    ScopedGraphicsCaps caps;
    caps->gles.maxStorageBufferBindings = 8;
    GpuProgramParameters params;
    // Binding point 2 in an empty list grows it to three entries, so that the position equals the
    // binding point. The two entries in front are fillers, recognised by a name index and a value1
    // of -1.
    EXPECT_TRUE(params.AddBufferParam(2, "_Data", nullptr, 5, 6, true));
    ASSERT_EQ(params.GetBufferParams().size(), 3u);
    EXPECT_EQ(params.GetBufferParams()[0].name.index, -1);
    EXPECT_EQ(params.GetBufferParams()[0].value1, -1);
    EXPECT_EQ(params.GetBufferParams()[2].value1, 5);

    const int buffer = params.AddConstantBuffer("Globals", 64);
    params.AddValueParam(16, 0, 4, "_Tint", buffer, nullptr);
    const GpuProgramParameters::LookupEntry* found = params.FindValueParam(FastPropertyName("_Tint").index);
    ASSERT_NE(found, nullptr);
    // The parameter is the first one in its constant buffer, so the upper half is 0 and the lower
    // half is the buffer's index.
    EXPECT_EQ(found->second, buffer | (0 << 16));
}
TEST(ProgramParameters, BufferBindingPointsBeyondTheDevicesAreRefused)
{
    ScopedGraphicsCaps caps;
    caps->gles.maxStorageBufferBindings = 8;
    GpuProgramParameters params;
    // With 8 binding points the valid ones are 0 to 7, so 8 is the first to be refused. The huge
    // values matter because the list grows up to the binding point: the refusal must come before
    // any resize, and the list must still be empty afterwards.
    for (int index : {8, 100000000, 0x7FFFFFF0})
        EXPECT_FALSE(params.AddBufferParam(index, "_Far", nullptr, -1, -1, true)) << index;
    EXPECT_TRUE(params.GetBufferParams().empty());
    // Binding point 7 grows the list to 8 entries. An index of -1 has no binding point and is
    // appended behind them, which makes 9.
    EXPECT_TRUE(params.AddBufferParam(7, "_Last", nullptr, -1, -1, true));
    EXPECT_TRUE(params.AddBufferParam(-1, "_Counter", nullptr, 0, 4, true));
    EXPECT_EQ(params.GetBufferParams().size(), 9u);

    // Elsewhere buffer parameters are a plain list, not indexed by binding point.
    GpuProgramParameters listed;
    EXPECT_TRUE(listed.AddBufferParam(100000000, "_Far", nullptr, -1, -1, false));
    ASSERT_EQ(listed.GetBufferParams().size(), 1u);
    EXPECT_EQ(listed.GetBufferParams()[0].index, 100000000);

    // A device without storage buffers has no binding point at all.
    caps->gles.maxStorageBufferBindings = 0;
    EXPECT_FALSE(listed.AddBufferParam(0, "_Data", nullptr, -1, -1, true));
}
} // namespace

// The values a pass hands the device for each stage, draw after draw: what
// the sheets hold at that draw, whichever sheets, layouts and variants the
// draws before it used.
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/TextureDimension.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Shaders/Shaderform/ParameterValues.h"
#include "Runtime/Shaders/SharedMaterialData.h"
#include "tests/Runtime/Shaders/ShaderformFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

using namespace Shaderform;
using namespace shaderform_test;

namespace
{
// A value parameter: a name and its columns (0: a 4x4 matrix).
struct Read
{
    const char* name;
    int columns;
};

void AddReads(GpuProgramParameters& parameters, const std::vector<Read>& reads)
{
    for (size_t i = 0; i < reads.size(); ++i)
    {
        if (reads[i].columns == 0)
            parameters.AddMatrixParam(static_cast<int>(i), 0, reads[i].name, 4, 4, -1, nullptr);
        else
            parameters.AddValueParam(static_cast<int>(i), 0, reads[i].columns, reads[i].name, -1, nullptr);
    }
}

// The shader test device, which while it has descriptions left makes no
// program and describes the parameters in records of its own, the next
// description each time.
class DescribingDevice : public ShaderTestDevice
{
public:
    GpuProgram* CreateGpuProgram(int type, const std::string& source, CreateGpuProgramOutput& output) override
    {
        if (failedDescriptions.empty())
            return ShaderTestDevice::CreateGpuProgram(type, source, output);
        m_Described = GpuProgramParameters();
        AddReads(m_Described, failedDescriptions.front());
        failedDescriptions.erase(failedDescriptions.begin());
        output.parameters = &m_Described;
        return nullptr;
    }
    std::vector<std::vector<Read>> failedDescriptions;

private:
    GpuProgramParameters m_Described;
};

struct Variant
{
    ShaderKeywordSet keywords;
    std::vector<Read> reads;
};

const float kMatrix[16] = {1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4};
// What a matrix neither sheet holds reads.
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Run twice: with plain local sheets, and with local sheets that keep the
// blocks of values their draws hand the device, as materials' sheets do.
class PassValues : public ::testing::TestWithParam<bool>
{
protected:
    PassValues() { global.properties = globalSheet; }
    ~PassValues() override
    {
        pass->Release();
        globalSheet->Release(kMemShader);
    }

    // Gives the stage a program with one variant per entry, each reading its
    // values in order.
    void GiveStage(int stage, const std::vector<Variant>& variants) { GiveStage(*pass, stage, variants); }
    void GiveStage(Pass& target, int stage, const std::vector<Variant>& variants)
    {
        auto* program = NewShaderObject<Program>(static_cast<int>(variants.size()), stage);
        for (size_t v = 0; v < variants.size(); ++v)
        {
            SubProgram* variant =
                MakeVariant("stage" + std::to_string(stage) + "-" + std::to_string(v), variants[v].keywords);
            AddReads(variant->parameters, variants[v].reads);
            program->AddSubProgram(variant);
        }
        GiveProgram(target, stage, program);
    }
    void Draw(const ShaderPropertySheet* local) { pass->ApplyPass(0, local, global, nullptr); }
    void KeepBlocksIfAsked(std::initializer_list<ShaderPropertySheet*> sheets)
    {
        if (GetParam())
            for (ShaderPropertySheet* sheet : sheets)
                sheet->GetValueBlocks().Keep();
    }
    const std::vector<float>& Vertex() const { return device.stageValues[kVertexStage]; }
    const std::vector<float>& Fragment() const { return device.stageValues[kFragmentStage]; }

    DescribingDevice device;
    Pass* pass = NewShaderObject<Pass>(Pass::kNormal);
    ShaderPropertySheet* globalSheet = NewShaderObject<ShaderPropertySheet>(kMemShader);
    GlobalShaderState global;
};

// A material's sheet: _PDA, _PDB and _PDM added in that order (so read back
// to back), or with _PDB first (another layout).
void Fill(ShaderPropertySheet& sheet, float a, bool bFirst = false)
{
    if (bFirst)
        sheet.SetFloat(FastPropertyName("_PDB"), a + 4);
    sheet.SetVector(FastPropertyName("_PDA"), {a, a + 1, a + 2, a + 3});
    if (!bFirst)
        sheet.SetFloat(FastPropertyName("_PDB"), a + 4);
    sheet.SetMatrix(FastPropertyName("_PDM"), kMatrix);
}

TEST_P(PassValues, EveryDrawHandsEachStageWhatItsSheetsHoldThen)
{
    // The vertex stage reads _PDA, _PDB and _PDM back to back (an 84-byte
    // run), then the global _PDG; the fragment stage parts of them apart.
    GiveStage(kVertexStage, {{Keywords({}), {{"_PDA", 4}, {"_PDB", 1}, {"_PDM", 0}, {"_PDG", 4}}}});
    GiveStage(kFragmentStage, {{Keywords({}), {{"_PDG", 2}, {"_PDA", 3}, {"_PDB", 1}}}});
    auto expectValues = [&](float a, float b, const std::vector<float>& g, const std::string& draw)
    {
        std::vector<float> vertex = {a, a + 1, a + 2, a + 3, b};
        vertex.insert(vertex.end(), kMatrix, kMatrix + 16);
        vertex.insert(vertex.end(), g.begin(), g.end());
        EXPECT_EQ(Vertex(), vertex) << draw;
        EXPECT_EQ(Fragment(), (std::vector<float>{g[0], g[1], a, a + 1, a + 2, b})) << draw;
    };
    globalSheet->SetVector(FastPropertyName("_PDG"), {20, 21, 22, 23});
    const std::vector<float> g = {20, 21, 22, 23};
    // Two materials built alike (one layout, while the layouts kept have
    // room for it) and one of another layout.
    ShaderPropertySheet first(kMemShader), second(kMemShader), other(kMemShader);
    KeepBlocksIfAsked({&first, &second, &other});
    Fill(first, 1);
    Fill(second, 100);
    Fill(other, 200, true);

    const struct
    {
        const ShaderPropertySheet* sheet;
        float a;
    } draws[] = {{&first, 1}, {&second, 100}, {&first, 1}, {&other, 200}, {&second, 100}, {&other, 200}};
    for (const auto& draw : draws)
    {
        Draw(draw.sheet);
        expectValues(draw.a, draw.a + 4, g, "sheet of " + std::to_string(draw.a));
    }

    second.SetVector(FastPropertyName("_PDA"), {50, 51, 52, 53});
    Draw(&second);
    expectValues(50, 104, g, "a value changed in place");

    globalSheet->SetFloat(FastPropertyName("_PDPad"), 0);
    globalSheet->SetVector(FastPropertyName("_PDG"), {30, 31, 32, 33});
    Draw(&first);
    expectValues(1, 5, {30, 31, 32, 33}, "the global sheet took a name");
    globalSheet->SetVector(FastPropertyName("_PDG"), {40, 41, 42, 43});
    Draw(&first);
    expectValues(1, 5, {40, 41, 42, 43}, "a global value changed in place");
    // Built again in another order, the global sheet holds _PDG elsewhere.
    globalSheet->Clear(false);
    globalSheet->SetFloat(FastPropertyName("_PDPad"), 0);
    globalSheet->SetVector(FastPropertyName("_PDG"), {40, 41, 42, 43});
    Draw(&first);
    expectValues(1, 5, {40, 41, 42, 43}, "the global value moved");

    Draw(nullptr);
    std::vector<float> vertex(5, 0.0f);
    vertex.insert(vertex.end(), kIdentity, kIdentity + 16);
    vertex.insert(vertex.end(), {40, 41, 42, 43});
    EXPECT_EQ(Vertex(), vertex) << "no material";
    EXPECT_EQ(Fragment(), (std::vector<float>{40, 41, 0, 0, 0, 0})) << "no material";

    // A name the material lacks comes from the global sheet, in its place.
    ShaderPropertySheet partial(kMemShader);
    KeepBlocksIfAsked({&partial});
    partial.SetVector(FastPropertyName("_PDA"), {7, 8, 9, 10});
    globalSheet->SetFloat(FastPropertyName("_PDB"), 60);
    Draw(&partial);
    vertex = {7, 8, 9, 10, 60};
    vertex.insert(vertex.end(), kIdentity, kIdentity + 16);
    vertex.insert(vertex.end(), {40, 41, 42, 43});
    EXPECT_EQ(Vertex(), vertex) << "mixed sheets";
    EXPECT_EQ(Fragment(), (std::vector<float>{40, 41, 7, 8, 9, 60})) << "mixed sheets";
    Draw(&first);
    expectValues(1, 5, {40, 41, 42, 43}, "back to a full sheet");
}

TEST_P(PassValues, BuiltInsAndNamesNoSheetHoldsAreReadAtEveryDraw)
{
    GiveStage(kVertexStage, {{Keywords({}), {{"_PDA", 4}, {"_Time", 4}}}});
    GiveStage(kFragmentStage, {{Keywords({}), {{"_PDLater", 2}, {"_PDB", 1}}}});
    ShaderPropertySheet material(kMemShader);
    KeepBlocksIfAsked({&material});
    Fill(material, 1);
    float* time = device.GetBuiltinParamValues().vectors[FastPropertyName("_Time").index & 0x3FFFFFFF];
    for (float t : {1.0f, 2.0f, 3.0f})
    {
        time[0] = t;
        Draw(&material);
        EXPECT_EQ(Vertex(), (std::vector<float>{1, 2, 3, 4, t, 0, 0, 0})) << t;
        EXPECT_EQ(Fragment(), (std::vector<float>{0, 0, 5})) << t;
    }
    globalSheet->SetVector(FastPropertyName("_PDLater"), {5, 6, 0, 0});
    Draw(&material);
    EXPECT_EQ(Fragment(), (std::vector<float>{5, 6, 5})) << "a name the global sheet took later";
    globalSheet->SetVector(FastPropertyName("_PDLater"), {7, 8, 0, 0});
    Draw(&material);
    EXPECT_EQ(Fragment(), (std::vector<float>{7, 8, 5}));
}

TEST_P(PassValues, AnotherVariantsValuesFollowTheKeywords)
{
    const int keyword = 9;
    GiveStage(kVertexStage, {{Keywords({}), {{"_PDA", 4}}},
                             {Keywords({keyword}), {{"_PDB", 1}, {"_PDM", 0}, {"_PDA", 2}}}});
    GiveStage(kFragmentStage, {{Keywords({}), {{"_PDB", 1}}}});
    ShaderPropertySheet material(kMemShader);
    KeepBlocksIfAsked({&material});
    Fill(material, 1);
    std::vector<float> keyed = {5};
    keyed.insert(keyed.end(), kMatrix, kMatrix + 16);
    keyed.insert(keyed.end(), {1, 2});
    for (bool enabled : {false, true, true, false, true})
    {
        global.keywords = enabled ? Keywords({keyword}) : Keywords({});
        Draw(&material);
        EXPECT_EQ(Vertex(), enabled ? keyed : std::vector<float>({1, 2, 3, 4})) << enabled;
        EXPECT_EQ(Fragment(), (std::vector<float>{5})) << enabled;
        // What the material holds it keeps, whatever the global sheet takes.
        globalSheet->SetFloat(FastPropertyName(("_PDGlobal" + std::to_string(enabled)).c_str()), 1);
        globalSheet->SetVector(FastPropertyName("_PDA"), {-1, -1, -1, -1});
    }
}
TEST_P(PassValues, ParametersDescribedAgainForAFailedProgramAreWhatTheNextDrawReads)
{
    // Without a renderer a failed variant stays chosen; a later request that
    // reaches it asks the device again, which describes other parameters.
    device.SetRendererForTest(kGfxRendererNoneSelected);
    device.failedDescriptions = {{{"_PDA", 4}}, {{"_PDB", 1}, {"_PDA", 4}}};
    GiveStage(kVertexStage, {{Keywords({}), {}}});
    Pass* sharing = NewShaderObject<Pass>(Pass::kNormal);
    sharing->state.SetProgram(kVertexStage, pass->state.programs[kVertexStage]);
    ShaderPropertySheet material(kMemShader);
    KeepBlocksIfAsked({&material});
    Fill(material, 1);
    Draw(&material);
    Draw(&material);
    EXPECT_EQ(Vertex(), (std::vector<float>{1, 2, 3, 4}));

    GlobalShaderState keyed = global;
    keyed.keywords = Keywords({9});
    sharing->ApplyPass(0, &material, keyed, nullptr);
    EXPECT_EQ(Vertex(), (std::vector<float>{5, 1, 2, 3, 4})) << "the other pass, after the new description";
    Draw(&material);
    EXPECT_EQ(Vertex(), (std::vector<float>{5, 1, 2, 3, 4})) << "the pass that chose the variant before";
    sharing->Release();
}

TEST_P(PassValues, AWriteToEitherSheetOrAnotherGlobalSheetIsWhatTheNextDrawsHand)
{
    GiveStage(kVertexStage, {{Keywords({}), {{"_PDA", 4}, {"_PDB", 1}, {"_PDM", 0}}}});
    GiveStage(kFragmentStage, {{Keywords({}), {{"_PDG", 4}}}});
    ShaderPropertySheet material(kMemShader), source(kMemShader);
    KeepBlocksIfAsked({&material});
    Fill(material, 1);
    Fill(source, 100);
    globalSheet->SetVector(FastPropertyName("_PDG"), {20, 21, 22, 23});
    ShaderPropertySheet* otherGlobal = NewShaderObject<ShaderPropertySheet>(kMemShader);
    otherGlobal->SetVector(FastPropertyName("_PDG"), {30, 31, 32, 33});

    const struct
    {
        const char* what;
        std::function<void()> write;
        std::vector<float> head; // _PDA, then _PDB
        const float* matrix;
        std::vector<float> g;
    } steps[] = {
        {"the first draws", [] {}, {1, 2, 3, 4, 5}, kMatrix, {20, 21, 22, 23}},
        {"a float of the material",
         [&] { material.SetFloat(FastPropertyName("_PDB"), 9); },
         {1, 2, 3, 4, 9},
         kMatrix,
         {20, 21, 22, 23}},
        {"a vector's component",
         [&] {
             material.SetVectorComponent(FastPropertyName("_PDA"), 2, 7, {0, 0, 0, 0});
         },
         {1, 2, 7, 4, 9},
         kMatrix,
         {20, 21, 22, 23}},
        {"a matrix",
         [&] { material.SetMatrix(FastPropertyName("_PDM"), kIdentity); },
         {1, 2, 7, 4, 9},
         kIdentity,
         {20, 21, 22, 23}},
        {"a global value",
         [&] {
             globalSheet->SetVector(FastPropertyName("_PDG"), {24, 25, 26, 27});
         },
         {1, 2, 7, 4, 9},
         kIdentity,
         {24, 25, 26, 27}},
        {"a global name nothing reads",
         [&] { globalSheet->SetFloat(FastPropertyName("_PDUnread"), 1); },
         {1, 2, 7, 4, 9},
         kIdentity,
         {24, 25, 26, 27}},
        {"another global sheet",
         [&] { global.properties = otherGlobal; },
         {1, 2, 7, 4, 9},
         kIdentity,
         {30, 31, 32, 33}},
        {"the first global sheet again",
         [&] { global.properties = globalSheet; },
         {1, 2, 7, 4, 9},
         kIdentity,
         {24, 25, 26, 27}},
        {"no global sheet", [&] { global.properties = nullptr; }, {1, 2, 7, 4, 9}, kIdentity, {0, 0, 0, 0}},
        {"the material copied over from another",
         [&]
         {
             global.properties = globalSheet;
             material.CopyFrom(source);
         },
         {100, 101, 102, 103, 104},
         kMatrix,
         {24, 25, 26, 27}},
    };
    for (const auto& step : steps)
    {
        step.write();
        std::vector<float> vertex = step.head;
        vertex.insert(vertex.end(), step.matrix, step.matrix + 16);
        // A pass remembers its choice at its second draw and gathers its
        // values at the next: from the first step's third draw on, a draw
        // may hand what the one before it kept.
        for (int draw = 0; draw < 3; ++draw)
        {
            Draw(&material);
            EXPECT_EQ(Vertex(), vertex) << step.what << ", draw " << draw;
            EXPECT_EQ(Fragment(), step.g) << step.what << ", draw " << draw;
        }
    }
    otherGlobal->Release(kMemShader);
}

TEST_P(PassValues, EveryPassDrawingOneSheetHandsItsOwnValuesWhateverTheOthersKept)
{
    // More passes than a sheet keeps blocks for, each reading the sheet its
    // own way.
    const std::vector<Read> reads[] = {{{"_PDA", 4}},
                                       {{"_PDB", 1}},
                                       {{"_PDA", 2}, {"_PDB", 1}},
                                       {{"_PDB", 1}, {"_PDA", 3}},
                                       {{"_PDA", 4}, {"_PDB", 1}}};
    const auto expected = [](int reader, float a) -> std::vector<float>
    {
        const std::vector<float> values[] = {{a, a + 1, a + 2, a + 3},
                                             {a + 4},
                                             {a, a + 1, a + 4},
                                             {a + 4, a, a + 1, a + 2},
                                             {a, a + 1, a + 2, a + 3, a + 4}};
        return values[reader];
    };
    std::vector<Pass*> passes;
    for (const std::vector<Read>& read : reads)
    {
        passes.push_back(NewShaderObject<Pass>(Pass::kNormal));
        GiveStage(*passes.back(), kVertexStage, {{Keywords({}), read}});
    }
    ShaderPropertySheet material(kMemShader);
    KeepBlocksIfAsked({&material});
    Fill(material, 1);
    // Three rounds for each value: the third may hand what the second kept.
    for (float a : {1.0f, 1.0f, 1.0f, 10.0f, 10.0f, 10.0f})
    {
        if (a != 1.0f)
            Fill(material, a);
        for (size_t i = 0; i < passes.size(); ++i)
        {
            passes[i]->ApplyPass(0, &material, global, nullptr);
            EXPECT_EQ(Vertex(), expected(static_cast<int>(i), a)) << "pass " << i << " with " << a;
        }
    }
    for (Pass* drawn : passes)
        drawn->Release();
}

TEST_P(PassValues, AHolderOfTheOldSharedDataAndTheMaterialsCopyEachHandTheirOwnValues)
{
    GiveStage(kVertexStage, {{Keywords({}), {{"_PDA", 4}, {"_PDB", 1}}}});
    SharedMaterialData* held = NewSharedMaterialData();
    Fill(held->properties, 1);
    // Enough draws for the pass to remember its choice and the sheet to keep
    // a block.
    for (int draw = 0; draw < 3; ++draw)
        Draw(&held->properties);
    // The material writes while render code holds its data: it writes a
    // copy, and the holder goes on drawing the old values.
    SharedMaterialData* own = NewSharedMaterialData(held);
    own->properties.SetFloat(FastPropertyName("_PDB"), 50);
    SharedMaterialData* unwritten = NewSharedMaterialData(held);
    for (int round = 0; round < 2; ++round)
    {
        Draw(&own->properties);
        EXPECT_EQ(Vertex(), (std::vector<float>{1, 2, 3, 4, 50})) << "the copy written, round " << round;
        Draw(&held->properties);
        EXPECT_EQ(Vertex(), (std::vector<float>{1, 2, 3, 4, 5})) << "the held data, round " << round;
        Draw(&unwritten->properties);
        EXPECT_EQ(Vertex(), (std::vector<float>{1, 2, 3, 4, 5})) << "a copy not written, round " << round;
    }
    unwritten->properties.SetFloat(FastPropertyName("_PDB"), 60);
    Draw(&unwritten->properties);
    EXPECT_EQ(Vertex(), (std::vector<float>{1, 2, 3, 4, 60})) << "the copy written after drawing it";
    Draw(&held->properties);
    EXPECT_EQ(Vertex(), (std::vector<float>{1, 2, 3, 4, 5}));
    for (SharedMaterialData* data : {held, own, unwritten})
        data->Release(kMemMaterial);
}

// What a program reading `reads` is handed for the sheets, worked out with a
// cache of its own: nothing the pass kept or gathered takes part.
std::vector<float> ReadAfresh(const std::vector<Read>& reads, const ShaderPropertySheet* local,
                              const ShaderPropertySheet* global)
{
    GpuProgramParameters parameters;
    AddReads(parameters, reads);
    ParameterSourceCache cache;
    std::vector<float> values(CountParameterValuesSize(parameters) / sizeof(float));
    WriteParameterValues(parameters, local, global, cache, reinterpret_cast<uint8_t*>(values.data()));
    return values;
}

TEST_P(PassValues, EveryKindOfWriteToEitherSheetIsWhatTheNextDrawsHand)
{
    // The material's texture brings three companions the program reads; the
    // global sheet's texture one more.
    const std::vector<Read> reads = {{"_PDT_ST", 4}, {"_PDT_TexelSize", 4}, {"_PDT_HDR", 4},
                                     {"_PDA", 4},    {"_PDB", 1},           {"_PDM", 0},
                                     {"_PDG", 4},    {"_PDGT_ST", 4},       {"_PDC", 3}};
    GiveStage(kVertexStage, {{Keywords({}), reads}});
    ShaderPropertySheet material(kMemShader), source(kMemShader);
    KeepBlocksIfAsked({&material});
    const TexturePropertySource texture{7, 7, kTexDim2D, 64, 32, 60, 30, 1.0f / 64, 1.0f / 32, 0, false};
    const TexturePropertySource hdr{8, 9, kTexDim2D, 16, 16, 16, 16, 1.0f / 16, 1.0f / 16, 2, true};
    const float scale[2] = {2, 3}, offset[2] = {0.5f, 0.25f};
    material.SetTexture(FastPropertyName("_PDT"), &texture);
    Fill(material, 1);
    material.SetVector(FastPropertyName("_PDC"), {0.5f, 0.5f, 0.5f, 1}, ShaderPropertySheet::kModeGamma);
    Fill(source, 100);
    source.SetTextureWithScaleOffset(FastPropertyName("_PDT"), &hdr, scale, offset);
    globalSheet->SetVector(FastPropertyName("_PDG"), {20, 21, 22, 23});
    globalSheet->SetTexture(FastPropertyName("_PDGT"), &texture);
    // Flat forms the sheets read back borrow these bytes.
    std::vector<uint8_t> materialFlat(source.GetFlatSize()), globalFlat;

    const struct
    {
        const char* what;
        std::function<void()> write;
    } writes[] = {
        {"nothing", [] {}},
        {"a texture", [&] { material.SetTexture(FastPropertyName("_PDT"), &hdr); }},
        {"no texture", [&] { material.SetTexture(FastPropertyName("_PDT"), nullptr); }},
        {"a texture with its scale and offset",
         [&] { material.SetTextureWithScaleOffset(FastPropertyName("_PDT"), &texture, scale, offset); }},
        {"a scale and offset",
         [&] { material.SetTextureScaleAndOffset(FastPropertyName("_PDT"), offset, scale); }},
        {"one component of them",
         [&] { material.SetTextureScaleOffsetComponent(FastPropertyName("_PDT"), 3, 9); }},
        {"a texture by id with its size", [&]
         { material.SetTextureIdWithSize(FastPropertyName("_PDT"), 11, 128, 256, 1.0f / 128, 1.0f / 256); }},
        {"a texture by id", [&] { material.SetTextureById(FastPropertyName("_PDT"), 12, kTexDim2D); }},
        {"a float by index",
         [&]
         {
             material.StoreFloatAt(
                 material.FindPropertyIndex(FastPropertyName("_PDB"), ShaderPropertySheet::kFloat), 70);
         }},
        {"a vector by index",
         [&]
         {
             material.StoreVectorAt(
                 material.FindPropertyIndex(FastPropertyName("_PDA"), ShaderPropertySheet::kVector),
                 {71, 72, 73, 74});
         }},
        {"a gamma colour",
         [&] {
             material.SetVector(FastPropertyName("_PDC"), {0.25f, 0.75f, 1, 1},
                                ShaderPropertySheet::kModeGamma);
         }},
        {"a gamma colour's component",
         [&] {
             material.SetVectorComponent(FastPropertyName("_PDC"), 1, 0.125f, {},
                                         ShaderPropertySheet::kModeGamma);
         }},
        {"a name appended", [&] { material.AppendFloat(FastPropertyName("_PDExtra"), 1); }},
        {"a vector appended",
         [&] {
             material.AppendVector(FastPropertyName("_PDExtraV"), {1, 2, 3, 4});
         }},
        {"a property added",
         [&] { material.AddProperty(FastPropertyName("_PDAdded"), ShaderPropertySheet::kMatrix, 64, 0); }},
        {"copied over from another", [&] { material.CopyFrom(source); }},
        {"emptied, keeping its memory", [&] { material.Clear(true); }},
        {"refilled", [&] { Fill(material, 40); }},
        {"emptied", [&] { material.Clear(false); }},
        {"read from a flat form",
         [&]
         {
             source.SetFloat(FastPropertyName("_PDB"), 300);
             source.WriteFlat(materialFlat.data());
             material.ReadFlat(materialFlat.data(), materialFlat.size());
         }},
        {"a global texture's scale and offset",
         [&] { globalSheet->SetTextureScaleAndOffset(FastPropertyName("_PDGT"), scale, offset); }},
        {"a global vector by index",
         [&]
         {
             globalSheet->StoreVectorAt(
                 globalSheet->FindPropertyIndex(FastPropertyName("_PDG"), ShaderPropertySheet::kVector),
                 {5, 6, 7, 8});
         }},
        {"the global sheet read from a flat form",
         [&]
         {
             ShaderPropertySheet global2(kMemShader);
             global2.SetVector(FastPropertyName("_PDG"), {90, 91, 92, 93});
             global2.SetTextureWithScaleOffset(FastPropertyName("_PDGT"), &hdr, offset, scale);
             globalFlat.assign(global2.GetFlatSize(), 0);
             global2.WriteFlat(globalFlat.data());
             globalSheet->ReadFlat(globalFlat.data(), globalFlat.size());
         }},
        {"the global sheet copied over", [&] { globalSheet->CopyFrom(source); }},
        {"the global sheet emptied", [&] { globalSheet->Clear(true); }},
    };
    for (const auto& write : writes)
    {
        write.write();
        const std::vector<float> expected = ReadAfresh(reads, &material, globalSheet);
        // The remembered choice gathers at its second draw; the third on may
        // hand a block kept from before the write.
        for (int draw = 0; draw < 3; ++draw)
        {
            Draw(&material);
            EXPECT_EQ(Vertex(), expected) << write.what << ", draw " << draw;
        }
    }
}

TEST_P(PassValues, BuiltInsAndMissingNamesAreWhatAFreshReadGivesWhateverTheSheetsTakeLater)
{
    // Built-ins of both kinds and names no sheet holds yet, beside sheet
    // values: the draws may copy them without a search by name, but must hand
    // what a search would find at that draw.
    const std::vector<Read> vertexReads = {{"_PDA", 4},        {"orvex_MatrixV", 0}, {"_Time", 4},
                                           {"_PDMissingV", 4}, {"_PDMissingM", 0},   {"_PDMissingF", 1},
                                           {"_PDG", 4},        {"orvex_SHAr", 4}};
    const std::vector<Read> fragmentReads = {{"orvex_SHAr", 4}, {"_PDB", 1}, {"_PDMissingV", 2}};
    GiveStage(kVertexStage, {{Keywords({}), vertexReads}});
    GiveStage(kFragmentStage, {{Keywords({}), fragmentReads}});
    ShaderPropertySheet material(kMemShader);
    KeepBlocksIfAsked({&material});
    Fill(material, 1);
    globalSheet->SetVector(FastPropertyName("_PDG"), {20, 21, 22, 23});
    BuiltinShaderParams& builtins = device.GetBuiltinParamValues();
    float* time = builtins.vectors[FastPropertyName("_Time").BuiltinIndex()];
    float* ambient = builtins.vectors[FastPropertyName("orvex_SHAr").BuiltinIndex()];
    float* view = builtins.matrices[FastPropertyName("orvex_MatrixV").BuiltinIndex()];

    const struct
    {
        const char* what;
        std::function<void()> write;
    } writes[] = {
        {"nothing", [] {}},
        {"a built-in matrix", [&] { std::copy(kMatrix, kMatrix + 16, view); }},
        {"a missing vector given to the global sheet",
         [&] {
             globalSheet->SetVector(FastPropertyName("_PDMissingV"), {3, 4, 5, 6});
         }},
        {"that global value changed",
         [&] {
             globalSheet->SetVector(FastPropertyName("_PDMissingV"), {7, 8, 9, 10});
         }},
        {"a missing matrix given to the material",
         [&] { material.SetMatrix(FastPropertyName("_PDMissingM"), kMatrix); }},
        {"a missing float given to the global sheet",
         [&] { globalSheet->SetFloat(FastPropertyName("_PDMissingF"), 11); }},
        {"the material taking the same name",
         [&] { material.SetFloat(FastPropertyName("_PDMissingF"), 12); }},
        {"the global sheet emptied", [&] { globalSheet->Clear(true); }},
        {"no global sheet", [&] { global.properties = nullptr; }},
        {"the global sheet back, refilled",
         [&]
         {
             global.properties = globalSheet;
             globalSheet->SetVector(FastPropertyName("_PDG"), {30, 31, 32, 33});
             globalSheet->SetVector(FastPropertyName("_PDMissingV"), {1, 1, 1, 1});
         }},
        {"the material emptied", [&] { material.Clear(false); }},
        {"the material refilled", [&] { Fill(material, 40); }},
    };
    float stamp = 0;
    for (const auto& write : writes)
    {
        write.write();
        // The built-ins change at every draw, as the device's do between
        // draws: no copy of them may outlive its draw.
        for (int draw = 0; draw < 3; ++draw)
        {
            ++stamp;
            time[0] = stamp;
            ambient[2] = -stamp;
            view[13] = stamp;
            Draw(&material);
            EXPECT_EQ(Vertex(), ReadAfresh(vertexReads, &material, global.properties))
                << write.what << ", draw " << draw;
            EXPECT_EQ(Fragment(), ReadAfresh(fragmentReads, &material, global.properties))
                << write.what << ", draw " << draw;
        }
    }
}

TEST_P(PassValues, BuiltInsOfParametersDescribedAgainAreWhatTheNextDrawReads)
{
    // As for a failed program's parameters described again, but the descriptions read built-ins and a missing
    // name: the copies gathered for the first description must not land where the second one puts other
    // values.
    device.SetRendererForTest(kGfxRendererNoneSelected);
    const std::vector<Read> before = {{"_PDA", 4}, {"_Time", 4}, {"_PDMissingV", 2}};
    const std::vector<Read> after = {{"_Time", 4}, {"_PDMissingV", 2}, {"_PDB", 1}, {"orvex_MatrixV", 0}};
    device.failedDescriptions = {before, after};
    GiveStage(kVertexStage, {{Keywords({}), {}}});
    Pass* sharing = NewShaderObject<Pass>(Pass::kNormal);
    sharing->state.SetProgram(kVertexStage, pass->state.programs[kVertexStage]);
    ShaderPropertySheet material(kMemShader);
    KeepBlocksIfAsked({&material});
    Fill(material, 1);
    float* time = device.GetBuiltinParamValues().vectors[FastPropertyName("_Time").BuiltinIndex()];
    float* view = device.GetBuiltinParamValues().matrices[FastPropertyName("orvex_MatrixV").BuiltinIndex()];
    for (float t : {1.0f, 2.0f, 3.0f})
    {
        time[0] = t;
        Draw(&material);
        EXPECT_EQ(Vertex(), ReadAfresh(before, &material, globalSheet)) << t;
    }
    GlobalShaderState keyed = global;
    keyed.keywords = Keywords({9});
    time[0] = 4;
    sharing->ApplyPass(0, &material, keyed, nullptr);
    EXPECT_EQ(Vertex(), ReadAfresh(after, &material, globalSheet)) << "the other pass";
    for (float t : {5.0f, 6.0f, 7.0f})
    {
        time[0] = t;
        view[3] = t;
        Draw(&material);
        EXPECT_EQ(Vertex(), ReadAfresh(after, &material, globalSheet)) << "the first pass, " << t;
    }
    sharing->Release();
}

TEST_P(PassValues, PassesSharingProgramsHandEachDrawsBuiltInsWhateverKeywordsAndSheetsCameBefore)
{
    // Two passes share the programs; one variant reads built-ins and names
    // no sheet holds, the other only the material (whose blocks may be
    // kept). Between any two draws the device's built-ins change, as a
    // nested camera render or a new light changes them.
    const int keyword = 9;
    const std::vector<Read> plainReads = {{"_PDA", 4},        {"_Time", 4}, {"orvex_MatrixV", 0},
                                          {"_PDMissingV", 4}, {"_PDB", 1},  {"orvex_SHAr", 2}};
    const std::vector<Read> keyedReads = {{"_PDA", 4}, {"_PDB", 1}};
    // Built-ins also read as other kinds than the device writes them.
    const std::vector<Read> fragmentReads = {{"orvex_SHAr", 4}, {"_PDMissingF", 1}, {"_PDMissingM", 0},
                                             {"_Time", 1},      {"orvex_SHAr", 0},  {"orvex_MatrixV", 3}};
    GiveStage(kVertexStage, {{Keywords({}), plainReads}, {Keywords({keyword}), keyedReads}});
    GiveStage(kFragmentStage, {{Keywords({}), fragmentReads}});
    Pass* sharing = NewShaderObject<Pass>(Pass::kNormal);
    sharing->state.SetProgram(kVertexStage, pass->state.programs[kVertexStage]);
    sharing->state.SetProgram(kFragmentStage, pass->state.programs[kFragmentStage]);
    ShaderPropertySheet first(kMemShader), second(kMemShader);
    KeepBlocksIfAsked({&first, &second});
    Fill(first, 1);
    Fill(second, 100);
    const TexturePropertySource texture{7, 7, kTexDim2D, 64, 32, 60, 30, 1.0f / 64, 1.0f / 32, 0, false};
    BuiltinShaderParams& builtins = device.GetBuiltinParamValues();
    float* time = builtins.vectors[FastPropertyName("_Time").BuiltinIndex()];
    float* ambient = builtins.vectors[FastPropertyName("orvex_SHAr").BuiltinIndex()];
    float* view = builtins.matrices[FastPropertyName("orvex_MatrixV").BuiltinIndex()];

    const struct
    {
        const char* what;
        std::function<void()> write;
    } writes[] = {
        {"nothing", [] {}},
        {"the material taking a built-in's name",
         [&] {
             first.SetVector(FastPropertyName("_Time"), {-5, -5, -5, -5});
         }},
        {"the global sheet taking missing names as other kinds",
         [&]
         {
             globalSheet->SetFloat(FastPropertyName("_PDMissingV"), 3);
             globalSheet->SetVector(FastPropertyName("_PDMissingF"), {4, 4, 4, 4});
             globalSheet->SetVector(FastPropertyName("_PDMissingM"), {5, 5, 5, 5});
         }},
        {"the material taking a missing name as a texture",
         [&] { second.SetTexture(FastPropertyName("_PDMissingV"), &texture); }},
        {"the global sheet taking them as their own kinds",
         [&]
         {
             globalSheet->SetVector(FastPropertyName("_PDMissingV"), {6, 7, 8, 9});
             globalSheet->SetFloat(FastPropertyName("_PDMissingF"), 10);
             globalSheet->SetMatrix(FastPropertyName("_PDMissingM"), kMatrix);
         }},
        {"the global sheet rebuilt without them",
         [&]
         {
             globalSheet->Clear(true);
             globalSheet->SetFloat(FastPropertyName("_PDMissingV"), 11);
         }},
    };
    const struct
    {
        Pass* drawn;
        ShaderPropertySheet* sheet;
        bool keyed;
    } draws[] = {{pass, &first, false},  {pass, &first, false},    {sharing, &first, false},
                 {pass, &second, false}, {pass, &first, true},     {pass, &first, true},
                 {pass, &first, false},  {sharing, &second, true}, {sharing, &second, false},
                 {pass, &first, false},  {pass, &first, false},    {sharing, &first, false}};
    float stamp = 0;
    for (const auto& write : writes)
    {
        write.write();
        for (const auto& draw : draws)
        {
            ++stamp;
            time[1] = stamp;
            ambient[0] = -stamp;
            view[7] = stamp;
            GlobalShaderState state = global;
            state.keywords = draw.keyed ? Keywords({keyword}) : Keywords({});
            draw.drawn->ApplyPass(0, draw.sheet, state, nullptr);
            const std::string where = std::string(write.what) + ", draw " + std::to_string(stamp);
            EXPECT_EQ(Vertex(), ReadAfresh(draw.keyed ? keyedReads : plainReads, draw.sheet, globalSheet))
                << where;
            EXPECT_EQ(Fragment(), ReadAfresh(fragmentReads, draw.sheet, globalSheet)) << where;
        }
    }
    sharing->Release();
}

TEST_P(PassValues, SheetsAndPassesMadeWhereOthersWereFreedHandTheirOwnValues)
{
    const std::vector<Read> reads = {{"_PDA", 4}, {"_PDB", 1}, {"_PDG", 4}};
    // Made and freed in turn, each in the memory the last one had (the
    // allocator gives it back): any stamp taken from an address would match.
    for (float round : {1.0f, 10.0f, 100.0f})
    {
        Pass* drawn = NewShaderObject<Pass>(Pass::kNormal);
        GiveStage(*drawn, kVertexStage, {{Keywords({}), reads}});
        auto* material = NewShaderObject<ShaderPropertySheet>(kMemShader);
        auto* globals = NewShaderObject<ShaderPropertySheet>(kMemShader);
        KeepBlocksIfAsked({material});
        Fill(*material, round);
        globals->SetVector(FastPropertyName("_PDG"), {round, round, round, round});
        GlobalShaderState state;
        state.properties = globals;
        for (int draw = 0; draw < 3; ++draw)
        {
            drawn->ApplyPass(0, material, state, nullptr);
            EXPECT_EQ(Vertex(), (std::vector<float>{round, round + 1, round + 2, round + 3, round + 4, round,
                                                    round, round, round}))
                << "round " << round << ", draw " << draw;
        }
        drawn->Release();
        material->Release(kMemShader);
        globals->Release(kMemShader);
    }
}

TEST_P(PassValues, AThreadCopyingASheetWhileItIsDrawnReadsWhatItHolds)
{
    // Loading code copies a material's sheet (a material copy, its flat
    // form) on its own thread while the drawing thread draws with it, giving
    // the sheets value stamps and making blocks as it goes.
    GiveStage(kVertexStage, {{Keywords({}), {{"_PDA", 4}, {"_PDB", 1}, {"_PDG", 4}}}});
    ShaderPropertySheet material(kMemShader);
    KeepBlocksIfAsked({&material});
    Fill(material, 1);
    globalSheet->SetVector(FastPropertyName("_PDG"), {20, 21, 22, 23});
    const int vectorIndex =
        material.FindPropertyIndex(FastPropertyName("_PDA"), ShaderPropertySheet::kVector);
    std::thread copier(
        [&]
        {
            std::vector<uint8_t> flat(material.GetFlatSize());
            for (int copy = 0; copy < 200; ++copy)
            {
                ShaderPropertySheet copied(material, kMemShader);
                material.WriteFlat(flat.data());
                EXPECT_EQ(copied.GetVectorAt(vectorIndex), (ShaderPropertySheet::Vector{1, 2, 3, 4}));
            }
        });
    for (int draw = 0; draw < 200; ++draw)
    {
        Draw(&material);
        EXPECT_EQ(Vertex(), (std::vector<float>{1, 2, 3, 4, 5, 20, 21, 22, 23})) << "draw " << draw;
    }
    copier.join();
}

INSTANTIATE_TEST_SUITE_P(LocalSheets, PassValues, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? "KeepingBlocks" : "Plain"; });
} // namespace

// Applying one material pass per draw, against the least a renderer must do
// without the shader runtime: find the variant by keyword set and copy the
// values it reads.
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Shaders/Shaderform/Pass.h"
#include "Runtime/Shaders/Shaderform/Program.h"
#include "Runtime/Shaders/Shaderform/ShaderObjectMemory.h"
#include "Runtime/Shaders/Shaderform/SubProgram.h"
#include "tests/support/RecordingGfxDevice.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
constexpr int kMaterials = 1000;
constexpr int kVectorProperties = 4;
constexpr int kFloatProperties = 4;
constexpr int kVariants = 8;

class SupportedProgram : public GpuProgram
{
};

// The recording device with every call of the draw path doing nothing.
class NoOpDevice : public RecordingGfxDevice
{
public:
    NoOpDevice() { SetGfxDevice(this); }
    ~NoOpDevice() override { SetGfxDevice(nullptr); }
    GpuProgram* CreateGpuProgram(int, const std::string&, CreateGpuProgramOutput&) override
    {
        return new SupportedProgram();
    }
    void DestroyGpuProgram(GpuProgram* program) override { delete program; }
    void DestroySubProgram(Shaderform::SubProgram* subProgram) override
    {
        Shaderform::DeleteShaderObject(subProgram);
    }
    void SetShadersThreadable(GpuProgram* const[kShaderStageCount],
                              const GpuProgramParameters* const[kShaderStageCount],
                              const uint8_t* const values[kShaderStageCount]) override
    {
        benchmark::DoNotOptimize(values[1]);
    }
    void SetBlendState(const DeviceBlendState*) override {}
    void SetRasterState(const DeviceRasterState*) override {}
    void SetDepthState(const DeviceDepthState*) override {}
    void SetStencilState(const DeviceStencilState*, int) override {}
};

std::vector<FastPropertyName> Names(const char* prefix, int count)
{
    std::vector<FastPropertyName> names;
    for (int i = 0; i < count; ++i)
        names.emplace_back((prefix + std::to_string(i)).c_str());
    return names;
}

ShaderKeywordSet VariantKeywords(int variant)
{
    ShaderKeywordSet keywords;
    keywords.Enable(40 + variant);
    return keywords;
}

// A stage with variants that each read every vector and float property.
Shaderform::Program* MakeStage(int stage, const std::vector<FastPropertyName>& vectors,
                               const std::vector<FastPropertyName>& floats)
{
    auto* program = Shaderform::NewShaderObject<Shaderform::Program>(kVariants, stage);
    for (int variant = 0; variant < kVariants; ++variant)
    {
        const std::string source = "stage" + std::to_string(stage) + "variant" + std::to_string(variant);
        auto* subProgram = Shaderform::NewShaderObject<Shaderform::SubProgram>(
            kShaderGpuProgramGLES3, reinterpret_cast<const uint8_t*>(source.data()), source.size(), nullptr);
        subProgram->keywords = VariantKeywords(variant);
        for (size_t i = 0; i < vectors.size(); ++i)
            subProgram->parameters.AddValueParam(static_cast<int>(i), 0, 4, vectors[i].GetName(), -1,
                                                 nullptr);
        for (size_t i = 0; i < floats.size(); ++i)
            subProgram->parameters.AddValueParam(static_cast<int>(i + 8), 0, 1, floats[i].GetName(), -1,
                                                 nullptr);
        program->AddSubProgram(subProgram);
    }
    return program;
}

void SetPassOurs(benchmark::State& state)
{
    NoOpDevice device;
    const std::vector<FastPropertyName> vectors = Names("_BenchColor", kVectorProperties);
    const std::vector<FastPropertyName> floats = Names("_BenchFloat", kFloatProperties);
    auto* pass = Shaderform::NewShaderObject<Shaderform::Pass>(Shaderform::Pass::kNormal);
    for (int stage : {Shaderform::kVertexStage, Shaderform::kFragmentStage})
    {
        Shaderform::Program* program = MakeStage(stage, vectors, floats);
        pass->state.SetProgram(stage, program);
        program->Release(kMemShader);
    }
    ShaderPropertySheet global(kMemShader);
    pass->state.CreateStateObjects(0, nullptr, &global);
    std::vector<std::unique_ptr<ShaderPropertySheet>> materials;
    for (int i = 0; i < kMaterials; ++i)
    {
        auto sheet = std::make_unique<ShaderPropertySheet>(kMemShader);
        for (const FastPropertyName& name : vectors)
            sheet->SetVector(name, {float(i), 1, 2, 3});
        for (const FastPropertyName& name : floats)
            sheet->SetFloat(name, float(i));
        materials.push_back(std::move(sheet));
    }
    GlobalShaderState globalState;
    globalState.properties = &global;
    globalState.keywords = VariantKeywords(3);
    for (auto _ : state)
        for (const auto& sheet : materials)
            benchmark::DoNotOptimize(pass->ApplyPass(0, sheet.get(), globalState, nullptr));
    state.SetItemsProcessed(state.iterations() * kMaterials);
    pass->Release();
}
BENCHMARK(SetPassOurs)->Name("SetPass/ours");

struct KeywordKey
{
    uint32_t words[4];
    bool operator==(const KeywordKey& other) const { return memcmp(words, other.words, sizeof(words)) == 0; }
};
struct KeywordKeyHash
{
    size_t operator()(const KeywordKey& key) const
    {
        uint64_t low = uint64_t(key.words[1]) << 32 | key.words[0];
        uint64_t high = uint64_t(key.words[3]) << 32 | key.words[2];
        return std::hash<uint64_t>()(low ^ (high * 0x9E3779B97F4A7C15ull));
    }
};

void SetPassBaseline(benchmark::State& state)
{
    constexpr int kFloatsPerStage = kVectorProperties * 4 + kFloatProperties;
    std::unordered_map<KeywordKey, int, KeywordKeyHash> variants;
    for (int variant = 0; variant < kVariants; ++variant)
    {
        KeywordKey key;
        memcpy(key.words, VariantKeywords(variant).words, sizeof(key.words));
        variants.emplace(key, variant);
    }
    std::vector<std::vector<float>> materials(kMaterials, std::vector<float>(kFloatsPerStage));
    for (int i = 0; i < kMaterials; ++i)
        for (int j = 0; j < kFloatsPerStage; ++j)
            materials[i][j] = float(i + j);
    KeywordKey requested;
    memcpy(requested.words, VariantKeywords(3).words, sizeof(requested.words));
    float values[2 * kFloatsPerStage];
    for (auto _ : state)
        for (const std::vector<float>& material : materials)
        {
            const auto found = variants.find(requested);
            benchmark::DoNotOptimize(found->second);
            memcpy(values, material.data(), kFloatsPerStage * sizeof(float));
            memcpy(values + kFloatsPerStage, material.data(), kFloatsPerStage * sizeof(float));
            benchmark::DoNotOptimize(values);
        }
    state.SetItemsProcessed(state.iterations() * kMaterials);
}
BENCHMARK(SetPassBaseline)->Name("SetPass/baseline");
} // namespace

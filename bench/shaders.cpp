// Applying one material pass per draw (Material::SetPass of 1,000 built
// materials), against the least a renderer must do without the shader
// runtime: find the variant by keyword set and copy the values it reads.
#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderTags.h"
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
// Builds a small shader as text, gives 1,000 materials their own values for it and times setting
// pass 0 on each, with a device whose draw calls do nothing. The baseline models the same work
// with a hash map and two memory copies. These constants shape both sides, so changing one keeps
// the amount of data comparable. In the engine benchmark the device must be installed before the
// shader loads and must outlive the objects that use it.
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
    // An OpenGL ES 3 device, so the "gles3 " variants load.
    NoOpDevice()
    {
        // The tag's trailing space counts: StageText writes the same "gles3 " in front of each
        // variant.
        m_Caps->gles.apiLevel = 2;
        m_Caps->gles.rendererTags[0] = "gles3 ";
        m_Caps->gles.rendererTagCount = 1;
        SetGfxDevice(this);
    }
    ~NoOpDevice() override { SetGfxDevice(nullptr); }
    GpuProgram* CreateGpuProgram(int, const std::string&, CreateGpuProgramOutput&) override
    {
        // The caller receives a heap object that comes back through DestroyGpuProgram, where it is
        // deleted.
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
        // Marks one stage's values as used, so the work of preparing them is not optimized away.
        benchmark::DoNotOptimize(values[1]);
    }
    void SetBlendState(const DeviceBlendState*) override {}
    void SetRasterState(const DeviceRasterState*) override {}
    void SetDepthState(const DeviceDepthState*) override {}
    void SetStencilState(const DeviceStencilState*, int) override {}
    void SetStateObjects(const DeviceStateObjects&, int, bool) override {}

private:
    ScopedGraphicsCaps m_Caps;
};

// The shader text and the requested keyword set both take their names from here, so they cannot
// drift apart. Variant 3 is BENCH_VARIANT_3.
std::string VariantKeyword(int variant)
{
    return "BENCH_VARIANT_" + std::to_string(variant);
}

// Needs the keyword table, so call it only while a ShaderWorld exists.
ShaderKeywordSet VariantKeywords(int variant)
{
    ShaderKeywordSet keywords;
    keywords.Enable(ShaderKeywords::GetIndex(VariantKeyword(variant).c_str()));
    return keywords;
}

// One stage with a variant per keyword, each reading every vector and float
// property.
std::string StageText(const char* stage)
{
    // For "vp" the text starts with Program "vp" { SubProgram "gles3 " { Keywords {
    // "BENCH_VARIANT_0" } "vp0", followed by the vectors at 0 to 3 and the floats at 8 to 11. The
    // offset of 8 keeps the two ranges apart.
    std::string text = std::string("Program \"") + stage + "\" {";
    for (int variant = 0; variant < kVariants; ++variant)
    {
        text += " SubProgram \"gles3 \" { Keywords { \"" + VariantKeyword(variant) + "\" } \"" + stage +
                std::to_string(variant) + "\"";
        for (int i = 0; i < kVectorProperties; ++i)
            text += " Vector " + std::to_string(i) + " [_BenchColor" + std::to_string(i) + "]";
        for (int i = 0; i < kFloatProperties; ++i)
            text += " Float " + std::to_string(8 + i) + " [_BenchFloat" + std::to_string(i) + "]";
        text += " }";
    }
    return text + " } ";
}

std::string ShaderText()
{
    std::string text = "Shader \"Bench\" { Properties {";
    for (int i = 0; i < kVectorProperties; ++i)
        text += " _BenchColor" + std::to_string(i) + " (\"c\", Color) = (1, 1, 1, 1)";
    for (int i = 0; i < kFloatProperties; ++i)
        text += " _BenchFloat" + std::to_string(i) + " (\"f\", Float) = 0";
    // The three closing braces end the Pass, the SubShader and the Shader, in that order;
    // Properties is closed at the start of this line.
    return text + " } SubShader { Pass { " + StageText("vp") + StageText("fp") + "} } }";
}

// The object tables with the shader classes, for the run of one benchmark.
class ShaderWorld
{
public:
    ShaderWorld()
    {
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterShaderClasses();
        BuildClassDerivationMatrix();
        ShaderKeywords::Create();
        InitializeShaderTags();
    }
    // Objects go first, while the object tables, tags and keywords they may rely on still exist.
    // The keyword table, created before the tags, is destroyed after them.
    ~ShaderWorld()
    {
        for (Object* object : m_Objects)
            DeleteObjectUnderLock(object);
        RunClassCleanupCallbacks();
        CleanupObjectTables();
        DestroyGlobalShaderState();
        DestroyShaderTags();
        ShaderKeywords::Destroy();
    }
    template <class T>
    T* Make()
    {
        // The cast holds because the object is produced from T's own class id. The world owns the
        // result, so callers must not delete it.
        T* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Objects.push_back(object);
        return object;
    }

private:
    std::vector<Object*> m_Objects;
};

void SetPassOurs(benchmark::State& state)
{
    // Declared before the world, so it is destroyed after it: the shader's programs can still be
    // handed back to this device while the world deletes its objects.
    NoOpDevice device;
    ShaderWorld world;
    Shader* shader = world.Make<Shader>();
    if (!shader->SetScriptText(ShaderText()))
    {
        state.SkipWithError("the benchmark's shader does not load");
        return;
    }
    std::vector<Material*> materials;
    for (int i = 0; i < kMaterials; ++i)
    {
        Material* material = world.Make<Material>();
        material->SetShader(shader);
        for (int j = 0; j < kVectorProperties; ++j)
            material->SetColor(FastPropertyName(("_BenchColor" + std::to_string(j)).c_str()),
                               ColorRGBAf(float(i), 1, 2, 3));
        for (int j = 0; j < kFloatProperties; ++j)
            material->SetFloat(FastPropertyName(("_BenchFloat" + std::to_string(j)).c_str()), float(i));
        materials.push_back(material);
    }
    GlobalShaderState& global = GetGlobalShaderState();
    // Selects one of the eight variants for the whole run; the baseline also asks for number 3.
    global.keywords = VariantKeywords(3);
    for (auto _ : state)
        for (Material* material : materials)
            benchmark::DoNotOptimize(material->SetPass(0, global, 0));
    state.SetItemsProcessed(state.iterations() * kMaterials);
}
BENCHMARK(SetPassOurs)->Name("SetPass/ours");

struct KeywordKey
{
    uint32_t words[4];
    // Comparing raw bytes is valid because four 32-bit words leave no padding.
    bool operator==(const KeywordKey& other) const { return memcmp(words, other.words, sizeof(words)) == 0; }
};
struct KeywordKeyHash
{
    size_t operator()(const KeywordKey& key) const
    {
        // Packs the four words into two 64-bit halves. One half is multiplied before the XOR,
        // because otherwise any key with two equal halves would hash from 0.
        uint64_t low = uint64_t(key.words[1]) << 32 | key.words[0];
        uint64_t high = uint64_t(key.words[3]) << 32 | key.words[2];
        return std::hash<uint64_t>()(low ^ (high * 0x9E3779B97F4A7C15ull));
    }
};

void SetPassBaseline(benchmark::State& state)
{
    // 4 vectors of 4 floats plus 4 single floats make 20 floats.
    constexpr int kFloatsPerStage = kVectorProperties * 4 + kFloatProperties;
    std::unordered_map<KeywordKey, int, KeywordKeyHash> variants;
    for (int variant = 0; variant < kVariants; ++variant)
    {
        KeywordKey key;
        for (int word = 0; word < 4; ++word)
            key.words[word] = uint32_t(variant + 40) * (word + 1);
        variants.emplace(key, variant);
    }
    std::vector<std::vector<float>> materials(kMaterials, std::vector<float>(kFloatsPerStage));
    for (int i = 0; i < kMaterials; ++i)
        for (int j = 0; j < kFloatsPerStage; ++j)
            materials[i][j] = float(i + j);
    KeywordKey requested;
    // This must stay the same formula as the one that filled the map. For variant 3 both give 43,
    // 86, 129 and 172; if they differed, find would return end and reading found->second would be
    // undefined.
    for (int word = 0; word < 4; ++word)
        requested.words[word] = uint32_t(3 + 40) * (word + 1);
    // Holds 40 floats, one block of 20 for each of the two stages, which both receive the same
    // material data.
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

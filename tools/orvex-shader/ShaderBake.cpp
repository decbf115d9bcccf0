/*
 * Turns a shader source into a text whose code strings are replaced by record numbers, and one
 * blob holding those records. BakeShaderSource parses the source once per platform, gathers the
 * variants, sorts them by line and walks the text front to back, encoding a record for each string
 * it replaces. RecordEncoder writes both the records and the blob's index. Parsing temporarily
 * changes the process-wide graphics caps, so it must not run alongside other code that uses them.
 */
#include "tools/orvex-shader/ShaderBake.h"

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/Shaderform/ParseShaderText.h"
#include "Runtime/Shaders/Shaderform/SubProgramRecord.h"

#include <algorithm>
#include <memory>

namespace
{
struct Platform
{
    int renderer;
    int apiLevel;
    const char* tag;
    // GLSL carries every stage in one type; Metal has one type per stage.
    int vertexProgramType;
    int fragmentProgramType;

    // Slots other than 2 take the vertex type: for Metal, slot 1 gives kShaderGpuProgramMetalVS
    // and slot 2 gives kShaderGpuProgramMetalFS.
    int ProgramTypeOfSlot(int slot) const
    {
        return slot == kFragmentSlot ? fragmentProgramType : vertexProgramType;
    }

    static constexpr int kFragmentSlot = 2; // Program "fp"
};
// Each platform's variants are the ones a device of it keeps.
constexpr Platform kPlatforms[] = {{11, 2, "gles3 ", kShaderGpuProgramGLES3, kShaderGpuProgramGLES3},
                                   {8, 1, "gles ", kShaderGpuProgramGLES, kShaderGpuProgramGLES},
                                   {16, 0, "metal ", kShaderGpuProgramMetalVS, kShaderGpuProgramMetalFS}};

struct Variant
{
    const Shaderform::ParserSubProgram* parsed;
    int programType;
};

class RecordEncoder
{
public:
    // Low byte first, whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
    void Word(uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    // The stored length leaves out the zero padding: 5 bytes give a 4-byte length, 5 data bytes
    // and 3 zeros, 12 in all. Padding goes by the size of the whole buffer, which works because
    // every write leaves it a multiple of four.
    void Bytes(const uint8_t* data, size_t size)
    {
        Word(static_cast<uint32_t>(size));
        bytes.insert(bytes.end(), data, data + size);
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
    }
    void String(const std::string& text)
    {
        Bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }
    template <class Vectors, class Matrices>
    void Parameters(const Vectors& vectors, const Matrices& matrices)
    {
        Word(static_cast<uint32_t>(vectors.size() + matrices.size()));
        for (const auto& vector : vectors)
            Parameter(vector.name, vector.baseType, 1, vector.columnCount, false, vector.index);
        for (const auto& matrix : matrices)
            Parameter(matrix.name, matrix.baseType, matrix.rowCount, 4, true, matrix.index);
    }
    void Parameter(const std::string& name, int baseType, int rows, int columns, bool matrix, int index)
    {
        String(name);
        for (int value : {baseType, rows, columns, matrix ? 1 : 0, 0, index})
            Word(static_cast<uint32_t>(value));
    }

    std::vector<uint8_t> bytes;
};

// The order of the writes is the record format, so a reader has to follow the same order. Counts
// come before their items, which is why keywords and bindings are gathered into lists first.
std::vector<uint8_t> EncodeRecord(const Shaderform::ParserSubProgram& variant, int programType)
{
    RecordEncoder record;
    for (uint32_t word :
         {Shaderform::kSubProgramRecordVersion, static_cast<uint32_t>(programType), 0u, 0u, 0u})
        record.Word(word);
    std::vector<std::string> keywords;
    for (int index = 0; index < ShaderKeywordSet::kMaxKeywords; ++index)
        if (variant.keywords.IsEnabled(index))
            keywords.push_back(ShaderKeywords::GetName(index));
    record.Word(static_cast<uint32_t>(keywords.size()));
    for (const std::string& keyword : keywords)
        record.String(keyword);
    record.Bytes(variant.code.data(), variant.code.size());

    record.Word(variant.bindings.sourceMask);
    // A target with a negative source is left out; the others are stored as source, then target.
    std::vector<std::pair<int, int>> bindings;
    for (int target = 0; target < Shaderform::ParserBindChannels::kTargetCount; ++target)
        if (variant.bindings.sourceForTarget[target] >= 0)
            bindings.emplace_back(variant.bindings.sourceForTarget[target], target);
    record.Word(static_cast<uint32_t>(bindings.size()));
    for (const auto& [source, target] : bindings)
    {
        record.Word(static_cast<uint32_t>(source));
        record.Word(static_cast<uint32_t>(target));
    }

    // The extra entry is an unnamed buffer of size 0 carrying the parameters that belong to no
    // constant buffer: a variant with two constant buffers writes a count of 3.
    record.Word(static_cast<uint32_t>(1 + variant.constantBuffers.size()));
    record.String("");
    record.Word(0);
    record.Parameters(variant.vectorParams, variant.matrixParams);
    for (const auto& buffer : variant.constantBuffers)
    {
        record.String(buffer.name);
        record.Word(static_cast<uint32_t>(buffer.size));
        record.Parameters(buffer.vectorParams, buffer.matrixParams);
    }

    // One list holds three kinds of entry, told apart by the word after the name: 0 for a texture,
    // 1 for a constant buffer binding, 2 for a buffer. All have three words after the name, the
    // last being zero for the latter two.
    record.Word(static_cast<uint32_t>(variant.textures.size() + variant.constantBufferBindings.size() +
                                      variant.buffers.size()));
    for (const auto& texture : variant.textures)
    {
        record.String(texture.name);
        record.Word(0);
        record.Word(static_cast<uint32_t>(texture.textureIndex));
        // A negative sampler index is stored as 0xFFFFFF. With dimension 2, sampler 3 packs to
        // 0x302 and a missing sampler to 0xFFFFFF02.
        const uint32_t sampler =
            texture.samplerIndex < 0 ? 0xFFFFFFu : static_cast<uint32_t>(texture.samplerIndex);
        record.Word((sampler << 8) | (static_cast<uint32_t>(texture.dimension) & 0xFF));
    }
    for (const auto& binding : variant.constantBufferBindings)
    {
        record.String(binding.name);
        record.Word(1);
        record.Word(static_cast<uint32_t>(binding.bindIndex));
        record.Word(0);
    }
    for (const auto& buffer : variant.buffers)
    {
        record.String(buffer.name);
        record.Word(2);
        record.Word(static_cast<uint32_t>(buffer.index));
        record.Word(0);
    }
    return record.bytes;
}

std::unique_ptr<Shaderform::ParserShader> ParseFor(const Platform& platform, const std::string& path,
                                                   const std::string& source, std::ostream& messages)
{
    GLESCaps& gles = GetGraphicsCaps().gles;
    // The caps are global and hold the platform's tag and API level only for the parse. Without
    // the restore, later code would see the settings of the last platform baked.
    const GLESCaps saved = gles;
    gles.apiLevel = platform.apiLevel;
    gles.rendererTags[0] = platform.tag;
    gles.rendererTagCount = 1;
    Shaderform::ShaderErrorList errors;
    auto parsed = Shaderform::ParseShaderText(source.data(), source.size(), platform.renderer, errors);
    gles = saved;
    for (const auto& record : errors.GetRecords())
        messages << path << ":" << record.line << ": " << (record.warning ? "warning: " : "")
                 << record.message << "\n";
    // A shader parsed with errors is dropped, so a non-null result means there were none; warnings
    // alone keep it.
    if (errors.HasErrors())
        parsed.reset();
    return parsed;
}

void CollectVariants(const Shaderform::ParserShader& shader, const Platform& platform,
                     std::vector<Variant>& variants)
{
    for (const auto& subShader : shader.subShaders)
        for (const auto& pass : subShader->passes)
        {
            if (pass->kind != Shaderform::ParserBasePass::kNormal)
                continue;
            const auto& programs = static_cast<const Shaderform::ParserPass&>(*pass).programs;
            for (int slot = 0; slot < Shaderform::ParserPass::kProgramSlots; ++slot)
                if (programs[slot])
                    for (const auto& variant : *programs[slot])
                        variants.push_back({variant.get(), platform.ProgramTypeOfSlot(slot)});
        }
}

size_t LineStart(const std::string& text, int line)
{
    size_t at = 0;
    for (int current = 1; current < line && at != std::string::npos; ++current)
    {
        at = text.find('\n', at);
        if (at != std::string::npos)
            ++at;
    }
    return at == std::string::npos ? text.size() : at;
}
} // namespace

bool BakeShaderSource(const std::string& path, const std::string& source, BakedShader& baked,
                      std::ostream& messages)
{
    // Keeps every parse alive until the function returns, because the collected variants are raw
    // pointers into them.
    std::vector<std::unique_ptr<Shaderform::ParserShader>> parses;
    std::vector<Variant> variants;
    for (const Platform& platform : kPlatforms)
    {
        parses.push_back(ParseFor(platform, path, source, messages));
        if (!parses.back())
            return false;
        CollectVariants(*parses.back(), platform, variants);
    }
    baked.name = parses.front()->name;
    // Sorting by line merges the platforms' variants into text order, which the single forward
    // pass below depends on. Being stable, the sort keeps variants of one line in the order they
    // were collected.
    std::stable_sort(variants.begin(), variants.end(),
                     [](const Variant& a, const Variant& b)
                     { return a.parsed->codeLine < b.parsed->codeLine; });

    // Each code string is replaced where the parse met it, in text order.
    std::vector<std::vector<uint8_t>> records;
    baked.text.clear();
    size_t copied = 0;
    for (const Variant& variant : variants)
    {
        const std::string literal =
            "\"" + std::string(variant.parsed->code.begin(), variant.parsed->code.end()) + "\"";
        // The literal includes its quotes, so they are replaced along with the code. Starting at
        // the variant's line skips equal code further up; starting no earlier than copied keeps a
        // second string on one line from matching text already replaced.
        const size_t at = source.find(literal, std::max(copied, LineStart(source, variant.parsed->codeLine)));
        if (at == std::string::npos)
        {
            messages << path << ":" << variant.parsed->codeLine
                     << ": the variant's code is not in the text as read\n";
            return false;
        }
        baked.text.append(source, copied, at - copied);
        baked.text += "GpuProgramIndex " + std::to_string(records.size());
        copied = at + literal.size();
        records.push_back(EncodeRecord(*variant.parsed, variant.programType));
    }
    baked.text.append(source, copied, std::string::npos);

    RecordEncoder blob;
    blob.Word(static_cast<uint32_t>(records.size()));
    // The index takes 4 bytes for the count and 8 per record for offset and size, with offsets
    // counted from the blob's start. Two records of 40 and 24 bytes get a 20-byte index and the
    // offsets 20 and 60.
    uint32_t offset = static_cast<uint32_t>(4 + 8 * records.size());
    for (const auto& record : records)
    {
        blob.Word(offset);
        blob.Word(static_cast<uint32_t>(record.size()));
        offset += static_cast<uint32_t>(record.size());
    }
    for (const auto& record : records)
        blob.bytes.insert(blob.bytes.end(), record.begin(), record.end());
    baked.blob = std::move(blob.bytes);
    return true;
}

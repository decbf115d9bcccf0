/*
 * Stores a baked shader as the single object of a serialized file, and reads such a file back into
 * a printed listing. Writing takes the baked text and blob through compression into a Shader
 * object, then through serialization in memory to disk. Dumping goes the other way: it opens the
 * bytes, reads the object, parses its text again and uses each variant's blob index to look up its
 * record. Both directions produce Shader objects, so PrepareShaderObjects has to run first.
 */
#include "tools/orvex-shader/BakedShaderFile.h"

#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Compression/Compression.h"
#include "Runtime/Compression/ICompressor.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Serialize/SerializedObjectRead.h"
#include "Runtime/Serialize/SingleFileWriteTarget.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/Shaderform/ParseShaderText.h"
#include "Runtime/Shaders/Shaderform/SubProgramBlob.h"
#include "Runtime/Shaders/Shaderform/SubProgramRecord.h"

#include <fstream>
#include <iterator>
#include <memory>

namespace
{
constexpr int64_t kShaderLocalID = 1;
constexpr int kOpenGLES3Renderer = 11;

struct FileReleaser
{
    void operator()(SerializedFile* file) const { file->Release(); }
};

struct ObjectDeleter
{
    void operator()(Object* object) const { DeleteObjectUnderLock(object); }
};

// The size variable goes in as the buffer's capacity and comes back as the bytes used, to which
// the vector is then cut. A failed compression yields an empty vector, which FillBakedShader tells
// apart from an empty input.
std::vector<uint8_t> Compress(const std::vector<uint8_t>& bytes)
{
    // Plain LZ4 blocks: what the shader's reader decodes as its type 3.
    ICompressor* compressor = CreateCompressor(kCompressionLz4, kMemTempAlloc);
    std::vector<uint8_t> compressed(compressor->GetMaxCompressedSize(static_cast<uint32_t>(bytes.size())));
    uint32_t size = static_cast<uint32_t>(compressed.size());
    const bool ok =
        compressor->Compress(bytes.data(), static_cast<uint32_t>(bytes.size()), compressed.data(), size, 9);
    DestroyCompressor(compressor, kMemTempAlloc);
    compressed.resize(ok ? size : 0);
    return compressed;
}

// Two things must hold before details are printed: the blob has a record at the variant's index,
// and that record decodes. If either fails, the line ends in "no record" and the listing goes on
// with the next variant.
void DumpVariant(const Shader& shader, const Shaderform::ParserSubProgram& variant, std::ostream& out)
{
    out << "      variant";
    const auto record = Shaderform::GetSubProgramData(shader.GetSubProgramBlob(), variant.blobIndex);
    const auto decoded = record ? Shaderform::DecodeSubProgramRecord(*record) : nullptr;
    if (!decoded)
    {
        out << " " << variant.blobIndex << ": no record\n";
        return;
    }
    out << " " << variant.blobIndex << ": type " << Shaderform::PeekSubProgramType(*record) << ", keywords {";
    for (int index = 0; index < ShaderKeywordSet::kMaxKeywords; ++index)
        if (decoded->keywords.IsEnabled(index))
            out << " " << ShaderKeywords::GetName(index);
    out << " }, " << decoded->code.size() << " bytes of code\n";
}
} // namespace

// The order matters: both class lists are registered in the initialized tables before the
// derivation matrix is built, so that the matrix covers the shader classes too.
void PrepareShaderObjects()
{
    InitializeObjectTables();
    RegisterEngineClasses();
    RegisterShaderClasses();
    BuildClassDerivationMatrix();
}

bool FillBakedShader(const BakedShader& baked, Shader& shader, const std::string& where, std::ostream& messages)
{
    shader.SetName(baked.name.c_str());
    std::vector<uint8_t> compressed = Compress(baked.blob);
    // An empty result is an error only when the blob had bytes to compress; an empty blob is let
    // through.
    if (compressed.empty() && !baked.blob.empty())
    {
        messages << where << ":0: the compiled variants do not compress\n";
        return false;
    }
    // The uncompressed size travels with the compressed bytes because a plain LZ4 block does not
    // record its decoded length.
    shader.SetBakedContentForWrite(baked.text, std::move(compressed), static_cast<uint32_t>(baked.blob.size()));
    return true;
}

bool WriteBakedShaderFile(const BakedShader& baked, const std::string& outPath, std::ostream& messages)
{
    std::unique_ptr<Object, ObjectDeleter> object(
        Object::Produce(ClassID::Shader, 0, kMemBaseObject, kCreateObjectFromNonMainThread));
    Shader& shader = static_cast<Shader&>(*object);
    // A failure here returns before the output stream is opened, so an existing file at that path
    // keeps its contents.
    if (!FillBakedShader(baked, shader, outPath, messages))
        return false;
    SingleFileWriteTarget target;
    SerializedFileWriter writer(target);
    writer.AddObject(kShaderLocalID, shader);
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    std::ofstream file(outPath, std::ios::binary);
    const bool written =
        writer.WriteToMemory(outPath.c_str(), bytes) &&
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!written)
    {
        messages << outPath << ":0: cannot write the file\n";
        return false;
    }
    return true;
}

bool DumpBakedShaderFile(const std::string& path, std::ostream& out)
{
    // Read whole: the tool runs without the engine's asynchronous reads.
    std::ifstream input(path, std::ios::binary);
    const std::string contents((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    // Declared before the serialized file and so destroyed after it, which keeps the bytes alive
    // for as long as the file that reads them.
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    for (char byte : contents)
        bytes.push_back(static_cast<uint8_t>(byte));
    std::unique_ptr<SerializedFile, FileReleaser> file(SerializedFile::Create());
    // The class is asked for only once the open has succeeded. The test keeps the data of another
    // class from being read into a Shader.
    if (file->OpenFromReader(std::make_unique<MemoryCacheReader>(bytes), path.c_str(), 0, 0, -1) !=
            kSerializedFileOpenSuccess ||
        file->StoredClassID(kShaderLocalID) != ClassID::Shader)
    {
        out << path << ":0: not a baked shader file\n";
        return false;
    }
    std::unique_ptr<Object, ObjectDeleter> object(
        Object::Produce(ClassID::Shader, 0, kMemBaseObject, kCreateObjectFromNonMainThread));
    Shader& shader = static_cast<Shader&>(*object);
    bool safeRead = false;
    ReadObjectData(*file, kShaderLocalID, false, safeRead, shader);

    Shaderform::ShaderErrorList errors;
    const std::string& text = shader.GetScriptText();
    const auto parsed = Shaderform::ParseShaderText(text.data(), text.size(), kOpenGLES3Renderer, errors);
    if (!parsed)
    {
        out << path << ":0: the shader's text does not parse\n";
        return false;
    }
    out << "shader \"" << parsed->name << "\": " << parsed->subShaders.size() << " subshaders, "
        << shader.GetSubProgramBlob().size() << " bytes of compiled variants\n";
    for (size_t index = 0; index < parsed->subShaders.size(); ++index)
    {
        out << "  subshader " << index << "\n";
        for (const auto& pass : parsed->subShaders[index]->passes)
        {
            out << "    pass \"" << pass->name << "\" kind " << pass->kind << "\n";
            // The downcast to ParserPass below relies on this test. Passes of other kinds get just
            // their own line, and a null program slot in a normal pass is skipped.
            if (pass->kind != Shaderform::ParserBasePass::kNormal)
                continue;
            for (const auto& program : static_cast<const Shaderform::ParserPass&>(*pass).programs)
                if (program)
                    for (const auto& variant : *program)
                        DumpVariant(shader, *variant, out);
        }
    }
    return true;
}

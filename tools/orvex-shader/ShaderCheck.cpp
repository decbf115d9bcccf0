/*
 * Checks a shader source by parsing it for OpenGL ES 3, running the vertex and fragment stage of
 * each variant through glslangValidator, and then handing the text to the Metal check.
 * PrepareShaderParsing must come first, as it creates the keywords and tags and sets the graphics
 * caps that CheckVariant reads. Failures are gathered in a flag while the walk continues, so one
 * call can report several.
 */
#include "tools/orvex-shader/ShaderCheck.h"
#include "tools/orvex-shader/MetalShaderCheck.h"

#include "Runtime/GfxDevice/GlslStageSource.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/Shaderform/ParseShaderText.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace
{
constexpr int kOpenGLES3Renderer = 11;
constexpr int kOpenGLES3ApiLevel = 2;

std::string ReadFile(const std::string& path, bool& ok)
{
    std::ifstream file(path, std::ios::binary);
    ok = static_cast<bool>(file);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs glslangValidator on one stage text; its output when it failed.
bool ValidateStage(const std::string& text, const char* stage, std::string& output)
{
    // mkstemp writes the name it picks over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char path[] = "/tmp/orvex-shader-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
    {
        output = "cannot write a temporary file";
        return false;
    }
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    // Only our own temporary path goes into the command.
    const std::string command = std::string("glslangValidator -S ") + stage + " " + path + " 2>&1";
    FILE* pipe = written ? popen(command.c_str(), "r") : nullptr;
    output.clear();
    // Stays -1 when the text was not fully written or the command could not be started, so either
    // counts as a failure.
    int status = -1;
    if (pipe != nullptr)
    {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            output += buffer;
        // The output has been read to its end by now, so the validator cannot be stuck on a full
        // pipe while pclose waits for it. The status is 0 only when the command exited with 0.
        status = pclose(pipe);
    }
    unlink(path);
    return status == 0;
}

// The compiler's error lines, without the temporary file's name.
std::string CompilerErrors(const std::string& output, const std::string& fallback)
{
    // The lines "ERROR: a" and "ERROR: b" come back as "ERROR: a; ERROR: b". When no line starts
    // with the prefix, the fallback is returned unchanged.
    std::istringstream lines(output);
    std::string line, errors;
    while (std::getline(lines, line))
    {
        if (line.rfind("ERROR:", 0) == 0)
            errors += (errors.empty() ? "" : "; ") + line;
    }
    return errors.empty() ? fallback : errors;
}

bool CheckVariant(const std::string& path, const Shaderform::ParserSubProgram& variant,
                  std::ostream& messages)
{
    const std::string source(variant.code.begin(), variant.code.end());
    // An empty program (a fragment program beside a vertex program that
    // carries every stage) compiles nothing.
    if (source.empty())
        return true;
    const GlslStageTexts texts = SplitGlslStages(source);
    const GLESCaps& gles = GetGraphicsCaps().gles;
    // A variant is checked as both stages whichever program slot it came from, since one GLSL
    // source carries them both. Only the fragment text is patched for the API level.
    const struct
    {
        const char* stage;
        std::string text;
    } stages[] = {{"vert", texts.vertex},
                  {"frag", PatchFragmentSource(texts.fragment, gles.apiLevel, true, false)}};
    bool ok = true;
    for (const auto& stage : stages)
    {
        const std::string where = path + ":" + std::to_string(variant.codeLine) + ": " + stage.stage + ": ";
        // rfind limited to position 0 is a prefix test. A stage failing it is not given to the
        // validator, but the other stage is still checked.
        if (stage.text.rfind("#version 300 es", 0) != 0)
        {
            messages << where << "the stage text does not start with #version 300 es\n";
            ok = false;
            continue;
        }
        std::string output;
        if (!ValidateStage(stage.text, stage.stage, output))
        {
            messages << where << CompilerErrors(output, output) << "\n";
            ok = false;
        }
    }
    return ok;
}
} // namespace

void PrepareShaderParsing()
{
    ShaderKeywords::Create();
    InitializeShaderTags();
    GLESCaps& gles = GetGraphicsCaps().gles;
    gles.apiLevel = kOpenGLES3ApiLevel;
    gles.rendererTags[0] = "gles3 ";
    gles.rendererTagCount = 1;
}

bool CheckShaderFile(const std::string& path, std::ostream& messages)
{
    bool readable = false;
    const std::string text = ReadFile(path, readable);
    if (!readable)
    {
        messages << path << ":0: cannot read the file\n";
        return false;
    }
    Shaderform::ShaderErrorList errors;
    std::unique_ptr<Shaderform::ParserShader> shader =
        Shaderform::ParseShaderText(text.data(), text.size(), kOpenGLES3Renderer, errors);
    // A shader that parsed with errors makes the result false, yet its variants are still walked
    // below; only a null shader ends the check early.
    bool ok = shader != nullptr && !errors.HasErrors();
    for (const auto& record : errors.GetRecords())
        messages << path << ":" << record.line << ": " << (record.warning ? "warning: " : "")
                 << record.message << "\n";
    if (!shader)
        return false;
    for (const auto& subShader : shader->subShaders)
    {
        for (const auto& pass : subShader->passes)
        {
            if (pass->kind != Shaderform::ParserBasePass::kNormal)
                continue;
            for (const auto& program : static_cast<const Shaderform::ParserPass&>(*pass).programs)
            {
                if (!program)
                    continue;
                for (const auto& variant : *program)
                    ok = CheckVariant(path, *variant, messages) && ok;
            }
        }
    }
    // The Metal check is called before ok is looked at, so its messages appear even when the GLSL
    // check has failed.
    return CheckMetalVariants(path, text, messages) && ok;
}

/*
 * Parses the shader text for the Metal renderer and scans the vertex and fragment variants of its
 * normal passes with the library compiler. CheckMetalVariants pairs each program slot with the
 * function type it must declare, and CheckVariant judges one variant. A failing variant does not
 * stop the walk, so one run reports the problems of them all.
 */
#include "tools/orvex-shader/MetalShaderCheck.h"

#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
#include "Runtime/Shaders/Shaderform/ParseShaderText.h"

#include "platform/metal/Library.h"

#include <algorithm>

namespace
{
// Positions in a pass's programs array; its other slots are not visited here.
constexpr int kVertexSlot = 1;   // Program "vp"
constexpr int kFragmentSlot = 2; // Program "fp"

bool CheckVariant(const std::string& path, const Shaderform::ParserSubProgram& variant,
                  metalkit::FunctionType stage, std::ostream& messages)
{
    const std::string source(variant.code.begin(), variant.code.end());
    // An empty program compiles nothing, as for GLSL.
    if (source.empty())
        return true;
    const std::string where = path + ":" + std::to_string(variant.codeLine) + ": metal: ";
    const metalkit::CompiledSource compiled = metalkit::ScanLibrarySource(source);
    for (const std::string& warning : compiled.warnings)
        messages << where << "warning: " << warning << "\n";
    for (const std::string& error : compiled.errors)
        messages << where << error << "\n";
    // Each entry is a pair whose second part is the function's type. One match is enough: a
    // fragment variant declaring both a vertex and a fragment function passes, while one with only
    // a vertex function does not.
    const bool hasStage = std::any_of(compiled.functions.begin(), compiled.functions.end(),
                                      [stage](const auto& function) { return function.second == stage; });
    if (!hasStage)
        messages << where << "no " << (stage == metalkit::FunctionType::Vertex ? "vertex" : "fragment")
                 << " function\n";
    // Warnings are printed above but do not fail the variant.
    return compiled.errors.empty() && hasStage;
}
} // namespace

bool CheckMetalVariants(const std::string& path, const std::string& text, std::ostream& messages)
{
    Shaderform::ShaderErrorList errors;
    std::unique_ptr<Shaderform::ParserShader> shader =
        Shaderform::ParseShaderText(text.data(), text.size(), kGfxRendererMetal, errors);
    // The text's own errors are the GLSL check's report; a text that does
    // not parse has no variants to check here.
    if (!shader || errors.HasErrors())
        return false;
    bool ok = true;
    for (const auto& subShader : shader->subShaders)
        for (const auto& pass : subShader->passes)
        {
            if (pass->kind != Shaderform::ParserBasePass::kNormal)
                continue;
            const auto& programs = static_cast<const Shaderform::ParserPass&>(*pass).programs;
            const std::pair<int, metalkit::FunctionType> stages[] = {
                {kVertexSlot, metalkit::FunctionType::Vertex},
                {kFragmentSlot, metalkit::FunctionType::Fragment}};
            // CheckVariant stands left of the && so that it still runs, and reports, once ok is
            // false. A null slot has no program and is skipped.
            for (const auto& [slot, stage] : stages)
                if (programs[slot])
                    for (const auto& variant : *programs[slot])
                        ok = CheckVariant(path, *variant, stage, messages) && ok;
        }
    return ok;
}

/*
 * Turns shader text into a parse tree by running the grammar's parser over one shared context.
 * ParseShaderText resets that context, runs scanner and parser, and turns the failures it catches
 * into reported errors. ReleaseParseResources then frees what the run left behind before the tree
 * is handed out. Because the context is shared, a second parse must not start before the first has
 * returned.
 */
#include "Runtime/Shaders/Shaderform/ParseShaderText.h"

#include "Runtime/Allocator/StackAllocator.h"
#include "Runtime/Shaders/Shaderform/ShaderGrammar.hpp"
#include "Runtime/Shaders/Shaderform/ShaderParseContext.h"
#include "Runtime/Shaders/Shaderform/ShaderScanner.h"
#include "Runtime/Shaders/Shaderform/ShaderScannerSupport.h"
#include "Runtime/Shaders/Shaderform/SubProgram.h"

#include <cstdlib>
#include <new>

namespace Shaderform
{
namespace
{
constexpr size_t kTokenStringBlockSize = 0x8000;

// Whatever the parse left behind, including after a failure that unwound it:
// the scanner's buffers, grown parser stacks, token strings, pushed states.
void ReleaseParseResources(ShaderParseContext& context)
{
    StopShaderScanner();
    for (void* block : context.parserStackBlocks)
        std::free(block);
    context.parserStackBlocks.clear();
    // These strings go back through the allocator, so this must run before `tokenStrings` is
    // reset.
    for (char* text : context.overflowTokenStrings)
        context.tokenStrings->Deallocate(text);
    context.overflowTokenStrings.clear();
    context.tokenStrings.reset();

    // The tree is lifted out around the reset, which would otherwise destroy it with the rest of
    // the context.
    std::unique_ptr<ParserShader> result = std::move(context.result);
    context = ShaderParseContext();
    context.result = std::move(result);
}
} // namespace

std::unique_ptr<ParserShader> ParseShaderText(const char* text, size_t length, int platform,
                                              ShaderErrorList& errors)
{
    // Skips a UTF-8 byte order mark, so the scanner starts at the first real character.
    if (length >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
        static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
    {
        text += 3;
        length -= 3;
    }

    ShaderParseContext& context = GetShaderParseContext();
    context = ShaderParseContext();
    context.platform = platform;
    context.stateStack.push_back(ParserShaderState::MakeDefault());
    SetCurrentShaderName(std::string());
    context.errors = &errors;
    context.result = std::make_unique<ParserShader>();
    context.tokenStrings =
        std::make_unique<StackAllocator>(kTokenStringBlockSize, kMemTempOverflow, "ALLOC_TEMP_STRINGS");

    bool parsed = false;
    try
    {
        StartShaderScanner(text, length);
        parsed = shadertextparse() == 0;
    }
    catch (const ShaderScannerFailure& failure)
    {
        ReportParseError(failure.what());
    }
    catch (const std::bad_alloc&)
    {
        ReportParseError("memory exhausted");
    }
    // A return of 0 is not enough, `failed` counts too; it is read here because the release below
    // resets the context.
    parsed = parsed && !context.failed;

    ReleaseParseResources(context);
    std::unique_ptr<ParserShader> result = std::move(context.result);
    // The context outlives this call, the caller's list may not.
    context.errors = nullptr;
    return parsed ? std::move(result) : nullptr;
}
} // namespace Shaderform

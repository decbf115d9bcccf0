/*
 * Holds the state shared by the scanner, the parser and its actions, together with the memory they
 * use while reading one text. Messages go to the error list attached to the context, and are
 * dropped when there is none. Token strings come from the context's allocator and must return
 * through FreeTokenString, which keeps the overflow list correct.
 */
#include "Runtime/Shaders/Shaderform/ShaderParseContext.h"

#include "Runtime/Allocator/StackAllocator.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/Shaderform/ShaderScanner.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace Shaderform
{
ShaderParseContext& GetShaderParseContext()
{
    // Created on first use and never destroyed, so it stays valid during program exit. All callers
    // share it, so parses must not overlap.
    static ShaderParseContext* context = new ShaderParseContext();
    return *context;
}

void ReportParseError(const char* message)
{
    // Set even without an error list; AddParseError alone reports a problem but leaves this flag
    // untouched.
    GetShaderParseContext().failed = true;
    AddParseError(std::string("Parse error: ") + message, GetShaderScannerLine());
}

void AddParseWarning(const std::string& message)
{
    ShaderParseContext& context = GetShaderParseContext();
    if (context.errors != nullptr)
        context.errors->Add(message, GetShaderScannerLine(), true, false);
}

void AddParseError(const std::string& message, int line)
{
    ShaderParseContext& context = GetShaderParseContext();
    if (context.errors != nullptr)
        context.errors->Add(message, line, false, false);
}

char* AllocateTokenString(const char* text, size_t length)
{
    ShaderParseContext& context = GetShaderParseContext();
    auto* copy = static_cast<char*>(context.tokenStrings->Allocate(length + 1, 1));
    if (copy == nullptr)
        throw std::bad_alloc();
    // Strings that didn't fit the allocator's block are listed, so that those still outstanding
    // can be found.
    if (!context.tokenStrings->IsInBlock(copy))
        context.overflowTokenStrings.push_back(copy);
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

void FreeTokenString(char* text)
{
    if (text == nullptr)
        return;
    ShaderParseContext& context = GetShaderParseContext();
    // The entry goes before the memory does, so the list never holds a freed string.
    if (!context.tokenStrings->IsInBlock(text))
        std::erase(context.overflowTokenStrings, text);
    context.tokenStrings->Deallocate(text);
}

void* AllocateParserStack(size_t size)
{
    void* block = std::malloc(size);
    if (block != nullptr)
        GetShaderParseContext().parserStackBlocks.push_back(block);
    return block;
}

void FreeParserStack(void* block)
{
    std::vector<void*>& blocks = GetShaderParseContext().parserStackBlocks;
    // Null is harmless here: nothing matches it in the list, and free ignores it.
    std::erase(blocks, block);
    std::free(block);
}

namespace
{
const char* PlatformWordOfRenderer(int renderer)
{
    switch (renderer)
    {
    case 0:
        return "opengl";
    case 1:
        return "d3d9";
    case 2:
        return "d3d11";
    case 3:
        return "ps3";
    case 6:
        return "xbox360";
    case 12:
        return "psp2";
    case 13:
        return "ps4";
    case 14:
        return "xboxone";
    case 16:
        return "metal";
    default:
        return nullptr;
    }
}
} // namespace

bool KeepsSubProgramPlatform(const char* platformName)
{
    int renderer = GetShaderParseContext().platform;
    // A substring is enough: renderer 2 keeps any name that contains "d3d11".
    if (const char* word = PlatformWordOfRenderer(renderer))
        return std::strstr(platformName, word) != nullptr;
    // Other renderers without a word keep everything; these three must match a tag from the
    // device's capabilities.
    if (renderer != 8 && renderer != 11 && renderer != 17)
        return true;
    const GLESCaps& gles = GetGraphicsCaps().gles;
    int tagCount = std::clamp(gles.rendererTagCount, 0, 10);
    for (int i = 0; i < tagCount; ++i)
    {
        if (gles.rendererTags[i] != nullptr && std::strstr(platformName, gles.rendererTags[i]) != nullptr)
            return true;
    }
    return false;
}
} // namespace Shaderform

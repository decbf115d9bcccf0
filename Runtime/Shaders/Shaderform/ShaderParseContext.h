#pragma once

#include "Runtime/Shaders/Shaderform/ParserShader.h"
#include "Runtime/Shaders/Shaderform/ShaderErrorList.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class StackAllocator;

// What the parser's actions share while one shader text is parsed. The parser
// is generated, not re-entrant, so this lives once per process; only the main
// thread parses.
namespace Shaderform
{
struct ShaderParseContext
{
    ShaderErrorList* errors = nullptr;
    std::unique_ptr<ParserShader> result;
    int platform = 0;
    // Bottom entry: the default state; Category, SubShader, Pass, Material,
    // Fog and Stencil push a copy.
    std::vector<ParserShaderState> stateStack;

    // The block being read at the moment.
    std::unique_ptr<ParserProgram> programs[ParserPass::kProgramSlots];
    std::unique_ptr<ParserProgram> currentProgram;
    std::unique_ptr<ParserSubProgram> currentSubProgram;
    bool skipSubProgram = false;
    std::unique_ptr<ParserSubShader> currentSubShader;
    std::vector<ParserTexEnv> textureStages;
    ParserTexEnv currentStage;
    std::unique_ptr<ParserGrabPass> currentGrabPass;
    ParserTagMap pendingTags;
    ParserBindChannels pendingBindings;
    ParserProperty currentProperty;
    std::vector<ParserProperty> properties;

    // Token strings: allocated by the scanner, freed by the actions. Those
    // that did not fit the block are listed, so an abandoned parse frees them.
    std::unique_ptr<StackAllocator> tokenStrings;
    std::vector<char*> overflowTokenStrings;
    // A parse error was reported (by the grammar, the scanner or a directive).
    bool failed = false;
    // Blocks of the parser's own stacks once they outgrow the initial ones.
    std::vector<void*> parserStackBlocks;

    ParserShaderState& Top() { return stateStack.back(); }
    void PushState() { stateStack.push_back(stateStack.back()); }
    void PopState() { stateStack.pop_back(); }
};

ShaderParseContext& GetShaderParseContext();

// Records "Parse error: <message>" at the scanner's line.
void ReportParseError(const char* message);
void AddParseWarning(const std::string& message);
void AddParseError(const std::string& message, int line);

char* AllocateTokenString(const char* text, size_t length);
void FreeTokenString(char* text);

// The parser's stack allocator hooks: blocks stay listed until freed, so an
// abandoned parse can free them.
void* AllocateParserStack(size_t size);
void FreeParserStack(void* block);

// Whether a SubProgram with this platform string is kept on the current renderer.
bool KeepsSubProgramPlatform(const char* platformName);
} // namespace Shaderform

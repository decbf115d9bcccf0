/*
 * Holds the data a shader's text parses into. A ParserShader owns its subshaders, a subshader owns
 * its passes through their common base, and a normal pass owns its state, texture stages and
 * programs. Settings that can be a literal or come from a property are ValueOrProperty pairs,
 * which the two helpers here build.
 */
#pragma once

#include "Runtime/Shaders/Shaderform/ParserBindChannels.h"
#include "Runtime/Shaders/Shaderform/ParserSubProgram.h"
#include "Runtime/Shaders/Shaderform/PassState.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The parse tree of a shader's text: what the text says, before any of it
// becomes device state.
namespace Shaderform
{
using ParserTagMap = std::map<int, int>;

// Property -1 marks the value as literal: ConstantValue(2) gives {2, -1}.
inline ValueOrProperty ConstantValue(float value)
{
    return {value, -1};
}
// The 0 is only a filler beside the property index: PropertyValueOf(7) gives {0, 7}.
inline ValueOrProperty PropertyValueOf(int property)
{
    return {0.0f, property};
}
using ParserProgram = std::vector<std::unique_ptr<ParserSubProgram>>;

// Four channel values, or one colour property for the whole colour (-1 none).
struct ParserColor
{
    ValueOrProperty channels[4];
    int property = -1;

    // Leaves `property` at -1, so the four channels make up the colour.
    static ParserColor Constant(float r, float g, float b, float a);
};

// ParserShaderState holds three of these, `stencil`, `stencilFront` and `stencilBack`, and they
// start out equal.
struct ParserStencilOp
{
    ValueOrProperty pass{0.0f, -1};
    ValueOrProperty fail{0.0f, -1};
    ValueOrProperty depthFail{0.0f, -1};
    ValueOrProperty comparison{8.0f, -1};
};

// Everything the commands of a category, subshader or pass set.
struct ParserShaderState
{
    std::string name;
    // An initialiser written {value, -1} is a constant that stands until it is replaced; here the
    // depth test is 4 and reads no property.
    ValueOrProperty depthTest{4.0f, -1};
    ValueOrProperty depthWrite{1.0f, -1};
    int alphaTestFunction = 0;
    ValueOrProperty alphaTestRef;
    ValueOrProperty shininess;
    ValueOrProperty cull{2.0f, -1};
    ValueOrProperty offsetFactor;
    ValueOrProperty offsetUnits;
    bool lighting = false;
    ValueOrProperty alphaToMask;
    ValueOrProperty blendSrc{1.0f, -1};
    ValueOrProperty blendDst{0.0f, -1};
    ValueOrProperty blendSrcAlpha{1.0f, -1};
    ValueOrProperty blendDstAlpha{0.0f, -1};
    ValueOrProperty blendOp;
    ValueOrProperty blendOpAlpha;
    ValueOrProperty colorMask{15.0f, -1};
    ParserColor constantColor = ParserColor::Constant(0, 0, 0, 1.1f);
    ParserColor diffuse = ParserColor::Constant(0, 0, 0, 1);
    ParserColor ambient = ParserColor::Constant(0, 0, 0, 1);
    ParserColor specular = ParserColor::Constant(0, 0, 0, 1);
    ParserColor emission = ParserColor::Constant(0, 0, 0, 1);
    bool separateSpecular = false;
    ParserStencilOp stencil;
    ParserStencilOp stencilFront;
    ParserStencilOp stencilBack;
    ValueOrProperty stencilReadMask{255.0f, -1};
    ValueOrProperty stencilWriteMask{255.0f, -1};
    ValueOrProperty stencilRef;
    // MakeDefault ties the fog start, end, density and colour to properties, so a plainly
    // constructed state is not the one a parse starts from.
    ValueOrProperty fogStart;
    ValueOrProperty fogEnd;
    ValueOrProperty fogDensity;
    ParserColor fogColor = ParserColor::Constant(0, 0, 0, 0);
    int fogMode = -1;
    int gpuProgramId = -1;
    int colorMaterial = 0;
    ParserBindChannels bindings;
    ParserTagMap tags;
    int lod = 0;

    // The state before any command: also binds the fog values to the scene's
    // fog properties.
    static ParserShaderState MakeDefault();
};

struct ParserProperty
{
    enum Type
    {
        kColor = 0,
        kVector = 1,
        kFloat = 2,
        kRange = 3,
        kTexture = 4
    };
    // Bits that combine in `flags`: kPerRendererData with kHDR is 2 | 16 = 18.
    enum Flags
    {
        kHideInInspector = 1 << 0,
        kPerRendererData = 1 << 1,
        kNoScaleOffset = 1 << 2,
        kNormal = 1 << 3,
        kHDR = 1 << 4,
        kGamma = 1 << 5
    };

    std::string name;
    std::string description;
    std::vector<std::string> attributes;
    // Holds one Type value, whereas `flags` below is a mask of Flags bits.
    int type = kColor;
    int flags = 0;
    float defaultValue[4] = {};
    std::string defaultTexture;
    int textureDimension = 5;
};

// One SetTexture stage of a fixed-function pass.
struct ParserTexEnv
{
    int textureProperty = -1;
    uint32_t colorCombiner = 0x01010000;
    uint32_t alphaCombiner = 0x01050004;
    ParserColor constantColor;
    bool hasConstantColor = false;
    bool usesLightmapMatrix = false;
};

// Subshaders own and destroy passes through this base, hence the virtual destructor. The
// constructors of the derived types fix `kind`, so it tells which of them a pass is; the numbers
// match those of Pass::Kind.
struct ParserBasePass
{
    enum Kind
    {
        kNormal = 0,
        kUse = 1,
        kGrab = 2
    };

    explicit ParserBasePass(int kind) : kind(kind) {}
    virtual ~ParserBasePass() = default;

    int kind;
    std::string name;
};

struct ParserPass : ParserBasePass
{
    static constexpr int kProgramSlots = 6;

    ParserPass() : ParserBasePass(kNormal) {}

    ParserShaderState state;
    std::vector<ParserTexEnv> textureStages;
    // A slot is null until a program is stored in it, so test it before use. A program is a list
    // of variants, each owned by the list.
    std::unique_ptr<ParserProgram> programs[kProgramSlots];
};

// Adds no data to the base: the inherited `name` is all it carries.
struct ParserUsePass : ParserBasePass
{
    ParserUsePass() : ParserBasePass(kUse) {}
};

// Has tags of its own because, unlike ParserPass, it holds no ParserShaderState to keep them in.
struct ParserGrabPass : ParserBasePass
{
    ParserGrabPass() : ParserBasePass(kGrab) {}

    std::string textureName;
    ParserTagMap tags;
};

struct ParserSubShader
{
    std::vector<std::unique_ptr<ParserBasePass>> passes;
    ParserTagMap tags;
    int lod = 0;
};

// Root of the tree: destroying it frees the subshaders, passes and programs beneath it.
struct ParserShader
{
    std::vector<ParserProperty> properties;
    std::vector<std::unique_ptr<ParserSubShader>> subShaders;
    std::string name;
    std::string customEditor;
    std::string fallback;
    // A list of pairs and not a map, so the order of adding and repeated names are kept.
    std::vector<std::pair<std::string, std::string>> dependencies;
    bool fallbackOff = false;
};
} // namespace Shaderform

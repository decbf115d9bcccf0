/*
 * Carries out the actions of the shader grammar, filling one shared ShaderParseContext and,
 * through it, the parse result. Values gather in current or pending members: a Begin function
 * creates or resets them, setters fill them, and an End or Finish function hands them to the
 * enclosing program, pass, subshader or result. Render state goes through a stack: commands write
 * to its top, and a block's end pops it after taking what it needs. Calls must therefore nest as
 * the text's blocks do, since functions such as EndSubShader use what their Begin created without
 * a null check.
 */
#include "Runtime/Shaders/Shaderform/ShaderParseActions.h"

#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/Shaderform/ShaderParseContext.h"
#include "Runtime/Shaders/Shaderform/ShaderScanner.h"
#include "Runtime/Shaders/Shaderform/ShaderScannerSupport.h"
#include "Runtime/Shaders/Shaderform/SubProgram.h"
#include "Runtime/Utilities/WordUtility.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace Shaderform::ParseActions
{
namespace
{
// Owns one token string for the length of an action.
class Token
{
public:
    explicit Token(char* text) : m_Text(text) {}
    // FreeTokenString ignores null, so a Token may hold null and still be destroyed; str() needs a
    // real string.
    ~Token() { FreeTokenString(m_Text); }
    Token(const Token&) = delete;
    Token& operator=(const Token&) = delete;

    const char* c_str() const { return m_Text; }
    std::string str() const { return std::string(m_Text); }

private:
    char* m_Text;
};

ShaderParseContext& Context()
{
    return GetShaderParseContext();
}

// Changes ASCII letters only and ignores the locale, so a pass name comes out the same on every
// machine; other bytes pass through unchanged.
std::string UpperCase(const char* text)
{
    std::string upper(text);
    for (char& c : upper)
    {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

int PropertyId(const char* name)
{
    return FastPropertyName(name).index;
}

// Sub-program items while the current sub-program is dropped do nothing.
ParserSubProgram* KeptSubProgram()
{
    // The object exists even while skipping, because BeginSubProgram creates it either way; the
    // flag, not the pointer, decides whether items are stored. Callers must therefore test the
    // result for null.
    ShaderParseContext& context = Context();
    return context.skipSubProgram ? nullptr : context.currentSubProgram.get();
}

// Gives the index into the pass's programs: "vp" is 1 and "dp" is 5, so slot 0 is never returned.
// The match is case-sensitive, and an unknown type gives -1.
int ProgramSlot(const char* type)
{
    static const char* const kTypes[] = {"vp", "fp", "gp", "hp", "dp"};
    for (int i = 0; i < 5; ++i)
    {
        if (std::strcmp(type, kTypes[i]) == 0)
            return i + 1;
    }
    return -1;
}

// Ignores case and returns 0 for an unknown name, which works as "not a flag" only while each flag
// is nonzero. Gamma and sRGB share one flag.
int PropertyFlag(const char* attribute)
{
    static const struct
    {
        const char* name;
        int flag;
    } kFlags[] = {{"HideInInspector", ParserProperty::kHideInInspector},
                  {"PerRendererData", ParserProperty::kPerRendererData},
                  {"NoScaleOffset", ParserProperty::kNoScaleOffset},
                  {"Normal", ParserProperty::kNormal},
                  {"HDR", ParserProperty::kHDR},
                  {"Gamma", ParserProperty::kGamma},
                  {"sRGB", ParserProperty::kGamma}};
    for (const auto& entry : kFlags)
    {
        if (StrICmp(attribute, entry.name) == 0)
            return entry.flag;
    }
    return 0;
}

// Pops a Material, Fog or Stencil block's copy of the state and lets `copyBack`
// move the block's own fields into the enclosing state.
template <class CopyBack>
void EndCopyBackBlock(CopyBack copyBack)
{
    ShaderParseContext& context = Context();
    // The block's state is taken out before the pop destroys it; after the pop, Top() is the
    // enclosing state that copyBack has to write to.
    ParserShaderState block = std::move(context.Top());
    context.PopState();
    copyBack(block, context.Top());
}

void FinishPropertyCommon(char* name, char* description, int type)
{
    Token nameToken(name);
    Token descriptionToken(description);
    ShaderParseContext& context = Context();
    ParserProperty& property = context.currentProperty;
    property.name = nameToken.str();
    property.description = descriptionToken.str();
    property.type = type;
    // The finished property is moved out, so currentProperty is replaced with a fresh one at once.
    // Otherwise flags, attributes or default values could carry over to the next property.
    context.properties.push_back(std::move(property));
    context.currentProperty = ParserProperty();
}
} // namespace

ParsedValue Constant(float value)
{
    // The -1 marks a literal number; PropertyValue puts a property's index there instead and
    // leaves the number at 0.
    return {value, -1};
}

ParsedValue PropertyValue(char* bracketName)
{
    Token name(bracketName);
    return {0.0f, PropertyId(name.c_str())};
}

ParsedColor MakeColor(ParsedValue r, ParsedValue g, ParsedValue b, ParsedValue a)
{
    return {{r, g, b, a}, -1};
}

// The whole color comes from one property: its index sits on the color itself, while the four
// channels are literal zeros. MakeColor does the reverse, with -1 on the color and a possible
// property in each channel.
ParsedColor PropertyColor(char* bracketName)
{
    Token name(bracketName);
    ParsedColor color = MakeColor(Constant(0), Constant(0), Constant(0), Constant(0));
    color.property = PropertyId(name.c_str());
    return color;
}

ValueOrProperty ToValue(ParsedValue value)
{
    return {value.value, value.property};
}

ParserColor ToColor(const ParsedColor& color)
{
    ParserColor result;
    for (int i = 0; i < 4; ++i)
        result.channels[i] = ToValue(color.channels[i]);
    result.property = color.property;
    return result;
}

int ToInt(float number)
{
    // The negated test also catches NaN, which fails every comparison and becomes 0. A number such
    // as -3000000000 ends here too and becomes the smallest int.
    if (!(number > static_cast<float>(std::numeric_limits<int>::min())))
        return std::isnan(number) ? 0 : std::numeric_limits<int>::min();
    // As a float the largest int rounds up to 2147483648, which an int can't hold, so equality
    // must saturate as well. The largest float that passes is 2147483520, and the cast below can
    // represent it.
    if (!(number < static_cast<float>(std::numeric_limits<int>::max())))
        return std::numeric_limits<int>::max();
    return static_cast<int>(number);
}

void SetShaderName(char* name)
{
    Token token(name);
    Context().result->name = token.str();
    // Set as soon as the name is read, so that messages printed later through GetCurrentShaderName
    // can name this shader.
    SetCurrentShaderName(token.str());
}

void SetFallback(char* name)
{
    Token token(name);
    Context().result->fallback = token.str();
}

void SetFallbackOff()
{
    Context().result->fallbackOff = true;
}

void AddDependency(char* dependencyName, char* shaderName)
{
    Token dependency(dependencyName);
    Token shader(shaderName);
    Context().result->dependencies.emplace_back(dependency.str(), shader.str());
}

void SetCustomEditor(char* name)
{
    Token token(name);
    Context().result->customEditor = token.str();
}

// Also resets currentProperty, so that nothing left from an earlier, unfinished property reaches
// the first one here.
void BeginProperties()
{
    Context().properties.clear();
    Context().currentProperty = ParserProperty();
}

void EndProperties()
{
    ShaderParseContext& context = Context();
    context.result->properties = std::move(context.properties);
    // Moving from a container leaves its contents unspecified, so it is cleared explicitly before
    // it is used again.
    context.properties.clear();
}

void AddPropertyAttribute(char* attribute)
{
    Token token(attribute);
    ParserProperty& property = Context().currentProperty;
    // A known attribute becomes a flag and its text is not stored; any other is kept as text in
    // the order written. Attributes are added before the property's Finish call, which moves
    // currentProperty away.
    if (int flag = PropertyFlag(token.c_str()))
        property.flags |= flag;
    else
        property.attributes.push_back(token.str());
}

// Has to run before FinishProperty, which stores whatever default values are pending at that
// moment.
void SetPendingVector(float x, float y, float z, float w)
{
    float* values = Context().currentProperty.defaultValue;
    values[0] = x;
    values[1] = y;
    values[2] = z;
    values[3] = w;
}

void FinishProperty(char* name, char* description, int type)
{
    FinishPropertyCommon(name, description, type);
}

void FinishNumberProperty(char* name, char* description, float value)
{
    // Only the first component is written; the others keep what the fresh ParserProperty gave
    // them.
    Context().currentProperty.defaultValue[0] = value;
    FinishPropertyCommon(name, description, ParserProperty::kFloat);
}

void FinishRangeProperty(char* name, char* description, float minimum, float maximum, float value)
{
    // The value comes first and the limits follow, so a range from 0 to 1 with default 0.5 is
    // stored as 0.5, 0, 1, 0. The value is not clamped to the limits here.
    SetPendingVector(value, minimum, maximum, 0.0f);
    FinishPropertyCommon(name, description, ParserProperty::kRange);
}

void FinishTextureProperty(char* name, char* description, int dimension, char* defaultTexture)
{
    Token texture(defaultTexture);
    ParserProperty& property = Context().currentProperty;
    property.defaultTexture = texture.str();
    property.textureDimension = dimension;
    FinishPropertyCommon(name, description, ParserProperty::kTexture);
}

void WarnTexGen()
{
    AddParseWarning("Fixed function TexGen used; it doesn't do anything now");
}

void WarnTextureMatrix(char* name)
{
    Token token(name);
    AddParseWarning("Fixed function texture matrix '" + token.str() + "' used; they don't do anything now");
}

void PushState()
{
    Context().PushState();
}

void PopState()
{
    Context().PopState();
}

void BeginSubShader()
{
    ShaderParseContext& context = Context();
    // The subshader gets its own state level, so commands written directly in it apply to that
    // level and end with it in EndSubShader.
    context.PushState();
    context.currentSubShader = std::make_unique<ParserSubShader>();
}

void EndSubShader()
{
    ShaderParseContext& context = Context();
    std::unique_ptr<ParserSubShader> subShader = std::move(context.currentSubShader);
    // Tags and level of detail were collected on the state stack, so they must be read before
    // PopState discards that level.
    subShader->tags = context.Top().tags;
    subShader->lod = context.Top().lod;
    context.result->subShaders.push_back(std::move(subShader));
    context.PopState();
}

void BeginPass()
{
    ShaderParseContext& context = Context();
    context.PushState();
    // Programs and texture stages live in the context rather than on the state stack, so PushState
    // doesn't separate them; without this reset, leftovers of an unfinished pass could end up in
    // the new one.
    for (auto& program : context.programs)
        program.reset();
    context.textureStages.clear();
}

void EndPass()
{
    ShaderParseContext& context = Context();
    auto pass = std::make_unique<ParserPass>();
    // Copies the full state at the top of the stack, including the name SetName left there;
    // commands that come after this call no longer reach the pass.
    pass->state = context.Top();
    pass->name = pass->state.name;
    pass->textureStages = std::move(context.textureStages);
    context.textureStages.clear();
    // Each slot's program changes owner, which leaves the context's slots null for the next pass.
    // A slot without a program gives the pass a null pointer.
    for (int slot = 0; slot < ParserPass::kProgramSlots; ++slot)
        pass->programs[slot] = std::move(context.programs[slot]);
    context.currentSubShader->passes.push_back(std::move(pass));
    context.PopState();
}

void BeginGrabPass()
{
    Context().currentGrabPass = std::make_unique<ParserGrabPass>();
}

void SetGrabPassName(char* name)
{
    Token token(name);
    // Stored in upper case as SetName does for ordinary passes, while the texture name below keeps
    // its spelling.
    Context().currentGrabPass->name = UpperCase(token.c_str());
}

void SetGrabPassTexture(char* name)
{
    Token token(name);
    Context().currentGrabPass->textureName = token.str();
}

void AddGrabPassTags()
{
    // Takes the tags gathered since BeginTags, so the tag block must be complete before this call.
    // The pending set is copied, not emptied; the next BeginTags does that.
    ShaderParseContext& context = Context();
    context.currentGrabPass->tags.insert(context.pendingTags.begin(), context.pendingTags.end());
}

void EndGrabPass()
{
    ShaderParseContext& context = Context();
    // Grab passes and UsePass references go into the same list as ordinary passes, which keeps the
    // order of the text.
    context.currentSubShader->passes.push_back(std::move(context.currentGrabPass));
}

void AddUsePass(char* reference)
{
    Token token(reference);
    auto pass = std::make_unique<ParserUsePass>();
    pass->name = token.str();
    Context().currentSubShader->passes.push_back(std::move(pass));
}

void EndMaterialBlock()
{
    // Only the fields listed here outlive the block; anything else set inside it goes with the
    // popped copy. A new material field has to be added to this list to take effect.
    EndCopyBackBlock(
        [](const ParserShaderState& block, ParserShaderState& state)
        {
            state.ambient = block.ambient;
            state.diffuse = block.diffuse;
            state.specular = block.specular;
            state.emission = block.emission;
            state.shininess = block.shininess;
        });
}

void EndFogBlock()
{
    EndCopyBackBlock(
        [](const ParserShaderState& block, ParserShaderState& state)
        {
            state.fogColor = block.fogColor;
            state.fogMode = block.fogMode;
            state.fogDensity = block.fogDensity;
            state.fogStart = block.fogStart;
            state.fogEnd = block.fogEnd;
        });
}

void EndStencilBlock()
{
    EndCopyBackBlock(
        [](const ParserShaderState& block, ParserShaderState& state)
        {
            state.stencilRef = block.stencilRef;
            state.stencilReadMask = block.stencilReadMask;
            state.stencilWriteMask = block.stencilWriteMask;
            state.stencil = block.stencil;
            state.stencilFront = block.stencilFront;
            state.stencilBack = block.stencilBack;
        });
}

ParserShaderState& State()
{
    return Context().Top();
}

void SetName(char* name)
{
    Token token(name);
    State().name = UpperCase(token.c_str());
}

void BeginTags()
{
    Context().pendingTags.clear();
}

void AddTag(char* key, char* value)
{
    Token keyToken(key);
    Token valueToken(value);
    // Both key and value are stored as tag ids, and a key repeated within the block takes the last
    // value.
    Context().pendingTags[GetShaderTagID(keyToken.c_str())] = GetShaderTagID(valueToken.c_str());
}

void AddTagsToState()
{
    ShaderParseContext& context = Context();
    context.Top().tags.insert(context.pendingTags.begin(), context.pendingTags.end());
}

void BeginBindChannels()
{
    Context().pendingBindings = ParserBindChannels();
}

void AddBindChannel(char* sourceName, int target)
{
    Token token(sourceName);
    int source = BindSourceFromName(token.c_str());
    // An invalid pair is reported and left out, while the bindings already pending stay and
    // parsing goes on.
    if (!ParserBindChannels::IsValidBinding(source, target))
    {
        AddParseError(
            "Invalid channel binding (" + std::to_string(source) + " to " + std::to_string(target) + ")", 0);
        return;
    }
    Context().pendingBindings.Bind(source, target);
}

void EndBindChannels()
{
    ShaderParseContext& context = Context();
    // Merges rather than assigns, so the state's existing bindings take part in the result.
    context.Top().bindings.Merge(context.pendingBindings);
}

void SetAlphaTest(int function, ParsedValue reference)
{
    ParserShaderState& state = State();
    state.alphaTestFunction = function;
    state.alphaTestRef = ToValue(reference);
}

void SetBlend(ParsedValue src, ParsedValue dst, ParsedValue srcAlpha, ParsedValue dstAlpha)
{
    ParserShaderState& state = State();
    state.blendSrc = ToValue(src);
    state.blendDst = ToValue(dst);
    state.blendSrcAlpha = ToValue(srcAlpha);
    state.blendDstAlpha = ToValue(dstAlpha);
}

void BeginStage(char* textureProperty)
{
    Token token(textureProperty);
    ParserTexEnv& stage = Context().currentStage;
    // currentStage is reused for every stage, so it is reset first; otherwise a constant color or
    // lightmap matrix from the previous stage would stay set.
    stage = ParserTexEnv();
    stage.textureProperty = PropertyId(token.c_str());
}

void SetStageConstantColor(const ParsedColor& color)
{
    ParserTexEnv& stage = Context().currentStage;
    stage.constantColor = ToColor(color);
    // Set separately because the color's value alone can't show whether the text gave one.
    stage.hasConstantColor = true;
}

void SetStageCombiners(uint32_t color, uint32_t alpha)
{
    ParserTexEnv& stage = Context().currentStage;
    stage.colorCombiner = color;
    stage.alphaCombiner = alpha;
}

void SetStageMatrix(char* name)
{
    Token token(name);
    // This one name has an effect, and the comparison is exact; any other matrix name only brings
    // a warning.
    if (std::strcmp(token.c_str(), "orvex_LightmapMatrix") == 0)
        Context().currentStage.usesLightmapMatrix = true;
    else
        AddParseWarning("Fixed function texture matrix '" + token.str() +
                        "' used; they don't do anything now");
}

void EndStage()
{
    ShaderParseContext& context = Context();
    context.textureStages.push_back(context.currentStage);
}

uint32_t Combiner(int first, int operation, int second, int scale)
{
    // Packs scale, first, operation and second from the highest byte down: Combiner(1, 2, 3, 4)
    // gives 0x04010203. The masks keep a negative or large operand from spilling into the
    // neighbouring bytes.
    return (static_cast<uint32_t>(scale) << 24) | ((static_cast<uint32_t>(first) & 0xFF) << 16) |
           ((static_cast<uint32_t>(operation) & 0xFF) << 8) | (static_cast<uint32_t>(second) & 0xFF);
}

uint32_t AlphaCombiner(uint32_t combiner)
{
    // Moves both sources up by 4 and leaves scale and operation alone: 0x04010203 has sources 1
    // and 3, which become 5 and 7, giving 0x04050207.
    uint32_t first = ((combiner >> 16) & 0xFF) + 4;
    uint32_t second = (combiner & 0xFF) + 4;
    return (combiner & 0xFF00FF00u) | ((first & 0xFF) << 16) | (second & 0xFF);
}

void WarnRemovedCombiner(const char* combiner)
{
    AddParseWarning(std::string("Support for SetTexture combiner ") + combiner + " has been removed");
}

void BeginProgram()
{
    Context().currentProgram = std::make_unique<ParserProgram>();
}

void EndProgram(char* type)
{
    Token token(type);
    ShaderParseContext& context = Context();
    // Taken out of the context before the type is checked, so a program of unknown type is freed
    // on the early return.
    std::unique_ptr<ParserProgram> program = std::move(context.currentProgram);
    int slot = ProgramSlot(token.c_str());
    if (slot < 0)
    {
        AddParseError("Shader program had errors", GetShaderScannerLine());
        return;
    }
    // A second program of the same type is reported as an error, but it still replaces the first.
    if (context.programs[slot])
        AddParseError("Shader program of type '" + token.str() + "' already exists", GetShaderScannerLine());
    context.programs[slot] = std::move(program);
}

void BeginSubProgram(char* platformName)
{
    ShaderParseContext& context = Context();
    context.skipSubProgram = false;
    // A sub-program without a platform name is kept on every device; otherwise
    // KeepsSubProgramPlatform decides from the name.
    if (platformName != nullptr)
    {
        Token token(platformName);
        context.skipSubProgram = !KeepsSubProgramPlatform(token.c_str());
    }
    context.currentSubProgram = std::make_unique<ParserSubProgram>();
}

void EndSubProgram()
{
    ShaderParseContext& context = Context();
    std::unique_ptr<ParserSubProgram> subProgram = std::move(context.currentSubProgram);
    // A skipped sub-program is freed when this function returns. The kept ones are appended in the
    // order of the text.
    if (!context.skipSubProgram)
        context.currentProgram->push_back(std::move(subProgram));
    context.skipSubProgram = false;
}

void SetSubProgramCode(char* code)
{
    // Created before the test, here and in the functions below, so the string is freed even when
    // the sub-program is being dropped.
    Token token(code);
    if (ParserSubProgram* subProgram = KeptSubProgram())
    {
        const char* text = token.c_str();
        const size_t length = std::strlen(text);
        subProgram->code.assign(text, text + length);
        subProgram->codeLine = GetShaderScannerLine() - CountLineFeeds(text, length);
    }
}

void SetSubProgramBlobIndex(float index)
{
    // The grammar delivers numbers as floats; ToInt drops any fraction and saturates, so 2.7
    // becomes 2.
    if (ParserSubProgram* subProgram = KeptSubProgram())
        subProgram->blobIndex = ToInt(index);
}

void AddSubProgramBinding(char* sourceName, int target)
{
    Token token(sourceName);
    if (ParserSubProgram* subProgram = KeptSubProgram())
        subProgram->bindings.Bind(BindSourceFromName(token.c_str()), target);
}

void AddVectorParam(char* name, int baseType, float index, float columns)
{
    Token token(name);
    if (ParserSubProgram* subProgram = KeptSubProgram())
        subProgram->AddVectorParam(token.str(), baseType, ToInt(index), ToInt(columns));
}

void AddMatrixParam(char* name, int baseType, float index, float rows)
{
    Token token(name);
    if (ParserSubProgram* subProgram = KeptSubProgram())
        subProgram->AddMatrixParam(token.str(), baseType, ToInt(index), ToInt(rows));
}

void AddTexture(char* name, float textureIndex, float samplerIndex, int dimension)
{
    Token token(name);
    if (ParserSubProgram* subProgram = KeptSubProgram())
        subProgram->AddTexture(token.str(), ToInt(textureIndex), ToInt(samplerIndex), dimension);
}

void AddTextureAtNextIndex(char* name, int dimension)
{
    Token token(name);
    if (ParserSubProgram* subProgram = KeptSubProgram())
    {
        // Counts the textures already listed, before AddTexture runs: with two present, the new
        // one gets 2 as both its texture and its sampler index.
        int index = static_cast<int>(subProgram->textures.size());
        subProgram->AddTexture(token.str(), index, index, dimension);
    }
}

void AddKeyword(char* name)
{
    Token token(name);
    if (ParserSubProgram* subProgram = KeptSubProgram())
        subProgram->keywords.Enable(ShaderKeywords::GetIndex(token.c_str()));
}

void OpenConstantBuffer(char* name, float size)
{
    Token token(name);
    if (ParserSubProgram* subProgram = KeptSubProgram())
        subProgram->OpenConstantBuffer(token.str(), ToInt(size));
}

void AddConstantBufferBinding(char* name, float bindIndex)
{
    Token token(name);
    if (ParserSubProgram* subProgram = KeptSubProgram())
        subProgram->AddConstantBufferBinding(token.str(), ToInt(bindIndex));
}

void AddBuffer(char* name, float index)
{
    Token token(name);
    if (ParserSubProgram* subProgram = KeptSubProgram())
        subProgram->AddBuffer(token.str(), ToInt(index));
}
} // namespace Shaderform::ParseActions

#include "Runtime/Shaders/Shaderform/ShaderConversion.h"

#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Shaders/Shaderform/ParseShaderText.h"
#include "Runtime/Shaders/Shaderform/Pass.h"
#include "Runtime/Shaders/Shaderform/RuntimeShader.h"
#include "Runtime/Shaders/Shaderform/ShaderObjectMemory.h"
#include "Runtime/Shaders/Shaderform/SubShader.h"

#include <unordered_map>
#include <vector>

namespace Shaderform
{
namespace
{
// One declared default; a name declared again keeps its first place, takes
// the later value and stays gamma once marked so.
struct DeclaredValue
{
    FastPropertyName id;
    ShaderPropertySheet::Vector value;
    bool gamma;
};

void Declare(std::vector<DeclaredValue>& values, std::unordered_map<int32_t, size_t>& places,
             FastPropertyName id, const ShaderPropertySheet::Vector& value, bool gamma)
{
    const auto [place, added] = places.emplace(id.index, values.size());
    if (added)
        values.push_back({id, value, gamma});
    else
    {
        values[place->second].value = value;
        values[place->second].gamma = values[place->second].gamma || gamma;
    }
}

ShaderPropertySheet::Mode ModeOf(bool gamma)
{
    return gamma ? ShaderPropertySheet::kModeGamma : ShaderPropertySheet::kModePlain;
}

// Floats and vectors are gathered first and added kind by kind, so a shader
// declaring any number of them builds its sheet in linear time.
ShaderPropertySheet* MakeDefaultProperties(const std::vector<ParserProperty>& properties)
{
    std::vector<DeclaredValue> floats, vectors;
    std::unordered_map<int32_t, size_t> floatPlaces, vectorPlaces;
    for (const ParserProperty& property : properties)
    {
        const FastPropertyName id(property.name.c_str());
        const bool gamma = (property.flags & ParserProperty::kGamma) != 0;
        const ShaderPropertySheet::Vector value{property.defaultValue[0], property.defaultValue[1],
                                                property.defaultValue[2], property.defaultValue[3]};
        if (property.type == ParserProperty::kColor || property.type == ParserProperty::kVector)
            Declare(vectors, vectorPlaces, id, value, property.type == ParserProperty::kColor || gamma);
        else if (property.type == ParserProperty::kFloat || property.type == ParserProperty::kRange)
            Declare(floats, floatPlaces, id, value, gamma);
    }
    auto* sheet = NewShaderObject<ShaderPropertySheet>(kMemShader);
    sheet->Reserve(floats.size() + vectors.size());
    for (const DeclaredValue& declared : floats)
        sheet->AppendFloat(declared.id, declared.value[0], ModeOf(declared.gamma));
    for (const DeclaredValue& declared : vectors)
        sheet->AppendVector(declared.id, declared.value, ModeOf(declared.gamma));
    for (const ParserProperty& property : properties)
    {
        if (property.type != ParserProperty::kTexture)
            continue;
        const FastPropertyName id(property.name.c_str());
        const TexturePropertyDeclaration declaration{property.textureDimension, property.defaultTexture};
        if (sheet->FindPropertyOffset(id, ShaderPropertySheet::kTexture) < 0)
            sheet->AddTextureProperty(id, &declaration);
    }
    return sheet;
}

// Appends the passes a UsePass reference names; false when it names none.
bool AddUsedPasses(const ParserBasePass& parsed, SubShader& target, ShaderConversionContext& context)
{
    std::string shaderName, passName, error;
    if (!SplitUsePassReference(parsed.name, shaderName, passName, error))
    {
        context.errors->Add(error, -1, false, false);
        return false;
    }
    Shader* source = FindShaderByName(shaderName, context.lookup);
    const RuntimeShader* runtime =
        source != nullptr && source->IsParsed() ? source->GetRuntimeShader() : nullptr;
    if (runtime == nullptr || runtime->subShaders.empty())
        return false;
    const int before = target.passCount;
    target.AddPassesNamed(*runtime->subShaders[0], passName);
    return target.passCount > before;
}
} // namespace

SubShader* ConvertParsedSubShader(const ParserSubShader& parsed, ShaderConversionContext& context)
{
    auto* subShader = NewShaderObject<SubShader>();
    subShader->passes.reserve(parsed.passes.size());
    for (const auto& parsedPass : parsed.passes)
    {
        switch (parsedPass->kind)
        {
        case ParserBasePass::kNormal:
            if (Pass* pass = ConvertParsedPass(static_cast<const ParserPass&>(*parsedPass), context.pass))
                subShader->AddPass(pass);
            break;
        case ParserBasePass::kUse:
            if (!AddUsedPasses(*parsedPass, *subShader, context))
            {
                DeleteShaderObject(subShader);
                return nullptr;
            }
            break;
        case ParserBasePass::kGrab:
            subShader->AddPass(ConvertParsedGrabPass(static_cast<const ParserGrabPass&>(*parsedPass)));
            break;
        default:
            break;
        }
    }
    subShader->tags = parsed.tags;
    subShader->lod = parsed.lod;
    return subShader;
}

RuntimeShader* ConvertParsedShader(const ParserShader& parsed, ShaderConversionContext& context)
{
    if (!context.lookup.baked && context.lookup.dependencies != nullptr)
        context.lookup.dependencies->clear();

    auto* runtime = NewShaderObject<RuntimeShader>();
    if (!parsed.fallback.empty() && parsed.fallback == parsed.name)
        context.errors->Add("can't fallback to the same shader name '" + parsed.name + "'", 0, true, false);
    else
        runtime->fallbackName = parsed.fallback;
    runtime->customEditorName = parsed.customEditor;
    runtime->dependencies = parsed.dependencies;
    runtime->defaultProperties = MakeDefaultProperties(parsed.properties);

    runtime->subShaders.reserve(parsed.subShaders.size());
    for (const auto& parsedSubShader : parsed.subShaders)
        if (SubShader* subShader = ConvertParsedSubShader(*parsedSubShader, context))
            runtime->subShaders.push_back(subShader);

    runtime->ResolveFallback(context.lookup);
    runtime->ResolveDependencies(context.lookup);
    return runtime;
}

RuntimeShader* ParseShader(const char* text, size_t length, ShaderLookup lookup,
                           std::unique_ptr<ParserShader>& parseTree, ShaderErrorList& errors, int renderer,
                           Shader* shader)
{
    errors.KeepRunTimeOnly();
    parseTree = ParseShaderText(text, length, renderer, errors);
    if (!parseTree || errors.HasErrors())
        return nullptr;

    ShaderConversionContext context;
    context.lookup = lookup;
    context.errors = &errors;
    context.shader = shader;
    context.pass.source.shaderName = parseTree->name;
    if (shader != nullptr)
    {
        context.pass.source.blob = shader->GetSubProgramBlob();
        context.pass.source.instanceID = shader->GetInstanceID();
    }
    context.pass.globalProperties = GetGlobalShaderState().properties;
    RuntimeShader* runtime = ConvertParsedShader(*parseTree, context);
    if (!runtime->subShaders.empty())
        return runtime;

    if (!parseTree->fallbackOff)
    {
        const bool fromFile = shader == nullptr || shader->IsPersistent();
        errors.Add(fromFile
                       ? "Shader is not supported on this GPU (none of subshaders/fallbacks are suitable)"
                       : "Shader is not supported. Are you creating a fixed function shader using "
                         "Material(string) constructor?",
                   -1, true, false);
    }
    DeleteShaderObject(runtime);
    return nullptr;
}
} // namespace Shaderform

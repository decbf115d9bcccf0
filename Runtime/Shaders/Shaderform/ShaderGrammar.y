/* Grammar of shader text. Keywords come from the scanner; every rule's action
   changes the parse context (ShaderParseActions). No error recovery: the first
   token that fits no rule ends the parse. */
%require "3.0"
%skeleton "yacc.c"
%define api.prefix {shadertext}
%define api.token.prefix {TK_}

%code requires {
#include "Runtime/Shaders/Shaderform/ShaderGrammarValues.h"

#include <cstddef>
#include <cstdint>

// The stacks start small and grow by copying bytes, which the value union allows.
#define YYSTYPE_IS_TRIVIAL 1
#define YYINITDEPTH 200
#define YYMAXDEPTH 10000
}

%code {
#include "Runtime/Shaders/Shaderform/ShaderParseActions.h"
#include "Runtime/Shaders/Shaderform/ShaderParseContext.h"
#include "Runtime/Shaders/Shaderform/ShaderScanner.h"

using namespace Shaderform;
using namespace Shaderform::ParseActions;

// Grown stacks are listed so that an abandoned parse can free them.
#define YYMALLOC Shaderform::AllocateParserStack
#define YYFREE Shaderform::FreeParserStack

static int shadertextlex()
{
    return Shaderform::ShaderTextLex();
}

static void shadertexterror(const char* message)
{
    Shaderform::ReportParseError(message);
}
}

%union {
    int number;
    float real;
    char* str;
    uint32_t combiner;
    Shaderform::ParsedValue value;
    Shaderform::ParsedColor color;
}

// Token strings still on the stack when a parse stops are freed here; an action
// inside a rule that uses one sets it to null.
%destructor { Shaderform::FreeTokenString($$); } <str>

%token <str> STRING IDENT BRACKETNAME
%token <real> NUMBER
%token <number> CMPFUNC CULLMODE BLENDFACTOR BLENDOP COLORMASK STENCILOP FOGMODE COLORMATERIALMODE COMBSRC TEXDIM TEXGENMODE BINDCHANNEL
%token SHADER PROPERTIES RANGE BIND BINDCHANNELS TAGS LOD SUBSHADER CATEGORY FALLBACK DEPENDENCY CUSTOMEDITOR
%token ON OFF SEPARATESPECULAR OFFSET NAME ZWRITE ZTEST ALPHATEST FOG STENCIL COLORMASKCMD ALPHATOMASK CULL
%token MATERIAL AMBIENT DIFFUSE SPECULAR EMISSION SHININESS BLEND BLENDOPCMD COLORMATERIAL COLOR LIGHTING
%token PASS GRABPASS USEPASS PROGRAM SUBPROGRAM GPUPROGRAMID
%token MODE DENSITY
%token REF READMASK WRITEMASK COMP STENCILPASS FAIL ZFAIL COMPFRONT PASSFRONT FAILFRONT ZFAILFRONT COMPBACK PASSBACK FAILBACK ZFAILBACK
%token SETTEXTURE CONSTANTCOLOR COMBINE ONE QUAD DOUBLE LERP DOT3 DOT3RGBA LIGHTMAPMODE TEXGEN
%token FLOAT VECTOR MATRIX MATRIXHALF KEYWORDS CONSTBUFFER BINDCB SETBUFFER GPUPROGRAMINDEX
%token SCALARINT VECTORINT SCALARBOOL VECTORBOOL SCALARHALF VECTORHALF SCALARSHORT VECTORSHORT

%type <value> value factor blendop cmp stencilop
%type <color> color
%type <number> src op scale
%type <combiner> combine

%%

shader
    : SHADER STRING { SetShaderName($2); $2 = nullptr; } '{' properties body '}'
    ;

body
    : %empty
    | body category
    | body subShader
    | body fallback
    | body DEPENDENCY STRING '=' STRING { AddDependency($3, $5); }
    | body CUSTOMEDITOR STRING { SetCustomEditor($3); }
    ;

category
    : CATEGORY '{' { PushState(); } commands body '}' { PopState(); }
    ;

subShader
    : SUBSHADER '{' { BeginSubShader(); } passes '}' { EndSubShader(); }
    ;

passes
    : commands pass
    | passes commands pass
    ;

pass
    : PASS '{' { BeginPass(); } commands stages '}' { EndPass(); }
    | GRABPASS '{' { BeginGrabPass(); } grabItems '}' { EndGrabPass(); }
    | USEPASS STRING { AddUsePass($2); }
    ;

grabItems
    : %empty
    | grabItems TAGS '{' { BeginTags(); } tags '}' { AddGrabPassTags(); }
    | grabItems NAME STRING { SetGrabPassName($3); }
    | grabItems STRING { SetGrabPassTexture($2); }
    ;

fallback
    : FALLBACK STRING { SetFallback($2); }
    | FALLBACK STRING ',' NUMBER { SetFallback($2); }
    | FALLBACK OFF { SetFallbackOff(); }
    ;

properties
    : %empty
    | PROPERTIES '{' { BeginProperties(); } propertyList '}' { EndProperties(); }
    ;

propertyList
    : %empty
    | propertyList property
    ;

property
    : attributes IDENT '(' STRING ',' COLOR ')' '=' vector { FinishProperty($2, $4, ParserProperty::kColor); }
    | attributes IDENT '(' STRING ',' FLOAT ')' '=' vector { FinishProperty($2, $4, ParserProperty::kVector); }
    | attributes IDENT '(' STRING ',' VECTOR ')' '=' vector { FinishProperty($2, $4, ParserProperty::kVector); }
    | attributes IDENT '(' STRING ',' FLOAT ')' '=' NUMBER { FinishNumberProperty($2, $4, $9); }
    | attributes IDENT '(' STRING ',' RANGE '(' NUMBER ',' NUMBER ')' ')' '=' NUMBER { FinishRangeProperty($2, $4, $8, $10, $14); }
    | attributes IDENT '(' STRING ',' TEXDIM ')' '=' STRING textureOptions { FinishTextureProperty($2, $4, $6, $9); }
    ;

attributes
    : %empty
    | attributes BRACKETNAME { AddPropertyAttribute($2); }
    ;

textureOptions
    : %empty
    | '{' textureOptionList '}'
    ;

textureOptionList
    : %empty
    | textureOptionList TEXDIM
    | textureOptionList TEXGEN TEXGENMODE { WarnTexGen(); }
    | textureOptionList MATRIX BRACKETNAME { WarnTextureMatrix($3); }
    | textureOptionList LIGHTMAPMODE
    ;

vector
    : '(' NUMBER ',' NUMBER ',' NUMBER ',' NUMBER ')' { SetPendingVector($2, $4, $6, $8); }
    | '(' NUMBER ',' NUMBER ',' NUMBER ')' { SetPendingVector($2, $4, $6, 1.0f); }
    ;

tags
    : %empty
    | tags IDENT '=' IDENT { AddTag($2, $4); }
    | tags STRING '=' STRING { AddTag($2, $4); }
    ;

commands
    : %empty
    | commands command
    ;

command
    : LOD NUMBER { State().lod = ToInt($2); }
    | NAME STRING { SetName($2); }
    | TAGS '{' { BeginTags(); } tags '}' { AddTagsToState(); }
    | BINDCHANNELS '{' { BeginBindChannels(); } bindList '}' { EndBindChannels(); }
    | MATERIAL '{' { PushState(); } materialItems '}' { EndMaterialBlock(); }
    | FOG '{' { PushState(); } fogItems '}' { EndFogBlock(); }
    | STENCIL '{' { PushState(); } stencilItems '}' { EndStencilBlock(); }
    | COLOR color { State().constantColor = ToColor($2); }
    | LIGHTING ON { State().lighting = true; }
    | LIGHTING OFF { State().lighting = false; }
    | SEPARATESPECULAR ON { State().separateSpecular = true; }
    | SEPARATESPECULAR OFF { State().separateSpecular = false; }
    | ALPHATOMASK BRACKETNAME { State().alphaToMask = ToValue(PropertyValue($2)); }
    | ALPHATOMASK ON { State().alphaToMask = ConstantValue(1); }
    | ALPHATOMASK OFF { State().alphaToMask = ConstantValue(0); }
    | ZWRITE BRACKETNAME { State().depthWrite = ToValue(PropertyValue($2)); }
    | ZWRITE ON { State().depthWrite = ConstantValue(1); }
    | ZWRITE OFF { State().depthWrite = ConstantValue(0); }
    | ZTEST cmp { State().depthTest = ToValue($2); }
    | ZTEST ON { State().depthTest = ConstantValue(4); }
    | ZTEST OFF { State().depthTest = ConstantValue(0); }
    | COLORMATERIAL COLORMATERIALMODE { State().colorMaterial = $2; }
    | COLORMASKCMD COLORMASK { State().colorMask = ConstantValue(static_cast<float>($2)); }
    | COLORMASKCMD BRACKETNAME { State().colorMask = ToValue(PropertyValue($2)); }
    | COLORMASKCMD OFF { State().colorMask = ConstantValue(0); }
    | ALPHATEST CMPFUNC value { SetAlphaTest($2, $3); }
    | ALPHATEST BRACKETNAME value { FreeTokenString($2); SetAlphaTest(0, $3); }
    | ALPHATEST ON value { SetAlphaTest(4, $3); }
    | ALPHATEST OFF { State().alphaTestFunction = 0; }
    | CULL CULLMODE { State().cull = ConstantValue(static_cast<float>($2)); }
    | CULL BRACKETNAME { State().cull = ToValue(PropertyValue($2)); }
    | CULL OFF { State().cull = ConstantValue(0); }
    | BLEND factor factor { SetBlend($2, $3, $2, $3); }
    | BLEND factor factor ',' factor factor { SetBlend($2, $3, $5, $6); }
    | BLEND OFF { SetBlend(Constant(1), Constant(0), Constant(1), Constant(0)); }
    | BLENDOPCMD blendop { State().blendOp = ToValue($2); State().blendOpAlpha = ToValue($2); }
    | BLENDOPCMD blendop ',' blendop { State().blendOp = ToValue($2); State().blendOpAlpha = ToValue($4); }
    | OFFSET value ',' value { State().offsetFactor = ToValue($2); State().offsetUnits = ToValue($4); }
    | GPUPROGRAMID NUMBER { State().gpuProgramId = ToInt($2); }
    | program
    ;

value
    : NUMBER { $$ = Constant($1); }
    | BRACKETNAME { $$ = PropertyValue($1); }
    ;

factor
    : BLENDFACTOR { $$ = Constant(static_cast<float>($1)); }
    | BRACKETNAME { $$ = PropertyValue($1); }
    ;

blendop
    : BLENDOP { $$ = Constant(static_cast<float>($1)); }
    | BRACKETNAME { $$ = PropertyValue($1); }
    ;

cmp
    : CMPFUNC { $$ = Constant(static_cast<float>($1)); }
    | BRACKETNAME { $$ = PropertyValue($1); }
    ;

stencilop
    : STENCILOP { $$ = Constant(static_cast<float>($1)); }
    | BRACKETNAME { $$ = PropertyValue($1); }
    ;

color
    : '(' value ',' value ',' value ',' value ')' { $$ = MakeColor($2, $4, $6, $8); }
    | '(' value ',' value ',' value ')' { $$ = MakeColor($2, $4, $6, Constant(1.0f)); }
    | BRACKETNAME { $$ = PropertyColor($1); }
    ;

bindList
    : bindItem
    | bindList bindItem
    ;

bindItem
    : BIND STRING ',' BINDCHANNEL { AddBindChannel($2, $4); }
    ;

materialItems
    : %empty
    | materialItems AMBIENT color { State().ambient = ToColor($3); }
    | materialItems DIFFUSE color { State().diffuse = ToColor($3); }
    | materialItems SPECULAR color { State().specular = ToColor($3); }
    | materialItems EMISSION color { State().emission = ToColor($3); }
    | materialItems SHININESS value { State().shininess = ToValue($3); }
    ;

fogItems
    : %empty
    | fogItems COLOR color { State().fogColor = ToColor($3); }
    | fogItems MODE FOGMODE { State().fogMode = $3; }
    | fogItems DENSITY value { State().fogDensity = ToValue($3); }
    | fogItems RANGE value ',' value { State().fogStart = ToValue($3); State().fogEnd = ToValue($5); }
    ;

stencilItems
    : %empty
    | stencilItems REF value { State().stencilRef = ToValue($3); }
    | stencilItems READMASK value { State().stencilReadMask = ToValue($3); }
    | stencilItems WRITEMASK value { State().stencilWriteMask = ToValue($3); }
    | stencilItems COMP cmp { State().stencil.comparison = ToValue($3); }
    | stencilItems STENCILPASS stencilop { State().stencil.pass = ToValue($3); }
    | stencilItems FAIL stencilop { State().stencil.fail = ToValue($3); }
    | stencilItems ZFAIL stencilop { State().stencil.depthFail = ToValue($3); }
    | stencilItems COMPFRONT cmp { State().stencilFront.comparison = ToValue($3); }
    | stencilItems PASSFRONT stencilop { State().stencilFront.pass = ToValue($3); }
    | stencilItems FAILFRONT stencilop { State().stencilFront.fail = ToValue($3); }
    | stencilItems ZFAILFRONT stencilop { State().stencilFront.depthFail = ToValue($3); }
    | stencilItems COMPBACK cmp { State().stencilBack.comparison = ToValue($3); }
    | stencilItems PASSBACK stencilop { State().stencilBack.pass = ToValue($3); }
    | stencilItems FAILBACK stencilop { State().stencilBack.fail = ToValue($3); }
    | stencilItems ZFAILBACK stencilop { State().stencilBack.depthFail = ToValue($3); }
    ;

stages
    : %empty
    | stages stage
    ;

stage
    : SETTEXTURE BRACKETNAME { BeginStage($2); $2 = nullptr; } stageBlock { EndStage(); }
    ;

stageBlock
    : %empty
    | '{' stageItems '}'
    ;

stageItems
    : %empty
    | stageItems CONSTANTCOLOR color { SetStageConstantColor($3); }
    | stageItems COMBINE combine { SetStageCombiners($3, $3); }
    | stageItems COMBINE combine ',' combine { SetStageCombiners($3, AlphaCombiner($5)); }
    | stageItems MATRIX BRACKETNAME { SetStageMatrix($3); }
    ;

combine
    : src op src scale { $$ = Combiner($1, $2, $3, $4); }
    | src scale { $$ = Combiner($1, 0, 0, $2); }
    | src '*' src scale { $$ = Combiner($1, 1, $3, $4); }
    | src '*' src '+' src scale { $$ = Combiner($1, 0xA0 + $3, $5, $6); }
    | src '*' src '+' '-' src scale { WarnRemovedCombiner("*+-"); $$ = Combiner($1, 0xA0 + $3, $6, $7); }
    | src '*' src '-' src scale { WarnRemovedCombiner("*-"); $$ = Combiner($1, 0xA0 + $3, $5, $6); }
    ;

src
    : ONE '-' COMBSRC { $$ = $3 + 8; }
    | COMBSRC { $$ = $1; }
    ;

op
    : '+' { $$ = 2; }
    | '+' '-' { WarnRemovedCombiner("+-"); $$ = 2; }
    | '-' { $$ = 4; }
    | DOT3 { WarnRemovedCombiner("dot3"); $$ = 2; }
    | DOT3RGBA { WarnRemovedCombiner("dot3rgba"); $$ = 2; }
    | LERP '(' COMBSRC ')' { $$ = 0x80 + $3; }
    ;

scale
    : %empty { $$ = 1; }
    | DOUBLE { $$ = 2; }
    | QUAD { $$ = 4; }
    ;

program
    : PROGRAM STRING '{' { BeginProgram(); } subPrograms '}' { EndProgram($2); }
    ;

subPrograms
    : %empty
    | subPrograms subProgram
    ;

subProgram
    : SUBPROGRAM STRING { BeginSubProgram($2); $2 = nullptr; } '{' items '}' { EndSubProgram(); }
    | SUBPROGRAM { BeginSubProgram(nullptr); } '{' items '}' { EndSubProgram(); }
    ;

items
    : %empty
    | items item
    ;

item
    : STRING { SetSubProgramCode($1); }
    | GPUPROGRAMINDEX NUMBER { SetSubProgramBlobIndex($2); }
    | BIND STRING BINDCHANNEL { AddSubProgramBinding($2, $3); }
    | FLOAT NUMBER BRACKETNAME { AddVectorParam($3, 0, $2, 1); }
    | VECTOR NUMBER BRACKETNAME { AddVectorParam($3, 0, $2, 4); }
    | VECTOR NUMBER BRACKETNAME NUMBER { AddVectorParam($3, 0, $2, $4); }
    | SCALARINT NUMBER BRACKETNAME { AddVectorParam($3, 1, $2, 1); }
    | VECTORINT NUMBER BRACKETNAME NUMBER { AddVectorParam($3, 1, $2, $4); }
    | SCALARBOOL NUMBER BRACKETNAME { AddVectorParam($3, 2, $2, 1); }
    | VECTORBOOL NUMBER BRACKETNAME NUMBER { AddVectorParam($3, 2, $2, $4); }
    | SCALARHALF NUMBER BRACKETNAME { AddVectorParam($3, 3, $2, 1); }
    | VECTORHALF NUMBER BRACKETNAME NUMBER { AddVectorParam($3, 3, $2, $4); }
    | SCALARSHORT NUMBER BRACKETNAME { AddVectorParam($3, 4, $2, 1); }
    | VECTORSHORT NUMBER BRACKETNAME NUMBER { AddVectorParam($3, 4, $2, $4); }
    | MATRIX NUMBER BRACKETNAME { AddMatrixParam($3, 0, $2, 4); }
    | MATRIX NUMBER BRACKETNAME NUMBER { AddMatrixParam($3, 0, $2, $4); }
    | MATRIXHALF NUMBER BRACKETNAME { AddMatrixParam($3, 3, $2, 4); }
    | MATRIXHALF NUMBER BRACKETNAME NUMBER { AddMatrixParam($3, 3, $2, $4); }
    | SETTEXTURE NUMBER BRACKETNAME TEXDIM NUMBER { AddTexture($3, $2, $5, $4); }
    | SETTEXTURE NUMBER BRACKETNAME TEXDIM { AddTexture($3, $2, $2, $4); }
    | SETTEXTURE BRACKETNAME TEXDIM { AddTextureAtNextIndex($2, $3); }
    | KEYWORDS '{' keywordNames '}'
    | CONSTBUFFER STRING NUMBER { OpenConstantBuffer($2, $3); }
    | BINDCB STRING NUMBER { AddConstantBufferBinding($2, $3); }
    | SETBUFFER NUMBER BRACKETNAME { AddBuffer($3, $2); }
    ;

keywordNames
    : %empty
    | keywordNames STRING { AddKeyword($2); }
    ;

%%

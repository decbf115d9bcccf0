/*
 * Draws a texture over the render target with one triangle and a small generated shader pair. The
 * source functions assemble text for the API level, BuildBlitProgram compiles it and creates the
 * buffers and fixed states, and DrawBlit binds all of it and draws. BuildBlitProgram has to
 * succeed first, because a record whose program is 0 is ignored. A blit leaves its blend, depth,
 * stencil and raster states set, so later draws must set their own.
 */
#include "Runtime/GfxDevice/GLES/BlitProgramGLES.h"

#include "Runtime/GfxDevice/GLES/GLApi.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLESHooks.h"
#include "Runtime/GfxDevice/GfxDevice.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace
{
std::string VersionLine(int level)
{
    if (level >= 6)
        return "#version 150";
    if (level >= 2 && level <= 4)
        return "#version 300 es";
    return "";
}

const char* MacroBlock(int level)
{
    // GLSL ES 1.00 has attribute, varying and gl_FragColor built in. DECLARE_FRAG_COLOR stays
    // undefined here, so the #ifdef in the fragment text skips the output declaration.
    if (level == 1)
        return "#define ATTRIBUTE_IN attribute\n#define VARYING_IN varying\n#define VARYING_OUT varying\n"
               "#define FRAG_COLOR gl_FragColor\n#define SAMPLE_TEXTURE_2D texture2D\n";
    return "#define ATTRIBUTE_IN in\n#define VARYING_IN in\n#define VARYING_OUT out\n"
           "#define DECLARE_FRAG_COLOR out vec4 fragColor\n#define FRAG_COLOR fragColor\n"
           "#define SAMPLE_TEXTURE_2D texture\n";
}

std::string Header(int level)
{
    // GLSL requires the #version line ahead of any other statement, so it comes before the macros.
    return VersionLine(level) + "\n" + MacroBlock(level) + "\n";
}

// x, y, u, v of one triangle that covers the viewport.
constexpr float kTriangle[12] = {-1, 3, 0, 2, -1, -1, 0, 0, 3, -1, 2, 0};
constexpr uint16_t kIndices[3] = {0, 1, 2};
} // namespace

std::string BlitVertexSource(int level)
{
    return Header(level) +
           "precision highp float;\nATTRIBUTE_IN vec4 vertex;\nuniform vec4 uvOffsetAndScale;\n"
           "VARYING_OUT vec2 texCoord;\nvoid main()\n{\n    gl_Position = vec4(vertex.xy, 0.0, 1.0);\n"
           "    texCoord = vertex.zw * uvOffsetAndScale.zw + uvOffsetAndScale.xy;\n}\n";
}

std::string BlitFragmentSource(int level, int mode, bool srgbConvert)
{
    std::string text = Header(level) +
                       "precision mediump float;\nVARYING_IN vec2 texCoord;\n#ifdef DECLARE_FRAG_COLOR\n"
                       "    DECLARE_FRAG_COLOR;\n#endif\nuniform sampler2D tex;\n";
    // The step picks a branch per component: 0.002 takes the linear one and gives 0.02584, while 1
    // takes the power one and gives 1.055 - 0.055 = 1. Alpha is never converted.
    if (srgbConvert)
        text += "vec3 LinearToSRGB(vec3 c)\n{\n    return mix(c * 12.92, pow(c, vec3(0.41666)) * 1.055 - "
                "vec3(0.055), "
                "step(vec3(0.003130), c));\n}\n";
    const char* result =
        srgbConvert ? (mode == 1 ? "vec4(LinearToSRGB(c.rgb), c.a)" : "vec4(LinearToSRGB(c.rgb), 1.0)")
                    : (mode == 1 ? "c" : "vec4(c.rgb, 1.0)");
    text += "void main()\n{\n    vec4 c = SAMPLE_TEXTURE_2D(tex, texCoord);\n    FRAG_COLOR = ";
    text += result;
    text += ";\n}\n";
    return text;
}

bool BuildBlitProgram(GLApi& api, GfxDeviceGLESHooks& device, BlitProgramGLES& blit, int mode,
                      bool srgbConvert)
{
    if (blit.program != 0)
        return true;
    const int level = api.GetLevel();
    const std::string vertexText = BlitVertexSource(level);
    const std::string fragmentText = BlitFragmentSource(level, mode, srgbConvert);
    GLuint vertex = api.CompileShader(0, vertexText.c_str());
    GLuint fragment = api.CompileShader(4, fragmentText.c_str());
    // The single & evaluates both checks, so a failed vertex stage does not keep the fragment
    // stage from being checked.
    const bool compiled = api.CheckShaderCompiled(vertex) & api.CheckShaderCompiled(fragment);
    if (!compiled)
    {
        api.DeleteShader(vertex);
        api.DeleteShader(fragment);
        return false;
    }
    GLuint program = api.CreateProgram(vertex, 0, 0, 0, fragment);
    // An attribute location takes effect at the next link, so it is bound first; DrawBlit feeds
    // attribute 0.
    api.gl.BindAttribLocation(program, 0, "vertex");
    api.LinkProgram(program);
    api.DeleteShader(vertex);
    api.DeleteShader(fragment);
    // A program that failed to link would draw nothing while reporting success.
    if (!api.CheckProgramLinked(program))
        return false;
    // The program is recorded only after a good link, so after a failure blit.program stays 0 and
    // a later call tries again.
    blit.program = program;
    blit.textureLocation = api.gl.GetUniformLocation(program, "tex");
    blit.uvOffsetAndScaleLocation = api.gl.GetUniformLocation(program, "uvOffsetAndScale");
    blit.vertexBuffer = api.CreateBuffer(kGLBufferArray, sizeof(kTriangle), kTriangle, GL_STATIC_DRAW);
    blit.indexBuffer = api.CreateBuffer(kGLBufferElementArray, sizeof(kIndices), kIndices, GL_STATIC_DRAW);
    api.vertexInputDirty = true;

    GfxDevice& states = device.GetDevice();
    blit.depthState = states.CreateDepthState(GfxDepthState{0, kFuncAlways});
    GfxStencilState stencil = {};
    stencil.readMask = stencil.writeMask = 0xFF;
    stencil.stencilFuncFront = stencil.stencilFuncBack = kFuncAlways;
    blit.stencilState = states.CreateStencilState(stencil);
    GfxBlendState blend = {};
    blend.renderTargetWriteMask = 15;
    blend.srcBlend = blend.srcBlendAlpha = kBlendOne;
    blend.dstBlend = blend.dstBlendAlpha = kBlendZero;
    blit.blendState = states.CreateBlendState(blend);
    // One triangle over the target, whichever way the device winds front faces.
    blit.rasterState = states.CreateRasterState(GfxRasterState{kCullOff, 0, 0.0f});
    return true;
}

void DestroyBlitProgram(GLApi& api, BlitProgramGLES& blit)
{
    api.DeleteProgram(blit.program);
    api.DeleteBuffer(blit.vertexBuffer);
    api.DeleteBuffer(blit.indexBuffer);
    // Back to program 0, so DrawBlit ignores the record and BuildBlitProgram may fill it again.
    blit = BlitProgramGLES();
}

namespace
{
void DrawBlit(GLApi& api, GfxDeviceGLESHooks& device, const BlitProgramGLES& blit, TextureID texture,
              const float uvOffsetAndScale[4])
{
    if (blit.program == 0 || blit.program == GLApi::kNoName)
        return;
    // Uniforms go to the program in use, so it is bound before they are set.
    device.BindProgram(blit.program);
    api.SetVertexAttrib(0, blit.vertexBuffer, 0, 4, 0, 0, 0);
    api.BindElementArrayBuffer(blit.indexBuffer);
    api.BindTexture(0, device.GetGLTexture(texture), 2);
    // With no sampler object on the unit, the texture's own filter and wrap settings apply.
    api.BindSampler(0, 0);
    api.gl.Uniform1i(blit.textureLocation, 0);
    api.gl.Uniform4fv(blit.uvOffsetAndScaleLocation, 1, uvOffsetAndScale);
    GfxDevice& states = device.GetDevice();
    states.SetBlendState(blit.blendState);
    states.SetDepthState(blit.depthState);
    states.SetStencilState(blit.stencilState, 0);
    states.SetRasterState(blit.rasterState);
    api.DrawElements(0, 0, 3, 0, 1);
    api.BindElementArrayBuffer(0);
}
} // namespace

void BlitTexture(GLApi& api, GfxDeviceGLESHooks& device, const BlitProgramGLES& blit, TextureID texture)
{
    const float wholeTexture[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    DrawBlit(api, device, blit, texture, wholeTexture);
}

void BlitTextureRect(GLApi& api, GfxDeviceGLESHooks& device, const BlitProgramGLES& blit, TextureID texture,
                     const BlitRect& source, int textureWidth, int textureHeight, const BlitRect& destination)
{
    if (textureWidth <= 0 || textureHeight <= 0)
        return;
    const float width = static_cast<float>(textureWidth);
    const float height = static_cast<float>(textureHeight);
    // A source at x 64, y 0 of 128 by 128 texels in a 256 by 256 texture gives offset (0.25, 0)
    // and scale (0.5, 0.5).
    const float uvOffsetAndScale[4] = {
        static_cast<float>(source.x) / width, static_cast<float>(source.y) / height,
        static_cast<float>(source.width) / width, static_cast<float>(source.height) / height};
    GfxDevice& states = device.GetDevice();
    int viewport[4];
    std::copy_n(states.GetViewport(), 4, viewport);
    const bool scissored = states.IsScissorEnabled();
    int scissor[4];
    std::copy_n(states.GetScissorRect(), 4, scissor);

    const int target[4] = {destination.x, destination.y, destination.width, destination.height};
    states.SetViewport(target);
    // A scissor left on would cut off the parts of the destination outside it.
    states.DisableScissor();
    DrawBlit(api, device, blit, texture, uvOffsetAndScale);
    states.SetViewport(viewport);
    if (scissored)
        states.SetScissorRect(scissor);
}

/*
 * Lists, in one place, which native function answers each texture call made from scripts. The list
 * is a macro that takes another macro, X, and applies it to each pair, so one list can produce
 * whatever its user needs, such as table rows or registration calls. It generates nothing until it
 * is expanded. RegisterTextureInternalCalls is the entry point that adds the calls to the table at
 * start-up, and the included header supplies the native functions the pairs refer to.
 */
#pragma once

// The internal calls of the texture library, which the scripting bridge below
// it cannot name: X(name, native function), as in Runtime/Mono/InternalCallList.h.

#include "Runtime/Textures/TextureInternalCalls.h"

// Pairs follow one another without separators, so X must supply its own comma or semicolon: an X
// that yields {name, function}, turns the Apply entry into {"OrvexEngine.Texture2D::Apply",
// Texture2DApply},. Every line but the last must end in a backslash, and a line comment inside the
// list would swallow the entries after it, because lines are joined before comments are removed.
// The name is a plain string that the compiler does not check against the scripts, so a change on
// either side has to be made on both.
#define ORVEX_TEXTURE_INTERNAL_CALLS(X)                                                                      \
    X("OrvexEngine.Texture::Internal_GetWidth", TextureGetWidth)                                             \
    X("OrvexEngine.Texture::Internal_GetHeight", TextureGetHeight)                                           \
    X("OrvexEngine.Texture::set_filterMode", TextureSetFilterMode)                                           \
    X("OrvexEngine.Texture::set_wrapMode", TextureSetWrapMode)                                               \
    X("OrvexEngine.Texture::set_mipMapBias", TextureSetMipMapBias)                                           \
    X("OrvexEngine.Texture::INTERNAL_get_texelSize", TextureGetTexelSize)                                    \
    X("OrvexEngine.Texture::GetNativeTextureID", TextureGetNativeTextureID)                                  \
    X("OrvexEngine.Texture2D::get_mipmapCount", Texture2DGetMipmapCount)                                     \
    X("OrvexEngine.Texture2D::get_format", Texture2DGetFormat)                                               \
    X("OrvexEngine.Texture2D::Internal_Create", Texture2DCreate)                                             \
    X("OrvexEngine.Texture2D::INTERNAL_CALL_SetPixel", Texture2DSetPixel)                                    \
    X("OrvexEngine.Texture2D::SetPixels", Texture2DSetPixels)                                                \
    X("OrvexEngine.Texture2D::Apply", Texture2DApply)                                                        \
    X("OrvexEngine.Texture2D::INTERNAL_CALL_ReadPixels", Texture2DReadPixels)                                \
    X("OrvexEngine.Texture2D::EncodeToPNG", Texture2DEncodeToPNG)                                            \
    X("OrvexEngine.RenderTexture::Internal_CreateRenderTexture", RenderTextureCreate)                        \
    X("OrvexEngine.RenderTexture::Internal_GetWidth", RenderTextureGetWidth)                                 \
    X("OrvexEngine.RenderTexture::Internal_GetHeight", RenderTextureGetHeight)                               \
    X("OrvexEngine.RenderTexture::Internal_SetWidth", RenderTextureSetWidth)                                 \
    X("OrvexEngine.RenderTexture::Internal_SetHeight", RenderTextureSetHeight)                               \
    X("OrvexEngine.RenderTexture::Internal_SetSRGBReadWrite", RenderTextureSetSRGBReadWrite)                 \
    X("OrvexEngine.RenderTexture::set_depth", RenderTextureSetDepth)                                         \
    X("OrvexEngine.RenderTexture::get_format", RenderTextureGetFormat)                                       \
    X("OrvexEngine.RenderTexture::set_format", RenderTextureSetFormat)                                       \
    X("OrvexEngine.RenderTexture::set_active", RenderTextureSetActive)                                       \
    X("OrvexEngine.RenderTexture::get_active", RenderTextureGetActive)

// Adds them to the internal-call table; start-up calls it with the player's.
void RegisterTextureInternalCalls();

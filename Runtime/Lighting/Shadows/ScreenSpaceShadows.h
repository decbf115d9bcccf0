#pragma once

#include <cstdint>

class Camera;
class RenderTexture;
class Texture;
struct GlobalShaderState;
struct VisibleLight;

// A directional light's shadow collected from its map into a screen-sized
// texture with the engine's collection shader, which receivers then sample
// at their own pixel. The map goes back to the pool; the caller gives the
// returned texture back. Null when the shader or the texture is missing.
RenderTexture* CollectScreenSpaceShadows(Camera& camera, const VisibleLight& light, Texture& shadowMap,
                                         int32_t shadowType, GlobalShaderState& context);

// The collection shader's pass for the shadow type: the 5 x 5 filtered one
// for soft shadows where the device runs it, else the first.
int ChooseCollectionPass(const class Shader& shader, int32_t shadowType);

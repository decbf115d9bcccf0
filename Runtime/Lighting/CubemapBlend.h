#pragma once

class RenderTexture;
class Texture;

// Draws a mix of two cube textures into every face of every mip level the
// target has: a weighted by (1 - weight), b by weight, the weight capped at 1
// (a and b the same with weight 1: a copy). False, with nothing drawn, when
// there is no target or the blend shader cannot be found.
bool CubemapBlend(Texture* a, Texture* b, float weight, RenderTexture* target);

#pragma once

#include <string>

// Shader tag names and values share one table of small ids, compared without
// regard to ASCII letter case, so tags are stored and compared as integers.
// Guarded by the shared name-table mutex (shaders load off the main thread).
enum ShaderTagId : int
{
    kTagLightMode = 0,
    kTagShadowCaster = 1,
    kTagShadowCollector = 2,
    kTagVertex = 3,
    kTagVertexLM = 4,
    kTagVertexLMRGBM = 5,
    kTagTrue = 6,
    kTagQueue = 7,
    kTagRequireOptions = 8,
    kTagForceNoShadowCasting = 9,
    kTagIgnoreProjector = 10,
    kTagShadowSupport = 11,
};

// Builds the table with the fixed ids; does nothing when it exists.
void InitializeShaderTags();
void DestroyShaderTags();
// The name's id, adding the name with the next id when new.
int GetShaderTagID(const char* name);
// "<unknown tag>" for an id never handed out. Valid while the table lives.
const char* GetShaderTagName(int id);

// Only a-z change: tag values are matched byte-wise otherwise.
std::string UpperAscii(const std::string& text);

// A queue name ("Background", "Geometry", "AlphaTest", "Transparent",
// "Overlay", any case) optionally followed by a signed offset.
bool ParseRenderQueue(const std::string& value, int& queue);

// The light modes a pass's LightMode tag names, and the render path group
// each serves (kRenderPathNone for the modes that serve none).
constexpr int kLightModeCount = 12;
constexpr int kRenderPathNone = 5;
const char* GetLightModeName(int lightMode);
int GetLightModeRenderPath(int lightMode);

#pragma once

#include <string>

// The stage texts of a combined GLSL program: one text holds every stage, each
// in its "#ifdef VERTEX" (FRAGMENT, GEOMETRY, DOMAIN, HULL) block around common
// text. The OpenGL ES device compiles these texts; the shader baker checks them
// offline the same way.
struct GlslStageTexts
{
    std::string vertex;
    std::string fragment;
    std::string geometry;
    std::string hull;
    std::string domain;
};

// Common text in front of the vertex and fragment blocks (and in front of the
// other stages when their block is longer than 2 characters); every text is
// trimmed of spaces, tabs and line ends.
GlslStageTexts SplitGlslStages(const std::string& source);

// The leading white space and '#' lines of a text (the preamble) and the rest.
void SplitPreamble(const std::string& text, std::string& preamble, std::string& body);

// On OpenGL ES (api level 1-4) a fragment text without a float precision
// statement gets one after its preamble (highp when the device has it); on
// Adreno ES 3.0 the vendor define follows. Other levels: unchanged.
std::string PatchFragmentSource(const std::string& text, int apiLevel, bool hasFragmentHighPrecision,
                                bool isAdreno);

// On Adreno ES 3.0: "#define ORVEX_ADRENO_ES3 1" after the preamble. True when
// the text changed.
bool AddAdrenoES3Define(std::string& text, int apiLevel, bool isAdreno);

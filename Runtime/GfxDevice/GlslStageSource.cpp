/*
 * Cuts a combined GLSL program into one text per stage and inserts lines that OpenGL ES fragment
 * texts need. Stage blocks are taken out one after another until only the common text remains,
 * which is then put in front of the stages. The later insertions go between the leading directives
 * and the rest, so that a #version line stays first.
 */
#include "Runtime/GfxDevice/GlslStageSource.h"

#include "Runtime/GfxDevice/GlslSourceSplit.h"

namespace
{
std::string Trimmed(const std::string& text)
{
    const char* blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

bool IsOpenGLES(int apiLevel)
{
    return apiLevel >= 1 && apiLevel <= 4;
}
} // namespace

GlslStageTexts SplitGlslStages(const std::string& source)
{
    std::string vertex, fragment, geometry, domain, hull;
    std::string rest = source;
    std::string outside;
    // Each pass searches what the previous one left outside, so a stage block nested in another
    // stage's block stays there as plain text.
    ExtractIfdefBlocks(rest, "VERTEX", vertex, &outside);
    rest.swap(outside);
    ExtractIfdefBlocks(rest, "FRAGMENT", fragment, &outside);
    rest.swap(outside);
    ExtractIfdefBlocks(rest, "GEOMETRY", geometry, &outside);
    rest.swap(outside);
    ExtractIfdefBlocks(rest, "DOMAIN", domain, &outside);
    rest.swap(outside);
    ExtractIfdefBlocks(rest, "HULL", hull, &outside);
    const std::string& common = outside;

    // An empty block still holds its line end, "\n" or "\r\n", hence the limit of 2. Such a stage,
    // or one with no block, trims to an empty text instead of becoming the common text alone.
    auto withCommon = [&common](const std::string& block)
    { return block.size() > 2 ? common + block : block; };
    GlslStageTexts texts;
    texts.vertex = Trimmed(common + vertex);
    texts.fragment = Trimmed(common + fragment);
    texts.geometry = Trimmed(withCommon(geometry));
    texts.hull = Trimmed(withCommon(hull));
    texts.domain = Trimmed(withCommon(domain));
    return texts;
}

void SplitPreamble(const std::string& text, std::string& preamble, std::string& body)
{
    size_t position = 0;
    while (position < text.size())
    {
        char c = text[position];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            ++position;
        else if (c == '#')
        {
            // Stops on the line end itself, which the next round skips as white space. Anything
            // else, a comment included, ends the preamble.
            size_t end = text.find_first_of("\r\n", position);
            position = end == std::string::npos ? text.size() : end;
        }
        else
            break;
    }
    preamble = text.substr(0, position);
    body = text.substr(position);
}

std::string PatchFragmentSource(const std::string& text, int apiLevel, bool hasFragmentHighPrecision,
                                bool isAdreno)
{
    if (!IsOpenGLES(apiLevel))
        return text;
    std::string patched = text;
    if (text.find("precision highp float") == std::string::npos &&
        text.find("precision mediump float") == std::string::npos)
    {
        std::string preamble, body;
        SplitPreamble(text, preamble, body);
        patched = preamble +
                  (hasFragmentHighPrecision ? "precision highp float;\n" : "precision mediump float;\n") +
                  body;
    }
    // The text is split again here, and the new precision line is not part of the preamble, so the
    // define lands in front of it.
    AddAdrenoES3Define(patched, apiLevel, isAdreno);
    return patched;
}

bool AddAdrenoES3Define(std::string& text, int apiLevel, bool isAdreno)
{
    if (!isAdreno || apiLevel != 2)
        return false;
    std::string preamble, body;
    SplitPreamble(text, preamble, body);
    text = preamble + "#define ORVEX_ADRENO_ES3 1\n" + body;
    return true;
}

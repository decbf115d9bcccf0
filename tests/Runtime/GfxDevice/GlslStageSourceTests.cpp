/*
 * Runs GLSL text through two string functions and compares the results with literals, with no
 * graphics device involved. SplitGlslStages takes one source holding a block per stage and gives
 * back a text per stage, while PatchFragmentSource adds define and precision lines to a fragment
 * text, depending on API level, precision choice and the Adreno flag.
 */
#include "Runtime/GfxDevice/GlslStageSource.h"

#include <gtest/gtest.h>

TEST(GlslStageSource, StagesGetTheCommonTextTrimmed)
{
    const std::string source =
        "\n#version 300 es\nuniform vec4 _Color;\n#ifdef VERTEX\nvoid main() {}\n#endif\n"
        "#ifdef FRAGMENT\nout vec4 c; void main() { c = _Color; }\n#endif\n";
    GlslStageTexts texts = SplitGlslStages(source);
    // The source starts with a newline and the blocks end with one, so finding the prefix at
    // position 0 and '}' as the last character proves that both ends were trimmed.
    for (const std::string* text : {&texts.vertex, &texts.fragment})
    {
        EXPECT_EQ(text->rfind("#version 300 es\nuniform vec4 _Color;\n", 0), 0u) << *text;
        EXPECT_EQ(text->find("#ifdef"), std::string::npos) << *text;
        EXPECT_EQ(text->back(), '}') << *text;
    }
    EXPECT_EQ(texts.vertex.find("out vec4 c"), std::string::npos);
    EXPECT_NE(texts.fragment.find("out vec4 c"), std::string::npos);
    EXPECT_TRUE(texts.geometry.empty());
    EXPECT_TRUE(texts.hull.empty());
}

TEST(GlslStageSource, FragmentPrecisionGoesAfterThePreambleOnce)
{
    struct Case
    {
        const char* text;
        int apiLevel;
        bool highp;
        bool adreno;
        const char* expected;
    };
    // A text that already states a precision comes back unchanged even when highp is asked for.
    // The Adreno define appears at level 2 but not at level 3, and level 6 gets no precision line.
    const Case cases[] = {
        {"#version 300 es\n#extension A : enable\nvoid main(){}", 2, true, false,
         "#version 300 es\n#extension A : enable\nprecision highp float;\nvoid main(){}"},
        {"precision mediump float;\nvoid main(){}", 2, true, false,
         "precision mediump float;\nvoid main(){}"},
        {"void main(){}", 3, false, false, "precision mediump float;\nvoid main(){}"},
        {"void main(){}", 2, false, true,
         "#define ORVEX_ADRENO_ES3 1\nprecision mediump float;\nvoid main(){}"},
        {"void main(){}", 3, false, true, "precision mediump float;\nvoid main(){}"},
        {"void main(){}", 6, true, false, "void main(){}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PatchFragmentSource(c.text, c.apiLevel, c.highp, c.adreno), c.expected) << c.text;
}

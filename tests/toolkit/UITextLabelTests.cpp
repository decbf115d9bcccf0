/*
 * Checks what a text label prints, from processed text down to quads, colours and the mesh on the
 * panel. AddLabel gives the label a scale of 10, the font's size, so one local unit is 10 pixels;
 * "a" and "b" advance 10 pixels each, and a glyph starts one pixel in, at 0.1. Setters mark the
 * label and reading the processed text takes up what is pending, so a test that watches the
 * changed flag reads the text and clears the flag first.
 */
#include "tests/toolkit/FontFrameFixture.h"

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "tests/support/LogCapture.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UIDrawCall.h"
#include "toolkit/UITextLabel.h"

#include <gmock/gmock.h>

namespace
{

using brisol::Ref;
using OrvexEngine::Color;
using OrvexEngine::Vector3;
using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Toolkit::LabelEffect;
using Toolkit::Pivot;
using Toolkit::UIGameLabel;
using Toolkit::UITextLabel;

constexpr double kFrameSeconds = 0.05;

class TextLabels : public FontFrameFixture
{
protected:
    // The pivot is top-left so that lines start at the left edge and go down from y 0; a test that
    // needs another pivot sets it afterwards.
    template <class Label = UITextLabel>
    Ref<Label> AddLabel(const char* text)
    {
        Ref<OrvexEngine::GameObject> child = AddChild("label");
        child->get_transform()->set_localScale(Vector3(10.0f, 10.0f, 1.0f));
        Ref<Label> label = child->AddComponent<Label>();
        label->set_pivot(Pivot::TopLeft);
        label->set_font(font);
        label->set_text(S(text));
        return label;
    }
    static Printed Fill(const Ref<UITextLabel>& label)
    {
        Printed printed;
        label->FillGeometry(*printed.vertices, *printed.uvs, *printed.colors);
        return printed;
    }
    static std::string Processed(const Ref<UITextLabel>& label) { return Text(label->get_processedText()); }
};

TEST_F(TextLabels, AStoredLineBreakEscapePrintsTwoLines)
{
    // The literal is a backslash and the letter n, four characters in all, not a line break.
    Ref<UITextLabel> label = AddLabel("a\\nb");
    EXPECT_EQ(Processed(label), "a\nb");
    const Printed printed = Fill(label);
    EXPECT_THAT(printed.Lefts(), ElementsAre(FloatEq(0.1f), FloatEq(0.1f)));
    // The second line is one font size lower, so y falls by 1; the two lines also make the label's
    // size 2 high.
    EXPECT_THAT(printed.Tops(), ElementsAre(FloatEq(0.0f), FloatEq(-1.0f)));
    EXPECT_FLOAT_EQ(label->get_sizeScale().x, 1.0f);
    EXPECT_FLOAT_EQ(label->get_sizeScale().y, 2.0f);
}

TEST_F(TextLabels, APasswordShowsTheMaskPerCharacterAndRevealsOnlyTheLast)
{
    Ref<UITextLabel> label = AddLabel("abc");
    label->set_password(true);
    EXPECT_EQ(Processed(label), "***");
    label->set_revealLastChar(true);
    EXPECT_EQ(Processed(label), "**c");
    label->set_text(S("a"));
    EXPECT_EQ(Processed(label), "a");
    label->set_text(S("ab\ncd"));
    EXPECT_EQ(Processed(label), "*b") << "only the first line";

    label->set_password(false);
    // Being a password forced one line and no encoding, and switching it off does not undo either.
    EXPECT_EQ(label->get_maxLineCount(), 1);
    EXPECT_FALSE(label->get_encoding());
    label->set_password(true);
    label->set_maxLineCount(2);
    EXPECT_FALSE(label->get_password()) << "more lines end the password";
    // Below zero becomes 0, which stands for no limit.
    label->set_maxLineCount(-3);
    EXPECT_EQ(label->get_maxLineCount(), 0);
}

TEST_F(TextLabels, TheWidthAndLineLimitWrapInPixelsOfTheLabelsScale)
{
    struct Case
    {
        int32_t lineWidth;
        int32_t maxLineCount;
        const char* processed;
    };
    // At 10 pixels a letter, 30 pixels hold three and 55 hold five. A 0 lifts its bound: no width
    // means no wrapping, no line count means as many lines as needed. With two lines allowed, the
    // rest of the text is dropped.
    for (const Case& c : {Case{0, 0, "abcdef ab"}, Case{0, 1, "abcdef ab"}, Case{30, 0, "abc\ndef\nab"},
                          Case{30, 2, "abc\ndef "}, Case{55, 0, "abcde\nf ab"}})
    {
        Ref<UITextLabel> label = AddLabel("abcdef ab");
        label->set_lineWidth(c.lineWidth);
        label->set_maxLineCount(c.maxLineCount);
        EXPECT_EQ(Processed(label), c.processed) << c.lineWidth << " pixels, " << c.maxLineCount << " lines";
    }
    Ref<UITextLabel> limited = AddLabel("ab\ncd\nef");
    limited->set_maxLineCount(2);
    EXPECT_EQ(Processed(limited), "ab\ncd") << "no width: only the line count";
}

TEST_F(TextLabels, OnlyRealChangesMarkTheLabel)
{
    Ref<UITextLabel> label = AddLabel("same");
    // Reading the text first settles the work left by AddLabel; otherwise the label would still
    // count as changed below.
    label->get_processedText();
    label->changed = false;
    label->set_text(S("same"));
    label->set_text(nullptr);
    // There is no effect yet to show this colour, and the null above is ignored rather than
    // emptying the text.
    label->set_effectColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(label->changed);
    EXPECT_FALSE(label->get_hasChanged());
    EXPECT_EQ(Text(label->get_text()), "same");

    label->set_effectStyle(LabelEffect::Shadow);
    label->get_processedText();
    label->changed = false;
    label->set_effectColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_TRUE(label->changed) << "the colour shows once there is an effect";

    // A letter is now 20 pixels wide, so 40 pixels hold two.
    label->get_transformCache()->set_localScale(Vector3(20.0f, 20.0f, 1.0f));
    label->set_lineWidth(40);
    EXPECT_EQ(Processed(label), "sa\nme") << "wrapped again for the new scale";
}

TEST_F(TextLabels, EffectsCopyTheQuadsBehindTheTextInTheEffectColour)
{
    struct Case
    {
        LabelEffect effect;
        Vector3 scale;
        int32_t quads;
    };
    // Two letters per pass: one pass without effect, two with a shadow, five with an outline. At x
    // scale 0 a font pixel cannot be expressed in local units, so only the text is left.
    for (const Case& c : {Case{LabelEffect::None, Vector3(10.0f, 10.0f, 1.0f), 2},
                          Case{LabelEffect::Shadow, Vector3(10.0f, 10.0f, 1.0f), 4},
                          Case{LabelEffect::Outline, Vector3(10.0f, 10.0f, 1.0f), 10},
                          Case{LabelEffect::Outline, Vector3(0.0f, 10.0f, 1.0f), 2}})
    {
        Ref<UITextLabel> label = AddLabel("ab");
        label->get_transformCache()->set_localScale(c.scale);
        label->set_effectStyle(c.effect);
        EXPECT_EQ(Fill(label).Quads(), c.quads) << static_cast<int>(c.effect) << " at x scale " << c.scale.x;
    }

    Ref<UITextLabel> outlined = AddLabel("ab");
    // The text's alpha also fades the effect: 0.5 * 255 = 127.5 is cut to 127 in both colours,
    // though the effect colour itself is opaque.
    outlined->set_color(Color(1.0f, 1.0f, 1.0f, 0.5f));
    outlined->set_effectStyle(LabelEffect::Outline);
    outlined->set_effectColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
    const Printed printed = Fill(outlined);
    ASSERT_EQ(printed.Quads(), 10);
    // One font pixel is 0.1: the four copies are moved right-down,
    // left-up, right-up and left-down; the text comes last, in place.
    const std::vector<float> lefts = printed.Lefts();
    const std::vector<float> tops = printed.Tops();
    const float offsets[5][2] = {{0.1f, -0.1f}, {-0.1f, 0.1f}, {0.1f, 0.1f}, {-0.1f, -0.1f}, {0.0f, 0.0f}};
    for (int32_t pass = 0; pass < 5; ++pass)
    {
        EXPECT_NEAR(lefts[pass * 2], 0.1f + offsets[pass][0], 1e-6f) << pass;
        EXPECT_NEAR(tops[pass * 2], offsets[pass][1], 1e-6f) << pass;
        const Rgba expected = pass < 4 ? Rgba{255, 0, 0, 127} : Rgba{255, 255, 255, 127};
        EXPECT_EQ(printed.QuadColor(pass * 2), expected) << pass;
        EXPECT_EQ(printed.QuadColor(pass * 2 + 1), expected) << pass;
    }
}

TEST_F(TextLabels, ThePivotColumnAlignsTheLinesWithinTheWidestOne)
{
    struct Case
    {
        Pivot pivot;
        float secondLineLeft;
    };
    // "ab" is 20 pixels wide and "i" 5.
    for (const Case& c : {Case{Pivot::TopLeft, 0.1f}, Case{Pivot::Right, 1.6f}, Case{Pivot::Bottom, 0.9f}})
    {
        Ref<UITextLabel> label = AddLabel("ab\ni");
        label->set_pivot(c.pivot);
        // The glyph's own 0.1 is added to the shift. Right: (20 - 5) / 10 = 1.5, so 1.6. Centre:
        // half of 15 is 7.5 pixels, which goes to 8, so 0.9.
        EXPECT_THAT(Fill(label).Lefts(), ElementsAre(FloatEq(0.1f), FloatEq(1.1f), FloatEq(c.secondLineLeft)))
            << static_cast<int>(c.pivot);
    }
}

TEST_F(TextLabels, SnappingScalesToTheFontSizeAndCentresOddSizesOnHalfPixels)
{
    Ref<UITextLabel> label = AddLabel("abi");
    label->set_pivot(Pivot::Center);
    Ref<OrvexEngine::Transform> transform = label->get_transformCache();
    transform->set_localScale(Vector3(13.0f, 7.0f, 1.0f));
    transform->set_localPosition(Vector3(3.7f, 2.2f, 0.4f));
    // Afterwards both axes have whole-pixel edges: 25 wide around 3.5 runs from -9 to 16, and 10
    // high around 3 from -2 to 8.
    label->SnapToPixels();
    EXPECT_EQ(transform->get_localScale(), Vector3(10.0f, 10.0f, 1.0f));
    // 25 pixels wide (odd): half a pixel right of the floor; 10 high: the
    // ceiling.
    EXPECT_EQ(transform->get_localPosition(), Vector3(3.5f, 3.0f, 0.0f));
}

TEST_F(TextLabels, OnThePanelALabelIsOneQuadPerGlyphOfItsFontsMaterial)
{
    Ref<UITextLabel> label = AddLabel("abc");
    Frame(kFrameSeconds);
    Frame(kFrameSeconds);
    ASSERT_EQ(panel->get_drawCalls()->count, 1);
    Ref<Toolkit::UIDrawCall> drawCall = panel->get_drawCalls()->get_Item(0);
    // The vertex count is read from the native mesh behind the script object: three glyphs of four
    // vertices.
    const ::Mesh& mesh =
        *static_cast<::Mesh*>(ScriptingObjectGetNativePtr(drawCall->meshFilter->get_sharedMesh().Get()));
    EXPECT_EQ(mesh.GetVertexCount(), 12);

    label->set_text(S("abcd"));
    Frame(kFrameSeconds);
    // Fetched again, since the rebuild may have put another mesh on the same draw call.
    const ::Mesh& after =
        *static_cast<::Mesh*>(ScriptingObjectGetNativePtr(drawCall->meshFilter->get_sharedMesh().Get()));
    EXPECT_EQ(after.GetVertexCount(), 16);
}

TEST_F(TextLabels, AFontChangeReachesTheLabelsThatUseIt)
{
    Ref<UITextLabel> label = AddLabel("ab");
    EXPECT_FLOAT_EQ(label->get_sizeScale().x, 2.0f);
    // Spacing is added to each letter: 2 * (10 + 5) = 30 pixels, over the size 10.
    font->set_spacingX(5);
    EXPECT_FLOAT_EQ(label->get_sizeScale().x, 3.0f);
    // The replacement answers for size and spacing alike: 20 pixels over 20 is 1, where the old
    // spacing would give 1.5.
    font->set_replacement(MakeFont("large", 20));
    EXPECT_FLOAT_EQ(label->get_sizeScale().x, 1.0f);
}

TEST_F(TextLabels, AnAtlasChangeReachesTheLabelsWhoseFontItHolds)
{
    Ref<Toolkit::UIAtlas> atlas =
        brisol::New<OrvexEngine::GameObject>(S("atlas"))->AddComponent<Toolkit::UIAtlas>();
    atlas->set_spriteMaterial(material);
    Ref<Toolkit::UIAtlasSprite> entry = brisol::New<Toolkit::UIAtlasSprite>();
    entry->name = S("glyphs");
    entry->outer = OrvexEngine::Rect(0.0f, 0.0f, 64.0f, 32.0f);
    atlas->sprites->Add(entry);
    font->set_spriteName(S("glyphs"));
    font->set_atlas(atlas);
    Ref<UITextLabel> inAtlas = AddLabel("ab");
    Ref<UITextLabel> elsewhere = AddLabel("ab");
    // The label with another font is the control: it must stay unmarked when the atlas changes.
    elsewhere->set_font(MakeFont("other", 10));
    inAtlas->get_processedText();
    elsewhere->get_processedText();
    inAtlas->changed = false;
    elsewhere->changed = false;

    atlas->set_pixelSize(2.0f);
    EXPECT_TRUE(inAtlas->changed);
    EXPECT_FALSE(elsewhere->changed);
    EXPECT_EQ(inAtlas->get_material(), material);
}

TEST_F(TextLabels, AGameLabelLogsEachNewTextAsInformationButNeverAPasswords)
{
    Ref<UIGameLabel> label = AddLabel<UIGameLabel>("");
    LogCapture log;
    label->set_text(S("Score 10"));
    label->set_text(S("Score 10"));
    const std::vector<LogCapture::Entry> entries = log.Take();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, kLogTypeLog);
    EXPECT_THAT(entries[0].message,
                HasSubstr(std::string(Toolkit::Literals::kGameLabelTextLogPrefix) + "Score 10"));

    label->set_password(true);
    label->set_text(S("secret"));
    // Take above emptied the capture, so a message here could come only from the password steps.
    EXPECT_THAT(log.TakeMessages(), IsEmpty());
    EXPECT_EQ(Text(label->get_text()), "secret");
}

TEST_F(TextLabels, AGameLabelTakesTheScenesFontAtStartOrSaysThereIsNone)
{
    Ref<UIGameLabel> label = AddChild("game label")->AddComponent<UIGameLabel>();
    // Called by hand, so no frame is needed for the label to look for a font in the scene.
    label->OnWidgetStart();
    EXPECT_EQ(label->get_font(), font);

    // Destroyed at once rather than at the end of the frame, so the next search already finds
    // none.
    OrvexEngine::Object::DestroyImmediate(font->get_gameObject());
    LogCapture log;
    Ref<UIGameLabel> alone = AddChild("alone")->AddComponent<UIGameLabel>();
    alone->OnWidgetStart();
    EXPECT_THAT(log.TakeMessages(), ElementsAre(HasSubstr(Toolkit::Literals::kGameLabelNoFontMessage)));
}

} // namespace

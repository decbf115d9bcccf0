// The label checker over the content's own font and tables: the measure
// of a text against its key's, and small screenshots whose "text" is a bar
// of a chosen colour and width, held against a list of rows.
#include "tools/orvex-labels/LabelCheck.h"

#include "tests/support/TemporaryHome.h"
#include "tests/support/ToolRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace
{
using labels::ExpectedWidth;
using labels::TextInkWidth;
using ::testing::HasSubstr;
using ::testing::Not;

const std::string kContent = ORVEX_CONTENT_DIR;
constexpr int kLineHeight = 34;
constexpr atlas::Rgba kSky = {140, 191, 242, 255};
constexpr atlas::Rgba kWhite = {255, 255, 255, 255};

const atlas::Font& EnglishFont()
{
    static labels::LabelFonts fonts(kContent);
    std::ostringstream messages;
    const atlas::Font* font = fonts.FontFor("English", messages);
    if (font == nullptr)
        ADD_FAILURE() << messages.str();
    return *font;
}

TEST(LabelMeasure, AKeyMeasuresOtherThanItsTextAndLinesAndMissingGlyphsAreMeasuredAsTheGamePrintsThem)
{
    const atlas::Font& font = EnglishFont();
    const int32_t text = ExpectedWidth(font, "Play", kLineHeight);
    const int32_t key = ExpectedWidth(font, "menu.play", kLineHeight);
    labels::LabelRow row;
    row.size = kLineHeight;
    EXPECT_GT(text, 0);
    EXPECT_GT(std::abs(text - key), labels::ExtentTolerance(row, font.size));
    // The widest line counts; the encoding's "\n" breaks a line.
    EXPECT_EQ(TextInkWidth(font, "Run\\nRun over"), TextInkWidth(font, "Run over"));
    EXPECT_EQ(TextInkWidth(font, "Run over\nRun"), TextInkWidth(font, "Run over"));
    // Blanks at either end take room but draw nothing; a character the font
    // lacks (this font has no kana) draws nothing either.
    EXPECT_EQ(TextInkWidth(font, "  Run  "), TextInkWidth(font, "Run"));
    EXPECT_EQ(TextInkWidth(font, "\xE3\x81\x82Run"), TextInkWidth(font, "Run"));
    EXPECT_EQ(TextInkWidth(font, "   "), 0);
    EXPECT_GT(TextInkWidth(font, "Run over"), TextInkWidth(font, "Run"));
    // Wrapped where the next word no longer fits, a word wider than the
    // line inside itself.
    const int64_t over = TextInkWidth(font, "over");
    EXPECT_EQ(TextInkWidth(font, "Run over", TextInkWidth(font, "Run over") + 2),
              TextInkWidth(font, "Run over"));
    EXPECT_EQ(TextInkWidth(font, "Run over", over + 2), std::max(over, TextInkWidth(font, "Run")));
    EXPECT_EQ(TextInkWidth(font, "Run over run over", TextInkWidth(font, "Run over") + 2),
              TextInkWidth(font, "Run over"));
    EXPECT_LT(TextInkWidth(font, "overoverover", over + 2), over + 2);
    EXPECT_GT(TextInkWidth(font, "overoverover", over + 2), 0);
}

// A content folder of the checker's own: the font and tables it reads.
class LabelScreens : public ::testing::Test
{
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        fs::copy(kContent + "/lang", content / "lang");
        fs::copy(kContent + "/fonts", content / "fonts", fs::copy_options::recursive);
    }

    // A sky-coloured frame with a bar of the colour from (100, 200), `width`
    // wide and 20 high, and `edge` more columns either side that blend the
    // sky `share` of the way to the colour, as a glyph's edges do.
    void Shot(const std::string& folder, const std::string& name, int32_t width, atlas::Rgba colour = kWhite,
              int32_t edge = 0, double share = 0.0)
    {
        atlas::Image image(640, 400);
        for (int32_t y = 0; y < image.height; ++y)
            for (int32_t x = 0; x < image.width; ++x)
                image.Set(x, y, kSky);
        const auto blend = [&](uint8_t from, uint8_t to)
        { return static_cast<uint8_t>(from + share * (to - from)); };
        const atlas::Rgba edgeColour = {blend(kSky.r, colour.r), blend(kSky.g, colour.g),
                                        blend(kSky.b, colour.b), 255};
        for (int32_t y = 200; y < 220; ++y)
            for (int32_t x = 100 - edge; x < 100 + width + edge; ++x)
                image.Set(x, y, x < 100 || x >= 100 + width ? edgeColour : colour);
        std::filesystem::create_directories(shots / folder);
        ASSERT_TRUE(atlas::WritePngFile(shots / (folder + "/" + name), image));
    }

    bool Check(const std::string& list, std::string& messages)
    {
        std::ofstream(content / "replay.labels") << list;
        std::ostringstream out;
        const bool ok = labels::CheckLabels(content.Path(), content / "replay.labels", shots.Path(), out);
        messages = out.str();
        return ok;
    }

    static std::string Row(const std::string& mark, const std::string& colour, const std::string& key)
    {
        return mark + " 80 180 500 60 " + std::to_string(kLineHeight) + " " + colour + " " + key + "\n";
    }

    TemporaryFolder content;
    TemporaryFolder shots;
};

TEST_F(LabelScreens, ARowPassesOnlyWhenPixelsOfItsColourSpanItsTextsMeasure)
{
    const atlas::Font& font = EnglishFont();
    labels::LabelRow row;
    row.size = kLineHeight;
    const int32_t text = ExpectedWidth(font, "Play", kLineHeight);
    const int32_t tolerance = labels::ExtentTolerance(row, font.size);
    const struct
    {
        const char* name;
        int32_t width; // 0: no bar
        atlas::Rgba colour;
        const char* fault; // null: the row passes
        int32_t edge = 0;
        double share = 0.0;
    } cases[] = {
        {"the text", text, kWhite, nullptr},
        {"a near measure", text + tolerance, kWhite, nullptr},
        {"the colour's near shade", text, {230, 240, 250, 255}, nullptr},
        {"edges blended past half-way", text - 2 * (tolerance + 1), kWhite, nullptr, tolerance + 1, 0.6},
        {"edges blended less", text - 2 * (tolerance + 1), kWhite, "measures", tolerance + 1, 0.3},
        {"the key shown", ExpectedWidth(font, "menu.play", kLineHeight), kWhite, "measures"},
        {"a text too long", text + tolerance + 1, kWhite, "measures"},
        {"a text too short", text - tolerance - 1, kWhite, "measures"},
        {"a bare button", 0, kWhite, "no pixel of the text's colour"},
        {"another colour", text, {255, 0, 255, 255}, "no pixel of the text's colour"},
    };
    for (const auto& c : cases)
    {
        std::filesystem::remove_all(shots.Path() + "/");
        std::filesystem::create_directories(shots.Path());
        Shot("", "frame-00110-title.png", c.width, c.colour, c.edge, c.share);
        std::string messages;
        const bool ok = Check(Row("title", "#FFFFFF", "menu.play"), messages);
        if (c.fault == nullptr)
        {
            EXPECT_TRUE(ok) << c.name << ": " << messages;
            continue;
        }
        EXPECT_FALSE(ok) << c.name;
        EXPECT_THAT(messages,
                    HasSubstr("replay.labels:1: frame frame-00110-title.png, label menu.play (English): "))
            << c.name;
        EXPECT_THAT(messages, HasSubstr(c.fault)) << c.name;
    }
}

TEST_F(LabelScreens, AKeyTheEnglishTableLacksFailsItsRowByFrameAndLabelAndTheOtherRowsStillPass)
{
    const atlas::Font& font = EnglishFont();
    Shot("", "frame-00110-title.png", ExpectedWidth(font, "Run over", kLineHeight));
    Shot("", "frame-00400-run.png", ExpectedWidth(font, "Play", kLineHeight));
    const std::string list = Row("title", "#FFFFFF", "run.over") + Row("run", "#FFFFFF", "menu.play");
    std::string messages;
    ASSERT_TRUE(Check(list, messages)) << messages;

    const std::string english = content / "lang/English.lang";
    std::ifstream in(english);
    std::ostringstream kept;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("run.over", 0) != 0)
            kept << line << "\n";
    in.close();
    std::ofstream(english) << kept.str();

    EXPECT_FALSE(Check(list, messages));
    EXPECT_THAT(messages,
                HasSubstr("replay.labels:1: frame frame-00110-title.png, label run.over (English): the "
                          "English table has no text for the key"));
    EXPECT_THAT(messages, Not(HasSubstr("replay.labels:2:")));
}

TEST_F(LabelScreens, RowsOfALanguageReadItsSubfolderAndAMarkWithoutItsOneScreenshotOrAGlyphFails)
{
    const atlas::Font& font = EnglishFont();
    Shot("Russian", "frame-00110-title.png", ExpectedWidth(font, "Run over", kLineHeight));
    std::string messages;
    EXPECT_FALSE(Check(Row("title", "#FFFFFF", "\"Run over\""), messages));
    EXPECT_THAT(messages, HasSubstr("frame title, label \"Run over\" (English): no screenshot in "));
    // A quoted text is shown as it is: the table is not asked.
    EXPECT_TRUE(Check("language Russian\n" + Row("title", "#FFFFFF", "\"Run over\""), messages)) << messages;
    // A character the language's font lacks is drawn as nothing: a gap.
    EXPECT_FALSE(Check("language Russian\n" + Row("title", "#FFFFFF", "\"Run \xEE\x80\x80\""), messages));
    EXPECT_THAT(messages, HasSubstr("the Russian font has no glyph for U+E000"));
    // A mark that only ends another's is not it.
    EXPECT_FALSE(Check("language Russian\n" + Row("le", "#FFFFFF", "\"Run over\""), messages));
    Shot("Russian", "frame-00111-title.png", 10);
    EXPECT_FALSE(Check("language Russian\n" + Row("title", "#FFFFFF", "\"Run over\""), messages));
    EXPECT_THAT(messages, HasSubstr("more than one screenshot has the mark"));
}

// A rectangle that starts past the screenshot's edge is named as such, not
// as a label missing from it; a screenshot cut short, or one whose header
// claims a side past any screen, fails its row without being decoded.
TEST_F(LabelScreens, ARectanglePastTheScreenshotOrAScreenshotThatDoesNotReadFailsItsRow)
{
    Shot("", "frame-00110-title.png", 40);
    std::string messages;
    EXPECT_FALSE(Check("title 640 180 500 60 " + std::to_string(kLineHeight) + " #FFFFFF menu.play\n", messages));
    EXPECT_THAT(messages, HasSubstr("the rectangle lies outside the 640x400 screenshot"));
    EXPECT_FALSE(Check("title 80 400 500 60 " + std::to_string(kLineHeight) + " #FFFFFF menu.play\n", messages));
    EXPECT_THAT(messages, HasSubstr("the rectangle lies outside the 640x400 screenshot"));

    std::string png;
    {
        std::ifstream file(shots / "frame-00110-title.png", std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    std::string huge = png;
    // The header's width and height, big-endian after "IHDR".
    const size_t header = huge.find("IHDR") + 4;
    huge.replace(header, 8, std::string("\x00\x01\x86\xA0\x00\x01\x86\xA0", 8));
    for (const std::string& bytes : {png.substr(0, png.size() / 2), huge, std::string()})
    {
        std::ofstream(shots / "frame-00110-title.png", std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_FALSE(Check(Row("title", "#FFFFFF", "menu.play"), messages));
        EXPECT_THAT(messages, HasSubstr("frame frame-00110-title.png, label menu.play (English): the screenshot "
                                        "does not read"));
    }
}

TEST_F(LabelScreens, TheFrontExitsOneNamingEachFailingRowOnStandardError)
{
    Shot("", "frame-00110-title.png", 0);
    std::ofstream(content / "replay.labels") << Row("title", "#FFFFFF", "menu.play");
    const ToolRun failing =
        RunToolProgram(ORVEX_LABELS_TOOL, {"check", content.Path(), content / "replay.labels", shots.Path()},
                       content / "errors.txt");
    EXPECT_EQ(failing.status, 1);
    EXPECT_THAT(failing.errors, HasSubstr("replay.labels:1: frame frame-00110-title.png, label menu.play"));
    const ToolRun usage =
        RunToolProgram(ORVEX_LABELS_TOOL, {"check", content.Path()}, content / "errors.txt");
    EXPECT_EQ(usage.status, 2);
}
} // namespace

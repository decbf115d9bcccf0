// The toolkit overlay of the demo's level 0 on Mesa: bilm's third frame shows
// the overlay's sprite in its tint and each glyph of its label in the text
// colour where the font's metrics put it, over the main camera's frame, and
// two runs write the same pictures byte for byte.
#include "tests/content/BilmRun.h"
#include "tests/content/DemoProbes.h"
#include "tests/content/DemoScene.h"
#include "tests/support/TemporaryHome.h"
#include "tools/orvex-atlas/AtlasDescription.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace
{

// A file that cannot be opened gives an empty vector rather than an error, so callers check for
// emptiness before comparing.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// A colour as the vertices carry it: each channel cut to 8 bits.
Rgba8 VertexColour(const std::array<double, 3>& colour)
{
    // The cast drops the fraction instead of rounding: 0.5 * 255 = 127.5 becomes 127. Channels
    // must lie in 0 to 1, as the cast is undefined once the product no longer fits in 8 bits.
    return {static_cast<uint8_t>(colour[0] * 255), static_cast<uint8_t>(colour[1] * 255),
            static_cast<uint8_t>(colour[2] * 255), 255};
}

bool Near(const Rgba8& seen, const Rgba8& expected, int tolerance)
{
    // Alpha is left out of the comparison, and the tolerance applies to each channel on its own.
    for (int c = 0; c < 3; ++c)
        if (std::abs(seen[c] - expected[c]) > tolerance)
            return false;
    return true;
}

// Gives the first widget of that class, or null when there is none. The pointer reaches into the
// scene, so the scene must outlive it.
const DemoScene::OverlayWidget* FindWidget(const DemoScene& scene, const std::string& scriptClass)
{
    for (const DemoScene::OverlayWidget& widget : scene.overlayWidgets)
        if (widget.scriptClass == scriptClass)
            return &widget;
    return nullptr;
}

class OverlayFrame : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Shared = std::make_unique<Shared>();
        // A failure is kept as text for SetUp to assert on, so it fails each test with its cause.
        // The loop's condition then skips the remaining runs, and a later run cannot overwrite the
        // first message.
        s_Shared->failure = BuildDemoBundle(s_Shared->bundle / "Data");
        for (int run = 0; run < 2 && s_Shared->failure.empty(); ++run)
        {
            // Each run has a home of its own, so the second does not start from what the first
            // left there.
            TemporaryFolder home;
            const ToolRun ran = RunBilm(s_Shared->bundle.Path(), home.Path(),
                                        "--frames 3 --screenshots '" + s_Shared->shots[run].Path() + "'");
            if (ran.status != 0)
                s_Shared->failure = "bilm failed: " + ran.output;
        }
    }
    static void TearDownTestSuite() { s_Shared.reset(); }

    void SetUp() override
    {
        ASSERT_EQ(s_Shared->failure, "");
        std::string error;
        ASSERT_TRUE(ReadDemoScene(scene, error)) << error;
        ASSERT_TRUE(scene.hasOverlay);
        // Frames are numbered from zero: this is the last of the three asked for.
        frame = ReadPicture(s_Shared->shots[0] / "frame-00002.png");
        ASSERT_EQ(frame.width, kFrameWidth);
        ASSERT_EQ(frame.height, kFrameHeight);
    }

    FramePoint Project(const Vec3& point) const
    {
        // The widgets are placed by the overlay's own camera, not by the scene's main one.
        return ProjectToFrame(scene.overlayCamera, point, kFrameWidth, kFrameHeight);
    }

    struct Shared
    {
        TemporaryFolder bundle;
        std::string failure;
        TemporaryFolder shots[2];
    };
    static inline std::unique_ptr<Shared> s_Shared;
    DemoScene scene;
    Picture frame;
};

TEST_F(OverlayFrame, TheSpriteShowsItsTintAcrossItsRectangle)
{
    const DemoScene::OverlayWidget* sprite = FindWidget(scene, "UISprite");
    ASSERT_NE(sprite, nullptr);
    const Rgba8 tint = VertexColour(sprite->color);
    // The outer probes stay a tenth of the size inside the edges: on a width of 100 they fall at
    // -40, 0 and 40, with the edges at -50 and 50.
    for (const double fx : {-0.4, 0.0, 0.4})
        for (const double fy : {-0.4, 0.0, 0.4})
        {
            const FramePoint p = Project(sprite->centre + Vec3{fx * sprite->width, fy * sprite->height, 0});
            const Rgba8 seen = frame.At(static_cast<int>(p.x), static_cast<int>(p.y));
            EXPECT_TRUE(Near(seen, tint, 2)) << "at (" << p.x << ", " << p.y << "): " << int(seen[0]) << " "
                                             << int(seen[1]) << " " << int(seen[2]);
        }
}

// The label prints its line centred on its position, one pixel a unit of
// its line height: each glyph's box, from the font's advances, kerning and
// offsets, holds pixels of the text colour.
TEST_F(OverlayFrame, EachGlyphsBoxShowsTheTextColour)
{
    const DemoScene::OverlayWidget* label = FindWidget(scene, "UITextLabel");
    ASSERT_NE(label, nullptr);
    ASSERT_FALSE(label->text.empty());
    std::ifstream file(std::string(ORVEX_CONTENT_DIR) + "/ui/toolkit.atlas", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    atlas::Description description;
    std::ostringstream messages;
    ASSERT_TRUE(atlas::ParseDescription(text, "toolkit.atlas", description, messages)) << messages.str();
    ASSERT_EQ(description.fonts.size(), 1u);
    const atlas::Font& font = description.fonts[0];
    // The glyph metrics are used below as pixels without scaling, which holds only while these two
    // are equal.
    ASSERT_EQ(label->height, font.size) << "one pixel a unit";
    const auto glyphOf = [&](char c) -> const atlas::Glyph*
    {
        for (const atlas::Glyph& g : font.glyphs)
            if (g.code == c)
                return &g;
        return nullptr;
    };
    // A pair the font does not list adds nothing.
    const auto kerning = [&](char previous, char c)
    {
        for (const atlas::Kerning& k : font.kernings)
            if (k.first == previous && k.second == c)
                return k.amount;
        return 0;
    };
    std::vector<int> pens;
    int width = 0;
    for (size_t i = 0; i < label->text.size(); ++i)
    {
        const atlas::Glyph* glyph = glyphOf(label->text[i]);
        // The second loop dereferences its lookup unchecked and relies on this.
        ASSERT_NE(glyph, nullptr) << label->text[i];
        // Kerning goes in before the pen is stored, so it moves this glyph and all after it.
        // Advances 10 and 12 with kerning -1 give pens 0 and 9 and a width of 21.
        width += i > 0 ? kerning(label->text[i - 1], label->text[i]) : 0;
        pens.push_back(width);
        width += glyph->advance;
    }
    const Rgba8 ink = VertexColour(label->color);
    // The line's top left corner: up is positive in the scene, while the frame's rows count
    // downwards. An odd width such as 21 starts half a pixel off, at -10.5.
    const FramePoint origin = Project(label->centre + Vec3{-width / 2.0, font.size / 2.0, 0});
    for (size_t i = 0; i < label->text.size(); ++i)
    {
        const atlas::Glyph& glyph = *glyphOf(label->text[i]);
        // The box, a pixel larger each way for the centring's rounding.
        const int left = static_cast<int>(origin.x) + pens[i] + glyph.offsetX - 1;
        const int top = static_cast<int>(origin.y) + glyph.offsetY - 1;
        int inked = 0;
        // Both ends are included: a glyph 10 high whose box starts at row 100 is scanned from 99
        // to 110.
        for (int y = top; y <= top + glyph.height + 1; ++y)
            for (int x = left; x <= left + glyph.width + 1; ++x)
                inked += Near(frame.At(x, y), ink, 3) ? 1 : 0;
        // A glyph with an empty box scans only 2 x 2 = 4 pixels and cannot pass, so the label's
        // text must hold no blank glyphs.
        EXPECT_GT(inked, 4) << "glyph '" << label->text[i] << "' at (" << left << ", " << top << ")";
    }
}

TEST_F(OverlayFrame, TwoRunsWriteTheSamePictures)
{
    for (const char* name : {"frame-00000.png", "frame-00001.png", "frame-00002.png"})
    {
        const std::vector<uint8_t> first = ReadBytes(s_Shared->shots[0] / name);
        // Without this, two missing pictures would compare equal.
        ASSERT_FALSE(first.empty()) << name;
        EXPECT_EQ(first, ReadBytes(s_Shared->shots[1] / name)) << name;
    }
}

} // namespace

// The labels of the languages with fonts of their own, as a player sees
// them: a run of the built bundle through bilm's shell, in which the test
// puts one label of the labels' font on the title screen and shows the
// play button's text in English, Japanese and Russian, one language after
// the other as the player would switch, each frame written as a PNG. Each
// text must be drawn: lit pixels of the label's colour in separate
// characters of different shapes, where a missing glyph leaves nothing.

#include "game/data/LocalizationService.h"
#include "game/screens/MessagePopup.h"
#include "game/screens/UIManager.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Transform.h"
#include "tests/support/GameScene.h"
#include "tests/support/ShotPicture.h"
#include "tests/support/TemporaryHome.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UITextLabel.h"
#include "toolkit/UITools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using brisol::Ref;

constexpr uint64_t kSetUpFrame = 12;
// The language applied after each frame, and the frame that shows it.
struct Shown
{
    const char* language;
    uint64_t appliedAfter;
    uint64_t frame;
};
constexpr Shown kShown[] = {{"English", 20, 24}, {"Japanese", 30, 34}, {"Russian", 40, 44}};
constexpr long kFrames = 50;
// The label's line height in pixels (the UI root's unit is a pixel).
constexpr float kLineHeight = 64.0f;
constexpr const char* kKey = "menu.play";

// A green that nothing else on the title screen has.
constexpr uint8_t kInk[3] = {0, 255, 0};

bool IsInk(const uint8_t* pixel)
{
    return std::abs(pixel[0] - kInk[0]) < 40 && std::abs(pixel[1] - kInk[1]) < 40 &&
           std::abs(pixel[2] - kInk[2]) < 40;
}

// The ink of one frame: its pixels, the runs of columns with ink (apart
// characters or strokes) by their pixels, and the width from the first
// column with ink to the last.
struct Ink
{
    int pixels = 0;
    std::vector<int> runs;
    int width = 0;
};

Ink ReadInk(const Picture& picture)
{
    Ink ink;
    int run = 0, first = -1;
    for (int x = 0; x < picture.width; ++x)
    {
        int column = 0;
        for (int y = 0; y < picture.height; ++y)
            column += IsInk(picture.Pixel(x, y));
        ink.pixels += column;
        if (column > 0)
        {
            first = first < 0 ? x : first;
            ink.width = x - first + 1;
        }
        if (column > 0)
            run += column;
        else if (run > 0)
        {
            ink.runs.push_back(run);
            run = 0;
        }
    }
    if (run > 0)
        ink.runs.push_back(run);
    return ink;
}

class LanguageLabelsRun : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Shared = std::make_unique<Shared>();
        Shared& shared = *s_Shared;
        shared.run.bundle = ORVEX_BUILT_BUNDLE;
        shared.run.frames = kFrames;
        shared.run.screenshots = shared.folder.Path() + "/shots";
        shared.run.input = shared.folder.Path() + "/labels.input";
        std::ofstream input(shared.run.input);
        for (const Shown& shown : kShown)
        {
            input << shown.frame << " screenshot " << shown.language << "\n";
            shared.run.actions[shown.appliedAfter] = [&shown] { s_Shared->Show(shown.language); };
        }
        input.close();
        shared.run.actions[kSetUpFrame] = [] { s_Shared->PlaceLabel(); };
        shared.status = shared.run.Run();
    }
    static void TearDownTestSuite()
    {
        s_Shared.reset();
    }

    struct Shared
    {
        TemporaryFolder folder;
        ShellGameRun run;
        int status = -1;
        Ref<Toolkit::UITextLabel> label;
        std::vector<std::string> faults;
        std::vector<std::string> texts;
        // The width the font measures each text at, in pixels.
        std::vector<float> measured;

        // A label of the labels' font in the middle of the title screen,
        // once the new player's greeting is closed.
        void PlaceLabel()
        {
            const Ref<Game::UIManager> manager = *Game::UIManager::Instance;
            const Ref<Game::LocalizationService> localization = Game::LocalizationService::GetOrCreate();
            if (!manager || !manager->overlay || !localization || !localization->fontReferenceA)
            {
                faults.push_back("no UI overlay or labels' font");
                return;
            }
            if (manager->messagePopup && manager->messagePopup->get_gameObject()->get_activeSelf())
                manager->messagePopup->Close();
            // Under the UI root, beside the screens (the overlay is hidden
            // until a screen fades).
            const Ref<OrvexEngine::GameObject> holder =
                Toolkit::UITools::AddChild(manager->overlay->get_transform()->get_parent()->get_gameObject());
            holder->AddComponent<Toolkit::UIPanel>();
            label = Toolkit::UITools::AddWidget<Toolkit::UITextLabel>(holder);
            label->set_font(localization->fontReferenceA);
            label->set_pivot(Toolkit::Pivot::Center);
            label->set_color(OrvexEngine::Color(kInk[0] / 255.0f, kInk[1] / 255.0f, kInk[2] / 255.0f, 1.0f));
            label->get_transform()->set_localPosition(OrvexEngine::Vector3(0.0f, 400.0f, -50.0f));
            label->get_transform()->set_localScale(OrvexEngine::Vector3(kLineHeight, kLineHeight, 1.0f));
            label->set_depth(1000);
        }
        void Show(const char* language)
        {
            const Ref<Game::LocalizationService> localization = Game::LocalizationService::GetOrCreate();
            if (!label || !localization)
                return;
            localization->set_currentLanguage(brisol::NewStringFromUTF8(language));
            if (localization->get_LoadedLanguage()->ToUTF8() != language)
                faults.push_back(std::string(language) + " did not load");
            const Ref<brisol::String> text = localization->Get(brisol::NewStringFromUTF8(kKey));
            texts.push_back(text->ToUTF8());
            label->set_text(text);
            measured.push_back(label->get_sizeScale().x * kLineHeight);
        }
    };
    static inline std::unique_ptr<Shared> s_Shared;

    static Ink InkOf(const Shown& shown)
    {
        char name[64];
        std::snprintf(name, sizeof(name), "/frame-%05u-%s.png", static_cast<unsigned>(shown.frame), shown.language);
        const std::string path = s_Shared->run.screenshots + name;
        const Picture picture = ReadPicture(path);
        EXPECT_GT(picture.width, 0) << path;
        return ReadInk(picture);
    }
};

TEST_F(LanguageLabelsRun, JapaneseAndRussianTextsAreDrawnInGlyphsOfTheirOwn)
{
    ASSERT_EQ(s_Shared->status, 0);
    ASSERT_TRUE(s_Shared->faults.empty()) << s_Shared->faults.front();
    ASSERT_EQ(s_Shared->texts, (std::vector<std::string>{"Play", "\xE3\x83\x97\xE3\x83\xAC\xE3\x82\xA4", // プレイ
                                                          "\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0\xD1\x82\xD1\x8C"}))
        << "the tables' texts of the key";
    const Ink english = InkOf(kShown[0]);
    const Ink japanese = InkOf(kShown[1]);
    const Ink russian = InkOf(kShown[2]);
    EXPECT_EQ(english.runs.size(), 4u) << "P, l, a, y";
    // A missing glyph is neither drawn nor measured, so the measure would
    // fall short of the script's narrowest advance (in lines) a character;
    // the ink spans the measure but for the side bearings; a box in a
    // glyph's place would repeat a shape.
    const std::tuple<const char*, Ink, float, float> drawn[] = {
        {"English", english, s_Shared->measured.at(0), 0.25f},
        {"Japanese", japanese, s_Shared->measured.at(1), 0.9f},
        {"Russian", russian, s_Shared->measured.at(2), 0.45f}};
    for (size_t index = 0; index < 3; ++index)
    {
        const auto& [name, ink, measured, narrowest] = drawn[index];
        const std::string& text = s_Shared->texts[index];
        const auto characters = std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
        EXPECT_GE(measured, characters * kLineHeight * narrowest) << name << ": every character measured";
        EXPECT_GT(ink.pixels, 300) << name;
        EXPECT_NEAR(ink.width, measured, kLineHeight * 0.4f) << name << ": the ink spans the measured text";
        EXPECT_GE(ink.runs.size(), 3u) << name << ": characters apart";
        EXPECT_GT(std::set<int>(ink.runs.begin(), ink.runs.end()).size(), 2u) << name << ": shapes that differ";
    }
    EXPECT_NE(japanese.runs, english.runs);
    EXPECT_NE(russian.runs, english.runs);
    EXPECT_NE(russian.runs, japanese.runs);
}

} // namespace

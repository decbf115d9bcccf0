/*
 * Tests the parts of UtilixBinding and UtilixManager that need real files, textures or several
 * frames: image sizes, the screenshot wait, the screenshot mail, texture loading and the review
 * prompt. Coroutines run on the fixture's manager while the test steps frames, and MarkWhenEnded
 * sets a flag once the one under test is over. Pictures are written to the program's home or the
 * persistent folder and removed again by the test that made them.
 */
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Textures/TextureClasses.h"
#include "Runtime/Textures/TextureInternalCallList.h"
#include "platform/foundation/ImageCodec.h"
#include "platform/foundation/SystemLog.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/sdk/utility/UtilityReview.h"
#include "scriptapi/Application.h"
#include "tests/game/pluginbridges/utility/UtilixFrameFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
using brisol::Ref;
using Game::UtilixBinding;
using Game::UtilixManager;
using Strings = std::vector<std::string>;

std::string PersistentFolder()
{
    return brisol::StringToUTF8(OrvexEngine::Application::get_persistentDataPath().Get());
}

// Returns nothing because ASSERT_TRUE can only stand in a void function. The pixels are all alike,
// since the tests look only at the picture's size.
void WritePng(const std::string& path, int32_t width, int32_t height)
{
    // The width is widened first, so the whole product is worked out in size_t: 640 x 960 x 4
    // gives 2,457,600 bytes.
    const std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 0xc0);
    std::vector<uint8_t> png;
    ASSERT_TRUE(foundation::EncodePng(rgba.data(), width, height, png));
    // An output stream does not create folders, so without this the write would fail in a home
    // that has no "images" folder yet.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
}

// Marks `done` once the routine it waits for has ended.
Ref<brisol::IEnumerator> MarkWhenEnded(Ref<OrvexEngine::MonoBehaviour> host, Ref<brisol::IEnumerator> routine,
                                       bool* done)
{
    // The flag is written through the pointer frames after the start, so the variable behind it
    // has to outlive the routine.
    co_yield host->StartCoroutine(routine);
    *done = true;
}

class UtilixBindingFrameTest : public UtilixFrameTest
{
protected:
    // The texture loader's answers are engine textures.
    void SetUp() override
    {
        RegisterTextureClasses();
        UtilixFrameTest::SetUp();
        ::Texture::InitializeClass();
        RegisterTextureInternalCalls();
        GetGraphicsCaps().npotSupport = 2;
        GetGraphicsCaps().maxTextureSize = 4096;
    }

    // Frames stepped until the routine ended (at most 1,000).
    int FramesUntilEnded(Ref<brisol::IEnumerator> routine)
    {
        bool done = false;
        manager->StartCoroutine(
            MarkWhenEnded(Ref<OrvexEngine::MonoBehaviour>(manager.Get()), routine, &done));
        int frames = 0;
        // The limit keeps a routine that never ends from hanging the test. It lies well above the
        // 300 frames of the longest wait tested here.
        while (!done && frames < 1000)
        {
            Frame(0.02);
            ++frames;
        }
        return frames;
    }
};

TEST_F(UtilixBindingFrameTest, AnImagesSizeIsItsPixelsAndAMissingFilesIsZero)
{
    const std::string tall = ProgramHome() + "/images/tall.png";
    // Unequal sides, so that width and height given in the wrong order would be noticed.
    WritePng(tall, 640, 960);
    const OrvexEngine::Vector2 size = UtilixBinding::GetImageSize(Text(tall));
    EXPECT_EQ(size.x, 640.0f);
    EXPECT_EQ(size.y, 960.0f);
    // A path without a file and a null path both have to give a zero size.
    for (const Ref<brisol::String>& missing :
         {Text(ProgramHome() + "/images/none.png"), Ref<brisol::String>()})
    {
        const OrvexEngine::Vector2 none = UtilixBinding::GetImageSize(missing);
        EXPECT_EQ(none.x, 0.0f);
        EXPECT_EQ(none.y, 0.0f);
    }
    std::filesystem::remove(tall);
}

// Without the file the wait ends 300 frames later than with it, having
// reported nothing.
TEST_F(UtilixBindingFrameTest, TheScreenshotWaitGivesUpAfterExactly300Frames)
{
    const std::string name = "waited-shot.png";
    // The file is there before the wait begins, so this run measures only the few frames that
    // starting and ending take.
    WritePng(PersistentFolder() + "/" + name, 2, 2);
    const int present = FramesUntilEnded(UtilixBinding::TakeScreenshot(Text(name)));
    std::filesystem::remove(PersistentFolder() + "/" + name);
    // A folder that does not exist: the capture can never write the file.
    const int missing = FramesUntilEnded(UtilixBinding::TakeScreenshot(Text("no-such-folder/shot.png")));
    EXPECT_LT(present, 5);
    // The difference cancels out the frames both runs spend on starting and ending. If the run
    // with the file takes 2 frames, the one without has to take 302.
    EXPECT_EQ(missing - present, UtilixBinding::kScreenshotWaitFrames);
}

// The attachment is asked for after the wait even when no screenshot came;
// the native half then logs it and shows no sheet.
TEST_F(UtilixBindingFrameTest, AScreenshotMailWithoutTheScreenshotShowsNoSheet)
{
    std::vector<std::string> lines;
    // Catches the native half's log lines in a local list. The sink refers to that list, so it is
    // taken off again before the list goes out of scope.
    foundation::SetSystemLogSink([&](const std::string& line) { lines.push_back(line); });
    FramesUntilEnded(UtilixBinding::ShowMailComposerWithScreenshot(
        Ref<OrvexEngine::MonoBehaviour>(manager.Get()), Text("ana@bilm.example"), Text("Look"), Text(""),
        false));
    foundation::SetSystemLogSink(nullptr);
    EXPECT_FALSE(utility::GetShownSheet());
    ASSERT_EQ(lines.size(), 1u);
    // The path in the line also shows that the attachment is looked for in the persistent folder,
    // where screenshots go.
    EXPECT_NE(lines[0].find("Cannot find attachment at path: " + PersistentFolder() + "/"), std::string::npos)
        << lines[0];
}

// A failed load answers its failure alone, never also a texture the
// engine makes up for the failed request.
TEST_F(UtilixBindingFrameTest, ATextureLoadCallsExactlyOneOfItsCallbacks)
{
    const std::string picture = ProgramHome() + "/images/load.png";
    WritePng(picture, 8, 4);
    using L = UtilityTests::UtilixListener;
    // Both callbacks write into the same listener's list, so one list shows which was called and
    // how often.
    const auto onLoaded = brisol::MakeDelegate<Game::TextureLoadedCallback, &L::OnTextureLoaded>(listener);
    const auto onFailed =
        brisol::MakeDelegate<Game::TextureLoadFailedCallback, &L::OnTextureFailed>(listener);
    // The expected "8x4" is the size of the picture written above, so the loaded texture must come
    // from that file.
    const std::pair<std::string, const char*> cases[] = {
        {"file://" + picture, "texture loaded 8x4"},
        {"file://" + ProgramHome() + "/images/missing.png", "texture failed"},
    };
    for (const auto& [location, expected] : cases)
    {
        listener->heard.clear();
        bool done = false;
        manager->StartCoroutine(
            MarkWhenEnded(Ref<OrvexEngine::MonoBehaviour>(manager.Get()),
                          UtilixManager::LoadTextureAtPath(Text(location), onLoaded, onFailed), &done));
        ASSERT_TRUE(StepUntil([&] { return done; })) << location;
        // The whole list is compared: a second callback would add an entry and fail the check.
        EXPECT_EQ(listener->heard, Strings{expected}) << location;
    }
    // Without a failure callback a failed load answers nothing at all.
    listener->heard.clear();
    bool done = false;
    manager->StartCoroutine(MarkWhenEnded(
        Ref<OrvexEngine::MonoBehaviour>(manager.Get()),
        UtilixManager::LoadTextureAtPath(Text("file:///no/such/picture.png"), onLoaded, nullptr), &done));
    ASSERT_TRUE(StepUntil([&] { return done; }));
    EXPECT_TRUE(listener->heard.empty());
    std::filesystem::remove(picture);
}

class UtilixReviewFrameTest : public UtilixBindingFrameTest
{
protected:
    void SetUp() override
    {
        UtilixBindingFrameTest::SetUp();
        // The prompt's counters live in the user defaults, which outlast a test. Without them the
        // app counts as freshly installed.
        ClearKeys();
    }
    void TearDown() override
    {
        // Cleared again so that launches counted here do not bring a prompt forward in a later
        // test.
        ClearKeys();
        UtilixBindingFrameTest::TearDown();
    }
    static void ClearKeys()
    {
        for (const char* key :
             {"RTADontAskAgain", "RTALastReviewedVersion", "RTATimesLaunchedSinceAsked", "RTANextTimeToAsk"})
            foundation::UserDefaults::Standard().RemoveObject(key);
    }
};

// A fresh install asked with launch count 3 prompts at the third call, with
// the caller's texts, its line breaks, and without pausing the player.
TEST_F(UtilixReviewFrameTest, LaunchCountThreePromptsAtAFreshInstallsThirdCall)
{
    // Calls 1 and 2 must show nothing and call 3 the prompt. The 24 hours between prompts do not
    // hold back this first one.
    for (int call = 1; call <= 3; ++call)
    {
        // "\\n" puts a backslash and an n into the text, not a line break; the binding turns the
        // pair into a real one, as the message checked below shows.
        UtilixBinding::AskForReviewLocalized(3, 24, Text("Enjoying it?"), Text("Rate us\\nThanks"),
                                             Text("store://b"), Text("Later"), Text("Rate"), Text("Never"));
        EXPECT_EQ(utility::GetShownReviewPrompt().has_value(), call == 3) << "call " << call;
    }
    EXPECT_EQ(utility::GetShownReviewPrompt()->message, "Rate us\nThanks");
    EXPECT_TRUE(Pauses().empty());
    ASSERT_TRUE(Drive("review", "Never"));
    // Gives any answer the prompt might have queued the chance to arrive, so that the empty list
    // below means something.
    Deliver();
    EXPECT_TRUE(listener->heard.empty()) << "the review prompt answers no script";
}
} // namespace

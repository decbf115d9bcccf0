/*
 * Binds leaderboard rows to entries and checks their labels, stripes, colours and friend pictures
 * against a loopback HTTP server. A row's Setup either takes the picture the leaderboard has
 * cached for the entry's id or starts a download held in the row's request; WaitForDownload steps
 * frames until that request is gone. Whether a download starts depends on static sign-in and
 * readiness flags, the id's address and patterns loaded through GameConfig. SetUp brings up
 * shaders, textures and meshes in a fixed order and TearDown undoes it, since the tests compare
 * real textures and materials.
 */
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Meshes/MeshInternalCallList.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Shaders/ShaderInternalCallList.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Textures/TextureClasses.h"
#include "Runtime/Textures/TextureInternalCallList.h"
#include "Runtime/Web/PlatformWebRequest.h"
#include "game/services/FriendPictureService.h"
#include "tests/game/screens/LeaderboardFixture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ShaderTestDevice.h"
#include "toolkit/ToolkitLiterals.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace
{
using brisol::Ref;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// A 2 x 2 picture, and one whose header claims 2^31 - 1 pixels a side.
const std::string kPicture("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00"
                           "\x00\x02\x08\x02\x00\x00\x00\xfd\xd4\x9a\x73\x00\x00\x00\x12\x49\x44\x41\x54\x78\x9c\x63"
                           "\xf8\xcf\xc0\xc0\x00\xc2\x0c\xff\x81\x00\x00\x1f\xee\x05\xfb\x0b\xd9\x68\x8b\x00\x00\x00"
                           "\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
                           75);
// The length is given because the bytes contain zeros: built from the pointer alone, the string
// would end at the first zero.
const std::string kHugePicture("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x7f\xff\xff\xff\x7f"
                               "\xff\xff\xff\x08\x02\x00\x00\x00\x9b\xab\x9c\x31\x00\x00\x00\x0b\x49\x44\x41\x54\x78"
                               "\x9c\x63\x60\x40\x05\x00\x00\x10\x00\x01\x39\xbd\x8f\x65\x00\x00\x00\x00\x49\x45\x4e"
                               "\x44\xae\x42\x60\x82",
                               68);

// The picture widgets' default shader, as the toolkit finds it by name.
const std::string kPictureShader = std::string("Shader \"") + Toolkit::Literals::kDefaultTextureShaderName +
                                   "\" {\nProperties { _MainTex (\"Base\", 2D) = \"white\" {} }\n"
                                   "SubShader { Pass { Program \"vp\" { SubProgram \"gles3 \" { \"ui-vp\" } } "
                                   "Program \"fp\" { SubProgram \"gles3 \" { \"ui-fp\" } } } }\n}\n";

// Rows of the board-2 list with the friend-picture service ready and
// loopback addresses allowed; the server answers every picture path. The
// pictures' textures and materials are real.
class PlayerEntryViewTest : public LeaderboardTest
{
protected:
    // Runs in stages: classes are registered before the base fixture starts, the device is created
    // after it, and the shader is made once both exist. The service flags and patterns come last,
    // ready for the first Setup of a test.
    void SetUp() override
    {
        RegisterShaderClasses();
        RegisterTextureClasses();
        // A shown picture's panel draws it with a mesh of its own.
        RegisterMeshClasses();
        LeaderboardTest::SetUp();
        m_ShaderDevice.emplace();
        ::Texture::InitializeClass();
        PlatformWebRequest::InstallCallbacks();
        RegisterTextureInternalCalls();
        RegisterShaderInternalCalls(nullptr);
        RegisterMeshInternalCalls();
        ShaderKeywords::Create();
        InitializeShaderTags();
        ScriptMapper* mapper = FrameFixture::Make<ScriptMapper>();
        SetManagerInTable(kScriptMapper, mapper);
        Shader* shader = FrameFixture::Make<Shader>();
        shader->SetScriptText(kPictureShader);
        mapper->AddShader(*shader);
        // These flags are static and outlive a test, so they are set again here; a test that turns
        // them off leaves nothing behind for the next one.
        Game::FriendPictureService::signedIn = true;
        Game::FriendPictureService::picturesReady = true;
        // The port is matched as any run of digits, so the pattern holds whatever port the
        // loopback server listens on. The doubled backslashes reach the configuration as single
        // ones.
        UsePatterns("leaderboard.pictureAddressPatternB = ^http://127\\.0\\.0\\.1:[0-9]+/\n");
        Answer("/ann.png", kPicture);
        Game::FriendPictureService::SetPictureUrl("id-ann", m_Server.Url("/ann.png"));
    }

    // Loads the game configuration from the given text alone, with an empty JSON object beside it.
    // An empty text therefore means that no address pattern is set.
    static void UsePatterns(const std::string& text)
    {
        Game::GameConfig::Sources sources;
        sources.baseText = text;
        sources.jsonAssetText = "{}";
        Game::GameConfig::LoadFrom(sources);
    }

    void Answer(const std::string& path, const std::string& body)
    {
        LoopbackReply reply;
        reply.body = body;
        m_Server.Answer(path, reply);
    }

    // Each call instantiates the prefab anew, so a row starts without a request, picture or
    // material copy from an earlier one.
    Ref<Game::PlayerEntryView> NewRow()
    {
        return OrvexEngine::Object::Instantiate(m_RowPrefab)->GetComponent<Game::PlayerEntryView>();
    }

    // The two boards get different values, so a row reading the wrong board shows up: with rank 4,
    // board A holds rank 14 and score 111, board B rank 4 and score 222.
    static Ref<Game::PlayerEntry> Entry(const char* pictureId, int32_t rank = 2, bool isPlayer = false)
    {
        auto entry = brisol::New<Game::PlayerEntry>();
        entry->name = Text("ann");
        entry->pictureId = Text(pictureId);
        entry->scoreA = 111;
        entry->scoreB = 222;
        entry->rankA = rank + 10;
        entry->rankB = rank;
        entry->isPlayer = isPlayer;
        return entry;
    }

    // Steps frames until the row's download has ended (the transfer runs on
    // the loopback server's threads, so a few real milliseconds pass too).
    void WaitForDownload(const Ref<Game::PlayerEntryView>& row)
    {
        // The limit is 3000 frames, which is 60 seconds of frame time and at least 3 real seconds
        // of sleep. A row that started no download has a null request and leaves the loop at once.
        for (int frame = 0; frame < 3000 && row->request; ++frame)
        {
            Frame(0.02);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (row->request.IsNull())
            return;
        std::string logged;
        for (const LogCapture::Entry& entry : m_Log.Take())
            logged += entry.message + "\n";
        // FAIL returns from this helper, not from the test that called it, so the caller's own
        // expectations still run afterwards.
        FAIL() << "the download never ended; the log:\n" << logged;
    }

    Ref<OrvexEngine::Texture> Shown(const Ref<Game::PlayerEntryView>& row)
    {
        return row->picture->get_mainTexture();
    }

    // Shader changes, the default shader and the built-in resources are let go while the device
    // still exists, and the device is reset after them. Tags and keywords then go in the reverse
    // of the order in which SetUp created them.
    void TearDown() override
    {
        LeaderboardTest::TearDown();
        Shader::ProcessPendingShaderChanges();
        Shader::UnloadDefaultShader();
        GetBuiltinResourceManager().UnloadAll();
        m_ShaderDevice.reset();
        DestroyGlobalShaderState();
        DestroyShaderTags();
        ShaderKeywords::Destroy();
    }

    // googletest builds a new fixture for each test, so the request list starts empty and tests
    // can compare it with absolute counts.
    LoopbackHttpServer m_Server;
    // Optional so that SetUp can create the device after the classes are registered and TearDown
    // can drop it partway through, instead of both following the fixture's own lifetime.
    std::optional<ShaderTestDevice> m_ShaderDevice;
};

TEST_F(PlayerEntryViewTest, ARowStripesEvenRanksAndColoursByParityThePlayersRowApart)
{
    struct Case
    {
        int32_t rank;
        bool isPlayer;
        bool noStripes;
        bool striped;
        // An index into the row's colours: 0 for an even rank, 1 for an odd one, 2 for the
        // player's own row whatever its rank. Turning the stripes off leaves the colour alone, as
        // the third case shows.
        int32_t colour;
    };
    const Case cases[] = {
        {4, false, false, true, 0}, {3, false, false, false, 1}, {4, false, true, false, 0},
        {3, true, false, false, 2}, {4, true, false, true, 2},
    };
    // One row serves all the cases, so each Setup also has to undo what the case before it left,
    // such as a stripe still enabled.
    const Ref<Game::PlayerEntryView> row = NewRow();
    for (const Case& c : cases)
    {
        // The empty picture id keeps the row from asking for a picture, which the empty request
        // list at the end confirms.
        row->Setup(Entry("", c.rank, c.isPlayer), m_Pages[0].list, true, c.noStripes);
        EXPECT_EQ(row->stripes->get_Item(0)->get_enabled(), c.striped) << c.rank;
        const OrvexEngine::Color expected = row->colours->At<OrvexEngine::Color>(static_cast<size_t>(c.colour));
        for (const Ref<Toolkit::UITextLabel>& label : {row->rankLabel, row->nameLabel, row->scoreLabel})
            EXPECT_EQ(label->get_color(), expected) << c.rank;
        EXPECT_EQ(row->rankLabel->get_text()->ToUTF8(), std::to_string(c.rank) + ".");
        // Board 2's list shows board B's score.
        EXPECT_EQ(row->scoreLabel->get_text()->ToUTF8(), "222");
    }
    // Bound without the fill flag, or without an owner, the row writes nothing.
    row->Setup(Entry("", 9), m_Pages[0].list, false, false);
    row->Setup(Entry("", 9), nullptr, true, false);
    // The last case had rank 4, so "4." shows that neither of the two binds with rank 9 reached
    // the label.
    EXPECT_EQ(row->rankLabel->get_text()->ToUTF8(), "4.");
    EXPECT_TRUE(m_Server.Requests().empty());
}

TEST_F(PlayerEntryViewTest, APictureIsDownloadedOnceThenSharedEachRowKeepingOneMaterialCopy)
{
    const Ref<Game::PlayerEntryView> first = NewRow();
    first->Setup(Entry("id-ann"), m_Pages[0].list, true, false);
    WaitForDownload(first);
    ASSERT_EQ(m_Server.Requests().size(), 1u);
    const Ref<OrvexEngine::Texture> picture = m_Leaderboard->GetPicture(Text("id-ann"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->get_width(), 2);
    EXPECT_EQ(Shown(first), picture);
    const Ref<OrvexEngine::Material> copy = first->pictureMaterial;
    ASSERT_TRUE(copy);
    EXPECT_EQ(first->picture->get_material(), copy);
    EXPECT_EQ(copy->get_renderQueue(), Game::PlayerEntryView::kPictureRenderQueue);

    // Shown again, the first row keeps its copy; a second row of the id
    // takes the cached picture without a request, in a copy of its own.
    first->SetVisible(false);
    // OnEnable is called directly on the hidden row. It has to reuse the material copy the row
    // already holds, not make another.
    first->OnEnable();
    EXPECT_EQ(first->pictureMaterial, copy);
    const Ref<Game::PlayerEntryView> second = NewRow();
    second->Setup(Entry("id-ann"), m_Pages[0].list, true, false);
    // Checked straight after Setup with no frame between: a cached picture is taken within Setup
    // itself.
    EXPECT_TRUE(second->request.IsNull());
    EXPECT_EQ(Shown(second), picture);
    EXPECT_NE(second->pictureMaterial, copy);
    Frame(0.02);
    EXPECT_EQ(m_Server.Requests().size(), 1u);

    // The copy goes with its row.
    OrvexEngine::Object::Destroy(Ref<OrvexEngine::Object>(first->get_gameObject().Get()));
    Frame(0.02);
    // The handle is const and was never cleared, so it tests false because the material behind it
    // was destroyed. The second row's copy must survive this, although both show the same texture.
    EXPECT_FALSE(copy);
    EXPECT_TRUE(second->pictureMaterial);
}

TEST_F(PlayerEntryViewTest, OnlyAnAllowedAddressOfAReadyServiceIsFetched)
{
    struct Case
    {
        const char* what;
        const char* patterns;
        bool signedIn;
        bool ready;
        const char* pictureId;
        size_t requests;
        size_t warnings;
    };
    // The pattern 127 is not anchored and matches anywhere in a loopback address, so in those
    // cases the flag or the id is what stops the fetch. The last case has its scheme in capitals
    // and still fetches: matching ignores case.
    const Case cases[] = {
        {"no pattern set", "", true, true, "id-ann", 0, 0},
        {"a pattern of another host", "leaderboard.pictureAddressPatternA = ^https://pictures\\.example/\n", true,
         true, "id-ann", 0, 0},
        {"a pattern that does not compile", "leaderboard.pictureAddressPatternC = (\n", true, true, "id-ann", 0, 1},
        {"not signed in", "leaderboard.pictureAddressPatternA = 127\n", false, true, "id-ann", 0, 0},
        {"pictures not ready", "leaderboard.pictureAddressPatternA = 127\n", true, false, "id-ann", 0, 0},
        {"an id without an address", "leaderboard.pictureAddressPatternA = 127\n", true, true, "id-bob", 0, 0},
        {"no id", "leaderboard.pictureAddressPatternA = 127\n", true, true, "", 0, 0},
        {"a match of another case", "leaderboard.pictureAddressPatternA = ^HTTP://127\\.0\\.0\\.1\n", true, true,
         "id-ann", 1, 1},
    };
    for (const Case& c : cases)
    {
        UsePatterns(c.patterns);
        Game::FriendPictureService::signedIn = c.signedIn;
        Game::FriendPictureService::picturesReady = c.ready;
        // The server's list grows over the whole loop, so a case is judged by the difference from
        // this count.
        const size_t before = m_Server.Requests().size();
        const Ref<Game::PlayerEntryView> row = NewRow();
        row->Setup(Entry(c.pictureId), m_Pages[0].list, true, false);
        WaitForDownload(row);
        // Without this, a case for id-ann that came after a downloading one would be served from
        // the cache and count no request.
        m_Leaderboard->ClearPictures();
        EXPECT_EQ(m_Server.Requests().size() - before, c.requests) << c.what;
        // The one warning of a download is its end.
        EXPECT_EQ(MessagesOfType(kLogTypeWarning).size(), c.warnings) << c.what;
    }
}

TEST_F(PlayerEntryViewTest, APictureBodyOfAnyShapeEndsTheDownloadWithOneWarning)
{
    std::string noise(4096, '\0');
    uint32_t state = 12345;
    for (char& byte : noise)
    {
        state = state * 1103515245u + 12345u;
        // The top byte is taken because the low bits of such a generator repeat after short
        // periods. From the seed 12345 the first state is 3554416254, which gives the byte 211.
        // The fixed seed makes the noise the same in each run.
        byte = static_cast<char>(state >> 24);
    }
    const std::vector<std::pair<const char*, std::string>> bodies = {
        {"empty", ""},
        {"text", "no picture here"},
        {"cut short", kPicture.substr(0, 40)},
        {"a huge claimed size", kHugePicture},
        {"noise", noise},
        {"a picture header over noise", kPicture.substr(0, 33) + noise},
    };
    int index = 0;
    for (const auto& [what, body] : bodies)
    {
        const std::string id = "id-" + std::to_string(index);
        // The index is raised after both names are built, so body 0 is id-0 at /0.png. A new id
        // per body keeps an earlier picture in the cache from standing in for this download.
        const std::string path = "/" + std::to_string(index++) + ".png";
        Answer(path, body);
        Game::FriendPictureService::SetPictureUrl(id, m_Server.Url(path));
        const Ref<Game::PlayerEntryView> row = NewRow();
        row->Setup(Entry(id.c_str()), m_Pages[0].list, true, false);
        WaitForDownload(row);
        EXPECT_THAT(MessagesOfType(kLogTypeWarning), ElementsAre(HasSubstr("finished"))) << what;
        EXPECT_THAT(MessagesOfType(kLogTypeError), IsEmpty()) << what;
        // Even a body that is no picture ends as a finished download and leaves some texture on
        // the row, unlike a failed download, which leaves none.
        EXPECT_TRUE(Shown(row)) << what;
    }
}

TEST_F(PlayerEntryViewTest, AFailedDownloadWarnsAndLeavesThePictureAsItWas)
{
    // No answer is registered for this path, so the download ends as a failure and nothing is
    // cached under the id.
    Game::FriendPictureService::SetPictureUrl("id-gone", m_Server.Url("/gone.png"));
    const Ref<Game::PlayerEntryView> row = NewRow();
    row->Setup(Entry("id-gone"), m_Pages[0].list, true, false);
    WaitForDownload(row);
    EXPECT_THAT(MessagesOfType(kLogTypeWarning), ElementsAre(HasSubstr("failed")));
    EXPECT_FALSE(Shown(row));
    EXPECT_FALSE(m_Leaderboard->GetPicture(Text("id-gone")));
}

TEST_F(PlayerEntryViewTest, ACancelledDownloadIsDisposedAndShowsNothing)
{
    // Silenced before Setup, so that the request is still outstanding when it is cancelled.
    m_Server.SetSilent(true);
    const Ref<Game::PlayerEntryView> row = NewRow();
    row->Setup(Entry("id-ann"), m_Pages[0].list, true, false);
    ASSERT_TRUE(row->request);
    Frame(0.02);
    m_Leaderboard->ReleaseAllRows();
    row->CancelPicture();
    EXPECT_TRUE(row->request.IsNull());
    // A few more frames let a late end of the transfer show itself, as a picture or as a warning.
    for (int frame = 0; frame < 5; ++frame)
        Frame(0.02);
    EXPECT_FALSE(Shown(row));
    EXPECT_THAT(MessagesOfType(kLogTypeWarning), IsEmpty());
}
} // namespace

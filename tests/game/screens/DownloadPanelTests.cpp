#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "game/screens/DownloadFailedPanel.h"
#include "game/screens/EnvironmentDownloadPanel.h"
#include "game/screens/NotifyPanel.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceProfile.h"
#include "scriptapi/Application.h"
#include "tests/game/screens/HeldBatch.h"
#include "tests/game/screens/ScreensFrameFixture.h"
#include "tests/support/ProgramHome.h"
#include "toolkit/UISlider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace
{
using Game::ContentDownloadQueue;

// The object that opened the panel: counts the close messages it hears.
class PanelOpener : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(PanelOpener, OrvexEngine::MonoBehaviour)

public:
    void Close(bool) { ++closes; }

    int closes = 0;
};

BRISOL_REGISTER_NAMED(PanelOpener, "Bilm", "ScreenTests", "PanelOpener")
void PanelOpener::Bind(brisol::ClassBuilder<PanelOpener>& c)
{
    c.Method<&PanelOpener::Close>("Close");
}

// Asked to hear the prompt sequence's end.
class SequenceEndListener : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(SequenceEndListener, OrvexEngine::MonoBehaviour)

public:
    void OnPromptSequenceFinished() { ++finished; }

    int finished = 0;
};

BRISOL_REGISTER_NAMED(SequenceEndListener, "Bilm", "ScreenTests", "SequenceEndListener")
void SequenceEndListener::Bind(brisol::ClassBuilder<SequenceEndListener>& c)
{
    c.Method<&SequenceEndListener::OnPromptSequenceFinished>("OnPromptSequenceFinished");
}

class DownloadPanelTest : public ScreensFrameTest
{
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override
    {
        brisol::RegisterClasses<PanelOpener, SequenceEndListener>();
        ScreensFrameTest::SetUp();
        m_Profile = foundation::GetDeviceProfile();
        m_Panel = AddPart<Game::EnvironmentDownloadPanel>("DownloadPanel");
        Ref<OrvexEngine::GameObject> slider = Make("Slider");
        slider->get_transform()->set_parent(m_Panel->get_transform());
        m_Panel->progressSlider = slider->AddComponent<Toolkit::UISlider>();
        m_Failed = AddPart<Game::DownloadFailedPanel>("DownloadFailed");
        m_Notify = AddPart<Game::NotifyPanel>("Notify");
        Wake(true);
        m_Opener = Make("Opener")->AddComponent<PanelOpener>();
        m_Batch.Install(Make("Downloads"));
        m_Log.Take();
    }

    void TearDown() override
    {
        m_Batch.Remove();
        foundation::SetDeviceProfile(m_Profile);
        ScreensFrameTest::TearDown();
    }

    void SetNetwork(foundation::NetworkConnection network)
    {
        foundation::DeviceProfile profile = m_Profile;
        profile.network = network;
        foundation::SetDeviceProfile(profile);
    }

    // The panel rounds each clock reading to a whole tick; started on a tick,
    // a test's frames of 1/60 s cannot round across one.
    static void StartClockOnATick()
    {
        const double ticks = foundation::GetClockTime() * 1e7;
        foundation::AdvanceVirtualClock((std::ceil(ticks) + 0.0 - ticks) / 1e7);
    }

    bool Shown(const Ref<OrvexEngine::MonoBehaviour>& part) { return part->get_gameObject()->get_activeSelf(); }
    float Bar() { return m_Panel->progressSlider->get_sliderValue(); }

    foundation::DeviceProfile m_Profile;
    Ref<Game::EnvironmentDownloadPanel> m_Panel;
    Ref<Game::DownloadFailedPanel> m_Failed;
    Ref<Game::NotifyPanel> m_Notify;
    Ref<PanelOpener> m_Opener;
    HeldBatch m_Batch;
};

// The wait restarts at each rise of the bar; a value below the bar moves
// nothing and restarts nothing. The panel gives up only past 15 s, once.
TEST_F(DownloadPanelTest, TheBarGivesUpOnceWhenItHasStoodStillForLongerThanFifteenSeconds)
{
    struct Case
    {
        const char* name;
        std::map<int, float> progressBeforeFrame;
        int lastFrameOpen;
        float bar;
    };
    const Case cases[] = {
        {"flat", {}, 900, 0.0f},
        {"a rise at frame 300, then falls", {{300, 0.5f}, {600, 0.3f}, {1000, 0.1f}}, 1200, 0.5f},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        m_Opener->closes = 0;
        StartClockOnATick();
        // Opened without starting a download: the bar's clock runs all the same.
        m_Panel->Open(m_Opener->get_gameObject(), false, false);
        for (int frame = 1; frame <= test.lastFrameOpen; ++frame)
        {
            if (const auto found = test.progressBeforeFrame.find(frame); found != test.progressBeforeFrame.end())
                m_Panel->SetProgress(found->second);
            Frame(kFrame);
        }
        EXPECT_TRUE(Shown(m_Panel));
        EXPECT_FALSE(Shown(m_Failed));
        EXPECT_EQ(Bar(), test.bar);

        Frame(kFrame);
        EXPECT_FALSE(Shown(m_Panel));
        EXPECT_TRUE(Shown(m_Failed));
        EXPECT_FALSE(Shown(m_Notify));
        EXPECT_EQ(m_Opener->closes, 0) << "the opener hears when the player dismisses the notice";

        m_Failed->OnClose();
        for (int frame = 0; frame < 60; ++frame)
            Frame(kFrame);
        EXPECT_FALSE(Shown(m_Failed));
        EXPECT_EQ(m_Opener->closes, 1);
    }
}

// Given up, the batch is cancelled: it says nothing more, so the failure
// is told once and the queue takes a new batch.
TEST_F(DownloadPanelTest, AStalledBatchIsCancelledAndTheFailureToldOnce)
{
    m_Panel->Open(m_Opener->get_gameObject(), true, true);
    ASSERT_TRUE(ContentDownloadQueue::IsBusy());
    Frame(15.5);
    EXPECT_FALSE(ContentDownloadQueue::IsBusy());
    EXPECT_TRUE(Shown(m_Failed));
    for (int frame = 0; frame < 10; ++frame)
        Frame(kFrame);
    for (const std::string& error : MessagesOfType(kLogTypeError))
        EXPECT_EQ(error.find("The content download failed"), std::string::npos) << error;
    m_Failed->OnClose();
    Frame(kFrame);
    EXPECT_EQ(m_Opener->closes, 1);
    EXPECT_FALSE(Shown(m_Notify));
}

// The prompt sequence waits at its content step while the panel is open;
// the failure notice's dismissal lets it go on to its end.
TEST_F(DownloadPanelTest, DismissingTheFailureNoticeLetsTheWaitingPromptSequenceGoOn)
{
    const Ref<SequenceEndListener> asker = Make("Asker")->AddComponent<SequenceEndListener>();
    m_Manager->promptStep = 3;
    m_Manager->sequenceNotifyTarget = asker->get_gameObject();
    m_Panel->Open(m_Manager->get_gameObject(), true, true);
    Frame(15.5);
    ASSERT_TRUE(Shown(m_Failed));
    EXPECT_TRUE(Game::UIManager::IsPromptSequenceRunning()) << "the notice is still up";

    m_Failed->OnClose();
    EXPECT_FALSE(Game::UIManager::IsPromptSequenceRunning());
    EXPECT_EQ(asker->finished, 1);
}

// Offline with environments missing, the panel asks for the connection
// before any download: a frame later the answer starts the download, or
// ends in the failure notice with the bar still at 0.
TEST_F(DownloadPanelTest, OfflineWithEnvironmentsMissingTheConnectionIsCheckedBeforeAnyDownload)
{
    struct Case
    {
        const char* name;
        foundation::NetworkConnection atAnswer;
        bool busyAfterAFrame;
        bool failureShown;
    };
    using Net = foundation::NetworkConnection;
    const Case cases[] = {
        {"still offline at the answer", Net::Offline, false, true},
        {"online by the answer", Net::LocalArea, true, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        m_Failed->get_gameObject()->SetActive(false);
        SetNetwork(Net::Offline);
        m_Panel->Open(m_Opener->get_gameObject(), true, true);
        EXPECT_FALSE(ContentDownloadQueue::IsBusy()) << "no download before the answer";
        EXPECT_TRUE(m_Panel->progressSlider->get_gameObject()->get_activeSelf());
        SetNetwork(test.atAnswer);
        Frame(kFrame);
        EXPECT_EQ(ContentDownloadQueue::IsBusy(), test.busyAfterAFrame);
        EXPECT_EQ(Bar(), 0.0f);
        EXPECT_EQ(Shown(m_Failed), test.failureShown);
        EXPECT_FALSE(Shown(m_Notify));
        ContentDownloadQueue::Cancel();
    }
}

// Closing hands over to the notice of the outcome, whose dismissal tells
// the opener; without the notice panels the opener would wait for good, so
// it is told at once.
TEST_F(DownloadPanelTest, ClosingHandsOverToTheNoticeOfItsOutcome)
{
    struct Case
    {
        const char* name;
        bool done;
        bool panels;
        bool successShown;
        bool failureShown;
        int closesBeforeDismissal;
    };
    const Case cases[] = {
        {"done", true, true, true, false, 0},
        {"failed", false, true, false, true, 0},
        {"done, no notice panels", true, false, false, false, 1},
        {"failed, no notice panels", false, false, false, false, 1},
    };
    const Ref<Game::NotifyPanel> notify = m_Notify;
    const Ref<Game::DownloadFailedPanel> failed = m_Failed;
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        m_Opener->closes = 0;
        m_Manager->notifyPanel = test.panels ? notify : nullptr;
        m_Manager->downloadFailedPanel = test.panels ? failed : nullptr;
        m_Panel->Open(m_Opener->get_gameObject(), false, false);
        m_Panel->Close(test.done);
        EXPECT_FALSE(Shown(m_Panel));
        EXPECT_EQ(Shown(notify), test.successShown);
        EXPECT_EQ(Shown(failed), test.failureShown);
        EXPECT_EQ(m_Opener->closes, test.closesBeforeDismissal);
        if (test.successShown)
            notify->OnClose();
        if (test.failureShown)
            failed->OnClose();
        EXPECT_EQ(m_Opener->closes, 1);
    }
}

class MarkerFilesTest : public DownloadPanelTest
{
protected:
    void SetUp() override
    {
        DownloadPanelTest::SetUp();
        if (GetFileSystem() == nullptr)
            CreateFileSystem();
        m_Data = brisol::StringToUTF8(OrvexEngine::Application::get_persistentDataPath().Get());
        ASSERT_EQ(m_Data.rfind(ProgramHome(), 0), 0u) << "deletes only below the test's own home";
        std::filesystem::create_directories(m_Data);
        // The data folder's own name: every path of the folder holds it.
        m_Marker = std::filesystem::path(m_Data).filename().string();
        ASSERT_FALSE(m_Marker.empty());
    }
    void TearDown() override
    {
        for (const std::string& name : m_Made)
            std::filesystem::remove_all(m_Data + "/" + name);
        DownloadPanelTest::TearDown();
    }

    void Write(const std::string& name)
    {
        m_Made.push_back(name);
        std::ofstream(m_Data + "/" + name) << "x";
    }
    bool Exists(const std::string& name) { return std::filesystem::exists(std::filesystem::symlink_status(m_Data + "/" + name)); }

    std::string m_Data;
    std::string m_Marker;
    std::vector<std::string> m_Made;
};

// In a home whose path holds the text, only files named with it go: saves,
// folders and links stay, and an empty text deletes nothing.
TEST_F(MarkerFilesTest, OnlyRegularFilesNamedWithTheTextAreDeleted)
{
    const std::string save = "download-test-save";
    const std::string marker = "pending-" + m_Marker + ".part";
    const std::string folder = m_Marker + "-folder";
    const std::string link = m_Marker + "-link";
    Write(save);
    Write(marker);
    m_Made.push_back(folder);
    std::filesystem::create_directory(m_Data + "/" + folder);
    m_Made.push_back(link);
    std::filesystem::create_symlink(m_Data + "/" + save, m_Data + "/" + link);

    Game::EnvironmentDownloadPanel::DeleteFilesContaining(Text(""));
    Game::EnvironmentDownloadPanel::DeleteFilesContaining(nullptr);
    EXPECT_TRUE(Exists(marker)) << "an empty text names nothing";

    Game::EnvironmentDownloadPanel::DeleteFilesContaining(Text(m_Marker));
    EXPECT_FALSE(Exists(marker));
    EXPECT_TRUE(Exists(save));
    EXPECT_TRUE(Exists(folder));
    EXPECT_TRUE(Exists(link));
}
} // namespace

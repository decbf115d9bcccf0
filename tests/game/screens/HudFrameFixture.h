/*
 * Builds the run HUD's object tree in code and wires it to the UI manager, so tests can step
 * frames and watch the HUD react. Build starts the base fixture, makes the state record, items,
 * controller and runner, then the HUD and its neighbouring screens, and ends with one stepped
 * frame and an empty log. The Build functions below it each fill one component's references from
 * freshly made children. A test then usually sets the run flags with StartRun and moves time with
 * Step; the members point at the same objects the HUD works on.
 */
#pragma once

// The run HUD as its prefab lays it out, under the UI manager on the stepped
// player, with the run controller, a runner, the state registry, the pause
// screen, the question dialog and recording end-of-run screens. A run is
// "going" once the controller's run-started flag is set.

#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Physics/PhysicsInternalCallList.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/EnvironmentKeyBanner.h"
#include "game/hud/HudMeter.h"
#include "game/hud/PanelButtonInfo.h"
#include "game/hud/PowerUpIcon.h"
#include "game/hud/PowerUpPanel.h"
#include "game/hud/RefArrays.h"
#include "game/objects/HudCounters.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/ItemCard.h"
#include "game/screens/PauseMenu.h"
#include "game/screens/PauseScreen.h"
#include "game/screens/RevivePrompt.h"
#include "game/screens/RunHud.h"
#include "game/services/ItemCatalog.h"
#include "game/services/StateRegistry.h"
#include "tests/game/data/RecordTestSupport.h"
#include "platform/brisol/Exception.h"
#include "scriptapi/Collider.h"
#include "scriptapi/MeshRenderer.h"
#include "scriptapi/Time.h"
#include "tests/game/screens/ScreensFrameFixture.h"
#include "platform/foundation/Bundle.h"
#include "game/gameplay/RunnerState.h"
#include "tests/support/HudDoubles.h"
#include "tests/support/TemporaryHome.h"
#include "toolkit/TweenColor.h"
#include "toolkit/TweenSlider.h"
#include "toolkit/UIFilledSprite.h"
#include "toolkit/UISlider.h"
#include "toolkit/UISprite.h"

#include <fstream>
#include <string>

class HudFrameTest : public ScreensFrameTest
{
protected:
    using GameObject = OrvexEngine::GameObject;
    using Vector3 = OrvexEngine::Vector3;
    // One frame at 60 frames a second, the step of both the set-up frame and Step.
    static constexpr double kFrame = 1.0 / 60.0;

    // A script exception thrown while building becomes a test failure that carries its class,
    // message and script stack. The message may be null and then prints as empty text.
    void SetUp() override
    {
        try
        {
            Build();
        }
        catch (const brisol::ScriptException& raised)
        {
            const Ref<brisol::Exception> exception = raised.GetException();
            FAIL() << exception->GetClass()->GetFullName() << ": "
                   << (exception->m_Message ? exception->m_Message->ToUTF8() : std::string()) << "\n"
                   << exception->GetStackTraceUTF8();
        }
    }

    void Build()
    {
        // The recording screens are added as components further down, so their classes have to be
        // known to the runtime before that.
        brisol::RegisterClasses<HudDoubles::RecordingGameOverScreen, HudDoubles::RecordingPrizeBoard>();
        RegisterMeshClasses();
        ScreensFrameTest::SetUp();
        RegisterPhysicsInternalCalls();
        // The record's save form names the application's version.
        std::ofstream(m_Bundle / "Info.txt") << "CFBundleVersion = 1.0.0\n";
        // Points the process at the temporary folder that now holds Info.txt. TearDown replaces
        // these arguments, because they would otherwise name this test's folder in the next test.
        const char* arguments[] = {"test", "--bundle", m_Bundle.Path().c_str()};
        foundation::SetProcessArguments(3, arguments);
        // The file system is shared by the whole process, so one made by an earlier test is kept.
        if (GetFileSystem() == nullptr)
            CreateFileSystem();
        registry = Make("State")->AddComponent<Game::StateRegistry>();
        record = brisol::New<Game::StateRecord>(1);
        // The registry's entry 0 and the fixture's member are the same record, so a count or flag
        // a test changes through the member is what the game code reads from the registry.
        registry->Records->Insert(0, Ref<Game::StateRecord>(record.Get()));
        // Five plain items, ids 0 to 4, and the record's counts of them.
        Game::ItemCatalog::LoadFromText(WrappedTable(
            "[{\"type\": \"PlainItem\", \"name\": \"item0\", \"id\": \"0\"},"
            " {\"type\": \"PlainItem\", \"name\": \"item1\", \"id\": \"1\"},"
            " {\"type\": \"PlainItem\", \"name\": \"item2\", \"id\": \"2\"},"
            " {\"type\": \"PlainItem\", \"name\": \"item3\", \"id\": \"3\"},"
            " {\"type\": \"PlainItem\", \"name\": \"item4\", \"id\": \"4\"}]"));
        // Pads the list until ids 0 to 4 are all valid indexes. A record that came with two counts
        // gets three zeros more; counts it already has are kept as they are.
        while (record->ConsumableCounts->get_Count() < 5)
            record->ConsumableCounts->Add(0);
        controller = Make("GameController")->AddComponent<Game::GameController>();
        runner = Make("Runner")->AddComponent<Game::PlayerCharacter>();
        hud = BuildHud();
        pauseScreen = AddPart<Game::PauseScreen>("PauseScreen");
        dialog = AddPart<Game::ConfirmDialog>("Dialog");
        gameOver = AddPart<HudDoubles::RecordingGameOverScreen>("GameOver");
        prizeBoard = AddPart<HudDoubles::RecordingPrizeBoard>("PrizeBoard");
        Wake(false);
        m_Manager->runHud = hud;
        m_Manager->pauseScreen = pauseScreen;
        m_Manager->confirmDialog = dialog;
        // Both doubles are stored as their base types, so game code that goes through the
        // manager's screens reaches the recording versions.
        m_Manager->screen4 = Ref<Game::GameOverScreen>(gameOver.Get());
        m_Manager->screen12 = Ref<Game::PrizePickScreen>(prizeBoard.Get());
        // These start hidden, so a test that later finds one active knows that something opened
        // it.
        for (const Ref<GameObject>& part : {pauseScreen->get_gameObject(), dialog->get_gameObject(),
                                            gameOver->get_gameObject(), prizeBoard->get_gameObject()})
            part->SetActive(false);
        // The runner stands still: its frame would look for a track.
        runner->set_enabled(false);
        // The HUD gets its first frame here, and the log is emptied after it, so a test sees just
        // the messages it causes itself.
        hud->Show();
        Frame(kFrame);
        m_Log.Take();
    }

    void TearDown() override
    {
        // The time scale is global. A test that ends while the game is paused or slowed would
        // otherwise pass its scale on to the next one.
        OrvexEngine::Time::set_timeScale(1.0f);
        ScreensFrameTest::TearDown();
        const char* arguments[] = {"test"};
        foundation::SetProcessArguments(1, arguments);
    }

    // Sets the three flags directly instead of going through the controller's own way of starting,
    // so no other start-of-run work happens. It also serves to resume a run that a test paused or
    // ended.
    void StartRun()
    {
        controller->runStarted = true;
        controller->runOver = false;
        controller->paused = false;
    }

    // Steps whole frames until at least the given time is covered. Step(0.05) runs three frames,
    // and so does Step(0.04), as two frames reach just 0.033. The small slack keeps rounding in
    // the running sum from adding a fourth frame to the first case. Zero or less steps nothing.
    void Step(double seconds)
    {
        for (double done = 0.0; done < seconds - 1e-9; done += kFrame)
            Frame(kFrame);
    }

    // Returns the new object so that calls can nest: the revive prompt's Label is made under Video
    // by passing one call's result as the parent of the next.
    Ref<GameObject> Child(const Ref<GameObject>& parent, const char* name)
    {
        const Ref<GameObject> child = Make(name);
        child->get_transform()->set_parent(parent->get_transform());
        return child;
    }

    // Returns the component and not its object; callers that need to hang further parts below it
    // ask the component for its object.
    template <typename T>
    Ref<T> ChildWith(const Ref<GameObject>& parent, const char* name)
    {
        return Child(parent, name)->AddComponent<T>();
    }

    // The text keys are derived from the name, so each button can be told apart by its texts:
    // "item2" carries "item2.name" and "item2.detail". The upgrade, item and hint entries of the
    // power-up panel all share this layout.
    Ref<GameObject> PanelButton(const Ref<GameObject>& parent, const std::string& name)
    {
        const Ref<GameObject> button = Child(parent, name.c_str());
        button->AddComponent<OrvexEngine::BoxCollider>();
        const Ref<Game::PanelButtonInfo> info = button->AddComponent<Game::PanelButtonInfo>();
        info->nameKey = Text(name + ".name");
        info->secondKey = Text(name + ".detail");
        ChildWith<Toolkit::UITextLabel>(button, "Count");
        return button;
    }

    Ref<Game::HudMeter> BuildMeter(const Ref<GameObject>& hudObject)
    {
        const Ref<GameObject> object = Child(hudObject, "Meter");
        const Ref<Game::HudMeter> built = object->AddComponent<Game::HudMeter>();
        built->fillSprite = ChildWith<Toolkit::UIFilledSprite>(object, "Fill");
        built->baseWidget = ChildWith<Toolkit::UISprite>(object, "Base");
        built->highlightWidget = ChildWith<Toolkit::UISprite>(object, "Highlight");
        built->effectsRoot = Child(object, "Effects");
        built->effectsRoot->AddComponent<Game::PowerUpIcon>();
        // The meter gets no reference to this tween, which is merely its child, so the fixture
        // keeps one. It starts disabled, so a test that finds it enabled knows the pulse was
        // started.
        pulse = ChildWith<Toolkit::TweenColor>(object, "Pulse");
        pulse->set_enabled(false);
        // The two colours differ in red, green and blue alike, so a test can tell from the fill
        // which one is in use.
        built->idleColor = OrvexEngine::Color(0.2f, 0.4f, 1.0f, 1.0f);
        built->animatingColor = OrvexEngine::Color(1.0f, 0.8f, 0.1f, 1.0f);
        return built;
    }

    Ref<Game::PauseMenu> BuildPauseMenu(const Ref<GameObject>& hudObject)
    {
        const Ref<Game::PauseMenu> menu = ChildWith<Game::PauseMenu>(hudObject, "PauseMenu");
        const Ref<GameObject> root = menu->get_gameObject();
        menu->panel = Child(root, "Panel");
        menu->firstPage = Child(root, "FirstPage");
        menu->secondPage = Child(root, "SecondPage");
        menu->optionalButton = Child(root, "Optional");
        menu->sharedButtons = Child(root, "Shared");
        const Ref<Game::ObjectiveSlots> slots = ChildWith<Game::ObjectiveSlots>(root, "Objectives");
        // The slot and tick arrays are not created here: the component must bring them with room
        // for three entries. Each tick is a child of its own slot, so hiding a slot hides its tick
        // as well.
        for (int32_t i = 0; i < 3; ++i)
        {
            const Ref<GameObject> slot = Child(slots->get_gameObject(), ("Slot" + std::to_string(i)).c_str());
            slot->AddComponent<Game::ItemCard>();
            slots->slots->SetObject(static_cast<size_t>(i), slot.Get());
            slots->checkMarks->SetObject(static_cast<size_t>(i),
                                         ChildWith<Toolkit::UISprite>(slot, "Tick").Get());
        }
        slots->emptyNotice = ChildWith<Toolkit::UISprite>(slots->get_gameObject(), "Empty");
        slots->normalPartA = ChildWith<Toolkit::UISprite>(slots->get_gameObject(), "PartA");
        slots->normalPartB = ChildWith<Toolkit::UISprite>(slots->get_gameObject(), "PartB");
        menu->objectiveSlots = slots;
        return menu;
    }

    Ref<Game::RevivePrompt> BuildRevivePrompt(const Ref<GameObject>& hudObject, const Ref<Game::RunHud>& owner)
    {
        const Ref<Game::RevivePrompt> prompt = ChildWith<Game::RevivePrompt>(hudObject, "Revive");
        const Ref<GameObject> panel = Child(prompt->get_gameObject(), "Panel");
        // Content, Video and Group are assigned to no field of the prompt. Code can reach them
        // through the panel's hierarchy alone, so their names, nesting and order are part of the
        // layout.
        Child(panel, "Content");
        Child(Child(panel, "Video"), "Label");
        const Ref<GameObject> group = Child(panel, "Group");
        ChildWith<Toolkit::UISprite>(group, "Sprite");
        ChildWith<Toolkit::UISprite>(group, "Glow");
        prompt->panel = panel->get_transform();
        const Ref<GameObject> bar = Child(panel, "Bar");
        // The slider and the tween that drives it share one object, and the slider is added first.
        // The prompt's countdown field takes the tween as a plain component, hence the conversion.
        bar->AddComponent<Toolkit::UISlider>();
        prompt->countdown = Ref<OrvexEngine::Component>(bar->AddComponent<Toolkit::TweenSlider>().Get());
        prompt->costLabel = ChildWith<Toolkit::UITextLabel>(panel, "Cost");
        // The prompt points back at the HUD that holds it, which is why BuildHud passes itself in.
        prompt->runHud = owner;
        return prompt;
    }

    Ref<Game::PowerUpPanel> BuildPowerUpPanel(const Ref<GameObject>& hudObject)
    {
        const Ref<GameObject> object = Child(hudObject, "PowerUps");
        object->AddComponent<Toolkit::UIPanelAlpha>();
        const Ref<Game::PowerUpPanel> built = object->AddComponent<Game::PowerUpPanel>();
        // The arrays are made here at their full size, five upgrades, five items and seven hints,
        // before the loops below store into them by index.
        built->upgradeIds = brisol::NewArray(brisol::ClassOf<int32_t>(), 5);
        built->itemKinds = brisol::NewArray(brisol::ClassOf<int32_t>(), 5);
        built->upgradeButtons = Game::RefArrays::Make<GameObject>(5);
        built->itemButtons = Game::RefArrays::Make<GameObject>(5);
        built->hintOverlays = Game::RefArrays::Make<GameObject>(7);
        for (int32_t i = 0; i < 5; ++i)
        {
            // Position, upgrade id and item kind are the same number, so button 3 stands for id 3.
            // The ids 0 to 4 match the items and counts that Build set up.
            built->upgradeIds->At<int32_t>(static_cast<size_t>(i)) = i;
            built->itemKinds->At<int32_t>(static_cast<size_t>(i)) = i;
            built->upgradeButtons->SetObject(static_cast<size_t>(i),
                                             PanelButton(object, "upgrade" + std::to_string(i)).Get());
            built->itemButtons->SetObject(static_cast<size_t>(i),
                                          PanelButton(object, "item" + std::to_string(i)).Get());
        }
        for (int32_t i = 0; i < 7; ++i)
            built->hintOverlays->SetObject(static_cast<size_t>(i),
                                           PanelButton(object, "hint" + std::to_string(i)).Get());
        built->gemCounter = Child(object, "Gems");
        ChildWith<Toolkit::UISprite>(built->gemCounter, "Back");
        ChildWith<Toolkit::UITextLabel>(built->gemCounter, "Count");
        built->noticeTarget = Child(object, "NoticeTarget")->get_transform();
        built->noticeLabel = ChildWith<Toolkit::UITextLabel>(object, "NoticeLabel");
        built->glowA = ChildWith<OrvexEngine::MeshRenderer>(object, "GlowA");
        built->glowB = ChildWith<OrvexEngine::MeshRenderer>(object, "GlowB");
        return built;
    }

    // Fills the HUD's references from top to bottom. Parts with a layout of their own come from
    // the builders above; the rest are plain children of the HUD's object or of the panel they
    // belong to.
    Ref<Game::RunHud> BuildHud()
    {
        const Ref<Game::RunHud> built = AddPart<Game::RunHud>("RunHud");
        const Ref<GameObject> root = built->get_gameObject();
        built->debugLabel = ChildWith<Toolkit::UITextLabel>(root, "Debug");
        built->countdownLabel = ChildWith<Toolkit::UITextLabel>(root, "Countdown");
        built->pauseButton = Child(root, "PauseButton");
        built->meter = BuildMeter(root);
        built->counters = ChildWith<Game::HudCounters>(root, "Counters");
        // Disabled, so the counters do no per-frame work of their own, while the HUD still has a
        // component to refer to.
        built->counters->set_enabled(false);
        built->pauseMenu = BuildPauseMenu(root);
        built->revivePrompt = BuildRevivePrompt(root, built);
        built->powerUpPanel = BuildPowerUpPanel(root);
        built->messagePanel = ChildWith<Toolkit::UIPanelAlpha>(root, "Message");
        built->messageBackdrop = Child(built->messagePanel->get_gameObject(), "Backdrop");
        built->messageLabel = ChildWith<Toolkit::UITextLabel>(built->messagePanel->get_gameObject(), "Text");
        built->tutorialTextRoot = Child(root, "Tutorial");
        built->swipeHand = ChildWith<Toolkit::UISprite>(built->tutorialTextRoot, "Hand")->get_transform();
        built->tutorialLabel = ChildWith<Toolkit::UITextLabel>(built->tutorialTextRoot, "Caption");
        const Ref<GameObject> hints = Child(root, "Hints");
        built->hintRoot = hints->get_transform();
        built->hintPanel1 = ChildWith<Toolkit::UIPanelAlpha>(hints, "Hint1");
        // Unlike the other hint panels, this one sits on the Hints object itself, which is the
        // parent of the rest. Deactivating its object therefore hides every hint panel.
        built->hintPanel2 = hints->AddComponent<Toolkit::UIPanelAlpha>();
        built->hintPanel3 = ChildWith<Toolkit::UIPanelAlpha>(hints, "Hint3");
        built->hintPanel4 = ChildWith<Toolkit::UIPanelAlpha>(hints, "Hint4");
        // The arrow and the hint text belong to the fourth panel and are shown or hidden together
        // with it.
        built->hintArrow = Child(built->hintPanel4->get_gameObject(), "Arrow")->get_transform();
        built->hintLabel = ChildWith<Toolkit::UITextLabel>(built->hintPanel4->get_gameObject(), "Text");
        built->hintPanel5 = ChildWith<Toolkit::UIPanelAlpha>(hints, "Hint5");
        built->hintPanel6 = ChildWith<Toolkit::UIPanelAlpha>(hints, "Hint6");
        built->hintPanel7 = ChildWith<Toolkit::UIPanelAlpha>(hints, "Hint7");
        built->hintPanel8 = ChildWith<Toolkit::UIPanelAlpha>(hints, "Hint8");
        built->hintPanel9 = ChildWith<Toolkit::UIPanelAlpha>(hints, "Hint9");
        // The offer has a holder between itself and the HUD, so its position is relative to a
        // parent that no other part shares.
        const Ref<GameObject> offerHolder = Child(root, "OfferHolder");
        built->offerPanel = ChildWith<Toolkit::UIPanelAlpha>(offerHolder, "Offer");
        const Ref<GameObject> offer = built->offerPanel->get_gameObject();
        built->offerLabel = ChildWith<Toolkit::UITextLabel>(offer, "Text");
        built->offerButton = Ref<OrvexEngine::Component>(ChildWith<OrvexEngine::BoxCollider>(offer, "Tap").Get());
        built->pointer = ChildWith<Toolkit::UISprite>(offer, "Pointer");
        built->pointerRing = Child(offer, "Ring");
        // The ring is held twice, as an object and as the sprite on that same object, so a change
        // to either shows on the other.
        built->pointerRingWidget = built->pointerRing->AddComponent<Toolkit::UISprite>();
        built->offerGlow = ChildWith<Toolkit::UISprite>(offer, "Glow");
        built->noticePanel = ChildWith<Toolkit::UIPanelAlpha>(root, "Notice");
        built->itemButtons = Game::RefArrays::Make<Game::EnvironmentKeyBanner>(4);
        for (int32_t i = 0; i < 4; ++i)
        {
            const Ref<Game::EnvironmentKeyBanner> button =
                ChildWith<Game::EnvironmentKeyBanner>(root, ("Item" + std::to_string(i)).c_str());
            // Banner indexes start at 0 but environments at 1 here: entry 0 is for environment 1
            // and entry 3 for environment 4. Environment 0 has no banner.
            button->environment = i + 1;
            built->itemButtons->SetObject(static_cast<size_t>(i), button.Get());
        }
        const Ref<Toolkit::UIPanelAlpha> progress = ChildWith<Toolkit::UIPanelAlpha>(root, "Progress");
        // The HUD's field takes a plain component, so the typed local is kept for adding the
        // children below.
        built->progressPanel = Ref<OrvexEngine::Component>(progress.Get());
        built->progressSlider = ChildWith<Toolkit::UISlider>(progress->get_gameObject(), "Bar");
        built->progressIcon = ChildWith<Toolkit::UISprite>(progress->get_gameObject(), "Icon");
        built->progressLabel = ChildWith<Toolkit::UITextLabel>(progress->get_gameObject(), "Name");
        return built;
    }

    bool Active(const Ref<GameObject>& object) { return object->get_activeSelf(); }
    float TimeScale() { return OrvexEngine::Time::get_timeScale(); }

    Ref<Game::StateRegistry> registry;
    Ref<Game::StateRecord> record;
    Ref<Game::GameController> controller;
    Ref<Game::PlayerCharacter> runner;
    Ref<Game::RunHud> hud;
    Ref<Game::PauseScreen> pauseScreen;
    Ref<Game::ConfirmDialog> dialog;
    Ref<HudDoubles::RecordingGameOverScreen> gameOver;
    Ref<HudDoubles::RecordingPrizeBoard> prizeBoard;
    Ref<Toolkit::TweenColor> pulse;

private:
    // The process arguments name this folder for the length of a test, so it is a member and
    // outlives TearDown, which resets them.
    TemporaryFolder m_Bundle;
};

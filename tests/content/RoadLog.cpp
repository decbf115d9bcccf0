// road-log INPUT FOLDER [FRAMES]: plays a replay through bilm's own shell in
// this process, on the home and device profile the environment names (as
// bilm finds them), without screenshots, and writes to FOLDER/road.log what
// the runs did, a line per event, key=value words with the frame first: the
// pieces the runner enters (with what moves the tutorial's steps on), its
// jumps, slides and turns, the pickups it takes, its deaths and revivals, the
// tutorial's steps and the controller's states. The observer only reads, so
// the run is the one bilm plays (its marked frames come out byte for byte the
// same); place_road.py places the road's swipes from these lines.

#include "game/gameplay/PooledPickup.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/objects/TouchControlScheme.h"
#include "game/track/TrackPiece.h"
#include "game/track/TrackPieceRunnerLink.h"
#include "platform/brisol/Closure.h"
#include "scriptapi/Transform.h"
#include "tests/support/GameScene.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using brisol::Ref;
using Game::GameController;
using Game::PlayerCharacter;
using Game::RunnerTrackPiece;

bool Alive(const Ref<OrvexEngine::Object>& object)
{
    return OrvexEngine::Object::op_Implicit(object);
}

std::string Fixed(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f", static_cast<double>(value));
    return text;
}

class RoadLog
{
public:
    explicit RoadLog(const std::string& path) : m_Log(path) {}

    void Watch(uint64_t frame);

private:
    void Subscribe();
    void Line(uint64_t frame, const std::string& event, const std::string& words);
    void Changed(uint64_t frame, const char* event, int32_t value, int32_t& last);
    static std::string Where(const GameController& controller, PlayerCharacter& runner);
    static std::string Tutorial(GameController& controller, PlayerCharacter& runner);
    static std::string PowerUp(const GameController& controller);

    std::ofstream m_Log;
    bool m_Subscribed = false;
    std::vector<std::string> m_Entered;
    std::vector<int32_t> m_Collected;
    std::vector<bool> m_Turns;
    int32_t m_State = -1;
    int32_t m_Step = -100;
    int32_t m_Tutorial = -1;
    int32_t m_Dead = 0;
    int32_t m_Taps = 0;
    std::string m_Action = "run";
};

void RoadLog::Subscribe()
{
    m_Subscribed = true;
    PlayerCharacter::AddPieceChanged(
        [this](RunnerTrackPiece*, RunnerTrackPiece* current)
        {
            if (current == nullptr)
                return;
            const char* junction = !current->IsTurnPiece() ? "0" : current->IsLeftTurn() ? "left" : "right";
            m_Entered.push_back("piece=" + std::to_string(current->Id()) + " junction=" + junction);
        });
    GameController::add_TurnTaken(brisol::MakeClosure<Game::TurnTakenHandler>(
        [](RoadLog* log, bool left) { log->m_Turns.push_back(left); }, this));
    Game::PooledPickup::AddCollectedListener(brisol::MakeClosure<Game::PickupCollectedHandler>(
        [](RoadLog* log, int32_t kind) { log->m_Collected.push_back(kind); }, this));
}

void RoadLog::Line(uint64_t frame, const std::string& event, const std::string& words)
{
    m_Log << "frame=" << frame << " event=" << event << (words.empty() ? "" : " ") << words << "\n";
}

void RoadLog::Changed(uint64_t frame, const char* event, int32_t value, int32_t& last)
{
    if (value != last)
        Line(frame, event, "value=" + std::to_string(value));
    last = value;
}

std::string RoadLog::Where(const GameController& controller, PlayerCharacter& runner)
{
    const OrvexEngine::Vector3 at = runner.get_CachedTransform()->get_position();
    return "piece=" + std::to_string(runner.CurrentPiece != nullptr ? runner.CurrentPiece->Id() : -1) +
           " distance=" + Fixed(controller.get_Distance()) + " x=" + Fixed(at.x) + " y=" + Fixed(at.y) +
           " z=" + Fixed(at.z) + " speed=" + Fixed(runner.GetSpeed()) + " step=" +
           std::to_string(controller.tutorialStep) + " laid=" + std::to_string(controller.tutorialLaidStep);
}

// What moves the tutorial's steps on: the piece's mark, the step's prompt and
// the HUD's caption.
std::string RoadLog::Tutorial(GameController& controller, PlayerCharacter& runner)
{
    const Game::TrackPiece* piece =
        runner.CurrentPiece != nullptr ? Game::TrackPieceRunnerLink::PieceOf(runner.CurrentPiece) : nullptr;
    Game::TutorialHudLink* hud = controller.links.tutorialHud;
    return std::string("marked=") + (piece == nullptr ? "-" : piece->TutorialMarked ? "1" : "0") +
           " ready=" + (controller.tutorialStepReady ? "1" : "0") +
           " prompt=" + (controller.tutorialPromptShown ? "1" : "0") +
           " caption=" + (hud == nullptr ? "-" : hud->IsCaptionShown() ? "1" : "0");
}

// The power-up the meter has readied ("-" for none), and whether it runs or
// the tutorial saw it used.
std::string RoadLog::PowerUp(const GameController& controller)
{
    const Ref<Game::PowerUp>& held = controller.heldPowerUp;
    return std::string("held=") + (held.IsNull() ? "-" : std::to_string(held->Kind)) +
           " active=" + (controller.IsPowerUpActive() ? "1" : "0") +
           " used=" + (controller.tutorialPowerUpUsed ? "1" : "0");
}

void RoadLog::Watch(uint64_t frame)
{
    const Ref<GameController> controller = GameController::get_Instance();
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (!Alive(controller) || !Alive(runner))
        return;
    if (!m_Subscribed)
        Subscribe();
    Changed(frame, "state", controller->runState, m_State);
    Changed(frame, "tutorial", controller->get_IsTutorial() ? 1 : 0, m_Tutorial);
    Changed(frame, "step", controller->tutorialStep, m_Step);
    for (const std::string& entered : m_Entered)
        Line(frame, "enter", entered + " " + Where(*controller, *runner) + " " + Tutorial(*controller, *runner));
    m_Entered.clear();
    for (bool left : m_Turns)
        Line(frame, "turn", std::string("way=") + (left ? "left" : "right"));
    m_Turns.clear();
    for (int32_t kind : m_Collected)
        Line(frame, "collect", "kind=" + std::to_string(kind));
    m_Collected.clear();
    const std::string action = runner->IsJumping ? "jump" : runner->IsSliding ? "slide" : "run";
    if (action != m_Action)
        Line(frame, "action", "action=" + action);
    m_Action = action;
    const int32_t dead = runner->IsDead ? 1 : 0;
    if (dead != m_Dead)
        Line(frame, dead != 0 ? "death" : "alive",
             "cause=" + std::to_string(runner->DeathCause) + " " + Where(*controller, *runner));
    m_Dead = dead;
    if (frame % 60 == 0 && controller->runStarted)
        Line(frame, "tick", Where(*controller, *runner) + " meter=" + Fixed(runner->powerMeter) + " " +
                                PowerUp(*controller));
    // The touches that reach the touch scheme, and what a double tap found.
    if (const Ref<Game::TouchControlScheme> touch = Game::TouchControlScheme::GetCurrent();
        Alive(touch) && touch->TapCount != m_Taps)
    {
        m_Taps = touch->TapCount;
        Line(frame, "taps", "count=" + std::to_string(m_Taps) + " " + PowerUp(*controller));
    }
    // Whoever places the swipes reads the log while the run goes on.
    m_Log.flush();
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: road-log INPUT FOLDER [FRAMES]\n");
        return 2;
    }
    const std::string folder = argv[2];
    RoadLog log(folder + "/road.log");
    ShellGameRun run;
    run.bundle = ORVEX_BUILT_BUNDLE;
    run.input = argv[1];
    run.frames = argc > 3 ? std::atol(argv[3]) : 30000;
    for (uint64_t frame = 1; frame <= static_cast<uint64_t>(run.frames); ++frame)
        run.actions[frame] = [&log, frame] { log.Watch(frame); };
    return run.Run();
}

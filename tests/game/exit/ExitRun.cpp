/*
 * Replays an input file through the game and records what happens, frame by frame, in run.log,
 * with screen points for marked frames in probes.txt. RunExitReplay attaches Recorder::Watch to
 * the frames from 2 on; Watch logs the launch until the run has started, then the run itself up to
 * the last frame. Listeners only put what they hear into lists, and Watch writes and empties
 * those, so the order of lines within a frame is Watch's and not that of the game's calls. The
 * recorder must outlive the run, because the listeners and the controller hold its address.
 */
#include "tests/game/exit/ExitRun.h"

#include "game/gameplay/Environment.h"
#include "game/gameplay/PooledPickup.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/objects/PlayerEffects.h"
#include "game/objects/RunCameraRig.h"
#include "game/screens/GameOverScreen.h"
#include "game/screens/MessagePopup.h"
#include "game/screens/PrizePickScreen.h"
#include "game/screens/RevivePrompt.h"
#include "game/screens/RunHud.h"
#include "game/screens/TitleScreen.h"
#include "game/screens/UIManager.h"
#include "game/services/StateRegistry.h"
#include "game/track/TrackPiece.h"
#include "platform/brisol/Closure.h"
#include "scriptapi/Animation.h"
#include "scriptapi/AnimationState.h"
#include "scriptapi/Camera.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/PlayerPrefs.h"
#include "scriptapi/RenderSettings.h"
#include "scriptapi/Transform.h"
#include "scriptlibs/pool/PoolManager.h"
#include "tests/game/gameplay/Frames/SceneRunSetUp.h"
#include "tests/support/GameScene.h"

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace
{
using brisol::Ref;
using Game::GameController;
using Game::PlayerCharacter;
using Game::RunnerTrackPiece;
using OrvexEngine::Vector3;

// The engine's own conversion decides, not the reference alone, so the rest of the code asks this
// before it uses an engine object.
bool Alive(const Ref<OrvexEngine::Object>& object)
{
    return OrvexEngine::Object::op_Implicit(object);
}

// Three decimals in every case, 1.5 as "1.500", so that logs can be compared as text. A number too
// long for the buffer is cut by snprintf, not written past its end.
std::string Fixed(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.3f", static_cast<double>(value));
    return text;
}

// No spaces between the coordinates, so that a point stays one word in a line split at spaces.
std::string Place(const Vector3& at)
{
    return Fixed(at.x) + "," + Fixed(at.y) + "," + Fixed(at.z);
}

// A part that is missing or no longer alive counts as not shown, so callers can pass a screen
// without a check of their own.
template <typename Part>
bool Shown(const Ref<Part>& part)
{
    return Alive(part) && part->get_gameObject()->get_active();
}

// The number a saved record holds under `key`, -1 without one.
long SavedNumber(const std::string& saved, const std::string& key)
{
    // The quotes belong to the search, so a key is not found inside a longer one.
    const size_t at = saved.find("\"" + key + "\"");
    if (at == std::string::npos)
        return -1;
    // The search starts just past the key's closing quote and skips the colon and an opening
    // quote: both "runs":12 and "runs":"12" give 12. The key's value must be a number, as the
    // search goes on to the next digit wherever that is.
    const size_t digits = saved.find_first_of("-0123456789", at + key.size() + 2);
    return digits == std::string::npos ? -1 : std::atol(saved.c_str() + digits);
}

// A file that cannot be opened gives an empty text, from which SavedNumber makes -1.
std::string ReadWhole(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

Ref<ScriptLibs::SpawnPool> PoolNamed(const char* name)
{
    // Stays null when no pool has the name; callers find out through Alive.
    Ref<ScriptLibs::SpawnPool> pool;
    (*ScriptLibs::PoolManager::Pools)->TryGetValue(brisol::NewStringFromUTF8(name), pool);
    return pool;
}

// The clips the runner's model plays, by name, joined by "+"; a queued copy
// counts as its clip.
std::string PlayingClips(const Ref<OrvexEngine::Animation>& animation)
{
    // A set both sorts and removes repeats, so a clip and its queued copy give one name and the
    // joined text does not depend on the order of the states.
    std::set<std::string> names;
    for (int32_t i = 0; Alive(animation) && i < animation->GetStateCount(); ++i)
    {
        const Ref<OrvexEngine::AnimationState> state = animation->GetStateAtIndex(i);
        if (state.IsNull() || !animation->IsPlaying(state->get_name()))
            continue;
        std::string name = state->get_name()->ToUTF8();
        // Only the part before the first space is kept; a name without a space is kept whole.
        name = name.substr(0, name.find(' '));
        names.insert(name);
    }
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : "+") + name;
    return joined.empty() ? "-" : joined;
}

// The frames the replay marks, with their labels.
std::map<uint64_t, std::string> MarkedFrames(const std::string& input)
{
    std::map<uint64_t, std::string> marked;
    std::ifstream file(input);
    std::string line;
    while (std::getline(file, line))
    {
        // A line such as "120 screenshot start" marks frame 120 with "start". Other commands and
        // lines of fewer than three words are passed over, and of two marks on one frame the later
        // label stays.
        std::istringstream words(line);
        uint64_t frame = 0;
        std::string command, label;
        if (words >> frame >> command >> label && command == "screenshot")
            marked[frame] = label;
    }
    return marked;
}

// Keeps what the last frame showed, so that most events are logged when something changes and not
// on every frame.
class Recorder
{
public:
    // Both files are opened here, and an output stream does not create folders, so the output
    // folder must exist before a recorder is made.
    explicit Recorder(const ExitRunFiles& files)
        : m_Log(files.folder + "/run.log"), m_Probes(files.folder + "/probes.txt"), m_Marked(MarkedFrames(files.input))
    {
    }

    void Watch(uint64_t frame);

    // Handed to the controller by address in SetUp and read again for the run counter in the log's
    // last line.
    RegistryRecords records;

private:
    void SetUp();
    void WatchLaunch(uint64_t frame);
    void WatchRunEnd(uint64_t frame, const GameController& controller, PlayerCharacter& runner);
    void Line(uint64_t frame, const std::string& event, const std::string& words);
    std::string State(const GameController& controller, PlayerCharacter& runner);
    void CountPieces();
    void Probe(uint64_t frame, const std::string& label, PlayerCharacter& runner);

    std::ofstream m_Log;
    std::ofstream m_Probes;
    std::map<uint64_t, std::string> m_Marked;
    bool m_Started = false;
    uint64_t m_StartFrame = 0;
    // This list and the next two are filled by the listeners and emptied by Watch.
    std::vector<int32_t> m_Collected;
    std::vector<bool> m_Turns;
    std::vector<std::pair<int, std::string>> m_Entered; // piece id, "left", "right" or "0"
    // Addresses used only to compare one frame with the next; nothing is read through them.
    std::set<const void*> m_LivePieces;
    long m_Spawned = 0;
    long m_Released = 0;
    long m_TurnCount = 0;
    // The same mark PlayingClips gives when nothing plays, so the first clip that does play counts
    // as a change.
    std::string m_Clip = "-";
    std::string m_Action = "run";
    int32_t m_Coins = 0;
    // The flags here and below let their event be logged once and are not set back.
    bool m_DeathLogged = false;
    bool m_EndLogged = false;
    std::string m_Launch;
    bool m_PromptLogged = false;
    bool m_GameOverLogged = false;
    bool m_PrizesLogged = false;
    // The count of completed runs last seen; a different count in the registry means a run has
    // just been committed.
    int32_t m_RunsCompleted = 0;
};

// Before the title's Play: the run's parts the scene does not carry yet and
// the listeners. The run's end goes to the scene's own HUD and screens.
void Recorder::SetUp()
{
    // Watch calls this on a single frame and does not try again: without a live controller by
    // then, no listener is added.
    const Ref<GameController> controller = GameController::get_Instance();
    if (!Alive(controller))
        return;
    // What the environments' set-up gives a run before the first one: the
    // current environment's piece models in the model pool.
    PrepareFirstSceneRun();
    controller->links.records = &records;
    // Takes the count as it stands before the run, so that runs from an earlier session are not
    // logged as a commit.
    if (const Ref<Game::StateRegistry> registry = Game::StateRegistry::Instance())
        m_RunsCompleted = registry->GetPlayerRecord()->RunsCompleted;
    PlayerCharacter::AddPieceChanged(
        [this](RunnerTrackPiece*, RunnerTrackPiece* current)
        {
            // A piece that is not a turn gives "0", and so does leaving the track with no current
            // piece, which has the id -1.
            const bool junction = current != nullptr && current->IsTurnPiece();
            m_Entered.emplace_back(current != nullptr ? current->Id() : -1,
                                   !junction ? "0" : current->IsLeftTurn() ? "left" : "right");
        });
    // The closure carries the recorder as its first argument, since the lambda itself captures
    // nothing.
    GameController::add_TurnTaken(brisol::MakeClosure<Game::TurnTakenHandler>(
        [](Recorder* recorder, bool left) { recorder->m_Turns.push_back(left); }, this));
    Game::PooledPickup::AddCollectedListener(brisol::MakeClosure<Game::PickupCollectedHandler>(
        [](Recorder* recorder, int32_t kind) { recorder->m_Collected.push_back(kind); }, this));
}

// The launch as the player meets it, a line whenever what it shows changes
// and every tenth frame: the intro clip on the camera's grandparent, the
// rig, the camera follow, the welcome popup, the title and the camera.
void Recorder::WatchLaunch(uint64_t frame)
{
    // Until both the controller and the screens' manager exist there is nothing to describe, so
    // the first frames may have no line.
    const Ref<GameController> controller = GameController::get_Instance();
    const Ref<Game::UIManager> manager = *Game::UIManager::Instance;
    if (!Alive(controller) || !manager)
        return;
    const Ref<OrvexEngine::GameObject> holder =
        OrvexEngine::GameObject::Find(brisol::NewStringFromUTF8("CameraIntro"));
    // A holder that is missing or already gone simply reads as intro=0.
    const Ref<OrvexEngine::Animation> intro = Alive(holder) ? holder->GetComponent<OrvexEngine::Animation>() : nullptr;
    const Ref<Game::RunCameraRig> rig = Game::RunCameraRig::get_Instance();
    std::ostringstream words;
    words << "intro=" << (Alive(intro) && intro->IsPlaying(brisol::NewStringFromUTF8("camera_intro")) ? 1 : 0)
          << " rig=" << (Alive(rig) && rig->get_enabled() ? 1 : 0) << " follow=" << controller->cameraFollowFlag
          << " popup=" << Shown(manager->messagePopup) << " title=" << Shown(manager->titleScreen)
          << " run=" << controller->runStarted;
    const std::string launch = words.str();
    // The camera's place is left out of the comparison and added only when a line is written;
    // otherwise a moving camera would make every frame a change.
    if (launch != m_Launch || frame % 10 == 0)
    {
        const Vector3 camera = Alive(OrvexEngine::Camera::get_main())
                                   ? OrvexEngine::Camera::get_main()->get_transform()->get_position()
                                   : Vector3();
        Line(frame, "launch", launch + " camera=" + Place(camera));
    }
    m_Launch = launch;
}

// The run's end through the scene's screens: the revive prompt, the
// game-over screen (or the prize board) and the results panel's commit of
// the run, read back from the saved record.
void Recorder::WatchRunEnd(uint64_t frame, const GameController& controller, PlayerCharacter& runner)
{
    const Ref<Game::UIManager> manager = *Game::UIManager::Instance;
    if (!manager)
        return;
    const Ref<Game::RunHud> hud = manager->runHud;
    // Each link is checked before the next is followed, and it is the prompt's panel, not the
    // prompt object, that tells whether the player sees it.
    if (!m_PromptLogged && Alive(hud) && Alive(hud->revivePrompt) && Alive(hud->revivePrompt->panel) &&
        hud->revivePrompt->panel->get_gameObject()->get_active())
    {
        m_PromptLogged = true;
        Line(frame, "prompt", "");
    }
    if (!m_GameOverLogged && Shown(manager->screen4))
    {
        m_GameOverLogged = true;
        Line(frame, "gameover", "");
    }
    if (!m_PrizesLogged && Shown(manager->screen12))
    {
        m_PrizesLogged = true;
        Line(frame, "prizes", "");
    }
    const Ref<Game::StateRegistry> registry = Game::StateRegistry::Instance();
    // The count changes when the run is committed, so the frames before it and after it return
    // here and each commit gives one line.
    if (!registry || registry->GetPlayerRecord()->RunsCompleted == m_RunsCompleted)
        return;
    m_RunsCompleted = registry->GetPlayerRecord()->RunsCompleted;
    // Read from the file on disk and not from the registry's record, so the line shows what was
    // really saved. Score and distance, by contrast, come from the live run, the distance cut to
    // whole units.
    const std::string saved = ReadWhole(registry->GetSavePathA());
    std::ostringstream words;
    words << "score=" << runner.Score << " distance=" << static_cast<long>(controller.get_Distance())
          << " runs=" << SavedNumber(saved, "runsCompleted") << " best=" << SavedNumber(saved, "bestScore")
          << " tally=" << SavedNumber(saved, "lifetimeRunTally");
    Line(frame, "commit", words.str());
}

// Without words no space is left at the end: "frame=90 event=prompt".
void Recorder::Line(uint64_t frame, const std::string& event, const std::string& words)
{
    m_Log << "frame=" << frame << " event=" << event << (words.empty() ? "" : " ") << words << "\n";
}

// The tick, death and end lines share this text, so they can be compared field by field. Values
// that do not apply are -1: the piece when the runner is on none, the cause while it lives.
std::string Recorder::State(const GameController& controller, PlayerCharacter& runner)
{
    std::ostringstream words;
    const Vector3 camera = Alive(OrvexEngine::Camera::get_main())
                               ? OrvexEngine::Camera::get_main()->get_transform()->get_position()
                               : Vector3();
    const Ref<Game::PlayerEffects> effects = runner.GetComponent<Game::PlayerEffects>();
    const bool effectPlaying = Alive(effects) && Alive(effects->PowerUpEffect) && effects->PowerUpEffect->get_isPlaying();
    words << "state=" << controller.runState << " distance=" << Fixed(controller.get_Distance())
          << " score=" << runner.Score << " coins=" << runner.RunCoins << " gems=" << runner.RunGems
          << " piece=" << (runner.CurrentPiece != nullptr ? runner.CurrentPiece->Id() : -1)
          << " spawned=" << m_Spawned << " released=" << m_Released << " turns=" << m_TurnCount
          << " clip=" << m_Clip << " effect=" << (effectPlaying ? 1 : 0)
          << " fog=" << Fixed(OrvexEngine::RenderSettings::get_fogDensity())
          << " whiteout=" << (runner.IsWhiteOutFull() ? 1 : 0) << " camera=" << Fixed(camera.x) << ","
          << Fixed(camera.y) << "," << Fixed(camera.z) << " cause=" << (runner.IsDead ? runner.DeathCause : -1);
    return words.str();
}

// Pieces the track pool hands out and takes back, counted as its list of
// spawned instances changes.
void Recorder::CountPieces()
{
    const Ref<ScriptLibs::SpawnPool> pool = PoolNamed("Track");
    if (!Alive(pool))
        return;
    // Compares this frame's instances with those of the frame before: if the pieces A and B become
    // B and C, spawned and released each go up by one.
    std::set<const void*> live;
    const auto spawned = pool->get_Spawned();
    for (int32_t i = 0; i < spawned->get_Count(); ++i)
        live.insert(spawned->get_Item(i).Get());
    for (const void* piece : live)
        m_Spawned += m_LivePieces.count(piece) == 0 ? 1 : 0;
    for (const void* piece : m_LivePieces)
        m_Released += live.count(piece) == 0 ? 1 : 0;
    // Replaced last, because both loops above still need the old set.
    m_LivePieces = std::move(live);
}

void Recorder::Watch(uint64_t frame)
{
    // Comes first, so the listeners are in place before the launch is looked at on the same frame.
    if (frame == kExitSetUpFrame)
        SetUp();
    const Ref<GameController> controller = GameController::get_Instance();
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (!m_Started)
        WatchLaunch(frame);
    // The title's Play, tapped the frame before, has started the run.
    if (!m_Started && frame > kExitSetUpFrame && Alive(controller) && controller->runStarted)
    {
        m_Started = true;
        // The ticks are counted from this frame and not from the start of the program.
        m_StartFrame = frame;
    }
    // Nothing below runs before the start, so a run that never starts gets no end line either.
    if (!m_Started || !Alive(controller) || !Alive(runner) || m_EndLogged)
        return;
    WatchRunEnd(frame, *controller, *runner);
    CountPieces();
    // Pieces entered before the start was noticed have waited in the list and are written on the
    // run's first frame.
    for (const auto& [piece, junction] : m_Entered)
        Line(frame, "enter", "piece=" + std::to_string(piece) + " junction=" + junction);
    m_Entered.clear();
    const std::string clip = PlayingClips(runner->ModelAnimation);
    const std::string action = runner->IsJumping ? "jump" : runner->IsSliding ? "slide" : "run";
    // Clip and action are watched together, because a jump or slide may begin or end while the
    // same clip plays on.
    if (clip != m_Clip || action != m_Action)
    {
        m_Clip = clip;
        m_Action = action;
        Line(frame, "clip", "clip=" + clip + " action=" + action);
    }
    for (bool left : m_Turns)
    {
        // Counted when written, so the turns in a state line match the turn lines above it.
        ++m_TurnCount;
        Line(frame, "turn", std::string("way=") + (left ? "left" : "right"));
    }
    m_Turns.clear();
    if (!m_Collected.empty())
    {
        std::string kinds;
        for (int32_t kind : m_Collected)
            kinds += (kinds.empty() ? "" : ",") + std::to_string(kind);
        // The pickups of one frame share a line: two of kind 0 that take the coins from 10 to 12
        // give "kinds=0,0 paid=2".
        Line(frame, "collect", "kinds=" + kinds + " paid=" + std::to_string(runner->RunCoins - m_Coins));
        m_Collected.clear();
    }
    // Brought up to date on every frame, with or without a pickup, so that paid covers this frame
    // alone.
    m_Coins = runner->RunCoins;
    // Logs the first death only; a runner that is revived and dies again adds no second line.
    if (runner->IsDead && !m_DeathLogged)
    {
        m_DeathLogged = true;
        Line(frame, "death", State(*controller, *runner));
        // Whoever places the swipes reads the log while the run goes on.
        m_Log.flush();
    }
    // The start frame itself gives the first tick: a run that starts on frame 50 has ticks on 50,
    // 80, 110 and so on.
    if ((frame - m_StartFrame) % 30 == 0)
        Line(frame, "tick", State(*controller, *runner));
    if (const auto mark = m_Marked.find(frame); mark != m_Marked.end())
        Probe(frame, mark->second, *runner);
    // The last frame that has an action. Closing the log here keeps later calls, if there were
    // some, from adding lines after the end.
    if (frame == static_cast<uint64_t>(kExitFrames))
    {
        m_EndLogged = true;
        Line(frame, "end", State(*controller, *runner) + " runCounter=" + std::to_string(records.runCounter));
        m_Log.flush();
    }
}

// The point `distance` along the runner's path ahead of it, with the path's
// heading there; false when the track ends sooner.
bool AheadOnPath(const PlayerCharacter& runner, float distance, Vector3& point, Vector3& heading)
{
    // A piece needs two points to have a direction at all.
    const RunnerTrackPiece* piece = runner.CurrentPiece;
    if (piece == nullptr || piece->PathPoints().size() < 2)
        return false;
    const Vector3 at = runner.CachedTransform->get_position();
    // From the path point nearest the runner.
    size_t from = 0;
    // Squared lengths are enough to find the nearest point and save the roots.
    float nearest = 1e9f;
    for (size_t i = 0; i < piece->PathPoints().size(); ++i)
    {
        const float d = (piece->PathPoints()[i] - at).get_sqrMagnitude();
        if (d < nearest)
        {
            nearest = d;
            from = i;
        }
    }
    Vector3 last = piece->PathPoints()[from];
    // What is left to walk, counted from that nearest path point and not from the runner itself.
    // With points 4 apart and a distance of 10 it goes 10, 6, 2, and the answer lies 2 into the
    // third step.
    float left = distance;
    size_t index = from + 1;
    // The limit of eight pieces ends the walk even if the pieces should lead back to one another.
    for (int pieces = 0; piece != nullptr && pieces < 8; ++pieces)
    {
        const std::vector<Vector3>& points = piece->PathPoints();
        for (; index < points.size(); ++index)
        {
            const Vector3 step = points[index] - last;
            const float length = step.get_magnitude();
            // Two points in the same place give no heading, and the second condition keeps the
            // division below from dividing by zero.
            if (length >= left && length > 0.0f)
            {
                heading = step * (1.0f / length);
                point = last + heading * left;
                return true;
            }
            left -= length;
            last = points[index];
        }
        // The last point is kept across the change of piece, so the gap between the end of one
        // piece and the start of the next counts as a step too.
        piece = piece->Next();
        index = 0;
    }
    return false;
}

std::string ScreenPoint(const Ref<OrvexEngine::Camera>& camera, Vector3 world)
{
    const Vector3 screen = camera->WorldToScreenPoint(world);
    // Written as a negation so that a depth that is not a number is turned away together with
    // points behind the camera.
    if (!(screen.z > 0.0f))
        return "none";
    const int x = static_cast<int>(screen.x);
    // Screen points count from the bottom and image rows from the top: with a height of 720, a y
    // of 0.5 becomes row 719 and a y of 719.2 becomes row 0.
    const int y = camera->get_pixelHeight() - 1 - static_cast<int>(screen.y);
    if (x < 0 || y < 0 || x >= camera->get_pixelWidth() || y >= camera->get_pixelHeight())
        return "none";
    return std::to_string(x) + " " + std::to_string(y);
}

// Where the marked frame should show the runner's middle, the road 10 units
// ahead in a lane no pickup is near, and the middle of a coin 8 to 20 units
// ahead ("none" where there is none).
void Recorder::Probe(uint64_t frame, const std::string& label, PlayerCharacter& runner)
{
    const Ref<OrvexEngine::Camera> camera = OrvexEngine::Camera::get_main();
    // Without a camera the marked frame gets no line at all, not even one with "none".
    if (!Alive(camera))
        return;
    const Vector3 at = runner.CachedTransform->get_position();
    // The runner's middle is taken as 0.9 units above its transform's position.
    m_Probes << frame << " " << label << " fog=" << Fixed(OrvexEngine::RenderSettings::get_fogDensity())
             << " whiteout=" << (runner.IsWhiteOutFull() ? 1 : 0) << " runner "
             << ScreenPoint(camera, at + Vector3(0.0f, 0.9f, 0.0f));
    std::vector<Vector3> pickups;
    const Ref<ScriptLibs::SpawnPool> pool = PoolNamed(Game::kPickupPoolName);
    const auto spawned = Alive(pool) ? pool->get_Spawned() : nullptr;
    // Only active instances count as pickups that could cover the road.
    for (int32_t i = 0; spawned && i < spawned->get_Count(); ++i)
        if (Alive(spawned->get_Item(i)) && spawned->get_Item(i)->get_gameObject()->get_active())
            pickups.push_back(spawned->get_Item(i)->get_position());
    // Along the path where the pieces ahead have theirs, else straight on.
    Vector3 ahead, heading;
    if (!AheadOnPath(runner, 10.0f, ahead, heading))
    {
        heading = runner.CachedTransform->get_forward();
        ahead = at + heading * 10.0f;
    }
    std::string road = "none";
    {
        // For a heading along +z this gives +x, so the negative lanes below lie on the other side
        // of the path.
        const Vector3 side = Vector3::Cross(Vector3(0.0f, 1.0f, 0.0f), heading);
        // Beside the lane centres, clear of the centre mark.
        for (const float lane : {-1.2f, 1.2f, -0.45f, 0.45f})
        {
            // Tried in the order of the list, the outer places before the inner ones, and the
            // first clear one is taken.
            const Vector3 point = ahead + side * lane;
            bool clear = true;
            for (const Vector3& pickup : pickups)
                clear = clear && (pickup - point).get_sqrMagnitude() > 1.0f;
            if (clear)
            {
                // The choice is final even when the point lies outside the picture: road is then
                // "none" and no other lane is tried.
                road = ScreenPoint(camera, point);
                break;
            }
        }
    }
    m_Probes << " road " << road;
    // The coin is measured along the runner's own forward direction, not along the path, so beyond
    // a bend it may count differently from the road point.
    const Vector3 forward = runner.CachedTransform->get_forward();
    std::string coin = "none";
    float best = 1e9f;
    for (int32_t i = 0; spawned && i < spawned->get_Count(); ++i)
    {
        const Ref<OrvexEngine::Transform> item = spawned->get_Item(i);
        const Ref<Game::PooledPickup> pickup = Alive(item) ? item->GetComponent<Game::PooledPickup>() : nullptr;
        // Leaves only coins that the picture can show: not collected, active and with a renderer
        // that is switched on.
        if (!Alive(pickup) || !Alive(pickup->Model) || !pickup->IsCoin() || pickup->IsCollected || !item->get_gameObject()->get_active() ||
            !Alive(pickup->MainRenderer) || !pickup->MainRenderer->get_enabled())
            continue;
        const Vector3 centre = pickup->Model->get_position();
        const float along = Vector3::Dot(centre - at, forward);
        // 14 is the middle of the range from 8 to 20, and the coin nearest to it wins: of coins at
        // 9 and 16 units, 5 and 2 away from 14, the second is taken. On a tie the earlier one
        // stays.
        if (along < 8.0f || along > 20.0f || std::abs(along - 14.0f) >= best)
            continue;
        best = std::abs(along - 14.0f);
        coin = ScreenPoint(camera, centre);
    }
    m_Probes << " coin " << coin << "\n";
    // Written out at once, so the line of a marked frame can be read while the run goes on.
    m_Probes.flush();
}
} // namespace

int RunExitReplay(const ExitRunFiles& files)
{
    // Must come before the recorder, whose log files go into the folder created here along with
    // its subfolder.
    std::filesystem::create_directories(files.folder + "/shots");
    // Declared before the run, so it is destroyed after it; the actions below hold a reference to
    // it.
    Recorder recorder(files);
    ShellGameRun run;
    run.bundle = ORVEX_BUILT_BUNDLE;
    run.input = files.input;
    run.screenshots = files.folder + "/shots";
    run.wav = files.folder + "/capture.wav";
    run.frames = kExitFrames;
    // A player past the tutorial.
    run.actions[1] = []
    {
        // Done on frame 1, one frame before the recorder first looks, and saved at once.
        OrvexEngine::PlayerPrefs::SetInt(brisol::NewStringFromUTF8("tutorial.state"), 2);
        OrvexEngine::PlayerPrefs::Save();
    };
    // The frame is captured by value because the loop goes on changing it. Watching begins at 2,
    // so kExitSetUpFrame must not be lower or the set-up would never happen.
    for (uint64_t frame = 2; frame <= static_cast<uint64_t>(kExitFrames); ++frame)
        run.actions[frame] = [&recorder, frame] { recorder.Watch(frame); };
    return run.Run();
}

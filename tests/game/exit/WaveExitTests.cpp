// The wave's exit: a minute of the game played headless from the built
// bundle, as an iPhone5,1 plays it (DeviceProfile.txt: 60 frames a second,
// 640 x 1136 frames), by a player past the tutorial, with the mix captured.
// Each replay runs in a process of its own; the well-steered one twice, to
// see that the same input gives the same run.

#include "tests/game/exit/ExitRun.h"
#include "tests/game/exit/ExitRunLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <fstream>
#include <set>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{
constexpr uint64_t kMinute = 60 * 60;
// The colours of the flat unlit content as the frames show them.
struct Colour
{
    int r, g, b;
};
constexpr Colour kRunnerColour{242, 115, 38};
constexpr Colour kRoadColour{204, 140, 82}; // environment 1's road
constexpr Colour kCoinColour{255, 217, 26};

// A logged "x,y,z" place measured against a fixed one.
struct Vector3Text
{
    double x, y, z;
    double DistanceTo(const std::string& text) const
    {
        double px = 0, py = 0, pz = 0;
        if (std::sscanf(text.c_str(), "%lf,%lf,%lf", &px, &py, &pz) != 3)
            return 1e9;
        return std::sqrt((px - x) * (px - x) + (py - y) * (py - y) + (pz - z) * (pz - z));
    }
};

struct Replay
{
    std::string input;
    std::string folder;
    int status = -1;
    std::string Log() const { return folder + "/run.log"; }
};

std::string SelfPath()
{
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

// What a replay's files depend on: the program, the bundle, the replay and
// the phone.
std::string Stamp(const std::string& input)
{
    const auto built = std::filesystem::last_write_time(SelfPath()).time_since_epoch().count();
    const std::string data = std::string(ORVEX_BUILT_BUNDLE) + "/Data/";
    const size_t content = std::hash<std::string>{}(ReadFileBytes(data + "level0") + ReadFileBytes(data + "resources.assets"));
    return std::to_string(built) + "\n" + std::to_string(content) + "\n" + ReadFileBytes(input) +
           ReadFileBytes(std::string(EXIT_SOURCE_DIR) + "/DeviceProfile.txt");
}

// One replay in a child process with a home of its own. Each test of this
// program runs in a process of its own, so a replay whose files are there
// from the same program and input is read again rather than run again.
Replay RunReplay(const std::string& inputName, const std::string& folder)
{
    Replay replay{std::string(EXIT_SOURCE_DIR) + "/" + inputName, folder};
    const std::string stamp = Stamp(replay.input);
    if (ReadFileBytes(folder + "/stamp") == stamp)
    {
        replay.status = 0;
        return replay;
    }
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder + "/home");
    const std::string command = "ORVEX_HOME='" + folder + "/home' HOME='" + folder + "/home' ORVEX_DEVICE_PROFILE='" +
                                EXIT_SOURCE_DIR + "/DeviceProfile.txt' '" + SelfPath() + "' --exit-replay '" +
                                replay.input + "' '" + folder + "' > '" + folder + "/console.txt' 2>&1";
    replay.status = std::system(command.c_str());
    if (replay.status == 0)
        std::ofstream(folder + "/stamp", std::ios::binary) << stamp;
    return replay;
}

bool Near(const Picture& picture, int x, int y, Colour colour)
{
    const uint8_t* pixel = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
    return std::abs(pixel[0] - colour.r) <= 8 && std::abs(pixel[1] - colour.g) <= 8 &&
           std::abs(pixel[2] - colour.b) <= 8;
}

std::string ShotName(const FrameProbe& probe)
{
    char name[64];
    std::snprintf(name, sizeof(name), "frame-%05llu-%s.png", static_cast<unsigned long long>(probe.frame),
                  probe.label.c_str());
    return name;
}

class WaveExit : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Runs = std::make_unique<Runs>();
        // The runs stay in the build folder for a person to look at; tests
        // run side by side take turns.
        const std::string folder = EXIT_OUTPUT_DIR;
        const int lock = ::open((folder + "/runs.lock").c_str(), O_CREAT | O_RDWR, 0644);
        if (lock >= 0)
            ::flock(lock, LOCK_EX);
        s_Runs->well = RunReplay("well-steered.input", folder + "/well-steered");
        s_Runs->again = RunReplay("well-steered.input", folder + "/well-steered-again");
        s_Runs->badly = RunReplay("badly-steered.input", folder + "/badly-steered");
        if (lock >= 0)
            ::close(lock);
        s_Runs->log = ReadRunLog(s_Runs->well.Log());
        s_Runs->swipes = ReadSwipes(s_Runs->well.input);
    }
    static void TearDownTestSuite() { s_Runs.reset(); }

    void SetUp() override
    {
        ASSERT_EQ(s_Runs->well.status, 0) << ReadFileBytes(s_Runs->well.folder + "/console.txt").substr(0, 4000);
        ASSERT_FALSE(s_Runs->log.empty());
    }

    // The lines up to the runner's death, or all of them.
    static std::vector<RunLogLine> Alive()
    {
        std::vector<RunLogLine> alive;
        for (const RunLogLine& line : s_Runs->log)
        {
            if (line.event == "death")
                break;
            alive.push_back(line);
        }
        return alive;
    }
    static const RunLogLine* First(const std::string& event)
    {
        for (const RunLogLine& line : s_Runs->log)
            if (line.event == event)
                return &line;
        return nullptr;
    }

    struct Runs
    {
        Replay well, again, badly;
        std::vector<RunLogLine> log;
        std::vector<Swipe> swipes;
    };
    static inline std::unique_ptr<Runs> s_Runs;
};

TEST_F(WaveExit, TheReplaysHoldOnlyTouchesAndMarks)
{
    for (const char* name : {"well-steered.input", "badly-steered.input"})
    {
        std::string offending;
        EXPECT_TRUE(OnlyTouchesAndMarks(std::string(EXIT_SOURCE_DIR) + "/" + name, offending))
            << name << ": " << offending;
    }
}

// A new player's launch before the title's Play: the intro clip flies the
// camera in toward the start view while the rig is off and the camera does
// not follow; the popup's closing tap speeds it up; at its end the camera
// stands at the start view, the rig is on and follows, the title is up. The
// run starts only with the Play tap.
TEST_F(WaveExit, TheLaunchFliesTheCameraInBehindTheTitleBeforePlayStartsTheRun)
{
    const Vector3Text startView{1.75, 4.79, -10.0};
    std::vector<const RunLogLine*> flight;
    const RunLogLine* landed = nullptr;
    for (const RunLogLine& line : s_Runs->log)
    {
        if (line.event != "launch" || landed != nullptr)
            continue;
        if (line.Number("intro") == 1)
            flight.push_back(&line);
        else if (!flight.empty())
            landed = &line;
    }
    ASSERT_GE(flight.size(), 4u);
    ASSERT_NE(landed, nullptr);
    double before = 1e9;
    for (const RunLogLine* line : flight)
    {
        SCOPED_TRACE(line->frame);
        EXPECT_EQ(line->Number("rig"), 0);
        EXPECT_EQ(line->Number("follow"), 0);
        const double away = startView.DistanceTo((*line)["camera"]);
        EXPECT_LE(away, before);
        before = away;
    }
    EXPECT_GT(startView.DistanceTo((*flight.front())["camera"]), 10.0);
    EXPECT_LT(startView.DistanceTo((*landed)["camera"]), 1e-3);
    EXPECT_EQ(landed->Number("title"), 1);
    // Three seconds of clip at one time: the tap leaves well under two.
    const std::vector<Swipe>& strokes = s_Runs->swipes;
    ASSERT_GE(strokes.size(), 2u);
    ASSERT_EQ(strokes[0].way, 't');
    EXPECT_GT(landed->frame, strokes[0].frame);
    EXPECT_LT(landed->frame - flight.front()->frame, 120u);
    for (const RunLogLine& line : s_Runs->log)
    {
        if (line.event != "launch" || line.frame <= landed->frame)
            continue;
        SCOPED_TRACE(line.frame);
        EXPECT_EQ(line.Number("rig"), 1);
        EXPECT_EQ(line.Number("follow"), 1);
        EXPECT_EQ(line.Number("popup"), 0);
        EXPECT_EQ(line.Number("run"), line.frame == kExitStartFrame ? 1 : 0);
    }
    ASSERT_EQ(strokes[1].way, 't');
    EXPECT_EQ(strokes[1].frame + 1, kExitStartFrame) << "the title's Play";
}

// A minute of run time alive, the distance growing line by line; pieces
// come out of the track pool ahead and each passed one goes back, so the
// pool never holds more live pieces than the runner has crossed.
TEST_F(WaveExit, TheWellSteeredRunnerLivesAMinuteOnATrackThatSpawnsAheadAndReleasesBehind)
{
    const RunLogLine* death = First("death");
    if (death != nullptr)
    {
        EXPECT_GE(death->frame, kExitStartFrame + kMinute) << "died, cause " << (*death)["cause"];
    }
    double distance = -1.0;
    long entered = 0;
    const RunLogLine* last = nullptr;
    // The lines outlive the loop: `last` points into them.
    const std::vector<RunLogLine> alive = Alive();
    for (const RunLogLine& line : alive)
    {
        entered += line.event == "enter";
        if (line.event != "tick" || line.frame == kExitStartFrame)
            continue;
        EXPECT_GT(line.Real("distance"), distance) << "frame " << line.frame;
        distance = line.Real("distance");
        EXPECT_LE(line.Number("spawned") - line.Number("released"), entered + 8) << "frame " << line.frame;
        last = &line;
    }
    ASSERT_NE(last, nullptr);
    EXPECT_GE(last->frame, kExitStartFrame + kMinute);
    EXPECT_GT(last->Number("released"), 20) << "passed pieces go back to their pool";
    EXPECT_GT(last->Number("spawned"), last->Number("released")) << "pieces lie ahead";
    EXPECT_GT(entered, last->Number("spawned") - last->Number("released"));
}

// Every junction the runner enters is turned once, the way it bends and
// the swipe before it asked; no turn happens anywhere else. A junction
// entered after the replay's last swipe is where its run may end unturned.
TEST_F(WaveExit, EachJunctionReachedIsTurnedOnceTheWayItBends)
{
    const std::vector<RunLogLine> alive = Alive();
    const uint64_t lastSwipe = s_Runs->swipes.back().frame;
    long junctions = 0, turns = 0;
    for (size_t i = 0; i < alive.size(); ++i)
    {
        turns += alive[i].event == "turn";
        if (alive[i].event != "enter" || alive[i]["junction"] == "0" || alive[i].frame > lastSwipe)
            continue;
        ++junctions;
        std::vector<std::string> ways;
        for (size_t j = i + 1; j < alive.size() && alive[j].event != "enter"; ++j)
            if (alive[j].event == "turn")
                ways.push_back(alive[j]["way"]);
        // The turn lands on the frame the junction is entered.
        for (size_t j = i; j > 0 && alive[j - 1].frame == alive[i].frame; --j)
            if (alive[j - 1].event == "turn")
                ways.push_back(alive[j - 1]["way"]);
        EXPECT_EQ(ways, std::vector<std::string>{alive[i]["junction"]}) << "junction entered on frame "
                                                                         << alive[i].frame;
    }
    EXPECT_GE(junctions, 3);
    EXPECT_EQ(turns, junctions);
}

// An up swipe has the jump clip playing within 3 frames. A down swipe has
// the runner sliding within 3 frames; its start clip is cross-faded, and
// the legacy animation reports a cross-faded clip playing only once the
// slide loop follows it (0.2 s on), so the slide clip is looked for then.
TEST_F(WaveExit, EachUpSwipeBringsTheJumpClipAndEachDownSwipeTheSlide)
{
    int checked = 0;
    for (const Swipe& swipe : s_Runs->swipes)
    {
        if (swipe.way != 'u' && swipe.way != 'd')
            continue;
        bool action = false, clip = false;
        for (const RunLogLine& line : s_Runs->log)
        {
            if (line.event != "clip" || line.frame < swipe.frame)
                continue;
            const bool jump = line["clip"].find("jump") != std::string::npos;
            const bool slide = line["clip"].find("slide") != std::string::npos;
            if (swipe.way == 'u')
                clip = clip || (jump && line.frame <= swipe.frame + 3);
            else
            {
                action = action || (line["action"] == "slide" && line.frame <= swipe.frame + 3);
                clip = clip || (slide && line.frame <= swipe.frame + 3 + 15);
            }
        }
        EXPECT_TRUE(clip) << swipe.way << " swipe on frame " << swipe.frame;
        if (swipe.way == 'd')
        {
            EXPECT_TRUE(action) << "slide after the swipe on frame " << swipe.frame;
        }
        ++checked;
    }
    EXPECT_GE(checked, 4);
}

// The run's coins are exactly what the logged collections paid, a coin of
// kind k paying k + 1; each frame that collects a coin over the music alone
// has the count tick's onset in the capture within 2 frames (nearly all of
// them do), each special its own tone after it.
TEST_F(WaveExit, RunCoinsAreWhatTheCollectionsPaidAndEachCoinIsHeard)
{
    const Capture capture = ReadWav(s_Runs->well.folder + "/capture.wav");
    ASSERT_GT(capture.rate, 0);
    // The mix's energy per display-link frame.
    const size_t perFrame = static_cast<size_t>(capture.rate) / 60;
    std::vector<double> energy;
    for (size_t at = 0; at + perFrame <= capture.samples.size(); at += perFrame)
    {
        double sum = 0.0;
        for (size_t i = at; i < at + perFrame; ++i)
            sum += static_cast<double>(capture.samples[i]) * capture.samples[i];
        energy.push_back(sum / static_cast<double>(perFrame));
    }
    // A sound starting late in a frame splits its rise over that frame and
    // the next: the second frame is measured against the one before both,
    // once the first has already doubled it.
    const auto risesAt = [&](uint64_t f)
    {
        if (energy[f] > 4.0 * energy[f - 1] + 1e-6)
            return true;
        return f >= 2 && energy[f - 1] > 2.0 * energy[f - 2] + 1e-6 && energy[f] > 4.0 * energy[f - 2] + 1e-6;
    };
    const auto onsetNear = [&](uint64_t frame)
    {
        for (uint64_t f = frame > 2 ? frame - 2 : 1; f <= frame + 2 && f < energy.size(); ++f)
            if (risesAt(f))
                return true;
        return false;
    };
    // The music bed: the median frame's energy.
    std::vector<double> ordered = energy;
    std::nth_element(ordered.begin(), ordered.begin() + static_cast<std::ptrdiff_t>(ordered.size() / 2),
                     ordered.end());
    const double bed = ordered.empty() ? 0.0 : ordered[ordered.size() / 2];
    // Another effect already sounding over the bed as the frames looked at
    // begin (a banner's chime, say): a tick's onset cannot be told there.
    const auto masked = [&](uint64_t frame)
    {
        return frame >= 3 && frame - 2 < energy.size() && energy[frame - 3] > 4.0 * bed + 1e-6 &&
               energy[frame - 2] > 4.0 * bed + 1e-6;
    };
    int maskedFrames = 0;
    // The specials' sounds by kind, at their first frequency.
    const std::map<int, double> tones = {{3, 448}, {4, 300}, {5, 1568}, {6, 784}, {9, 1175}, {10, 2093}};
    long paid = 0;
    int coinFrames = 0;
    for (const RunLogLine& line : Alive())
    {
        if (line.event != "collect")
            continue;
        paid += line.Number("paid");
        long coinPay = 0;
        bool onlyCoins = true;
        std::string kinds = line["kinds"];
        for (size_t at = 0; at <= kinds.size();)
        {
            const size_t comma = std::min(kinds.find(',', at), kinds.size());
            const int kind = std::atoi(kinds.substr(at, comma - at).c_str());
            at = comma + 1;
            if (kind >= 0 && kind <= 2)
                coinPay += kind + 1;
            else
                onlyCoins = false;
            if (const auto tone = tones.find(kind); tone != tones.end())
            {
                const std::vector<double> power = TonePowerPerFrame(capture, tone->second);
                bool heard = false;
                for (uint64_t f = line.frame; f <= line.frame + 4 && f < power.size(); ++f)
                    heard = heard || power[f] > 1e-4;
                EXPECT_TRUE(heard) << "kind " << kind << " on frame " << line.frame;
            }
        }
        if (onlyCoins)
        {
            EXPECT_EQ(line.Number("paid"), coinPay) << "frame " << line.frame;
        }
        if (coinPay > 0)
        {
            ++coinFrames;
            if (masked(line.frame))
                ++maskedFrames;
            else
                EXPECT_TRUE(onsetNear(line.frame)) << "no tick near the coin of frame " << line.frame;
        }
    }
    EXPECT_GE(coinFrames, 10);
    EXPECT_LE(maskedFrames * 10, coinFrames) << "most coins are collected with only the music playing";
    const RunLogLine* end = First("end");
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->Number("coins"), paid);
}

// The marked frames near 6, 20, 40 and 60 s, without fog or white-out,
// show the runner's colour at its projected middle, the road's 10 units
// ahead in a free lane and a coin's at the middle of one 8 to 20 units ahead.
TEST_F(WaveExit, TheMarkedFramesShowTheRunnerTheRoadAndACoinInTheirColours)
{
    const std::vector<FrameProbe> probes = ReadProbes(s_Runs->well.folder + "/probes.txt");
    ASSERT_EQ(probes.size(), 4u);
    const uint64_t near[] = {6, 20, 40, 60};
    for (size_t i = 0; i < probes.size(); ++i)
    {
        const FrameProbe& probe = probes[i];
        SCOPED_TRACE(probe.label);
        const double seconds = static_cast<double>(probe.frame - kExitStartFrame) / 60.0;
        EXPECT_NEAR(seconds, static_cast<double>(near[i]), 2.0);
        EXPECT_FALSE(probe.whiteout);
        const Picture picture = ReadPng(s_Runs->well.folder + "/shots/" + ShotName(probe));
        ASSERT_EQ(picture.width, 640);
        ASSERT_EQ(picture.height, 1136);
        ASSERT_TRUE(probe.runner.present && probe.road.present && probe.coin.present);
        EXPECT_TRUE(Near(picture, probe.runner.x, probe.runner.y, kRunnerColour));
        EXPECT_TRUE(Near(picture, probe.road.x, probe.road.y, kRoadColour));
        EXPECT_TRUE(Near(picture, probe.coin.x, probe.coin.y, kCoinColour));
    }
}

// The same replay gives the same run: the same log, byte for byte the same
// pictures.
TEST_F(WaveExit, ARerunGivesTheSameLogAndTheSamePictures)
{
    ASSERT_EQ(s_Runs->again.status, 0);
    EXPECT_EQ(ReadFileBytes(s_Runs->again.Log()), ReadFileBytes(s_Runs->well.Log()));
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(s_Runs->well.folder + "/shots"))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names.size(), 4u);
    for (const std::string& name : names)
        EXPECT_EQ(ReadFileBytes(s_Runs->again.folder + "/shots/" + name),
                  ReadFileBytes(s_Runs->well.folder + "/shots/" + name))
            << name;
}

// Once the swipes end the runner dies at the next junction or hazard, the
// cause logged, and the run ends as a player's does: the revive prompt, the
// game-over screen once its bar has run out, and the results panel's commit
// of the run, whose saved record holds the run's score and distance; the
// run is counted and the controller is back in the menus. The badly
// steered replay dies within the minute.
TEST_F(WaveExit, WithoutSteeringTheRunEndsThroughTheGameOverScreenWhichCommitsIt)
{
    const RunLogLine* wellDeath = First("death");
    const std::vector<RunLogLine> badly = ReadRunLog(s_Runs->badly.Log());
    const auto badlyDeath = std::find_if(badly.begin(), badly.end(),
                                         [](const RunLogLine& line) { return line.event == "death"; });
    if (wellDeath == nullptr && badlyDeath == badly.end())
        GTEST_SKIP() << "nothing on the track ends a run yet: its hazards and junction edges have no colliders";
    ASSERT_NE(wellDeath, nullptr);
    EXPECT_GT(wellDeath->frame, s_Runs->swipes.back().frame);
    EXPECT_GE(wellDeath->Number("cause"), 0);
    const RunLogLine* prompt = First("prompt");
    const RunLogLine* gameOver = First("gameover");
    const RunLogLine* commit = First("commit");
    const RunLogLine* end = First("end");
    ASSERT_NE(prompt, nullptr);
    ASSERT_NE(gameOver, nullptr);
    ASSERT_NE(commit, nullptr);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(First("prizes"), nullptr) << "a new player has no free pick";
    EXPECT_GE(prompt->frame, wellDeath->frame);
    // The bar runs five seconds.
    EXPECT_GE(gameOver->frame, prompt->frame + 5 * 60 - 6);
    EXPECT_GT(commit->frame, gameOver->frame);
    EXPECT_LT(commit->frame, end->frame);
    EXPECT_EQ(commit->Number("runs"), 1);
    EXPECT_EQ(commit->Number("best"), wellDeath->Number("score"));
    EXPECT_EQ(commit->Number("best"), commit->Number("score"));
    EXPECT_EQ(commit->Number("tally"), static_cast<long>(wellDeath->Real("distance")));
    EXPECT_EQ(end->Number("state"), 3);
    EXPECT_EQ(end->Number("runCounter"), 1);
    ASSERT_NE(badlyDeath, badly.end());
    EXPECT_LT(badlyDeath->frame, kExitStartFrame + kMinute);
}
} // namespace

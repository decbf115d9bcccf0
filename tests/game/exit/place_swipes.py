#!/usr/bin/env python3
"""Places the exit run's swipes and screenshot marks from the runs' own logs.

Plays the well-steered replay with the exit test's program, reads the
run.log it leaves and, while the runner dies, adds the swipe that death asks
for a few frames before it: sideways the way the junction bends when the
runner dies on a junction or past one it did not turn at, else up over the obstacle (down under it when no
jump passes). Past the minute it turns junctions until a hazard ends the run.
Slides on clear road make up the jump and slide swipes to four. Then it marks
the frames nearest 6, 20, 40 and 60 s of run time whose pictures show the
runner, the road and a coin in their colours, and writes both replays (the
badly steered one swipes its first junction the other way).

A swipe draws random numbers (a jump's or slide's clip), so the track laid
after it changes: swipes are added in the order of the run, each run played
on to its next death, and a slide goes where the track ahead is laid.
Replays that die are stopped there; the candidates for one death are played
side by side.

Usage: place_swipes.py PROGRAM [--work DIR] [--fresh]
PROGRAM is the built test_game_exit; --fresh starts from no swipes rather
than from the present replay's.
"""

import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
import textwrap
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def run_frames():
    """The frame the run starts on and the shell run's last, from ExitRun.h."""
    with open(os.path.join(HERE, "ExitRun.h")) as header:
        text = header.read()
    start = int(re.search(r"kExitStartFrame = (\d+);", text).group(1))
    seconds = int(re.search(r"kExitFrames = kExitStartFrame \+ (\d+) \* 60;", text).group(1))
    return start, start + seconds * 60


START_FRAME, LAST_FRAME = run_frames()
GOAL_FRAME = START_FRAME + 60 * 60
MARK_SECONDS = (6, 20, 40, 60)
MARK_REACH = 90  # frames either side of a mark's time a marked frame may be
MARK_STEP = 6
# Frames a swipe lifts before the death it prevents: before the runner
# leaves a junction (at its wall, or running on past it), at an obstacle.
JUNCTION_LEADS = (8, 12, 6, 4)
OBSTACLE_LEADS = (12, 18, 6, 24)
JUMP_AND_SLIDE_SWIPES = 4
SIDE_BY_SIDE = 4  # replays tried at once
# From the runner's death until the game-over screen has committed its run:
# the revive prompt's 5 s bar, the screen and its results' tally.
RUN_OVER_FRAMES = 480
# Frames a slide keeps clear of other swipes and of deaths.
SLIDE_CLEARANCE = 60
COLOURS = {"runner": (242, 115, 38), "road": (204, 140, 82), "coin": (255, 217, 26)}
COLOUR_TOLERANCE = 8

# Finger down, then where it moves and lifts, on the 320 x 568 point screen.
STROKES = {
    "r": ((20, 300), (300, 300)),
    "l": ((300, 300), (20, 300)),
    "u": ((160, 300), (160, 200)),
    "d": ((160, 200), (160, 300)),
}
OPPOSITE = {"l": "r", "r": "l"}
# The launch's taps, by the frame the finger lifts: the welcome popup's close
# button (which also speeds up the intro behind it), then the title's Play,
# the frame before the run starts.
LAUNCH_TAPS = ((31, (160, 324)), (START_FRAME - 1, (160, 420)))

HEADER = ("The {name} minute (tests/game/exit): touches on the 320 x 568 point screen, in "
          "display-link frames at 60 a second: a new player's launch, the welcome popup closed by a "
          "tap on its button, the title's Play tapped once the intro is over, the run starting on "
          "frame {start}; then swipes placed by "
          "place_swipes.py from the runs' logs, each a few frames before the obstacle or junction "
          "the run died at without it (swipe ends: {ends}).{extra} Screenshot marks near 6, 20, 40 "
          "and 60 s of run time, on frames showing the runner, the road and a coin 8 to 20 units "
          "ahead.")
BADLY_EXTRA = " The first junction's swipe goes the other way, so the run dies there."
WELL_EXTRA = " After the last one the runner meets the next hazard."


def read_log(path, complete_only=False):
    """The lines of a run.log; of one still being written, the whole ones."""
    lines = []
    if not os.path.exists(path):
        return lines
    with open(path) as log:
        for text in log:
            if complete_only and not text.endswith("\n"):
                break
            words = dict(word.split("=", 1) for word in text.split() if "=" in word)
            words["frame"] = int(words["frame"])
            lines.append(words)
    return lines


def replay_text(swipes, marks, name, extra):
    ends = ", ".join(f"{frame} {dict(u='up', d='down', l='left', r='right')[way]}" for frame, way in swipes)
    events = []
    for frame, (x, y) in LAUNCH_TAPS:
        events += [(frame - 1, f"touch down {x} {y}"), (frame, f"touch up {x} {y}")]
    for frame, way in swipes:
        (x0, y0), (x1, y1) = STROKES[way]
        events += [(frame - 2, f"touch down {x0} {y0}"), (frame - 1, f"touch move {x1} {y1}"),
                   (frame, f"touch up {x1} {y1}")]
    events += [(frame, f"screenshot {label}") for frame, label in marks]
    header = HEADER.format(name=name, start=START_FRAME, ends=ends or "none", extra=extra)
    text = "".join(f"# {line}\n" for line in textwrap.wrap(header, 76))
    return text + "".join(f"{frame} {event}\n" for frame, event in sorted(events))


def read_replay(path):
    swipes, marks, down = [], [], None
    with open(path) as replay:
        for text in replay:
            words = text.split()
            if not words or words[0].startswith("#"):
                continue
            if words[1] == "screenshot":
                marks.append((int(words[0]), words[2]))
            elif words[2] == "down":
                down = (float(words[3]), float(words[4]))
            elif words[2] == "up":
                dx, dy = float(words[3]) - down[0], float(words[4]) - down[1]
                if dx == 0 and dy == 0:
                    continue  # a launch tap, written anew with the swipes
                way = ("u" if dy < 0 else "d") if abs(dy) > abs(dx) else ("l" if dx < 0 else "r")
                swipes.append((int(words[0]), way))
    return swipes, marks


class Player:
    def __init__(self, program, work):
        self.program, self.work, self.count = program, work, 0

    def play(self, swipes, marks=()):
        """The run.log lines of one replay, and its folder."""
        return self.play_all([swipes], marks)[0]

    def play_all(self, trials, marks=()):
        """Replays side by side: per replay its run.log lines and folder."""
        runs = []
        for swipes in trials:
            self.count += 1
            folder = os.path.join(self.work, f"run-{self.count:03d}")
            shutil.rmtree(folder, ignore_errors=True)
            home = os.path.join(folder, "home")
            os.makedirs(home)
            replay = os.path.join(folder, "replay.input")
            with open(replay, "w") as file:
                file.write(replay_text(swipes, marks, "trial", ""))
            env = dict(os.environ, HOME=home, ORVEX_HOME=home,
                       ORVEX_DEVICE_PROFILE=os.path.join(HERE, "DeviceProfile.txt"))
            console = open(os.path.join(folder, "console.txt"), "w")
            process = subprocess.Popen([self.program, "--exit-replay", replay, folder], env=env,
                                       stdout=console, stderr=subprocess.STDOUT)
            runs.append((folder, process, console))
        # What comes after a death is not needed: a replay is stopped once
        # its log has one.
        ended = set()
        while len(ended) < len(runs):
            time.sleep(1)
            for folder, process, _ in runs:
                if folder in ended:
                    continue
                if process.poll() is not None:
                    ended.add(folder)
                elif first(read_log(os.path.join(folder, "run.log"), complete_only=True), "death"):
                    process.kill()
                    process.wait()
                    ended.add(folder)
        results = []
        for folder, process, console in runs:
            console.close()
            lines = read_log(os.path.join(folder, "run.log"), complete_only=True)
            if process.returncode != 0 and first(lines, "death") is None:
                sys.exit(f"the replay in {folder} failed with status {process.returncode}")
            results.append((lines, folder))
        return results


def first(lines, event):
    return next((line for line in lines if line["event"] == event), None)


def junction_at_death(lines, death):
    """The way the junction the runner died at bends, the frame it was
    entered and the frame the runner left it (its death's when it died on
    it); None when each junction before the death was turned. A runner that
    runs on past a junction it did not turn dies of that junction, wherever
    it falls: the junction's swipe is the one missing."""
    before = [line for line in lines if line["frame"] <= death["frame"]]
    junctions = [at for at, line in enumerate(before) if line["event"] == "enter" and line["junction"] != "0"]
    if not junctions:
        return None
    junction = before[junctions[-1]]
    # A turn lands on the frame its junction is entered, logged before it.
    if any(line["event"] == "turn" and line["frame"] >= junction["frame"] for line in before):
        return None
    after = [line for line in before[junctions[-1] + 1:] if line["event"] == "enter"]
    left = after[0]["frame"] if after else death["frame"]
    return junction["junction"][0], junction["frame"], left


def candidates(lines, death):
    """The swipes that may let the runner past its death, likeliest first,
    each with the span of frames and the ways of the older swipes it
    replaces."""
    junction = junction_at_death(lines, death)
    frame = death["frame"]
    if junction is not None:
        way, entered, left = junction
        return [((left - lead, way), (entered - 30, left), "lr") for lead in JUNCTION_LEADS]
    return [((frame - lead, way), (frame - 40, frame), "ud") for way in "ud" for lead in OBSTACLE_LEADS]


def passes(lines, death):
    later = first(lines, "death")
    return later is None or later["frame"] > death["frame"] + 5


def is_over(lines, death):
    """A hazard (not a junction) ends the run after its minute, early
    enough for the run to be over by the last frame."""
    return (death is not None and GOAL_FRAME < death["frame"] < LAST_FRAME - RUN_OVER_FRAMES
            and junction_at_death(lines, death) is None)


def steer(player, swipes):
    lines, _ = player.play(swipes)
    while True:
        death = first(lines, "death")
        if death is None:
            sys.exit("the runner outlives the replay: nothing ends its run")
        if is_over(lines, death):
            return [swipe for swipe in swipes if swipe[0] < death["frame"]], lines
        print(f"died on frame {death['frame']}, cause {death['cause']}, piece {death['piece']}", flush=True)
        options = candidates(lines, death)
        for at in range(0, len(options), SIDE_BY_SIDE):
            trials = []
            for swipe, (begin, end), ways in options[at:at + SIDE_BY_SIDE]:
                replaced = [kept for kept in swipes if begin < kept[0] <= end and kept[1] in ways]
                trials.append(sorted([kept for kept in swipes if kept not in replaced] + [swipe]))
            passing = [(trial, played[0]) for trial, played in zip(trials, player.play_all(trials))
                       if passes(played[0], death)]
            if passing:
                swipes, lines = passing[0]
                print(f"  passed with {swipes}", flush=True)
                break
        else:
            swipes, lines = lay_other_track(player, swipes, lines, death)


def clear_stretches(swipes, end):
    """The middles of the stretches before frame `end` that keep a slide
    clear of the swipes and of `end`, earliest first."""
    bounds = [START_FRAME] + [frame for frame, _ in swipes if frame < end] + [end]
    return [(a + b) // 2 for a, b in zip(bounds, bounds[1:]) if b - a >= 2 * SLIDE_CLEARANCE]


def lay_other_track(player, swipes, lines, death):
    """A slide on clear road before a death no swipe passes (a wall over
    the runner's lane: no lane step moves it), so the track laid after the
    slide is drawn anew; the latest stretch first, the one that changes the
    least of the track already steered."""
    print(f"  no swipe passes frame {death['frame']}: a slide lays other track", flush=True)
    middles = list(reversed(clear_stretches(swipes, death["frame"])))
    for at in range(0, len(middles), SIDE_BY_SIDE):
        trials = [sorted(swipes + [(middle, "d")]) for middle in middles[at:at + SIDE_BY_SIDE]]
        for trial, (trial_lines, _) in zip(trials, player.play_all(trials)):
            if passes(trial_lines, death):
                print(f"  passed with {trial}", flush=True)
                return trial, trial_lines
    sys.exit(f"no swipe lets the runner past frame {death['frame']}")


def add_slides(player, swipes, lines):
    """Down swipes on clear road until the run has enough jump and slide
    swipes, each kept only where the run ends as before. A slide draws
    random numbers (its clip), so the track laid after it changes: the
    latest clear stretch, whose track ahead is already laid, comes first."""
    death = first(lines, "death")
    while sum(way in "ud" for _, way in swipes) < JUMP_AND_SLIDE_SWIPES:
        for middle in reversed(clear_stretches(swipes, death["frame"])):
            trial = sorted(swipes + [(middle, "d")])
            trial_lines, _ = player.play(trial)
            trial_death = first(trial_lines, "death")
            if trial_death is not None and trial_death["frame"] == death["frame"]:
                print(f"  slide on frame {middle}", flush=True)
                swipes, lines = trial, trial_lines
                break
        else:
            sys.exit("no slide keeps the run as it was")
    return swipes, lines


def read_png(path):
    """(width, height, rows of RGBA bytes) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as file:
        data = file.read()
    at, chunks, header = 8, [], None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        at += 12 + length
    width, height, depth, colour = header[:4]
    if depth != 8 or colour not in (2, 6):
        sys.exit(f"{path}: not an 8-bit RGB or RGBA picture")
    step = 4 if colour == 6 else 3
    raw = zlib.decompress(b"".join(chunks))
    stride = width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - step] if i >= step else 0
            up = previous[i]
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                corner = previous[i - step] if i >= step else 0
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(row))
        previous = row
    return width, step, rows


def read_probes(path):
    """Per marked frame: its fog, white-out and probe points by name."""
    probes = {}
    with open(path) as file:
        for text in file:
            words = text.split()
            probe = {"fog": float(words[2].split("=")[1]), "whiteout": words[3] != "whiteout=0"}
            at = 4
            while at < len(words):
                if words[at + 1] == "none":
                    probe[words[at]], at = None, at + 2
                else:
                    probe[words[at]], at = (int(words[at + 1]), int(words[at + 2])), at + 3
            probes[int(words[0])] = probe
    return probes


def shows_all(picture, probe):
    _, step, rows = picture
    for name, colour in COLOURS.items():
        x, y = probe[name]
        pixel = rows[y][x * step:x * step + 3]
        if any(abs(a - b) > COLOUR_TOLERANCE for a, b in zip(pixel, colour)):
            return False
    return True


def place_marks(player, swipes, lines):
    death_frame = first(lines, "death")["frame"]
    # The environment's own haze, as the run starts under it; a marked frame
    # has no more than that. A zone's fog thickens it and, once cleared,
    # may leave less.
    haze = float(first(lines, "tick")["fog"])
    candidates = []
    for seconds in MARK_SECONDS:
        middle = START_FRAME + seconds * 60
        for offset in range(-MARK_REACH, MARK_REACH + 1, MARK_STEP):
            if START_FRAME < middle + offset < death_frame - 30:
                candidates.append((middle + offset, f"run{seconds}s"))
    _, folder = player.play(swipes, candidates)
    probes = read_probes(os.path.join(folder, "probes.txt"))
    marks = []
    for seconds in MARK_SECONDS:
        label = f"run{seconds}s"
        middle = START_FRAME + seconds * 60
        frames = sorted((frame for frame, each in candidates if each == label), key=lambda f: abs(f - middle))
        for frame in frames:
            probe = probes.get(frame)
            if probe is None or probe["fog"] > haze or probe["whiteout"] or None in (
                    probe.get("runner"), probe.get("road"), probe.get("coin")):
                continue
            shot = os.path.join(folder, "shots", f"frame-{frame:05d}-{label}.png")
            if shows_all(read_png(shot), probe):
                marks.append((frame, label))
                print(f"  mark {label} on frame {frame}", flush=True)
                break
        else:
            sys.exit(f"no frame near {seconds} s shows the runner, the road and a coin")
    return marks


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program")
    parser.add_argument("--work", default="/tmp/place-swipes")
    parser.add_argument("--fresh", action="store_true")
    options = parser.parse_args()
    os.makedirs(options.work, exist_ok=True)
    player = Player(os.path.abspath(options.program), options.work)
    well = os.path.join(HERE, "well-steered.input")
    swipes = [] if options.fresh else read_replay(well)[0]
    swipes, lines = steer(player, swipes)
    swipes, lines = add_slides(player, swipes, lines)
    marks = place_marks(player, swipes, lines)
    with open(well, "w") as file:
        file.write(replay_text(swipes, marks, "well-steered", WELL_EXTRA))
    turn = next(i for i, (_, way) in enumerate(swipes) if way in OPPOSITE)
    badly = list(swipes)
    badly[turn] = (badly[turn][0], OPPOSITE[badly[turn][1]])
    with open(os.path.join(HERE, "badly-steered.input"), "w") as file:
        file.write(replay_text(badly, marks, "badly steered", BADLY_EXTRA))


if __name__ == "__main__":
    main()

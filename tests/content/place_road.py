#!/usr/bin/env python3
"""Places the main road's swipes through the tutorial run from the runs' logs.

Plays the road's launch taps and the swipes placed so far with road-log (the
replay through bilm's own shell, logging what the run did) and, while the
runner dies in the tutorial, adds the swipe that death asks for a few frames
before it: the junction's way when it died on a junction, up over a barrier,
a tilt past a lane wall, a tap on the power meter at the power-up step the
tutorial fails without one (else every way in turn). Candidates for one
death are played side by side, each stopped at its first death; the first
that gets further plays on to its next. The swipes are kept in WORK/swipes.txt
("FRAME WAY" lines), so a placement goes on where it stopped; at the
tutorial's end the script prints the replay's lines. When only the run's
start moved (a longer launch), --shift moves the stored swipes and --play
the title's Play tap, and the placement goes on from the first death.

A returning player's run: --history copies a folder (the player's
preferences and save, laid out as in a home) into every run's home, and
--reach places swipes past every death, in the tutorial or not, until the
runner enters the named piece.

Usage: place_road.py ROAD_LOG [--work DIR] [--frames N] [--play FRAME] [--shift N]
                     [--history DIR --reach PIECE]
ROAD_LOG is the built tests/content/road-log; N bounds a run's frames.
"""

import argparse
import os
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
REPLAYS = os.path.join(HERE, "..", "..", "content", "replays")

# The welcome popup's close button and the title's Play, as the road taps
# them (the Play tap's frame may be given, when the title comes up later).
PLAY_FRAME = 120


def launch(play=PLAY_FRAME):
    return [(30, "touch down 185 324"), (31, "touch up 185 324"), (play, "touch down 200 420"),
            (play + 1, "touch up 200 420")]


STROKES = {
    "r": ((20, 300), (300, 300)),
    "l": ((300, 300), (20, 300)),
    "u": ((160, 300), (160, 200)),
    "d": ((160, 200), (160, 300)),
}
# Lanes change by tilting the phone: "<" tilts left, ">" right, each held
# for TILT_HOLD frames before the phone is level again.
TILTS = {"<": "tilt -0.5 0 -0.866", ">": "tilt 0.5 0 -0.866"}
LEVEL = "tilt 0 0 -1"
TILT_HOLD = 60
# "2" is a double tap in the screen's middle, "m" a tap on the power meter
# (the HUD's top middle): either uses the power-up the full meter readied.
TAPS = {
    "2": [(0, "touch down 160 300"), (1, "touch up 160 300"), (9, "touch down 160 300"),
          (10, "touch up 160 300")],
    "m": [(0, "touch down 160 25"), (1, "touch up 160 25")],
}
POWER_UP_STEP = 6
POWER_UP_DELAYS = (30, 90, 150, 210)
JUNCTION_LEADS = (8, 12, 16, 4, 20, 24)
BARRIER_LEADS = (25, 20, 30, 35, 15, 40)
WALL_LEADS = (40, 55, 30, 70)
BARRIER_CAUSE, WALL_CAUSE, TUTORIAL_FAIL_CAUSE = 9, 10, -1
SIDE_BY_SIDE = 4


def replay_text(swipes, play=PLAY_FRAME):
    events = launch(play)
    for frame, way in swipes:
        if way in TAPS:
            events += [(frame + delay, event) for delay, event in TAPS[way]]
            continue
        if way in TILTS:
            events += [(frame, TILTS[way]), (frame + TILT_HOLD, LEVEL)]
            continue
        (x0, y0), (x1, y1) = STROKES[way]
        events += [(frame - 2, f"touch down {x0} {y0}"), (frame - 1, f"touch move {x1} {y1}"),
                   (frame, f"touch up {x1} {y1}")]
    return "".join(f"{frame} {event}\n" for frame, event in sorted(events))


def read_log(path):
    lines = []
    if os.path.exists(path):
        with open(path) as log:
            for text in log:
                if text.endswith("\n"):
                    words = dict(word.split("=", 1) for word in text.split() if "=" in word)
                    words["frame"] = int(words["frame"])
                    lines.append(words)
    return lines


class Player:
    def __init__(self, program, work, play, history, goal):
        self.program, self.work, self.play, self.count = program, work, play, 0
        self.history, self.goal = history, goal

    def play_all(self, trials, frames):
        runs = []
        for swipes in trials:
            self.count += 1
            folder = os.path.join(self.work, f"run-{self.count:03d}")
            shutil.rmtree(folder, ignore_errors=True)
            home = os.path.join(folder, "home")
            if self.history:
                shutil.copytree(self.history, home)
            else:
                os.makedirs(home)
            replay = os.path.join(folder, "replay.input")
            with open(replay, "w") as file:
                file.write(replay_text(swipes, self.play))
            env = dict(os.environ, HOME=home, ORVEX_HOME=home,
                       ORVEX_DEVICE_PROFILE=os.path.join(REPLAYS, "DeviceProfile.txt"))
            console = open(os.path.join(folder, "console.txt"), "w")
            runs.append((folder, subprocess.Popen([self.program, replay, folder, str(frames)], env=env,
                                                  stdout=console, stderr=subprocess.STDOUT), console))
        # A run is not needed past its first tutorial death or the
        # tutorial's end: it is stopped there.
        ended = set()
        while len(ended) < len(runs):
            time.sleep(1)
            for folder, process, _ in runs:
                if folder in ended:
                    continue
                lines = read_log(os.path.join(folder, "road.log"))
                if process.poll() is None and (self.goal.death(lines)[0] is not None or self.goal.over(lines)):
                    process.kill()
                    process.wait()
                if process.poll() is not None:
                    ended.add(folder)
        results = []
        for folder, process, console in runs:
            console.close()
            lines = read_log(os.path.join(folder, "road.log"))
            if process.returncode != 0 and self.goal.death(lines)[0] is None and not self.goal.over(lines):
                sys.exit(f"road-log in {folder} failed with status {process.returncode}")
            results.append(lines)
        return results


def tutorial_death(lines):
    """The first death while the tutorial runs, and the enters before it;
    None once the tutorial is over (or still going at the log's end)."""
    in_tutorial, entered = False, 0
    for line in lines:
        if line["event"] == "tutorial":
            if in_tutorial and line["value"] == "0":
                return None, entered
            in_tutorial = line["value"] == "1"
        elif line["event"] == "enter":
            entered += 1
        elif line["event"] == "death" and in_tutorial:
            return line, entered
    return None, entered


def tutorial_over(lines):
    values = [line["value"] for line in lines if line["event"] == "tutorial"]
    return "1" in values and values[-1] == "0"


class TutorialGoal:
    death, over = staticmethod(tutorial_death), staticmethod(tutorial_over)
    what = "the tutorial does not end"


class PieceGoal:
    """Any death counts, and the run is over once it enters the piece."""

    def __init__(self, piece):
        self.piece, self.what = str(piece), f"the runner does not reach piece {piece}"

    @staticmethod
    def death(lines):
        entered = 0
        for line in lines:
            if line["event"] == "enter":
                entered += 1
            elif line["event"] == "death":
                return line, entered
        return None, entered

    def over(self, lines):
        return any(line["event"] == "enter" and line["piece"] == self.piece for line in lines)


def candidates(lines, death):
    frame, cause = death["frame"], int(death["cause"])
    entered = [line for line in lines if line["event"] == "enter" and line["frame"] <= frame]
    junction = entered[-1]["junction"] if entered else "0"
    if cause == TUTORIAL_FAIL_CAUSE and int(death["step"]) == POWER_UP_STEP:
        # The step is failed without the power-up: the tap goes after the
        # step's prompt has charged the meter.
        start = max(line["frame"] for line in lines
                    if line["event"] == "step" and line["value"] == str(POWER_UP_STEP) and line["frame"] < frame)
        charged = min(line["frame"] for line in lines
                      if line["event"] == "tick" and start < line["frame"] < frame and float(line["meter"]) > 0.0)
        return [(charged + delay, "m") for delay in POWER_UP_DELAYS]
    if junction != "0":
        return [(frame - lead, junction[0]) for lead in JUNCTION_LEADS]
    if cause == BARRIER_CAUSE:
        return [(frame - lead, "u") for lead in BARRIER_LEADS]
    if cause == WALL_CAUSE:
        # A wall over the middle and one side: past it on the other side.
        first = "<" if float(death["x"]) >= 0.0 else ">"
        ways = (first, ">" if first == "<" else "<")
        return [(frame - lead, way) for way in ways for lead in WALL_LEADS]
    return [(frame - lead, way) for way in "ulrd" for lead in (25, 40)]


def passes(goal, lines, entered_before):
    return goal.over(lines) or goal.death(lines)[1] > entered_before


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program")
    parser.add_argument("--work", default="/tmp/place-road")
    parser.add_argument("--frames", type=int, default=24000)
    parser.add_argument("--play", type=int, default=PLAY_FRAME, help="the frame of the title's Play tap")
    parser.add_argument("--shift", type=int, default=0,
                        help="frames to move the stored swipes by first (the run starts that much later)")
    parser.add_argument("--history", help="a folder copied into every run's home: a returning player")
    parser.add_argument("--reach", type=int, help="the piece to reach, past any death, instead of the tutorial's end")
    options = parser.parse_args()
    os.makedirs(options.work, exist_ok=True)
    goal = TutorialGoal() if options.reach is None else PieceGoal(options.reach)
    player = Player(os.path.abspath(options.program), options.work, options.play, options.history, goal)
    saved = os.path.join(options.work, "swipes.txt")
    swipes = []
    if os.path.exists(saved):
        with open(saved) as file:
            swipes = [(int(frame) + options.shift, way)
                      for frame, way in (text.split() for text in file if text.strip())]
    lines = player.play_all([swipes], options.frames)[0]
    while not goal.over(lines):
        death, entered = goal.death(lines)
        if death is None:
            sys.exit(f"{goal.what} within {options.frames} frames")
        print(f"died on frame {death['frame']}, cause {death['cause']}, piece {death['piece']}, "
              f"step {death['step']}, x {death['x']}", flush=True)
        if int(death["cause"]) == TUTORIAL_FAIL_CAUSE:
            print("  the tutorial failed the step (not an obstacle)", flush=True)
        # A trial that passes plays on to its own next death: its log is
        # the next round's.
        options_left = candidates(lines, death)
        for at in range(0, len(options_left), SIDE_BY_SIDE):
            trials = [sorted(swipes + [swipe]) for swipe in options_left[at:at + SIDE_BY_SIDE]]
            played = player.play_all(trials, options.frames)
            passing = [(trial, trial_lines) for trial, trial_lines in zip(trials, played)
                       if passes(goal, trial_lines, entered)]
            if passing:
                swipes, lines = passing[0]
                print(f"  passed with {swipes}", flush=True)
                break
        else:
            sys.exit(f"no swipe lets the runner past frame {death['frame']}")
        with open(saved, "w") as file:
            file.write("".join(f"{frame} {way}\n" for frame, way in swipes))
    with open(saved, "w") as file:
        file.write("".join(f"{frame} {way}\n" for frame, way in swipes))
    if options.reach is None:
        end = next(line for line in lines
                   if line["event"] == "tutorial" and line["value"] == "0" and line["frame"] > options.play + 2)
        print(f"the tutorial ends on frame {end['frame']}", flush=True)
    else:
        end = next(line for line in lines if line["event"] == "enter" and line["piece"] == str(options.reach))
        print(f"the runner enters piece {options.reach} on frame {end['frame']}, distance {end['distance']}",
              flush=True)
    print(replay_text(swipes, options.play), end="")


if __name__ == "__main__":
    main()

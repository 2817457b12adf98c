#!/usr/bin/env python3
"""Pocket Putt and Neverputt side by side, in the same X server, under the
same rasteriser threads and CPU set, taking turns (ABAB) so a busy machine
slows both alike. Frame times come from the swap-stamping preload library
(libswap_times.so), the same for both games. See BENCHMARKS.md.

Each run starts the game, waits for its first presented frame (start-up),
brings it to the picture measured (our Level 1 in play; Neverputt's hole 1
aiming), lets it warm up, takes the swaps of a fixed span, reads VmHWM and
ends it. A run with a gap over 1 s between two measured frames is invalid
and is run again (once).

Run it inside an X server at least 1280x720 big, e.g.:
  xvfb-run -a -s "-screen 0 1920x1080x24" bench/peer/side_by_side.py
"""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
PEER = "/usr/games/neverputt"

# (label, our samples or None for our default, peer's samples, rasteriser threads, CPUs or None).
# Our default is 4x on a GPU and none where OpenGL draws in software, as here.
SETUPS = [
    ("each at its default (ours 4x on a GPU, none in software OpenGL; the peer's none), 15 threads", None, 0, 15, None),
    ("each at its default, 4 threads on 4 cores", None, 0, 4, "0-3"),
    ("4x multisampling, 15 threads", 4, 4, 15, None),
    ("no multisampling, 15 threads", 0, 0, 15, None),
    ("no multisampling, 4 threads on 4 cores", 0, 0, 4, "0-3"),
]
MAX_GAP_S = 1.0


def now_ns():
    return time.clock_gettime_ns(time.CLOCK_MONOTONIC)


def read_stamps(path):
    try:
        with open(path) as f:
            return [int(line) for line in f if line.strip()]
    except FileNotFoundError:
        return []


def vm_hwm_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def wait_frames(stamps, count, timeout_s, proc, still_s=None):
    """Waits until the game has presented `count` frames in all, or, given
    `still_s`, has presented none for that long (a screen it does not redraw
    while nothing moves)."""
    end = time.monotonic() + timeout_s
    seen, since = -1, time.monotonic()
    while time.monotonic() < end:
        if proc.poll() is not None:
            raise RuntimeError(f"the game ended early (exit {proc.returncode})")
        n = len(read_stamps(stamps))
        if n >= count:
            return
        if n != seen:
            seen, since = n, time.monotonic()
        elif still_s and n > 0 and time.monotonic() - since > still_s:
            return
        time.sleep(0.02)
    raise RuntimeError(f"no {count} frames within {timeout_s} s")


class Run:
    """One game process with its swap stamps in a scratch folder."""

    def __init__(self, work, name, argv, env, cpus):
        self.stamps = os.path.join(work, name + ".swaps")
        if os.path.exists(self.stamps):
            os.remove(self.stamps)
        full_env = dict(os.environ, **env, SWAP_TIMES_FILE=self.stamps, LD_PRELOAD=args.preload)
        if cpus:
            argv = ["taskset", "-c", cpus] + argv
        self.exec_ns = now_ns()
        self.proc = subprocess.Popen(argv, env=full_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # taskset execs the game: the process keeps its id.

    def first_frame_ms(self, nth=1):
        """Exec to the nth presented frame."""
        wait_frames(self.stamps, nth, 60, self.proc)
        return (read_stamps(self.stamps)[nth - 1] - self.exec_ns) / 1e6

    def measure(self, warmup_s, seconds):
        time.sleep(warmup_s)
        start = now_ns()
        time.sleep(seconds)
        stop = now_ns()
        hwm = vm_hwm_mb(self.proc.pid)
        stamps = [t for t in read_stamps(self.stamps) if start <= t <= stop]
        return stamps, hwm

    def end(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()


def ours(work, samples, threads, cpus, scene="Level 1", replay=None, as_player=False):
    """Our game; as_player leaves out --frames, so it asks for vsync as a player's run does."""
    argv = [args.game, "--size", args.size, "--prefs", os.path.join(work, "prefs.sqlite3")]
    if samples is not None:
        argv += ["--msaa", str(samples)]
    if not as_player:
        argv += ["--frames", "100000000"]
    if scene:
        argv += ["--scene", scene]
    if replay:
        argv += ["--replay", replay]
    return Run(work, "ours", argv, {"LP_NUM_THREADS": str(threads)}, cpus)


def peer_home(work, samples):
    home = os.path.join(work, f"peer-home-{samples}")
    os.makedirs(os.path.join(home, ".neverball"), exist_ok=True)
    w, h = args.size.split("x")
    with open(os.path.join(home, ".neverball", "neverballrc"), "w") as f:
        f.write(f"fullscreen 0\nwidth {w}\nheight {h}\nvsync 0\nmultisample {samples}\nfps 0\n"
                "sound_volume 0\nmusic_volume 0\n")
    return home


def peer(work, samples, threads, cpus):
    env = {"HOME": peer_home(work, samples), "LP_NUM_THREADS": str(threads), "SDL_AUDIODRIVER": "dummy"}
    return Run(work, "peer", [PEER], env, cpus)


def click(window, x, y):
    subprocess.run(["xdotool", "mousemove", "--window", window, str(x), str(y), "click", "1"], check=True)


def peer_to_hole_one(run):
    """Title, "Play", the first course, one player, past the hole's caption: aiming on hole 1."""
    window = subprocess.run(["xdotool", "search", "--sync", "--pid", str(run.proc.pid)],
                            capture_output=True, text=True, check=True).stdout.split()[0]
    w, h = (int(v) for v in args.size.split("x"))
    # Where the buttons sit on its screens, as fractions of the window.
    for fx, fy in [(0.5, 0.5), (0.21, 0.22), (0.34, 0.51), (0.5, 0.72)]:
        wait_frames(run.stamps, len(read_stamps(run.stamps)) + 20, 120, run.proc, still_s=2)
        click(window, int(fx * w), int(fy * h))
        time.sleep(1.0)
    wait_frames(run.stamps, len(read_stamps(run.stamps)) + 20, 120, run.proc, still_s=2)


def frame_figures(stamps):
    """Frames a second over the span, and each frame's time."""
    if len(stamps) < 2:
        return None
    gaps = [(b - a) / 1e6 for a, b in zip(stamps, stamps[1:])]
    if max(gaps) > MAX_GAP_S * 1000:
        return None
    fps = (len(stamps) - 1) / ((stamps[-1] - stamps[0]) / 1e9)
    return fps, gaps


def one_run(make, to_picture, work):
    """Start-up, VmHWM, frame rate and frame times of one valid run, or None."""
    for attempt in range(2):
        run = make(work)
        try:
            start_ms = run.first_frame_ms()
            to_picture(run)
            stamps, hwm = run.measure(args.warmup, args.seconds)
            figures = frame_figures(stamps)
        except RuntimeError as e:
            print(f"  ({e}: invalid)", file=sys.stderr)
            figures = None
        finally:
            run.end()
        if figures:
            return start_ms, hwm, figures[0], figures[1]
        print(f"  (no frame for over {MAX_GAP_S} s, or the game stalled: invalid, run again)", file=sys.stderr)
    print("  (two invalid runs in a row: this one left out)", file=sys.stderr)
    return None


def spread(values, fmt="{:.0f}"):
    if not values:
        return "n/a"
    return f"{fmt.format(min(values))}-{fmt.format(max(values))} ({fmt.format(statistics.median(values))})"


def ratio(a, b):
    return statistics.median(a) / statistics.median(b) if a and b else float("nan")


def save_frame_times(name, gaps):
    with open(os.path.join(args.out, name + ".frames"), "w") as f:
        t = 0.0
        for g in gaps:
            t += g
            f.write(f"{t / 1000:.4f} {g:.3f}\n")


def hold_x_server():
    """A desktop's X server always has clients. Xvfb resets itself when its
    last client leaves, and the next game to start waits 20-40 ms for that:
    a client kept open for the whole run keeps every start as on a desktop."""
    return subprocess.Popen(["xdotool", "sleep", "1000000"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    os.makedirs(args.out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="pocketputt-peer-")
    play = os.path.join(HERE, "InPlay.replay")
    rows = []
    startup = {"ours_hole": [], "ours_blank": [], "ours_menu": [], "peer": []}
    memory = {"ours": [], "peer": []}
    setups = SETUPS[: args.setups]
    try:
        for n, (label, our_samples, peer_samples, threads, cpus) in enumerate(setups):
            fps = {"ours": [], "peer": []}
            print(f"{label}:", file=sys.stderr)
            for r in range(args.rounds):
                for who in ("ours",) if args.ours_only else ("ours", "peer"):
                    if who == "ours":
                        make = lambda w: ours(w, our_samples, threads, cpus, replay=play)
                        to_picture = lambda run: None
                    else:
                        make = lambda w: peer(w, peer_samples, threads, cpus)
                        to_picture = peer_to_hole_one
                    result = one_run(make, to_picture, work)
                    if not result:
                        continue
                    start_ms, hwm, f, gaps = result
                    fps[who].append(f)
                    if n == 0:
                        memory[who].append(hwm)
                        startup["ours_hole" if who == "ours" else "peer"].append(start_ms)
                        if r == 0:
                            save_frame_times(who, gaps)
                    print(f"  {who}: {f:.0f} fps, first frame {start_ms:.0f} ms, VmHWM {hwm:.0f} MB", file=sys.stderr)
            rows.append((f"fps, {label}", spread(fps["ours"]), spread(fps["peer"]), f"{ratio(fps['ours'], fps['peer']):.2f}x"))
        # Our game as a player starts it (vsync asked): where the driver does
        # not hold vsync, it should draw as fast as the first set-up.
        as_player = []
        print("ours as a player starts it (no --frames, vsync asked), at the first set-up:", file=sys.stderr)
        label, our_samples, _, threads, cpus = setups[0]
        for r in range(args.rounds):
            result = one_run(lambda w: ours(w, our_samples, threads, cpus, replay=play, as_player=True), lambda run: None, work)
            if result:
                as_player.append(result[2])
                print(f"  ours: {result[2]:.0f} fps", file=sys.stderr)
        rows.append(("fps, ours as a player starts it (no `--frames`, vsync asked), at the first set-up",
                     spread(as_player), "", ""))
        # Start-up to the main menu: our game as a player starts it. The
        # start-up scene (build index 0) shows one blank frame and hands over,
        # so the menu is the second frame presented.
        for r in range(args.rounds):
            run = ours(work, None, 15, None, scene=None)
            try:
                startup["ours_blank"].append(run.first_frame_ms())
                startup["ours_menu"].append(run.first_frame_ms(2))
            finally:
                run.end()
    finally:
        shutil.rmtree(work, ignore_errors=True)

    rows.append(("start-up to the first presented frame, ms (ours: a hole, `--scene \"Level 1\"`; the peer: its title)",
                 spread(startup["ours_hole"]), spread(startup["peer"]),
                 f"{ratio(startup['ours_hole'], startup['peer']):.2f}x the time"))
    rows.append(("start-up to our first presented frame as a player starts it (the start-up scene's blank frame), ms",
                 spread(startup["ours_blank"]), "", ""))
    rows.append(("start-up to the first frame of our main menu (the second presented), ms", spread(startup["ours_menu"]), "", ""))
    rows.append(("resident memory in a hole (VmHWM), MB", spread(memory["ours"]), spread(memory["peer"]),
                 f"{ratio(memory['ours'], memory['peer']):.2f}x the memory"))
    print(f"| figure, {args.size}, {args.rounds} rounds of {args.seconds} s | Pocket Putt, Level 1 in play | "
          "Neverputt, hole 1 aiming | ours / peer |")
    print("|---|---|---|---|")
    for row in rows:
        print("| " + " | ".join(row) + " |")
    print(f"\nmin-max (median) over the runs; frame times of the first run of each in {args.out}/")


parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
parser.add_argument("--game", default=os.path.join(ROOT, "build", "pocketputt"))
parser.add_argument("--preload", default=os.path.join(ROOT, "build", "bench", "peer", "libswap_times.so"))
parser.add_argument("--size", default="1280x720")
parser.add_argument("--rounds", type=int, default=3, help="ABAB rounds of each set-up")
parser.add_argument("--warmup", type=float, default=2.0, help="seconds in the picture before measuring")
parser.add_argument("--seconds", type=float, default=8.0, help="seconds measured in each run")
parser.add_argument("--setups", type=int, default=len(SETUPS), help="only the first N set-ups (a short check)")
parser.add_argument("--ours-only", action="store_true", help="our game alone, for before and after a change")
parser.add_argument("--out", default=os.path.join(ROOT, "build", "bench", "peer", "results"))
args = parser.parse_args()

if __name__ == "__main__":
    for tool in (PEER, "xdotool", "taskset"):
        if not shutil.which(tool):
            sys.exit(f"side_by_side: {tool} is missing (scripts/setup --bench installs it)")
    if not os.path.exists(args.preload):
        sys.exit(f"side_by_side: no {args.preload} (build the target swap_times)")
    holder = hold_x_server()
    try:
        main()
    finally:
        holder.kill()
        holder.wait()

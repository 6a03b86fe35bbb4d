#!/usr/bin/env python3
"""kwin_grid_wake.py PROGRAM MOVER [BURSTS]: whether the program's sampler,
woken from its sleep by the KWin script's call, samples what a sampler that
never slept would. Run inside with-kwin (scale 1); MOVER is
pelvoran-kwin-pointer.

Everything is watched from outside, on the session bus (dbus-monitor, which
stamps every message with the bus's wall-clock microseconds): the script's
calls to the program (the position, and the stamp of the move that made a
call) and the program's answers (1: the position now, at a tick; 2: call
at the first move, the sampler sleeps). The program runs unchanged.

The program's 200 ms grid is read off its awake answers. Each burst moves
the pointer, after a rest long enough for the sampler to sleep, to A just
before a grid point G, then to B and C, 60 and 120 ms later, and rests
again. A sampler that never sleeps reads at G, a little late, and so sees A
when the move came before G, then C at G + 200: the steps P->A->C. A
sampler that skipped G counts only P->C, far less, since A lies off that
line.

Checked: every burst whose move (by the script's stamp) came at least a
millisecond before G while the program slept is sampled at G, at A, and
over those bursts the program's count (the straight lines between the
positions it was given) equals the never-sleeping replay's. Bursts whose
move came later may go either way, as a never-sleeping sampler's may by
its lateness: they are shown, not checked. Prints a table by the move's
distance from G. Exit 0 when every check holds, 1 when one fails.
"""
import math
import os
import re
import subprocess
import sys
import threading
import time

PERIOD_MS = 200.0
ASK_NOW, ASK_MOTION = 1, 2
WANTED = 12  # checked bursts wanted
MEMBER = "Moved"

prog, mover_path = sys.argv[1], sys.argv[2]
max_bursts = int(sys.argv[3]) if len(sys.argv) > 3 else 60


def now_ms():
    return time.time() * 1000.0


# -- the bus, watched -------------------------------------------------------
head = re.compile(
    r"^(method call|method return|signal|error) time=([0-9.]+) sender=(\S+) -> "
    r"destination=(\S+) serial=(\d+)(?: reply_serial=(\d+))?(?:.*member=(\S+))?")
lock = threading.Lock()
messages = []  # dicts: kind, t (ms), sender, dest, serial, reply, member, args


def watch(stream):
    current = None
    for line in stream:
        m = head.match(line)
        if m:
            current = {"kind": m.group(1), "t": float(m.group(2)) * 1000.0,
                       "sender": m.group(3), "dest": m.group(4),
                       "serial": m.group(5), "reply": m.group(6),
                       "member": m.group(7), "args": []}
            with lock:
                messages.append(current)
        elif current is not None:
            parts = line.split()
            if len(parts) == 2 and parts[0] in ("double", "int32", "int64", "uint32"):
                current["args"].append(float(parts[1]))


monitor = subprocess.Popen(["dbus-monitor", "--session"], stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL, text=True, bufsize=1)
threading.Thread(target=watch, args=(monitor.stdout,), daemon=True).start()
time.sleep(0.5)

mover = subprocess.Popen([mover_path], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                         bufsize=1)


def move(x, y):
    mover.stdin.write(f"{x} {y}\n")
    mover.stdin.flush()


def moved():
    mover.stdout.readline()


move(300, 300)
moved()
program = subprocess.Popen([prog], stderr=subprocess.DEVNULL)


def calls_and_answers():
    """The script's calls to the program and the program's answers to them,
    in order: (t, 'call', x, y, stamp) and (t, 'answer', ask)."""
    with lock:
        snapshot = list(messages)
    calls = {}
    program_name = None
    out = []
    for m in snapshot:
        if m["kind"] == "method call" and m["member"] == MEMBER and len(m["args"]) >= 7:
            program_name = m["dest"]
            calls[(m["sender"], m["serial"])] = True
            out.append((m["t"], "call", m["args"][0], m["args"][1], m["args"][6]))
        elif (m["kind"] == "method return" and program_name and m["sender"] == program_name
              and (m["dest"], m["reply"]) in calls and m["args"]):
            out.append((m["t"], "answer", int(m["args"][0])))
    return out


def grid_phase():
    """The grid's phase in ms (0..200), from the program's awake answers: the
    earliest a tick answered, folded onto one period."""
    ticks = [e[0] for e in calls_and_answers() if e[1] == "answer" and e[2] == ASK_NOW]
    if len(ticks) < 5:
        return None
    r0 = ticks[0] % PERIOD_MS
    offs = [((t % PERIOD_MS) - r0 + PERIOD_MS / 2) % PERIOD_MS - PERIOD_MS / 2 for t in ticks]
    return (r0 + min(offs)) % PERIOD_MS


def spin_until(t_ms):
    left = t_ms - now_ms()
    if left > 3:
        time.sleep((left - 3) / 1000.0)
    while now_ms() < t_ms:
        pass


def unwrap(stamp, t_ms):
    """The wall-clock millisecond of a stamp (ms modulo 1e6) seen at t_ms."""
    base = math.floor(t_ms) - (math.floor(t_ms) - int(stamp)) % 1000000
    return base


def ahead_of_grid(log, g, start):
    """How many whole milliseconds the move that woke the program came
    before G's millisecond (by the script's stamp); None when the program
    did not sleep when the burst began (its last answer before asked for a
    move) or the call after it carries no stamp."""
    before = [e for e in log if e[0] < start and e[1] == "answer"]
    if not before or before[-1][2] != ASK_MOTION:
        return None
    wake = next((e for e in log if e[0] >= start - 1 and e[1] == "call"), None)
    if wake is None or wake[4] < 0:
        return None
    return math.floor(g) - unwrap(wake[4], wake[0])


failed = False


def check(ok, text):
    global failed
    print(("ok: " if ok else "FAIL: ") + text)
    if not ok:
        failed = True


# Keep the pointer moving for a while: the awake ticks show the grid.
deadline = time.time() + 10
while time.time() < deadline and not calls_and_answers():
    time.sleep(0.1)
check(bool(calls_and_answers()), "the KWin script calls the program")
for i in range(80):
    move(300 + i % 2, 300)
    moved()
    time.sleep(0.02)
move(300, 300)
moved()
phase = grid_phase()
check(phase is not None, "the program's ticks are seen on the bus")
if phase is None:
    program.kill()
    sys.exit(1)

# -- the bursts -------------------------------------------------------------
SQUARE = [(300, 300), (500, 300), (500, 500), (300, 500)]
leads = [1.0, 2.0, 3.0, 5.0, 8.0]
bursts = []  # (aimed G in ms, start of the burst in ms, P, A, C)
position = (300, 300)
for i in range(max_bursts):
    time.sleep(1.0)  # the sampler finds the rest and sleeps
    if i % 2 == 0:
        p, a, b, c = SQUARE[0], SQUARE[1], SQUARE[2], SQUARE[3]
    else:
        p, a, b, c = SQUARE[3], SQUARE[2], SQUARE[1], SQUARE[0]
    if position != p:
        move(*p)
        moved()
        position = p
        time.sleep(1.0)
    phase = grid_phase()
    t = now_ms() + 150
    g = t - (t - phase) % PERIOD_MS + PERIOD_MS
    lead = leads[i % len(leads)]
    spin_until(g - lead)
    start = now_ms()
    move(*a)
    moved()
    spin_until(start + 60)
    move(*b)
    moved()
    spin_until(start + 120)
    move(*c)
    moved()
    position = c
    bursts.append((g, start, p, a, c))
    # Enough checked bursts: stop early.
    if i >= 10 and i % 5 == 4:
        time.sleep(0.5)
        log = calls_and_answers()
        aheads = [ahead_of_grid(log, g_, s_) for g_, s_, _, _, _ in bursts]
        if sum(1 for n in aheads if n is not None and n >= 1) >= WANTED:
            break
time.sleep(1.0)
program.terminate()
program.wait()
mover.stdin.close()
mover.wait()
time.sleep(0.3)
monitor.terminate()
log = calls_and_answers()

# -- what the program did in each burst --------------------------------------
rows = {}
program_total = replay_total = 0.0
checked = 0
for g, start, p, a, c in bursts:
    ahead = ahead_of_grid(log, g, start)
    if ahead is None:
        rows.setdefault("not asleep", [0, 0])[0] += 1
        continue
    after = [e for e in log if e[0] >= start - 1]
    # The positions the program was given: each call that followed an answer
    # asking for the position now, up to the next rest.
    given = [p]
    first_tick = None
    expect_call = False
    for e in after:
        if e[0] > start + 700:
            break
        if e[1] == "answer" and e[2] == ASK_NOW:
            first_tick = e[0] if first_tick is None else first_tick
            expect_call = True
        elif e[1] == "call" and expect_call:
            given.append((e[2], e[3]))
            expect_call = False
    at_g = first_tick is not None and first_tick - g < PERIOD_MS / 2
    key = f"{ahead:+d} ms" if ahead <= 4 else "> 4 ms"
    row = rows.setdefault(key, [0, 0])
    row[0 if at_g else 1] += 1
    if ahead >= 1:
        checked += 1
        count = sum(math.dist(given[k], given[k + 1]) for k in range(len(given) - 1))
        replay = math.dist(p, a) + math.dist(a, c)
        program_total += count
        replay_total += replay
        check(at_g and len(given) > 1 and given[1] == a,
              f"burst at G={g:.1f} (move {ahead} ms before G's ms) sampled at G, at A: "
              f"ticks gave {given}")

print("Move before G's millisecond | G sampled | G skipped")
for key in sorted(rows):
    print(f"{key:>27} | {rows[key][0]:9d} | {rows[key][1]:9d}")
check(checked >= 5, f"{checked} bursts moved at least 1 ms before their grid point while asleep")
check(abs(program_total - replay_total) < 1e-6,
      f"program's count over those bursts {program_total:.3f} px = never-sleeping replay's "
      f"{replay_total:.3f} px")
sys.exit(1 if failed else 0)

#!/usr/bin/env python3
"""Instructions per call of one function, counted by callgrind.

  python3 bench/callgrind_per_call.py FUNCTION -- COMMAND [ARGS...]

Runs COMMAND under valgrind's callgrind and prints the instructions of every
call of FUNCTION (a prefix of its demangled name, such as
"korvane::RunCalculation(") with everything it calls, divided by the number
of calls. Counted instructions do not move with the machine's load, so two
builds compare by this figure where their timings would not.
"""
import os
import re
import subprocess
import sys
import tempfile


def per_call(out_file, prefix):
    names = {}
    calls = 0
    cost = 0
    target = None
    pending = None
    with open(out_file, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            m = re.match(r"^(c?fn)=\((\d+)\)(?: (.*))?$", line)
            if m:
                kind, ident, name = m.groups()
                if name is not None:
                    names[ident] = name
                if kind == "cfn":
                    target = names.get(ident, "")
                continue
            if line.startswith("calls="):
                pending = int(line.split("=", 1)[1].split()[0])
                continue
            if pending is not None:
                fields = line.split()
                if target is not None and target.startswith(prefix) and len(fields) >= 2:
                    calls += pending
                    cost += int(fields[1])
                pending = None
    return calls, cost


def main():
    if len(sys.argv) < 4 or sys.argv[2] != "--":
        sys.exit(__doc__)
    prefix, command = sys.argv[1], sys.argv[3:]
    with tempfile.TemporaryDirectory() as d:
        out = os.path.join(d, "callgrind.out")
        subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out,
                        "--compress-strings=yes"] + command, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        calls, cost = per_call(out, prefix)
    if calls == 0:
        sys.exit("no call of " + prefix)
    print(f"{prefix}: {cost / calls:.0f} instructions per call over {calls} calls")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Assembles a generated set of sources with two builds of quarnel-asm and
reports every difference in what they print, their exit status, the object,
the listing and the disassembly of the object.

    scripts/compare_assemblers.py REFERENCE_DIR NEW_DIR [JOBS]

Each directory holds quarnel-asm and quarnel-dis (a build's cli/). The
sources: the benchmark workloads, the golden program, and one small program
per statement of every mnemonic of the encoders' rows (and near misses:
two-letter pieces, changed letters, the constant forms) with every kind of
operand, each statement twice (the second time the statement memo answers),
alone and right after a test; the whole sources also with --check and
through the disassembler. Exit status 1 when anything differs.
"""

import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

OPERANDS = ["", "A", "P", "WP", "XS", "X", "S", "M", "B", "W", "a", "0", "1", "9", "15",
            "16", "17", "-1", "#F", "$10", "#1F", "#12345", "#123456789ABCDEF01", "BACK",
            "AHEAD", "NOWHERE", "K", "\"AB\"", "\"ABCDEFGHIJ\"", "\"", "1X", "#", "255", "256"]


def mnemonics():
    """The rows' slots as the headers write them, with their near misses."""
    names = set()
    for header in ["short_mnemonic_table.h", "four_letter_table.h", "five_letter_mnemonics.h",
                   "six_letter_mnemonics.h", "seven_letter_mnemonics.h", "address_loads.h",
                   "jumps.h"]:
        text = open(os.path.join(ROOT, "asm", header)).read()
        # A row: a line that holds one string literal ending with a blank.
        for row in re.findall(r'^\s*(?:constexpr std::string_view \w+ = )?"([^"]*) "[,;]?$', text,
                              re.M):
            for name in row.split():
                names.add(name.replace("P==", "P="))
    names |= {"GOC", "GONC", "GOTO", "GOLONG", "GOSUB", "GOSUBL", "GOVLNG", "GOSBVL",
              "GOYES", "RTNYES", "L", "LA", "LC", "LAA", "LCA", "LAR", "LCR"}
    out = set()
    misses = set()
    for name in names:
        out.add(name)
        for i in range(len(name) - 1):
            out.add(name[i:i + 2])
        misses.add(name[:-1] + ("Y" if name[-1] == "Z" else "Z"))
        misses.add(name.lower())
    for head in ["A=A+", "B=B-", "C=C+", "D=D-"]:
        for n in ["1", "9", "16", "17", "0", "#1", "#F", "#10", "X"]:
            out.add(head + n)
    for head in ["LA(", "LC("]:
        for n in ["1", "5", "16", "17", "0", "#F", "X", ""]:
            out.add(head + n + ")")
        out.add(head + "5")
    keep = lambda n: n and n[0] not in "*[=:"
    return sorted(n for n in out if keep(n)), sorted(n for n in misses - out if keep(n))


def statement_sources():
    names, misses = mnemonics()
    for name, operands in [(n, OPERANDS) for n in names] + [(n, ["", "A"]) for n in misses]:
        for operand in operands:
            statement = "         %-8s %s" % (name, operand)
            body = ("=K 5\n:BACK    NOP3\n%s\n:AHEAD\n%s\n         RTN\n" % (statement, statement))
            yield body
            yield "=K 5\n:BACK\n         ?A=0    A\n%s\n:AHEAD\n         RTN\n" % statement


def whole_sources(directory):
    subprocess.run([sys.executable, os.path.join(ROOT, "bench", "make_workloads.py"), directory],
                   check=True, stdout=subprocess.DEVNULL)
    for name in sorted(os.listdir(directory)):
        if name.endswith(".asm"):
            yield open(os.path.join(directory, name), encoding="latin-1").read()
    yield open(os.path.join(ROOT, "tests", "data", "golden.asm"), encoding="latin-1").read()


def run_one(build, source, work, whole):
    """What one build does with one source: printed text, status, object, listing, disassembly."""
    path = os.path.join(work, "prog.asm")
    with open(path, "w", encoding="latin-1") as f:
        f.write(source)
    obj = os.path.join(work, "PROG.COD")
    lst = os.path.join(work, "prog.lst")
    for stale in (obj, lst):
        if os.path.exists(stale):
            os.remove(stale)
    # Relative names, so that both builds print the same texts.
    done = subprocess.run([os.path.join(build, "quarnel-asm"), "--listing", "prog.lst", "prog.asm",
                           "PROG.COD"],
                          capture_output=True, cwd=work)
    result = [done.stdout, done.stderr, done.returncode]
    for name in (obj, lst):
        result.append(open(name, "rb").read() if os.path.exists(name) else None)
    if not whole:
        return result
    if os.path.exists(obj):
        dis = subprocess.run([os.path.join(build, "quarnel-dis"), obj], capture_output=True)
        result += [dis.stdout, dis.returncode]
    check = subprocess.run([os.path.join(build, "quarnel-asm"), "--check", "prog.asm"],
                           capture_output=True, cwd=work)
    result += [check.stdout, check.returncode]
    return result


def compare(args):
    reference, new, source, whole = args
    with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
        if run_one(reference, source, a, whole) != run_one(new, source, b, whole):
            return source
    return None


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    reference, new = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    jobs = int(sys.argv[3]) if len(sys.argv) == 4 else 4
    with tempfile.TemporaryDirectory() as workloads:
        sources = [(s, True) for s in whole_sources(workloads)]
    sources += [(s, False) for s in statement_sources()]
    differing = 0
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for source in pool.map(compare, [(reference, new, s, w) for s, w in sources], chunksize=16):
            if source is not None:
                differing += 1
                if differing <= 10:
                    print("differs:\n" + source[:400])
    print("%d sources, %d differ" % (len(sources), differing))
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())

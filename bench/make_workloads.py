#!/usr/bin/env python3
"""Writes the five sources that bench/cli_vs_cat.sh times.

    bench/make_workloads.py DIRECTORY

Every source assembles without error and fits the 50 000 nibbles of the
image, so that a timed run reads the whole file and writes a whole object:

  dense.asm     50 000 statement lines, no comment or blank line: every other
                line a two-nibble instruction (mnemonics of two to six
                letters), the others statements without digits (constants,
                NUL 0, empty ASC)
  mixed.asm     30 000 lines: labels, comments, blank lines, constants,
                instructions with remarks, jumps forward and back
  labels.asm    200 000 lines with 55 000 labels, each block jumping to a
                label of its own or of the next block
  few.asm       200 000 lines with 100 labels: long commented listings
  comments.asm  50 000 comment lines

The output depends on nothing but this script (no randomness), so figures
taken on different days compare.
"""

import os
import sys

# Two nibbles each (checked: the sources assemble within the image).
TWO_NIBBLES = [
    "A=0     A", "RTN", "A=A+B   A", "B=B-1   A", "P=      5", "RTNSC",
    "C=A     A", "A=B     A", "RTI", "ASL     A", "A=C     A", "C=B     A",
    "ABEX    A", "A=-A    A", "RTNCC", "SETHEX", "SETDEC", "D=C     A",
    "CSR     A", "C=C+A   A", "A=-A-1  A",
]

REMARKS = [
    "clear the accumulator", "next element", "loop counter", "",
    "save the pointer", "restore the state", "", "keep the carry",
]


def dense(lines):
    out = []
    constants = 0
    for i in range(lines):
        if i % 2 == 0:
            out.append("         %s" % TWO_NIBBLES[(i // 2) % len(TWO_NIBBLES)])
        else:
            kind = (i // 2) % 3
            if kind == 0:
                out.append("=K%d     #%X" % (constants, constants % 4096))
                constants += 1
            elif kind == 1:
                out.append("         NUL     0")
            else:
                out.append('         ASC     ""')
    # 25 000 instructions of two nibbles would pass the image by a few
    # nibbles: the last ones give their place to empty statements.
    for i in range(len(out) - 60, len(out), 2):
        out[i] = "         NUL     0"
    return out


def mixed(lines):
    out = []
    blocks = (lines - 1) // 18
    for block in range(blocks):
        out.append(":M%d" % block)
        out.append("* block %d: a remark about what the block does" % block)
        out.append("=C%d     #%X" % (block, block % 65536))
        for j in range(12):
            statement = TWO_NIBBLES[(block + j) % len(TWO_NIBBLES)]
            remark = REMARKS[(block + j) % len(REMARKS)]
            out.append(("         %-16s%s" % (statement, remark)).rstrip())
            if j == 5:
                out.append("")
        # Odd blocks jump back to their own label, even ones forward.
        out.append("         GONC    M%d" % block if block % 2 else "         GOC     M%d" % (block + 1))
        out.append("\t\t\t* indented comment")
    out.append(":M%d" % blocks)
    while len(out) < lines:
        out.append("* the end")
    return out


def labels(lines, label_count):
    blocks = label_count // 11
    per_block = lines // blocks
    out = []
    label = 0
    for block in range(blocks):
        start = len(out)
        first = label
        for k in range(11):
            out.append(":L%d" % label)
            label += 1
            if k < 3:
                out.append("         %s" % TWO_NIBBLES[(block + k) % len(TWO_NIBBLES)])
        target = first - 11 if block % 2 and block > 0 else first + 11
        out.append("         GOC     L%d" % target)
        out.append("* block %d" % block)
        out.append("")
        while len(out) - start < per_block:
            out.append("* filler comment of block %d, line %d" % (block, len(out) - start))
    return out


def few(lines, label_count):
    per_block = lines // label_count
    out = []
    for block in range(label_count):
        start = len(out)
        out.append(":F%d" % block)
        # 240 instructions of two nibbles per block: 48 000 nibbles in all.
        for j in range(240):
            statement = TWO_NIBBLES[(block + j) % len(TWO_NIBBLES)]
            out.append(("         %-16s%s" % (statement, REMARKS[j % len(REMARKS)])).rstrip())
            if j % 4 == 3:
                out.append("* %s" % ("comment line %d of block %d" % (j, block)))
        while len(out) - start < per_block:
            n = len(out) - start
            out.append("" if n % 7 == 0 else "*  listing text %d.%d: registers and fields" % (block, n))
    return out


def comments(lines):
    return ["* comment %d: %s" % (i, "the quick brown fox jumps"[: 10 + i % 16]) for i in range(lines)]


def write(directory, name, lines, expected):
    assert len(lines) == expected, (name, len(lines))
    with open(os.path.join(directory, name), "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_workloads.py DIRECTORY")
    directory = sys.argv[1]
    os.makedirs(directory, exist_ok=True)
    write(directory, "dense.asm", dense(50000), 50000)
    write(directory, "mixed.asm", mixed(30000), 30000)
    write(directory, "labels.asm", labels(200000, 55000), 200000)
    write(directory, "few.asm", few(200000, 100), 200000)
    write(directory, "comments.asm", comments(50000), 50000)


if __name__ == "__main__":
    main()

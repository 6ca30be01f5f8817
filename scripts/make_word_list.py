#!/usr/bin/env python3
"""Writes the game's bonus-word list from the system's English word lists.

    make_word_list.py OUT OFFENSIVE LIST...

Keeps lower-case a-z words of 4 to 25 letters (capitalised names and possessives fall away, and a
board has no more than 25 tiles), drops every word of OFFENSIVE (one lower-case word a line; a
missing file filters nothing and says so) with its plain inflections, and writes the rest sorted,
one a line. The file is written under a temporary name and renamed, so a broken run leaves no half
list behind.
"""
import os
import re
import sys

WORD = re.compile(r"[a-z]{4,25}")
ENDINGS = ("", "s", "es", "ed", "er", "ers", "ing", "y")


def inflections(word):
    """The word with its plain endings: plurals, past forms, -er, -ing and -y, spelling changes too."""
    stems = {word, word + word[-1]}  # a doubled last letter: "bat", "batted"
    if word.endswith("e"):
        stems.add(word[:-1])  # "dupe", "duped", "duping"
    if word.endswith("y"):
        stems.add(word[:-1] + "i")  # "ies", "ied"
    return {stem + end for stem in stems for end in ENDINGS} | {word}


def read_lines(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return [line.strip() for line in f]


def main(argv):
    if len(argv) < 4:
        sys.stderr.write(__doc__)
        return 2
    out, offensive_path, lists = argv[1], argv[2], argv[3:]
    offensive = set()
    if os.path.exists(offensive_path):
        offensive = {w.lower() for w in read_lines(offensive_path) if w and not w.startswith("#")}
    else:
        print(f"make_word_list: {offensive_path} is missing; no word is filtered out")
    banned = set().union(*(inflections(w) for w in offensive))
    words = set()
    for path in lists:
        for line in read_lines(path):
            if WORD.fullmatch(line) and line not in banned:
                words.add(line)
    if not words:
        sys.stderr.write("make_word_list: no words read from " + " ".join(lists) + "\n")
        return 1
    tmp = out + ".part"
    with open(tmp, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(sorted(words)))
        f.write("\n")
    os.replace(tmp, out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Checks the English translation against the source tree.

    check_english.py LUPDATE TS_FILE SOURCE_ROOT FOLDER...   the translation check
    check_english.py --self-test                              the key test's own cases

Fails when lupdate finds a message in FOLDER... that the file lacks (the file is regenerated with
    cd SOURCE_ROOT && lupdate -locations none -disable-heuristic sametext
        -disable-heuristic similartext -disable-heuristic number -I . FOLDER... -ts TS_FILE
), when it would mark a translated message as gone from the sources (lrelease leaves such
translations out), when a message whose source text looks like a key is left untranslated (the
user would see the key itself), or when an unfinished message holds a text: lrelease ships it,
and lupdate's guesses come from other windows' words.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

FORMAT_GLUED_TO_WORD = re.compile(r"%\d+[A-Za-z]")
LETTER = re.compile(r"[^\W\d_]")
# A word as English spells it (Clear, clear, OK, MP4); words may be joined by "/" or "-".
WORD = re.compile(r"^(?:[A-Z]?[a-z]+|[A-Z]{2,}\d*)(?:['’][a-z]+)?$")
EDGE_PUNCTUATION = "()[]<>{}\"'.,:;!?…=>+ "


def looks_like_key(source):
    """True for a source text that is not words: a key, a name glued from words, a pattern."""
    if "_" in source or FORMAT_GLUED_TO_WORD.search(source):
        return True
    text = source.replace("&&", "").replace("&", "").strip(EDGE_PUNCTUATION)
    if not LETTER.search(text) or re.search(r"\s", text):
        return False
    return not all(WORD.match(part) for part in re.split(r"[/-]", text))


def messages(path, vanished=False):
    """{(context, source, comment): translation element} of the live messages of a .ts file, or
    of the ones no source holds any more."""
    found = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            if (translation.get("type") in ("vanished", "obsolete")) != vanished:
                continue
            key = (name, message.findtext("source"), message.findtext("comment") or "")
            found[key] = translation
    return found


def untranslated(translation):
    return translation.get("type") == "unfinished" or not (translation.text or "").strip()


def check(lupdate, ts_file, root, folders):
    committed = messages(ts_file)
    with tempfile.TemporaryDirectory() as scratch:
        copy = os.path.join(scratch, "update.ts")
        shutil.copyfile(ts_file, copy)
        subprocess.run([lupdate, "-silent", "-locations", "none", "-I", ".", *folders, "-ts", copy],
                       cwd=root, check=True)
        updated = messages(copy)
        dropped = messages(copy, vanished=True)
    faults = ["missing from the file: %s: %r" % (context, source)
              for context, source, _ in sorted(set(updated) - set(committed))]
    # A text looked up at run time must be marked for lupdate, or its translation is lost.
    faults += ["no source marks this translated text: %s: %r" % (context, source)
               for context, source, _ in sorted(set(dropped) & set(committed))
               if not untranslated(committed[(context, source, _)])]
    faults += ["a key left untranslated: %s: %r" % (context, source)
               for (context, source, _), translation in sorted(committed.items(), key=lambda item: item[0])
               if untranslated(translation) and looks_like_key(source)]
    faults += ["an unfinished guess that lrelease would ship: %s: %r -> %r"
               % (context, source, translation.text)
               for (context, source, _), translation in sorted(committed.items(), key=lambda item: item[0])
               if translation.get("type") == "unfinished" and (translation.text or "").strip()]
    for fault in faults:
        print(fault)
    print("%d messages, %d faults" % (len(committed), len(faults)))
    return 1 if faults else 0


SELF_TEST = [
    ("video_rate", True), ("%1year%2month%3day ", True), ("ZvumlFileFilter", True),
    ("VideoCutPage", True), ("&CCProcess", True), ("Tag/cancelTag", True), ("mp4", True),
    ("Duration(second):", True), ("%1th page", True),
    ("Help", False), ("&Undo", False), ("Cu&t", False), ("OK", False), ("Play/Pause", False),
    ("(Clear)", False), ("Re-translate", False), ("Export succ!", False), ("...", False),
    ("0.5", False), ("%1%", False), ("Rows %1 to %2", False), ("<empty>", False),
]


def self_test():
    wrong = [(text, expected) for text, expected in SELF_TEST if looks_like_key(text) != expected]
    for text, expected in wrong:
        print("%r: expected %s" % (text, "a key" if expected else "words"))
    print("%d passed, %d failed" % (len(SELF_TEST) - len(wrong), len(wrong)))
    return 1 if wrong else 0


if __name__ == "__main__":
    if sys.argv[1:] == ["--self-test"]:
        sys.exit(self_test())
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    sys.exit(check(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]))

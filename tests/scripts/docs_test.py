#!/usr/bin/env python3
"""The README and doc/ held to the program and to themselves.

- The command tables name every command word of the program's text tables:
  each command's Hungarian letter and word and its English letter and word
  on one table row (``f NÉV``, ``fölvesz NÉV`` beside ``i NAME``, ``insert
  NAME``), and the choices a command takes (the hash functions, strategies,
  growths) on that command's row.
- Every link to a file, and to a heading of a Markdown file, leads somewhere.
- The README shows no command that cannot be typed as it stands: the program
  is ``scripts/run.sh`` there, until the README has said how ``hashdemo``
  gets onto the PATH.
- The README's first screenful says how to run it, in English, and how to
  start the lab and the quiz.
- Given the program (docs_test.py build/hashdemo), the README's examples of
  lab commands ("Try `g 100`, `l`, ...") typed into an English lab, as the
  README says to: none is answered with an error.

Run from anywhere; exits 1 with a line for each fault.
"""

import pathlib
import re
import subprocess
import sys
import unicodedata

ROOT = pathlib.Path(__file__).resolve().parents[2]
TABLES = {  # the text tables: (Hungarian, English) source files
    "lab": ("src/texts/texts_hu.cpp", "src/texts/texts_en.cpp"),
    "design": ("src/texts/design_texts_hu.cpp", "src/texts/design_texts_en.cpp"),
}
CHOICES = {"Hash": "HashWords", "Strategy": "StrategyWords", "Growth": "GrowthWords"}
COMMAND_TABLES = ["README.md", "doc/program.md"]
FIRST_SCREENFUL = 40

faults = []


def text(name):
    return (ROOT / name).read_text(encoding="utf-8")


def strings(source):
    """The texts of a C++ initialiser: "a" and Cp852Text<"a"> alike."""
    return re.findall(r'(?:Cp852Text<)?"((?:[^"\\]|\\.)*)"', source)


def command_words(source):
    """Field name -> (letter, word) of each CommandWord in a text table."""
    found = {}
    for field, letter, rest in re.findall(r"\.(\w+) = \{'(.)', ([^}]*)\}", source):
        words = strings(rest)
        if len(words) == 1:
            found[field] = (letter, words[0])
    return found


def choice_words(source, field):
    found = re.search(r"\." + field + r" = \{([^}]*)\}", source)
    return strings(found.group(1)) if found else []


def named(row, word):
    """The row names `word` in backticks, alone or followed by its argument."""
    return re.search("`" + re.escape(word) + r"[ `]", row) is not None


def check_command_tables():
    for table, (hu_file, en_file) in TABLES.items():
        hu_source, en_source = text(hu_file), text(en_file)
        hu, en = command_words(hu_source), command_words(en_source)
        if not hu or set(hu) != set(en):
            faults.append(f"{hu_file} and {en_file}: the command words were not read alike")
            continue
        for doc in COMMAND_TABLES:
            rows = [line for line in text(doc).splitlines() if line.startswith("|")]
            for field in hu:
                pairs = [hu[field], en[field]]
                on = [row for row in rows if all(named(row, w) for pair in pairs for w in pair)]
                if not on:
                    faults.append(f"{doc}: no table row names {table} command {field} as "
                                  f"`{hu[field][0]}` `{hu[field][1]}` and `{en[field][0]}` `{en[field][1]}`")
                    continue
                if field in CHOICES:
                    choices = choice_words(hu_source, CHOICES[field]) + choice_words(en_source, CHOICES[field])
                    for word in choices:
                        if not any(named(row, word) for row in on):
                            faults.append(f"{doc}: the row of {field} does not name the choice `{word}`")


def slug(heading):
    """A heading's anchor, as GitHub makes it."""
    heading = heading.strip().lower()
    kept = "".join(c for c in heading
                   if c in " -_" or unicodedata.category(c)[0] in "LN")
    return kept.replace(" ", "-")


def anchors(path):
    found = set()
    fence = False
    for line in path.read_text(encoding="utf-8").splitlines():
        if line.startswith("```"):
            fence = not fence
        elif not fence and line.startswith("#"):
            found.add(slug(line.lstrip("#")))
    return found


def check_links():
    docs = [ROOT / "README.md", ROOT / "ARCHITECTURE.md", *sorted((ROOT / "doc").glob("*.md"))]
    for doc in docs:
        for target in re.findall(r"\]\(([^)\s]+)\)", doc.read_text(encoding="utf-8")):
            if re.match(r"[a-z]+:", target):
                continue
            file, _, anchor = target.partition("#")
            path = (doc.parent / file).resolve() if file else doc
            where = f"{doc.relative_to(ROOT)}: link {target}"
            if not path.exists():
                faults.append(f"{where}: no such file")
            elif anchor and path.suffix == ".md" and anchor not in anchors(path):
                faults.append(f"{where}: no such heading")
        # Files named in backticks: scripts/..., doc/..., tests/data/...
        for name in re.findall(r"`((?:scripts|doc|tests/data|packaging|web)/[\w./-]+)`", doc.read_text(encoding="utf-8")):
            made = "*" in name or "node_modules" in name or name.startswith("doc/hashdemo")  # made by a build
            if not made and not (ROOT / name).exists():
                faults.append(f"{doc.relative_to(ROOT)}: names {name}, which is not there")


def check_readme_commands():
    lines = text("README.md").splitlines()
    on_path = False
    for number, line in enumerate(lines, 1):
        if "cmake --install" in line or "apt install" in line:
            on_path = True
        spans = re.findall(r"`([^`]+)`", line)
        if line.startswith("    "):
            spans.append(line.strip())
        for span in spans:
            if re.match(r"hashdemo(\.exe)? ", span) and not on_path:
                faults.append(f"README.md:{number}: `{span}` before the README says how "
                              "hashdemo gets onto the PATH (scripts/run.sh is the program there)")
    first = "\n".join(lines[:FIRST_SCREENFUL])
    for command in ["scripts/run.sh", "scripts/run.sh --lang en", "--lab", "--quiz", "80 columns by 25 rows"]:
        if command not in first:
            faults.append(f"README.md: its first {FIRST_SCREENFUL} lines do not say `{command}`")


# The lab's answers that refuse a command line, as the English tables give them.
REFUSALS = {
    "src/texts/texts_en.cpp": ["LabMissingName", "LabLackingLetter", "LabSeparatorInName", "LabTooLong",
                               "LabTableFull", "LabCountRange", "LabSeedRange", "LabRoomLeft",
                               "LabUnknownCommand", "LabNothingAfter"],
    "src/texts/design_texts_en.cpp": ["Refused", "ProgramDesignOnly", "SizeRange", "UnknownChoice",
                                    "LimitRange"],
}


def check_readme_examples(program):
    refusals = []
    for file, fields in REFUSALS.items():
        source = text(file)
        for field in fields:
            found = re.search(r"\." + field + r' = "((?:[^"\\]|\\.)*)"', source)
            if not found:
                faults.append(f"{file}: no text {field} to look for")
                continue
            refusals.append(found.group(1).replace('\\"', '"'))
    readme = " ".join(text("README.md").split())
    for example in re.findall(r"Try ((?:`[^`]+`[^`:.]*)+)[:.]", readme):
        commands = re.findall(r"`([^`]+)`", example)
        session = subprocess.run([program, "--lab", "--lang", "en", "--transcript"],
                                 input="\n".join(commands) + "\n", capture_output=True, text=True,
                                 env={"LC_ALL": "C.UTF-8"}, cwd=ROOT)
        refused = [line for line in session.stdout.splitlines()
                   if any(line.startswith(refusal) for refusal in refusals)]
        if session.returncode != 0 or refused:
            faults.append(f"README.md: the example {' '.join(commands)!r} in an English lab: "
                          f"{refused[0] if refused else 'exit code ' + str(session.returncode)}")


check_command_tables()
check_links()
check_readme_commands()
if len(sys.argv) > 1:
    check_readme_examples(str(pathlib.Path(sys.argv[1]).resolve()))
for fault in faults:
    print(fault, file=sys.stderr)
if faults:
    sys.exit(1)
print("README and doc/: every command word in the tables, every link leads somewhere")

#!/usr/bin/env python3
"""Makes the Windows download with CPack and checks it as a Windows user meets it.

    check_zip.py BUILD_DIR SOURCE_DIR VERSION EMULATOR...

The ZIP must hold exactly the two programs, README.txt and LICENSE.txt at its top and the shipped
catalogue files as examples in examples\\catalogues\\ and examples\\overlays\\ (whatever the
source tree's resources/catalogues and resources/overlays hold): nothing missing, nothing
Unix-only or otherwise extra. The texts have Windows line ends; README.txt's cmd.exe examples,
run with the unzipped quillmark-cli.exe under EMULATOR (scripts/lib/wine-run) and with it copied
alone into an empty folder, print what README.txt says they print, and both list the shipped
catalogue columns, compiled in. CPACK in the environment names the cpack to run.
"""

import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

from check_debs import CheckListed, Failure, Run, ShippedFiles, Unconfigured

PROGRAMS = ["Quillmark.exe", "quillmark-cli.exe"]
TEXTS = ["README.txt", "LICENSE.txt"]


def CheckEntries(entries, shipped, problems):
    files = [e for e in entries if not e.endswith("/")]
    folders = {e.rstrip("/") for e in entries if e.endswith("/")}
    expected = PROGRAMS + TEXTS + shipped
    problems += [f"{name} is missing" for name in sorted(set(expected) - set(files))]
    problems += [f"{name} should not be in it" for name in sorted(set(files) - set(expected))]
    if len(files) != len(set(files)):
        problems.append(f"entries twice: {sorted(files)}")
    wantedFolders = {"/".join(name.split("/")[:depth]) for name in shipped
                     for depth in range(1, name.count("/") + 1)}
    problems += [f"folder {name}/ should not be in it" for name in sorted(folders - wantedFolders)]


def CheckText(name, data, problems):
    if b"\n" in data.replace(b"\r\n", b""):
        problems.append(f"{name} has lines that do not end in CR LF")
    if not data.endswith(b"\r\n"):
        problems.append(f"{name} does not end with a line end")
    try:
        data.decode("ascii")
    except UnicodeDecodeError as error:
        problems.append(f"{name} is not plain ASCII ({error}): every code page shows ASCII")
    if b"@PROJECT_" in data:
        problems.append(f"{name} holds an unfilled @PROJECT_...@")


def Examples(readme):
    """The cmd.exe examples of README.txt that show what they print: each `C:\\...> quillmark-cli
    ARGS` line without a pipe or redirection, with its arguments split as cmd.exe passes them,
    and the lines under it up to the next prompt or blank line."""
    examples, lines = [], readme.splitlines()
    for at, line in enumerate(lines):
        found = re.match(r"\s*C:\\\S*> quillmark-cli (.*)$", line)
        if not found or re.search(r"[|<>]", found.group(1)):
            continue
        printed = []
        for following in lines[at + 1:]:
            if not following.strip() or re.match(r"\s*C:\\", following):
                break
            printed.append(following.strip())
        if printed:
            examples.append((shlex.split(found.group(1)), printed))
    if not examples:
        raise Failure("README.txt shows no example of the form 'C:\\...> quillmark-cli ...'")
    return examples


def Wine(emulator, folder, arguments):
    """Runs the unzipped quillmark-cli.exe from another directory, as a user who added the folder
    to PATH would; Windows line ends, should the program write them, do not count here."""
    elsewhere = tempfile.mkdtemp()
    try:
        result = subprocess.run([*emulator, os.path.join(folder, "quillmark-cli.exe"),
                                 *arguments], capture_output=True, cwd=elsewhere,
                                env=Unconfigured(elsewhere))
    finally:
        shutil.rmtree(elsewhere)
    if result.returncode != 0:
        raise Failure(f"quillmark-cli.exe {' '.join(arguments)} exited {result.returncode}:\n"
                      f"{result.stderr.decode(errors='replace')}")
    return result.stdout.replace(b"\r\n", b"\n").decode("utf-8")


def CheckZip(build, source, version, emulator, scratch):
    out = os.path.join(scratch, "zip")
    Run(os.environ.get("CPACK", "cpack"), "-G", "ZIP", "--config",
        os.path.join(build, "CPackConfig.cmake"), "-B", out)
    made = sorted(f for f in os.listdir(out) if f.endswith(".zip"))
    wanted = f"Quillmark-{version}-win32.zip"
    if made != [wanted]:
        return [f"cpack made {made}, expected [{wanted!r}]"]
    archive = os.path.join(out, wanted)
    Run("unzip", "-tq", archive)
    entries = Run("unzip", "-Z1", archive).decode().splitlines()
    print(f"{wanted}:\n" + "\n".join(f"  {entry}" for entry in entries))

    problems = []
    CheckEntries(entries, [f"examples/{name}" for name in ShippedFiles(source)], problems)
    folder = os.path.join(scratch, "Quillmark")
    Run("unzip", "-q", archive, "-d", folder)
    texts = {}
    for name in TEXTS:
        path = os.path.join(folder, name)
        if os.path.isfile(path):
            with open(path, "rb") as f:
                texts[name] = f.read()
            CheckText(name, texts[name], problems)
    with open(os.path.join(source, "LICENSE"), "rb") as f:
        licence = f.read().replace(b"\n", b"\r\n")
    if texts.get("LICENSE.txt", licence) != licence:
        problems.append("LICENSE.txt is not the LICENSE")
    for name in PROGRAMS:
        path = os.path.join(folder, name)
        if os.path.isfile(path):
            with open(path, "rb") as f:
                if f.read(2) != b"MZ":
                    problems.append(f"{name} is not a Windows program")
    if problems or "README.txt" not in texts:
        return problems

    readme = texts["README.txt"].decode("ascii").replace("\r\n", "\n")
    for needed in [f"Version {version}"] + PROGRAMS:
        if needed not in readme:
            problems.append(f"README.txt does not say {needed!r}")
    # Compiled in: known wherever the folder was unzipped, and by the program copied alone into
    # an empty folder, which prints what README.txt says as well (its shipped columns and codes
    # among them).
    alone = os.path.join(scratch, "alone")
    os.mkdir(alone)
    shutil.copy2(os.path.join(folder, "quillmark-cli.exe"), alone)
    for where, what in ((folder, "the unzipped program"), (alone, "the program copied alone")):
        for arguments, printed in Examples(readme):
            answer = [line.strip() for line in Wine(emulator, where, arguments).splitlines()]
            if answer != printed:
                problems.append(f"README.txt says 'quillmark-cli {' '.join(arguments)}' prints "
                                f"{printed}; {what} printed {answer}")
        CheckListed(f"quillmark-cli.exe, {what},", Wine(emulator, where, ["list"]), source,
                    problems)
    return problems


def main(argv):
    if len(argv) < 5:
        print(__doc__, file=sys.stderr)
        return 2
    build, source, version, emulator = argv[1], argv[2], argv[3], argv[4:]
    if not shutil.which("unzip"):
        print("FAIL: unzip is not installed: scripts/install-deps windows", file=sys.stderr)
        return 1
    with tempfile.TemporaryDirectory() as scratch:
        try:
            problems = CheckZip(build, source, version, emulator, scratch)
        except Failure as error:
            problems = [str(error)]
    for problem in problems:
        print(f"FAIL: {problem}", file=sys.stderr)
    if problems:
        return 1
    print("the ZIP holds what a Windows user needs, and nothing else")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

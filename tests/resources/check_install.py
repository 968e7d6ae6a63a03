#!/usr/bin/env python3
"""Installs a build into a scratch prefix and checks that it holds exactly the files of the
packages (check_debs.py lists them), where the desktop and man look for them.

    check_install.py BUILD_DIR SOURCE_DIR [--gui]

quillmark-cli's files always, the window's too with --gui. CMAKE in the environment names the
cmake to run, so the test runs the one that configured the build.
"""

import os
import subprocess
import sys
import tempfile

from check_debs import PROGRAM_MODE, ExpectedFiles


def main(argv):
    if len(argv) not in (3, 4) or (len(argv) == 4 and argv[3] != "--gui"):
        print(__doc__, file=sys.stderr)
        return 2
    build, source = argv[1], argv[2]
    packages = ["quillmark-cli"] + (["quillmark"] if len(argv) == 4 else [])
    expected = {}
    for package in packages:
        for path, mode in ExpectedFiles(source)[package].items():
            expected[path.removeprefix("usr/")] = mode == PROGRAM_MODE
    with tempfile.TemporaryDirectory() as prefix:
        result = subprocess.run([os.environ.get("CMAKE", "cmake"), "--install", build,
                                 "--prefix", prefix], capture_output=True, text=True)
        if result.returncode != 0:
            print(f"FAIL: cmake --install exited {result.returncode}\n{result.stderr}",
                  file=sys.stderr)
            return 1
        found = {}
        for folder, _, files in os.walk(prefix):
            for name in files:
                path = os.path.join(folder, name)
                found[os.path.relpath(path, prefix)] = os.access(path, os.X_OK)
    problems = [f"{path} is missing" for path in sorted(set(expected) - set(found))]
    problems += [f"{path} should not be installed" for path in sorted(set(found) - set(expected))]
    problems += [f"{path} is {'' if found[path] else 'not '}executable"
                 for path in sorted(set(found) & set(expected)) if found[path] != expected[path]]
    for problem in problems:
        print(f"FAIL: cmake --install: {problem}", file=sys.stderr)
    if problems:
        return 1
    print("installed:\n" + "\n".join(f"  {path}" for path in sorted(found)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

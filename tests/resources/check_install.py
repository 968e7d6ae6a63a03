#!/usr/bin/env python3
"""Installs a build into a scratch prefix and, where CPack's DEB generator can run, packages it,
then checks that both hold the programs and the desktop files where the desktop looks for them.

    check_install.py BUILD_DIR VERSION PROGRAM...

PROGRAM is the file name of each installed program (quillmark-cli, quillmark). CMAKE and CPACK in
the environment name the tools to use, so the test runs the ones that configured the build.
"""

import os
import shutil
import subprocess
import sys
import tempfile

DESKTOP_FILES = [
    "share/applications/invalid.quillmark.quillmark.desktop",
    "share/metainfo/invalid.quillmark.quillmark.metainfo.xml",
    "share/icons/hicolor/scalable/apps/quillmark.svg",
    "share/doc/quillmark/copyright",
] + [f"share/icons/hicolor/{n}x{n}/apps/quillmark.png" for n in (16, 32, 48, 64, 128, 256)]


CMAKE = os.environ.get("CMAKE", "cmake")
CPACK = os.environ.get("CPACK", "cpack")


def Run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def Expected(programs):
    return sorted(DESKTOP_FILES + [f"bin/{p}" for p in programs])


def Problems(found, programs, where):
    expected = Expected(programs)
    problems = [f"{where}: {f} is missing" for f in expected if f not in found]
    for program in programs:
        if f"bin/{program}" in found and not found[f"bin/{program}"]:
            problems.append(f"{where}: bin/{program} is not executable")
    return problems


def CheckInstall(build, programs, scratch):
    prefix = os.path.join(scratch, "prefix")
    Run(CMAKE, "--install", build, "--prefix", prefix)
    found = {}
    for folder, _, files in os.walk(prefix):
        for name in files:
            path = os.path.join(folder, name)
            found[os.path.relpath(path, prefix)] = os.access(path, os.X_OK)
    return Problems(found, programs, "cmake --install")


def CheckPackage(build, version, programs, scratch):
    if not (shutil.which(CPACK) and shutil.which("dpkg-deb") and shutil.which("dpkg-shlibdeps")):
        print("cpack, dpkg-deb or dpkg-shlibdeps missing: the .deb is not checked")
        return []
    out = os.path.join(scratch, "package")
    Run(CPACK, "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", out)
    debs = [f for f in os.listdir(out) if f.endswith(".deb")]
    if len(debs) != 1:
        return [f"cpack made {debs}, expected one .deb"]
    deb = os.path.join(out, debs[0])
    problems = []
    fields = dict(line.split(": ", 1) for line in
                  Run("dpkg-deb", "-f", deb, "Package", "Version", "Maintainer",
                      "Depends").splitlines())
    wanted = {"Package": "quillmark", "Version": version,
              "Maintainer": "The Quillmark developers <dev@quillmark.invalid>"}
    for field, value in wanted.items():
        if fields.get(field) != value:
            problems.append(f".deb: {field} is {fields.get(field)!r}, expected {value!r}")
    # Read from the binaries by dpkg-shlibdeps; empty would mean the programs were not seen.
    if "libc6" not in fields.get("Depends", ""):
        problems.append(f".deb: Depends {fields.get('Depends')!r} lacks libc6")
    found = {}
    for line in Run("dpkg-deb", "-c", deb).splitlines():
        mode, path = line.split()[0], line.split()[-1]
        if path.startswith("./usr/") and not mode.startswith("d"):
            found[path[len("./usr/"):]] = "x" in mode
    return problems + Problems(found, programs, ".deb")


def main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    build, version, programs = argv[1], argv[2], argv[3:]
    with tempfile.TemporaryDirectory() as scratch:
        try:
            problems = CheckInstall(build, programs, scratch)
            problems += CheckPackage(build, version, programs, scratch)
        except subprocess.CalledProcessError as error:
            print(f"FAIL: {' '.join(error.cmd)} exited {error.returncode}\n{error.stderr}",
                  file=sys.stderr)
            return 1
    for problem in problems:
        print(f"FAIL: {problem}", file=sys.stderr)
    if problems:
        return 1
    print(f"installed and packaged: {', '.join(Expected(programs))}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Makes the Debian packages of a build with CPack and checks them as Debian and a user see them.

    check_debs.py BUILD_DIR SOURCE_DIR VERSION REVISION [--gui] [--hardened]

quillmark-cli always, quillmark too with --gui. For each: the control fields (version with its
Debian revision, the dependencies: none on Qt for the command line, which recommends
bash-completion and man-db; fonts-liberation and a recommendation of quillmark-cli for the
window), exactly the files it should hold (nothing
missing, nothing extra) with their modes, the compressed manual pages and changelog, the
copyright, that the unpacked quillmark-cli finds the shipped catalogue files, with --hardened (a
build with QUILLMARK_HARDENING, as packages are made from) the hardening of the programs as
their ELF headers show it, and lintian, which must report no error and no warning. CPACK in the
environment names the cpack to run.
"""

import glob
import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile

MAINTAINER = "The Quillmark developers <dev@quillmark.invalid>"
PROGRAM_MODE, FILE_MODE = "-rwxr-xr-x", "-rw-r--r--"

# Functions glibc has a checked __NAME_chk variant of, as lintian's hardening check knows them.
LINTIAN_FORTIFIED = "/usr/share/lintian/data/binaries/hardened-functions"


class Failure(Exception):
    pass


def Run(*command, stdin=None, cwd=None):
    result = subprocess.run(command, input=stdin, capture_output=True, cwd=cwd)
    if result.returncode != 0:
        raise Failure(f"{' '.join(command)} exited {result.returncode}:\n"
                      f"{result.stderr.decode(errors='replace')}")
    return result.stdout


def Doc(package):
    return [f"usr/share/doc/{package}/copyright", f"usr/share/doc/{package}/changelog.Debian.gz",
            f"usr/share/lintian/overrides/{package}"]


def ShippedFiles(source):
    """The shipped catalogue files, as catalogues/NAME.toml and overlays/NAME.toml: whatever the
    source tree's resources/ holds. The programs have them compiled in; the packages keep them as
    examples."""
    return [f"{folder}/{os.path.basename(path)}" for folder in ("catalogues", "overlays")
            for path in sorted(glob.glob(os.path.join(source, "resources", folder, "*.toml")))]


def ExpectedFiles(source):
    """Package -> {path: mode}."""
    shipped = [f"usr/share/doc/quillmark-cli/examples/{name}" for name in ShippedFiles(source)]
    cli = {"usr/bin/quillmark-cli": PROGRAM_MODE}
    for path in ["usr/share/man/man1/quillmark-cli.1.gz",
                 "usr/share/bash-completion/completions/quillmark-cli",
                 "usr/share/zsh/vendor-completions/_quillmark-cli",
                 "usr/share/fish/vendor_completions.d/quillmark-cli.fish"] + Doc("quillmark-cli") \
            + shipped:
        cli[path] = FILE_MODE
    gui = {"usr/bin/quillmark": PROGRAM_MODE}
    for path in ["usr/share/man/man1/quillmark.1.gz",
                 "usr/share/applications/invalid.quillmark.quillmark.desktop",
                 "usr/share/metainfo/invalid.quillmark.quillmark.metainfo.xml",
                 "usr/share/icons/hicolor/scalable/apps/quillmark.svg"] + Doc("quillmark") + [
                     f"usr/share/icons/hicolor/{n}x{n}/apps/quillmark.png"
                     for n in (16, 32, 48, 64, 128, 256)]:
        gui[path] = FILE_MODE
    return {"quillmark-cli": cli, "quillmark": gui}


def ShippedColumns(source):
    """table.column of every column in the shipped catalogue files (not the overlays)."""
    columns = []
    for path in sorted(glob.glob(os.path.join(source, "resources", "catalogues", "*.toml"))):
        with open(path, encoding="utf-8") as f:
            blocks = f.read().split("[[column]]")[1:]
        for block in blocks:
            table = re.search(r'^\s*table\s*=\s*"([^"]+)"', block, re.M)
            column = re.search(r'^\s*column\s*=\s*"([^"]+)"', block, re.M)
            if table and column:
                columns.append(f"{table.group(1)}.{column.group(1)}")
    return columns


def Unconfigured(scratch):
    """An environment with no catalogue files of the user's: only the shipped ones count."""
    environment = dict(os.environ, XDG_CONFIG_HOME=os.path.join(scratch, "no-config"))
    environment.pop("QUILLMARK_CATALOGUE", None)
    return environment


def CheckListed(what, listing, source, problems):
    """`quillmark-cli list` names each column with its origin; the shipped columns must be
    there, compiled into the program rather than read from anywhere else."""
    rows = {}
    for line in listing.splitlines():
        fields = line.split("\t")
        if len(fields) >= 6:
            rows[fields[1]] = fields[5]
    for column in ShippedColumns(source):
        if column not in rows:
            problems.append(f"{what} does not list {column}, from the shipped catalogue files")
        elif not re.fullmatch(r"[^\\/]+\.toml \(compiled in\)", rows[column]):
            problems.append(f"{what} lists {column} from {rows[column]!r}, not as compiled in")


def Contents(deb):
    """{path: (mode, owner)} of the regular files and links, without the leading './'."""
    found = {}
    for line in Run("dpkg-deb", "--contents", deb).decode().splitlines():
        fields = line.split()
        mode, owner, path = fields[0], fields[1], fields[5]
        if not mode.startswith("d"):
            found[path.removeprefix("./")] = (mode, owner)
    return found


def Fields(deb):
    text = Run("dpkg-deb", "--field", deb).decode()
    fields, name = {}, None
    for line in text.splitlines():
        if line.startswith(" ") and name:
            fields[name] += "\n" + line
        else:
            name, _, value = line.partition(": ")
            fields[name] = value
    return fields


def CheckFields(package, fields, version, problems):
    wanted = {"Package": package, "Version": version, "Maintainer": MAINTAINER,
              "Source": "quillmark",
              "Architecture": Run("dpkg", "--print-architecture").decode().strip()}
    for name, value in wanted.items():
        if fields.get(name) != value:
            problems.append(f"{package}: {name} is {fields.get(name)!r}, expected {value!r}")
    depends = [d.strip().split()[0] for d in fields.get("Depends", "").split(",") if d.strip()]
    # Read from the binaries by dpkg-shlibdeps; without libc6 the program was not looked at.
    if "libc6" not in depends:
        problems.append(f"{package}: Depends {fields.get('Depends')!r} lacks libc6")
    summary = fields.get("Description", "").split("\n")[0]
    if not summary or len(summary) > 80:
        problems.append(f"{package}: summary {summary!r}")
    if package == "quillmark-cli":
        qt = [d for d in depends if "qt" in d.lower()]
        if qt:
            problems.append(f"quillmark-cli depends on {qt}: a server without a desktop would "
                            "pull them in")
        # The completion is loaded by bash-completion and the page read with man: a minimal
        # system has neither, so both come along unless the user declines recommendations.
        if fields.get("Recommends") != "bash-completion, man-db":
            problems.append(f"quillmark-cli: Recommends {fields.get('Recommends')!r}, expected "
                            "'bash-completion, man-db'")
    else:
        for needed in ("fonts-liberation", "libqt6widgets6"):
            if needed not in depends:
                problems.append(f"quillmark: Depends {fields.get('Depends')!r} lacks {needed}")
        if fields.get("Recommends") != "quillmark-cli":
            problems.append(f"quillmark: Recommends {fields.get('Recommends')!r}, expected "
                            "'quillmark-cli'")


def CheckFiles(package, found, expected, problems):
    for path in sorted(set(expected) - set(found)):
        problems.append(f"{package}: {path} is missing")
    for path in sorted(set(found) - set(expected)):
        problems.append(f"{package}: {path} should not be in it")
    for path in sorted(set(found) & set(expected)):
        mode, owner = found[path]
        if mode != expected[path] or owner != "root/root":
            problems.append(f"{package}: {path} is {mode} {owner}, expected "
                            f"{expected[path]} root/root")


def CheckGzip(package, path, data, problems):
    """gzip -9n: no name and no time stamp in the header (the same bytes on every build), the
    best compression."""
    if data[:3] != b"\x1f\x8b\x08":
        problems.append(f"{package}: {path} is not gzip data")
        return None
    flags, mtime, extra = data[3], int.from_bytes(data[4:8], "little"), data[8]
    if flags & 0x08 or mtime != 0:
        problems.append(f"{package}: {path} carries a file name or time stamp (gzip without -n)")
    if extra != 2:
        problems.append(f"{package}: {path} is not compressed with gzip -9")
    return gzip.decompress(data)


def CheckManualPage(package, path, page, problems):
    result = subprocess.run(["groff", "-man", "-t", "-Tutf8", "-ww", "-z"], input=page,
                            capture_output=True)
    if result.returncode != 0 or result.stderr:
        problems.append(f"{package}: {path}: groff says {result.stderr.decode().strip()!r}")
    if b"@PROJECT_VERSION@" in page:
        problems.append(f"{package}: {path} still holds @PROJECT_VERSION@")


def CheckChangelog(package, path, text, version, problems):
    top = Run("dpkg-parsechangelog", "--file", "-", "--show-field", "Version", stdin=text)
    if top.decode().strip() != version:
        problems.append(f"{package}: {path} begins with version {top.decode().strip()!r}; the "
                        f"package is {version!r}: add an entry to resources/debian/changelog")


def CheckHardening(package, path, program, fortified, problems):
    """What the hardening flags leave in the ELF file: PIE, relro with immediate binding and the
    stack protector. Adds to `fortified` the checked (__NAME_chk) and the plain C library calls
    that have a checked variant, for CheckFortified."""
    header = Run("readelf", "--file-header", "--program-headers", "--dynamic", "--wide",
                 program).decode()
    if "DYN (Position-Independent Executable file)" not in header:
        problems.append(f"{package}: {path} is not a position-independent executable")
    if "GNU_RELRO" not in header:
        problems.append(f"{package}: {path} has no relro segment (-z relro)")
    if "BIND_NOW" not in header:
        problems.append(f"{package}: {path} binds lazily (-z now missing)")
    imported = set()
    for line in Run("readelf", "--dyn-syms", "--wide", program).decode().splitlines():
        fields = line.split()
        if len(fields) >= 8 and fields[6] == "UND":
            imported.add(fields[7].split("@")[0])
    if "__stack_chk_fail" not in imported:
        problems.append(f"{package}: {path} has no stack protector")
    fortified["checked"] |= {n[2:-4] for n in imported if n.startswith("__") and n.endswith("_chk")}
    fortified["plain"] |= imported


def CheckFortified(fortified, fortifiable, problems):
    """_FORTIFY_SOURCE turns a call whose buffer size the compiler knows but cannot prove safe
    into its checked variant; a call it proves safe (readlink into a fixed array) stays plain.
    So not every program need have one, but the programs together must: they are built with
    the same flags, and quillmark-cli formats into fixed buffers."""
    plain = fortified["plain"] & fortifiable
    if plain and not fortified["checked"] & fortifiable:
        problems.append(f"the programs call {sorted(plain)} and no checked variant of any "
                        "(_FORTIFY_SOURCE missing)")


def Fortifiable():
    with open(LINTIAN_FORTIFIED) as f:
        return {line.strip() for line in f if line.strip() and not line.startswith("#")}


def Lintian(debs, problems):
    result = subprocess.run(["lintian", "--display-info", "--pedantic", "--display-experimental",
                             *debs], capture_output=True, text=True)
    report = [line for line in result.stdout.splitlines() if line.strip()]
    print("lintian --display-info --pedantic --display-experimental:")
    print("\n".join(f"  {line}" for line in report) or "  (nothing)")
    for line in report:
        if line.startswith(("E:", "W:")):
            problems.append(f"lintian: {line}")
    if result.returncode != 0 and not problems:
        problems.append(f"lintian exited {result.returncode}: {result.stderr.strip()}")


def CheckPackages(build, source, version, packages, hardened, scratch):
    out = os.path.join(scratch, "debs")
    Run(os.environ.get("CPACK", "cpack"), "-G", "DEB", "--config",
        os.path.join(build, "CPackConfig.cmake"), "-B", out)
    arch = Run("dpkg", "--print-architecture").decode().strip()
    debs = sorted(f for f in os.listdir(out) if f.endswith(".deb"))
    wanted = sorted(f"{p}_{version}_{arch}.deb" for p in packages)
    if debs != wanted:
        return [f"cpack made {debs}, expected {wanted}"]

    problems = []
    expected = ExpectedFiles(source)
    fortifiable = Fortifiable()
    with open(os.path.join(source, "LICENSE"), "rb") as f:
        licence = f.read()
    changelogs, fortified = set(), {"checked": set(), "plain": set()}
    for package in packages:
        deb = os.path.join(out, f"{package}_{version}_{arch}.deb")
        CheckFields(package, Fields(deb), version, problems)
        CheckFiles(package, Contents(deb), expected[package], problems)
        tree = os.path.join(scratch, package)
        Run("dpkg-deb", "--extract", deb, tree)
        for path in expected[package]:
            full = os.path.join(tree, path)
            if not os.path.isfile(full):
                continue
            with open(full, "rb") as f:
                data = f.read()
            if path.endswith(".gz"):
                text = CheckGzip(package, path, data, problems)
                if text is not None and "/man/" in path:
                    CheckManualPage(package, path, text, problems)
                if text is not None and path.endswith("changelog.Debian.gz"):
                    CheckChangelog(package, path, text, version, problems)
                    changelogs.add(text)
            elif path.endswith("/copyright") and data != licence:
                problems.append(f"{package}: {path} is not the LICENSE")
            elif path.startswith("usr/bin/") and hardened:
                CheckHardening(package, path, full, fortified, problems)
    if hardened:
        CheckFortified(fortified, fortifiable, problems)
    if "quillmark-cli" in packages:
        # Unpacked anywhere, and copied alone into an empty folder, the program knows every
        # shipped column: they are compiled in.
        tree = os.path.join(scratch, "quillmark-cli")
        alone = os.path.join(scratch, "alone")
        os.mkdir(alone)
        shutil.copy2(os.path.join(tree, "usr/bin/quillmark-cli"), alone)
        for what, program in (("the packaged quillmark-cli",
                               os.path.join(tree, "usr/bin/quillmark-cli")),
                              ("quillmark-cli copied alone", os.path.join(alone, "quillmark-cli"))):
            listing = subprocess.run([program, "list"], capture_output=True, text=True,
                                     env=Unconfigured(scratch))
            if listing.returncode != 0:
                problems.append(f"{what}: list exited {listing.returncode}: "
                                f"{listing.stderr.strip()}")
            CheckListed(what, listing.stdout, source, problems)
    if len(changelogs) > 1:
        problems.append("the packages' changelogs differ")
    Lintian([os.path.join(out, d) for d in debs], problems)
    return problems


def main(argv):
    options = set(argv[5:])
    if len(argv) < 5 or not options <= {"--gui", "--hardened"} or len(options) < len(argv) - 5:
        print(__doc__, file=sys.stderr)
        return 2
    build, source, version = argv[1], argv[2], f"{argv[3]}-{argv[4]}"
    packages = ["quillmark-cli"] + (["quillmark"] if "--gui" in options else [])
    needed = ["dpkg-deb", "dpkg-shlibdeps", "dpkg-parsechangelog", "readelf", "groff", "lintian"]
    missing = [tool for tool in needed if not shutil.which(tool)] + \
        ([] if os.path.exists(LINTIAN_FORTIFIED) else [LINTIAN_FORTIFIED])
    if missing:
        print(f"FAIL: {', '.join(missing)} not installed: scripts/install-deps resources",
              file=sys.stderr)
        return 1
    with tempfile.TemporaryDirectory() as scratch:
        try:
            problems = CheckPackages(build, source, version, packages, "--hardened" in options,
                                     scratch)
        except Failure as error:
            problems = [str(error)]
    for problem in problems:
        print(f"FAIL: {problem}", file=sys.stderr)
    if problems:
        return 1
    print(f"packaged and checked: {', '.join(packages)} {version}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

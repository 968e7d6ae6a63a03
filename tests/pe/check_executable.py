#!/usr/bin/env python3
"""Checks a cross-built Windows executable as Windows and a user would see it: the machine type,
the subsystem, the DLLs it needs, the version record, the icon group and the file size.

    check_executable.py EXE --subsystem gui|console --company NAME [--icon MAINICON] [--max-kib N]
                        [--imports DLL,...]

--imports names exactly the DLLs the executable may import (any case), in place of any system DLL.

Exits 0 when everything matches, 1 with one line per mismatch otherwise."""

import argparse
import os
import struct
import sys

import pefile

# What a lone .exe may import: DLLs every Windows installation has. Anything else (libstdc++,
# libgcc_s, libwinpthread, ...) would have to be shipped beside the program.
SYSTEM_DLLS = {
    "advapi32.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll", "kernel32.dll", "msvcrt.dll",
    "ntdll.dll", "ole32.dll", "oleaut32.dll", "shell32.dll", "shlwapi.dll", "user32.dll",
    "uxtheme.dll", "version.dll",
}

EXPECTED_STRINGS = {
    "FileVersion": "1.1.1.2",
    "ProductVersion": "1.0.0.0",
    "FileDescription": "",
    "InternalName": "",
    "LegalCopyright": "",
    "LegalTrademarks": "",
    "OriginalFilename": "",
    "ProductName": "",
    "Comments": "",
}

# (width, bits per pixel) of the nine images of the program's icon.
EXPECTED_ICON_IMAGES = sorted((size, bpp) for size in (16, 32, 48) for bpp in (4, 8, 32))

RT_ICON = pefile.RESOURCE_TYPE["RT_ICON"]
RT_GROUP_ICON = pefile.RESOURCE_TYPE["RT_GROUP_ICON"]


class Checker:
    def __init__(self):
        self.failures = []

    def expect(self, what, actual, expected):
        if actual != expected:
            self.failures.append(f"{what}: got {actual!r}, expected {expected!r}")


def check_header(pe, subsystem, check):
    check.expect("machine", hex(pe.FILE_HEADER.Machine), hex(pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_I386"]))
    wanted = {"gui": "IMAGE_SUBSYSTEM_WINDOWS_GUI", "console": "IMAGE_SUBSYSTEM_WINDOWS_CUI"}[subsystem]
    check.expect("subsystem", pefile.SUBSYSTEM_TYPE[pe.OPTIONAL_HEADER.Subsystem], wanted)


def check_imports(pe, exact, check):
    imported = [entry.dll.decode("ascii") for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", [])]
    if not imported:
        check.failures.append("imports: none found")
    for dll in imported:
        if dll.lower() not in SYSTEM_DLLS:
            check.failures.append(f"imports: {dll} is not a Windows system DLL")
    if exact is not None:
        check.expect("imports", sorted(dll.lower() for dll in imported), sorted(exact))


def check_version(pe, company, check):
    fixed = getattr(pe, "VS_FIXEDFILEINFO", None)
    if not fixed:
        check.failures.append("version record: missing")
        return
    fixed = fixed[0]
    version = (1 << 16 | 1, 1 << 16 | 2)  # 1.1.1.2
    check.expect("FILEVERSION", (fixed.FileVersionMS, fixed.FileVersionLS), version)
    check.expect("PRODUCTVERSION", (fixed.ProductVersionMS, fixed.ProductVersionLS), version)
    check.expect("FILEFLAGSMASK", hex(fixed.FileFlagsMask), "0x3f")
    check.expect("FILEFLAGS", fixed.FileFlags, 0)
    check.expect("FILEOS", hex(fixed.FileOS), hex(0x4))  # VOS__WINDOWS32
    check.expect("FILETYPE", fixed.FileType, 1)  # VFT_APP

    tables, translations = [], []
    for info in pe.FileInfo[0] if pe.FileInfo else []:
        if info.Key == b"StringFileInfo":
            tables.extend(info.StringTable)
        elif info.Key == b"VarFileInfo":
            translations.extend(var.entry.get(b"Translation") for var in info.Var)
    check.expect("string blocks", [table.LangID.decode() for table in tables], ["081A04E2"])
    check.expect("Translation", translations, ["0x081a 0x04e2"])
    if tables:
        strings = {key.decode(): value.decode() for key, value in tables[0].entries.items()}
        expected = dict(EXPECTED_STRINGS, CompanyName=company)
        check.expect("string keys", sorted(strings), sorted(expected))
        for key, value in expected.items():
            check.expect(f'"{key}"', strings.get(key), value)


def resources_of_type(pe, type_id):
    for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if entry.id == type_id:
            return entry.directory.entries
    return []


def resource_data(pe, named_entry):
    language = named_entry.directory.entries[0]
    return pe.get_data(language.data.struct.OffsetToData, language.data.struct.Size)


def check_icon(pe, name, check):
    groups = {str(entry.name): entry for entry in resources_of_type(pe, RT_GROUP_ICON) if entry.name}
    if name not in groups:
        check.failures.append(f"icon group {name}: missing (have {sorted(groups)})")
        return
    icons = {entry.id: entry for entry in resources_of_type(pe, RT_ICON)}
    group = resource_data(pe, groups[name])
    _, kind, count = struct.unpack_from("<HHH", group, 0)
    check.expect("icon group type", kind, 1)
    images = []
    for index in range(count):
        width, height, _, _, planes, bpp, size, icon_id = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * index)
        width, height = width or 256, height or 256
        if icon_id not in icons:
            check.failures.append(f"icon image {icon_id}: listed in the group but missing")
            continue
        data = resource_data(pe, icons[icon_id])
        check.expect(f"icon image {icon_id} size in the group", size, len(data))
        if data[:8] == b"\x89PNG\r\n\x1a\n":
            real_width, real_height = struct.unpack_from(">II", data, 16)
            real_bpp = data[24] * 4 if data[25] == 6 else data[24]
        else:
            _, real_width, double_height, _, real_bpp = struct.unpack_from("<IiiHH", data, 0)
            real_height = double_height // 2  # the image and its AND mask
        check.expect(f"icon image {icon_id} ({width}x{height}x{bpp}) pixels",
                     (real_width, real_height, real_bpp), (width, height, bpp))
        check.expect(f"icon image {icon_id} square", width, height)
        images.append((width, bpp))
    check.expect("icon images (size, bpp)", sorted(images), EXPECTED_ICON_IMAGES)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("exe")
    parser.add_argument("--subsystem", choices=("gui", "console"), required=True)
    parser.add_argument("--company", required=True)
    parser.add_argument("--icon")
    parser.add_argument("--max-kib", type=int)
    parser.add_argument("--imports", type=lambda text: [dll.lower() for dll in text.split(",")])
    args = parser.parse_args()

    check = Checker()
    pe = pefile.PE(args.exe)
    check_header(pe, args.subsystem, check)
    check_imports(pe, args.imports, check)
    check_version(pe, args.company, check)
    if args.icon:
        check_icon(pe, args.icon, check)
    if args.max_kib is not None:
        size = os.path.getsize(args.exe)
        if size > args.max_kib * 1024:
            check.failures.append(f"size: {size} bytes, more than {args.max_kib} KiB")

    for failure in check.failures:
        print(f"{args.exe}: {failure}")
    if not check.failures:
        print(f"{args.exe}: all checks passed")
    return 1 if check.failures else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""check_exe.py OBJDUMP EXE pe32|pe32+ ICO

Checks a built HLV_Pelvoran.exe the way Windows will see it:
- objdump -p: the PE kind (PE32 for the 32-bit product), the GUI subsystem,
  and that every imported DLL is one Windows itself ships (a static link);
- the resource directory, read from the file: the group icon MAINICON with
  exactly the images of ICO, byte for byte; the manifest declaring DPI
  awareness per monitor and the common controls 6; the version resource
  naming the program file, its makers and copyright, in the language of the
  other resources.
Prints one line per check and exits 1 if any failed.
"""
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

# DLLs every supported Windows has in its system folder.
SYSTEM_DLLS = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "msvcrt.dll", "advapi32.dll",
    "shell32.dll", "ole32.dll", "comctl32.dll", "comdlg32.dll", "ws2_32.dll",
}
RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24

failures = 0


def check(ok, text):
    global failures
    print(("ok: " if ok else "FAIL: ") + text)
    if not ok:
        failures += 1


def objdump_checks(objdump, exe, kind):
    out = subprocess.run([objdump, "-p", exe], check=True, capture_output=True,
                         text=True).stdout
    magic = next((l.split()[1] for l in out.splitlines() if l.startswith("Magic")), "?")
    want = "010b" if kind == "pe32" else "020b"
    check(magic == want, f"optional header magic {magic} ({kind} wants {want})")
    subsystem = next((l.split()[1] for l in out.splitlines() if l.startswith("Subsystem")), "?")
    check(subsystem == "00000002", f"subsystem {subsystem} (Windows GUI is 00000002)")
    dlls = sorted({l.split(":", 1)[1].strip() for l in out.splitlines()
                   if l.strip().startswith("DLL Name:")})
    check(bool(dlls), "imports found: " + ", ".join(dlls))
    foreign = [d for d in dlls if d.lower() not in SYSTEM_DLLS]
    check(not foreign, "only system DLLs imported" +
          (": not " + ", ".join(foreign) if foreign else ""))


class Pe:
    """Just enough of the PE format to walk the resource directory."""

    def __init__(self, data):
        self.data = data
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("not a PE file")
        sections, opt_size = struct.unpack_from("<H12xH", data, pe + 6)
        opt = pe + 24
        magic = struct.unpack_from("<H", data, opt)[0]
        dirs = opt + (96 if magic == 0x10B else 112)
        self.rsrc_rva, self.rsrc_size = struct.unpack_from("<II", data, dirs + 2 * 8)
        self.sections = []
        for i in range(sections):
            s = opt + opt_size + 40 * i
            vsize, va, rawsize, raw = struct.unpack_from("<IIII", data, s + 8)
            self.sections.append((va, max(vsize, rawsize), raw))

    def offset(self, rva):
        for va, size, raw in self.sections:
            if va <= rva < va + size:
                return raw + rva - va
        raise ValueError(f"RVA {rva:#x} in no section")

    def resources(self, languages=None):
        """{(type, name): bytes} of the first language of each resource;
        languages, when given, collects {(type, name): [language ids]}."""
        if not self.rsrc_rva:
            return {}
        base = self.offset(self.rsrc_rva)
        found = {}

        def entries(at):
            named, ids = struct.unpack_from("<HH", self.data, base + at + 12)
            for i in range(named + ids):
                name, target = struct.unpack_from("<II", self.data, base + at + 16 + 8 * i)
                if name & 0x80000000:
                    n = struct.unpack_from("<H", self.data, base + (name & 0x7FFFFFFF))[0]
                    s = base + (name & 0x7FFFFFFF) + 2
                    name = self.data[s:s + 2 * n].decode("utf-16-le")
                yield name, target

        for rtype, t in entries(0):
            for rname, n in entries(t & 0x7FFFFFFF):
                for lang, leaf in entries(n & 0x7FFFFFFF):
                    if languages is not None:
                        languages.setdefault((rtype, rname), []).append(lang)
                    rva, size = struct.unpack_from("<II", self.data, base + leaf)
                    off = self.offset(rva)
                    found.setdefault((rtype, rname), self.data[off:off + size])
        return found


def ico_images(path):
    data = open(path, "rb").read()
    _reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if kind != 1:
        raise ValueError(f"{path} is not an icon file")
    images = []
    for i in range(count):
        w, h, _colors, _r, _planes, bits, size, off = struct.unpack_from(
            "<BBBBHHII", data, 6 + 16 * i)
        images.append(((w or 256), (h or 256), bits, data[off:off + size]))
    return images


def version_strings(version):
    """{key: value} of the StringFileInfo tables and the (language, code page)
    pairs of the translation of a VS_VERSIONINFO."""

    def node(at):
        # wLength, wValueLength, wType, the key, the value, the children:
        # each part aligned to 4 bytes; a text value counts characters.
        length, value_len, kind = struct.unpack_from("<HHH", version, at)
        k = at + 6
        end_key = k
        while version[end_key:end_key + 2] != b"\0\0":
            end_key += 2
        key = version[k:end_key].decode("utf-16-le")
        v = (end_key + 2 + 3) & ~3
        value = version[v:v + value_len * (2 if kind == 1 else 1)]
        children, c = [], (v + len(value) + 3) & ~3
        while c + 6 <= at + length:
            child = node(c)
            children.append(child)
            c = (c + child[3] + 3) & ~3
        return key, kind, value, length, children

    strings, translations = {}, []
    _key, _kind, _value, _len, blocks = node(0)
    for key, _k, _v, _l, children in blocks:
        for table in children:
            if key == "StringFileInfo":
                for name, _k2, text, _l2, _c in table[4]:
                    strings[name] = text.decode("utf-16-le").rstrip("\0")
            elif key == "VarFileInfo" and table[0] == "Translation":
                value = table[2]
                translations += [struct.unpack_from("<HH", value, i)
                                 for i in range(0, len(value) - 3, 4)]
    return strings, translations


def resource_checks(exe, ico):
    languages = {}
    res = Pe(open(exe, "rb").read()).resources(languages)

    group = res.get((RT_GROUP_ICON, "MAINICON"))
    check(group is not None, "group icon resource MAINICON present")
    if group is not None:
        count = struct.unpack_from("<H", group, 4)[0]
        in_exe = []
        for i in range(count):
            w, h, _c, _r, _p, bits, size, rid = struct.unpack_from("<BBBBHHIH", group,
                                                                    6 + 14 * i)
            in_exe.append(((w or 256), (h or 256), bits, res.get((RT_ICON, rid), b"")))
        wanted = ico_images(ico)
        check(count == len(wanted) == 7, f"MAINICON holds {count} images "
              f"({ico} has {len(wanted)}, seven wanted)")
        check(sorted(in_exe) == sorted(wanted),
              "MAINICON's images are those of the icon file, byte for byte: " +
              ", ".join(f"{w}x{h}x{b}" for w, h, b, _ in sorted(in_exe)))

    manifest = res.get((RT_MANIFEST, 1))
    check(manifest is not None, "manifest resource (id 1) present")
    if manifest is not None:
        root = ET.fromstring(manifest)
        aware = [e.text.strip().lower() for e in root.iter()
                 if e.tag.endswith("}dpiAware") and e.text]
        awareness = [e.text.strip().lower() for e in root.iter()
                     if e.tag.endswith("}dpiAwareness") and e.text]
        # Windows 10 reads the first name of dpiAwareness it knows; 8.1
        # reads dpiAware "true/pm"; older systems take "true" at its start.
        first = awareness[0].split(",")[0].strip() if awareness else ""
        check(first == "permonitorv2" and aware == ["true/pm"],
              f"manifest declares per-monitor (v2) DPI awareness: dpiAware={aware} "
              f"dpiAwareness={awareness}")
        controls = [e.attrib for e in root.iter() if e.tag.endswith("}assemblyIdentity")
                    and e.attrib.get("name") == "Microsoft.Windows.Common-Controls"]
        check(len(controls) == 1 and controls[0].get("version") == "6.0.0.0" and
              controls[0].get("publicKeyToken") == "6595b64144ccf1df",
              f"manifest depends on the common controls 6: {controls}")

    version = res.get((RT_VERSION, 1))
    check(version is not None, "version resource present")
    if version is not None:
        strings, translations = version_strings(version)
        check(strings.get("OriginalFilename") == "HLV_Pelvoran.exe",
              f"version resource names HLV_Pelvoran.exe: {strings.get('OriginalFilename')}")
        check(all(strings.get(k) for k in ("CompanyName", "LegalCopyright", "FileDescription",
                                           "FileVersion", "ProductName", "ProductVersion")),
              f"version resource has every string Explorer shows: {sorted(strings)}")
        # Every resource in one language, and the version's string table
        # and translation in that language too.
        langs = sorted({l for ids in languages.values() for l in ids})
        check(langs == [0x409] and translations == [(0x409, 1200)],
              f"all resources in language 1033: {[hex(l) for l in langs]}, "
              f"version translation {[(hex(l), c) for l, c in translations]}")


def main():
    if len(sys.argv) != 5 or sys.argv[3] not in ("pe32", "pe32+"):
        print(__doc__.strip().splitlines()[0], file=sys.stderr)
        return 2
    objdump, exe, kind, ico = sys.argv[1:]
    try:
        open(exe, "rb").close()
    except OSError as e:
        print(f"FAIL: {e}; `make windows` builds it", file=sys.stderr)
        return 1
    objdump_checks(objdump, exe, kind)
    resource_checks(exe, ico)
    print(f"{failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""What a Linux file of systemepc may need of the system it runs on, stated
once: no glibc newer than GLIBC_PLAFOND (the manylinux2014 policy of the
Python packaging world), only the libraries below, and no C++ or GCC run-time
library. Read back from the built files as the loader and the packaging tools
read them (readelf), and the wheel's platform tag derived from it.

  politique_glibc.py architecture ELF      the architecture of an ELF file, as tags spell it
  politique_glibc.py etiquette ARCH         the wheel's platform tag
  politique_glibc.py roue VERSION ARCH      the wheel's file name
  politique_glibc.py verifier FILE...       ELF files, or .tar.gz and .whl
                                            archives whose ELF files are read;
                                            a line per need beyond the policy,
                                            and for a wheel, a tag or a
                                            WHEEL file its library belies
"""
import os
import re
import subprocess
import sys
import tarfile
import tempfile
import zipfile

GLIBC_PLAFOND = (2, 17)
# The libraries a file may name (NEEDED), the loaders of each architecture included.
BIBLIOTHEQUES = {"libc.so.6", "libm.so.6", "libdl.so.2", "libpthread.so.0", "librt.so.1",
                 "ld-linux-x86-64.so.2", "ld-linux-aarch64.so.1", "ld-linux-armhf.so.3"}
# The versions of the C++ and GCC run-time libraries, which no file may need.
RUNTIMES_CXX = ("GLIBCXX_", "CXXABI_", "GCC_")
# The architectures, as readelf names an ELF file's machine and as platform tags spell them.
ARCHITECTURES = {"Advanced Micro Devices X86-64": "x86_64", "AArch64": "aarch64", "ARM": "armv7l"}


def etiquette(architecture):
    """The platform tag of a wheel that runs on every glibc from GLIBC_PLAFOND
    on, with the older name pip 19.3 and earlier know for glibc 2.17."""
    majeur, mineur = GLIBC_PLAFOND
    nouveau = "manylinux_%d_%d_%s" % (majeur, mineur, architecture)
    return nouveau + ".manylinux2014_" + architecture if GLIBC_PLAFOND == (2, 17) else nouveau


def roue(version, architecture):
    return "systemepc-%s-py3-none-%s.whl" % (version, etiquette(architecture))


def etiquettes(architecture):
    """The tags a wheel of that architecture lists in its WHEEL file."""
    return ["py3-none-" + e for e in etiquette(architecture).split(".")]


def architecture(chemin):
    machine = re.search(r"^\s*Machine:\s*(.+?)\s*$", lire("--file-header", chemin), re.M).group(1)
    if machine not in ARCHITECTURES:
        raise SystemExit("politique_glibc.py: %s: no Linux target of systemepc is a %s" % (chemin, machine))
    return ARCHITECTURES[machine]


def lire(commande, chemin):
    return subprocess.run(["readelf", "-W", commande, chemin], check=True, capture_output=True,
                          encoding="utf-8", errors="replace", env=dict(os.environ, LC_ALL="C")).stdout


def ecarts(chemin, nom):
    """Each need of the ELF file at chemin beyond the policy, named."""
    trouves = []
    for b in re.findall(r"\(NEEDED\)\s+Shared library: \[([^]]+)\]", lire("--dynamic", chemin)):
        if b not in BIBLIOTHEQUES:
            trouves.append("%s: needs the library %s" % (nom, b))
    for ligne in lire("--dyn-syms", chemin).splitlines():
        champs = ligne.split()
        # Num: Value Size Type Bind Vis Ndx Name: the undefined symbols name a version each.
        if len(champs) < 8 or champs[6] != "UND" or "@" not in champs[7]:
            continue
        symbole, version = champs[7].split("@", 1)
        version = version.lstrip("@")
        m = re.fullmatch(r"GLIBC_(\d+)\.(\d+)(?:\.\d+)?", version)
        if m and (int(m.group(1)), int(m.group(2))) > GLIBC_PLAFOND:
            trouves.append("%s: %s@%s is newer than GLIBC_%d.%d" % ((nom, symbole, version) + GLIBC_PLAFOND))
        elif version.startswith(RUNTIMES_CXX):
            trouves.append("%s: %s@%s needs the C++ run-time library" % (nom, symbole, version))
    return trouves


def elf(donnees):
    return donnees[:4] == b"\x7fELF"


def membres(chemin):
    """(name, bytes) of every ELF file the file at chemin is or holds."""
    if chemin.endswith((".tar.gz", ".tgz")):
        with tarfile.open(chemin) as archive:
            for m in archive.getmembers():
                if m.isfile():
                    donnees = archive.extractfile(m).read()
                    if elf(donnees):
                        yield chemin + ":" + m.name, donnees
    elif chemin.endswith(".whl"):
        with zipfile.ZipFile(chemin) as archive:
            for m in archive.infolist():
                donnees = archive.read(m)
                if elf(donnees):
                    yield chemin + ":" + m.filename, donnees
    else:
        with open(chemin, "rb") as f:
            donnees = f.read()
        if not elf(donnees):
            raise SystemExit("politique_glibc.py: %s is not an ELF file" % chemin)
        yield chemin, donnees


def ecarts_roue(chemin, architectures):
    """What a wheel's name or WHEEL file says that its library belies."""
    trouves = []
    if len(architectures) != 1:
        return ["%s: holds libraries of %d architectures" % (chemin, len(architectures))]
    (a,) = architectures
    with zipfile.ZipFile(chemin) as archive:
        wheel = [n for n in archive.namelist() if n.endswith(".dist-info/WHEEL")]
        lignes = archive.read(wheel[0]).decode().splitlines() if len(wheel) == 1 else []
    if not os.path.basename(chemin).endswith("-py3-none-%s.whl" % etiquette(a)):
        trouves.append("%s: named for another platform than %s" % (chemin, etiquette(a)))
    if [l[len("Tag: "):] for l in lignes if l.startswith("Tag: ")] != etiquettes(a):
        trouves.append("%s: its WHEEL file lists other tags than %s" % (chemin, ", ".join(etiquettes(a))))
    if "Root-Is-Purelib: false" not in lignes:
        trouves.append("%s: its WHEEL file does not say Root-Is-Purelib: false" % chemin)
    return trouves


def verifier(chemins):
    trouves, lus = [], 0
    with tempfile.TemporaryDirectory() as travail:
        for chemin in chemins:
            architectures = set()
            for nom, donnees in membres(chemin):
                copie = os.path.join(travail, "elf")
                with open(copie, "wb") as f:
                    f.write(donnees)
                trouves += ecarts(copie, nom)
                architectures.add(architecture(copie))
                lus += 1
            if chemin.endswith(".whl"):
                trouves += ecarts_roue(chemin, architectures)
    for t in trouves:
        print(t)
    print("%d ELF files read, %d needs beyond glibc %d.%d and its libraries" % ((lus, len(trouves)) + GLIBC_PLAFOND))
    if lus == 0:
        return "politique_glibc.py: no ELF file in " + " ".join(chemins)
    return 1 if trouves else 0


def principal(arguments):
    if len(arguments) == 2 and arguments[0] == "architecture":
        print(architecture(arguments[1]))
    elif len(arguments) == 2 and arguments[0] == "etiquette":
        print(etiquette(arguments[1]))
    elif len(arguments) == 3 and arguments[0] == "roue":
        print(roue(arguments[1], arguments[2]))
    elif len(arguments) >= 2 and arguments[0] == "verifier":
        return verifier(arguments[1:])
    else:
        return __doc__
    return 0


if __name__ == "__main__":
    sys.exit(principal(sys.argv[1:]))

"""The glibc policy's check (tools/politique_glibc.py) on small files made
here with this machine's tool chain, whose needs are known: it must name each
need beyond the policy, with its file, inside archives and wheels too, and
pass what needs nothing more."""
import os
import subprocess
import sys
import tarfile
import zipfile

import pytest

SOURCES = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(SOURCES, "tools"))
import politique_glibc  # noqa: E402

# name: (compiler, source, what the check must say of it)
FICHIERS = {
    "propre.so": ("cc", "#include <string.h>\nsize_t f(const char* t) { return strlen(t); }\n", []),
    # Linked here, dlopen takes glibc 2.34's version.
    "dl_recent.so": ("cc", "#include <dlfcn.h>\nvoid* f(void) { return dlopen(\"x\", RTLD_NOW); }\n",
                     ["dl_recent.so: dlopen@GLIBC_2.34 is newer than GLIBC_2.17"]),
    "cxx_partage.so": ("c++", "#include <string>\nstd::string f(const char* t) { return t; }\n",
                       ["cxx_partage.so: needs the library libstdc++.so.6"]),
}


@pytest.fixture(scope="module")
def fichiers(tmp_path_factory):
    dossier = tmp_path_factory.mktemp("elf")
    for nom, (compilateur, source, _) in FICHIERS.items():
        extension = ".c" if compilateur == "cc" else ".cpp"
        (dossier / (nom + extension)).write_text(source)
        subprocess.run([compilateur, "-shared", "-fPIC", "-o", str(dossier / nom), str(dossier / (nom + extension))],
                       check=True)
    return dossier


def verifier(*chemins):
    r = subprocess.run([sys.executable, os.path.join(SOURCES, "tools", "politique_glibc.py"), "verifier"]
                       + [str(c) for c in chemins], capture_output=True, encoding="utf-8")
    return r.returncode, r.stdout.splitlines()[:-1]


@pytest.mark.parametrize("nom", FICHIERS)
def test_fichier(fichiers, nom):
    code, lignes = verifier(fichiers / nom)
    attendu = FICHIERS[nom][2]
    assert code == (1 if attendu else 0)
    assert [l.replace(str(fichiers) + "/", "") for l in lignes if l.startswith(str(fichiers))][:len(attendu)] == attendu
    if nom == "cxx_partage.so":  # and its versioned symbols, each named
        assert any("@GLIBCXX_3.4" in l and l.endswith("needs the C++ run-time library") for l in lignes)


def test_dans_une_archive(fichiers, tmp_path):
    archive = tmp_path / "systemepc-0-linux-x86_64.tar.gz"
    with tarfile.open(archive, "w:gz") as t:
        t.add(fichiers / "propre.so", "systemepc-0/libsystemepc.so")
        t.add(fichiers / "dl_recent.so", "systemepc-0/sonde")
    assert verifier(archive) == (1, ["%s:systemepc-0/sonde: dlopen@GLIBC_2.34 is newer than GLIBC_2.17" % archive])


def roue(chemin, bibliotheque, etiquettes, pure):
    with zipfile.ZipFile(chemin, "w") as z:
        z.write(bibliotheque, "systemepc/libsystemepc.so")
        z.writestr("systemepc-0.dist-info/WHEEL", "Wheel-Version: 1.0\nRoot-Is-Purelib: %s\n" % pure
                   + "".join("Tag: %s\n" % e for e in etiquettes))
    return chemin


def test_roues(fichiers, tmp_path):
    bonne = roue(tmp_path / politique_glibc.roue("0", "x86_64"), fichiers / "propre.so",
                 politique_glibc.etiquettes("x86_64"), "false")
    assert verifier(bonne) == (0, [])
    fausse = roue(tmp_path / "systemepc-0-py3-none-linux_x86_64.whl", fichiers / "propre.so",
                  ["py3-none-linux_x86_64"], "true")
    code, lignes = verifier(fausse)
    assert code == 1
    assert lignes == [
        "%s: named for another platform than %s" % (fausse, politique_glibc.etiquette("x86_64")),
        "%s: its WHEEL file lists other tags than %s" % (fausse, ", ".join(politique_glibc.etiquettes("x86_64"))),
        "%s: its WHEEL file does not say Root-Is-Purelib: false" % fausse]


def test_etiquette():
    assert politique_glibc.etiquette("aarch64") == "manylinux_2_17_aarch64.manylinux2014_aarch64"

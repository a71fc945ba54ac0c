"""The wheel as a user gets it (ROUE, built beside the shared object): tagged
for the glibc policy of the Linux files, for the platform's library
directory, carrying the library and what a package index shows, the same
byte for byte when built again, installed with pip into a fresh venv and used
from a folder that holds no library."""
import os
import subprocess
import sys
import zipfile

import pytest

from conftest import BIBLIOTHEQUE
from systemepc import ENTRIES

ROUE = os.environ["ROUE"]
SOURCES = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(SOURCES, "tools"))
import politique_glibc  # noqa: E402
with open(os.path.join(SOURCES, "VERSION"), encoding="ascii") as f:
    VERSION = f.read().strip()
TITRE = "Système PC"


def propre(**ajouts):
    """The environment of a user who has set nothing for systemepc or pip."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("SYSTEMEPC_LIBRARY", "PYTHONPATH", "LD_LIBRARY_PATH", "MYPYPATH") and not k.startswith("PIP_")}
    env.update(PIP_CONFIG_FILE=os.devnull, PYTHONIOENCODING="utf-8", **ajouts)
    return env


def lancer(commande, dossier, **env):
    return subprocess.run(commande, cwd=dossier, env=propre(**env), capture_output=True, encoding="utf-8",
                          stdin=subprocess.DEVNULL)


def test_roue():
    architecture = politique_glibc.architecture(BIBLIOTHEQUE)
    assert os.path.basename(ROUE) == politique_glibc.roue(VERSION, architecture)
    with zipfile.ZipFile(ROUE) as roue, open(BIBLIOTHEQUE, "rb") as bibliotheque:
        assert {"systemepc/__init__.py", "systemepc/__main__.py", "systemepc/_entrees.py", "systemepc/py.typed",
                "systemepc/libsystemepc.so"} <= set(roue.namelist())
        assert roue.read("systemepc/libsystemepc.so") == bibliotheque.read()
        infos = "systemepc-%s.dist-info/" % VERSION
        wheel = roue.read(infos + "WHEEL").decode().splitlines()
        assert [l for l in wheel if l.startswith("Tag: ")] == ["Tag: " + e for e in politique_glibc.etiquettes(architecture)]
        assert "Root-Is-Purelib: false" in wheel
        metadonnees = roue.read(infos + "METADATA").decode()
        entetes, description = metadonnees.split("\n\n", 1)
        entetes = entetes.splitlines()
        assert {"Version: " + VERSION, "License: MIT", "Description-Content-Type: text/markdown",
                "Classifier: License :: OSI Approved :: MIT License",
                "Classifier: Operating System :: POSIX :: Linux"} <= set(entetes)
        # The summary counts the table's entries.
        assert any(l.startswith("Summary: ") and " its %d entries" % len(ENTRIES) in l for l in entetes)
        with open(os.path.join(SOURCES, "bindings", "python", "README.md"), encoding="utf-8") as f:
            assert description.strip() == f.read().strip()
        with open(os.path.join(SOURCES, "LICENSE"), "rb") as f:
            assert roue.read(infos + "LICENSE") == f.read()


def test_roue_reproductible(tmp_path):
    """Built twice, with different umasks, from the same sources and library:
    the same bytes; and the same files as the build's own."""
    roues = []
    for umask in ("022", "077"):
        dossier = tmp_path / umask
        subprocess.run(["sh", "-c", 'umask %s && exec sh "$@"' % umask, "sh",
                        os.path.join(SOURCES, "tools", "paquet_python.sh"), BIBLIOTHEQUE, str(dossier)],
                       check=True, stdout=subprocess.DEVNULL)
        roues.append((dossier / os.path.basename(ROUE)).read_bytes())
    assert roues[0] == roues[1]
    with zipfile.ZipFile(ROUE) as a, zipfile.ZipFile(tmp_path / "022" / os.path.basename(ROUE)) as b:
        assert [(i.filename, a.read(i)) for i in a.infolist()] == [(i.filename, b.read(i)) for i in b.infolist()]


@pytest.fixture(scope="module")
def venv(tmp_path_factory):
    dossier = tmp_path_factory.mktemp("venv")
    subprocess.run([sys.executable, "-m", "venv", str(dossier)], check=True)
    subprocess.run([str(dossier / "bin" / "pip"), "install", "--no-index", "--disable-pip-version-check", "-q", ROUE],
                   check=True, env=propre())
    return dossier


@pytest.fixture
def sans_bibliotheque(tmp_path):
    """A folder whose libsystemepc.so is no library: loading it would fail."""
    (tmp_path / "libsystemepc.so").write_bytes(b"not a library\n")
    return tmp_path


def test_la_copie_du_paquet(venv, sans_bibliotheque):
    python = str(venv / "bin" / "python")
    r = lancer([python, "-c", "import systemepc\npc = systemepc.Instrument()\nprint(pc.title())\nprint(pc.library)"],
               sans_bibliotheque)
    assert (r.returncode, r.stderr) == (0, "")
    titre, chemin = r.stdout.splitlines()
    assert titre == TITRE
    site = lancer([python, "-c", "import sysconfig; print(sysconfig.get_paths()['platlib'])"], sans_bibliotheque)
    assert chemin == os.path.join(site.stdout.strip(), "systemepc", "libsystemepc.so")


def test_la_commande_du_paquet(venv, sans_bibliotheque):
    python = str(venv / "bin" / "python")
    r = lancer([python, "-m", "systemepc", "info"], sans_bibliotheque)
    assert (r.returncode, r.stderr, r.stdout.splitlines()[0]) == (0, "", TITRE)
    assert "Library: %s/" % venv in r.stdout
    # Another library, by the environment or by path.
    r = lancer([python, "-m", "systemepc", "info"], sans_bibliotheque, SYSTEMEPC_LIBRARY=BIBLIOTHEQUE)
    assert "Library: %s\n" % os.path.abspath(BIBLIOTHEQUE) in r.stdout
    r = lancer([python, "-m", "systemepc", "--library", BIBLIOTHEQUE, "read", "ead", "3"], sans_bibliotheque)
    assert (r.returncode, r.stdout) == (3, "ead(3) = -777  (error value)\n")


def test_types_du_paquet_installe(venv, tmp_path):
    """mypy finds the installed package's types (py.typed): the README's
    example passes, a str taken for an int does not."""
    faux = tmp_path / "faux.py"
    faux.write_text("from systemepc import Instrument\n\nn: int = Instrument().title()\n", encoding="utf-8")
    r = lancer([sys.executable, "-m", "mypy", "--strict", "--python-executable", str(venv / "bin" / "python"),
                "--cache-dir", str(tmp_path / "cache"), "--no-error-summary",
                os.path.join(SOURCES, "exemples", "exemple.py"), str(faux)], tmp_path)
    assert r.stdout.splitlines() == [
        '%s:3: error: Incompatible types in assignment (expression has type "str", variable has type "int")  '
        "[assignment]" % faux.name]

"""python3 -m systemepc as a user runs it: what it prints, sonde's exit
statuses, quiet on a closed pipe, recording to CSV and stopping on Ctrl-C;
its command line and CSV against sonde's (SONDE)."""
import csv
import io
import os
import re
import signal
import subprocess
import sys

import pytest

from conftest import BIBLIOTHEQUE

with open(os.path.join(os.path.dirname(__file__), "..", "..", "VERSION"), encoding="ascii") as f:
    VERSION = f.read().strip()
SONDE = os.environ["SONDE"]
TEMPS = r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3},-?\d+,\d+\.\d{10}"
LIGNE_CSV = TEMPS + r",[\d.]+,1,[\d.]+"
ENTETE = "time,UTC offset (min),serial date,ead:0 secondes du jour,eb:1 EB fictive 1,ead:2"


def commande(*arguments):
    return [sys.executable, "-m", "systemepc", *arguments]


ENV = dict(os.environ, SYSTEMEPC_LIBRARY=BIBLIOTHEQUE, PYTHONIOENCODING="utf-8")


def lancer(*arguments):
    return subprocess.run(commande(*arguments), capture_output=True, encoding="utf-8", env=ENV,
                          stdin=subprocess.DEVNULL)


# arguments, exit status, a pattern of the first line of standard output, the start of standard error.
CAS = [
    (["info"], 0, "Système PC", ""),
    ([], 0, "Système PC", ""),
    (["--version"], 0, "systemepc " + re.escape(VERSION), ""),
    (["read", "ead", "3", "--family", "std"], 3, re.escape("stdead(3) = -777  (error value)"), ""),
    (["read", "--entry", "titreparam"], 0, re.escape('titreparam(0) = "Système PC"'), ""),
    (["read", "nsb", "2"], 0, re.escape('nsb(2) = "Arrêt Défil"'), ""),
    (["read", "nead", "2"], 3, re.escape('nead(2) = ""  (error value)'), ""),
    (["write", "sad", "0", "2.5", "--family", "text"], 0,
     re.escape('stdsadstr("0", "2.5") = " 2.50000000000000E+0000"'), ""),
    (["write", "sa", "0", "777"], 3, re.escape("sa(0, 777) = 777  (error value)"), ""),  # marked as sonde marks it
    (["write", "--entry", "psad", "1", "3"], 3, re.escape("psad(1, &3) = -777  (error value)"), ""),
    (["read", "--entry", "pstdeas", "1"], 0, r"pstdeas\(1\) = 4\d{4}\.\d+", ""),
    (["read", "--entry", "ceas"], 0, re.escape("ceas(0) = 77.77"), ""),
    (["read", "--entry", "csas", "0", "-777"], 2, "", "systemepc: csas writes: use python3 -m systemepc write"),
    (["read", "sad", "0"], 2, "", "systemepc: sad writes: use python3 -m systemepc write sad N VALUE"),
    (["write", "ead", "0", "1"], 2, "", "systemepc: ead is not written but read: use python3 -m systemepc read"),
    (["read", "ead", "70000"], 2, "", "systemepc: ead: the channel 70000 is out of range: an int from 0 to 65535"),
    (["read", "ead", "x"], 2, "", "systemepc: channel 'x' is not an integer from 0 to 65535"),
    (["read", "ead", "1", "--family", "register"], 2, "",
     "systemepc: unknown family 'register' (base, std, c, double, single, pointer, text)"),
    (["read", "ea", "0", "--convention", "cdecl"], 2, "", "systemepc: unknown convention 'cdecl' (register, std, c)"),
    (["read", "--entry", "nope"], 2, "", "systemepc: unknown entry 'nope'"),
    (["read"], 2, "", "systemepc: read: an operation is needed"),
    (["frobnicate"], 2, "", "usage: python3 -m systemepc"),
    (["record", "ead:0"], 2, "", "usage: python3 -m systemepc record"),
    (["record", "sa:0", "--period", "10"], 2, "", "systemepc: channel 'sa:0' is not KIND:N: KIND is ea, ead, eb, "
     "rsa, rsad, rsb or light, not 'sa'"),
    (["read", "rsb:1"], 0, re.escape("rsb(1) = 0"), ""),
    (["write", "sad", "0", "0.5", "then", "read", "rsad:0", "then", "read", "rsad", "0", "--family", "double"], 0,
     re.escape("sad(0, 0.5) = 0.5"), ""),
    (["read", "rsad:0", "--family", "std"], 2, "", "systemepc: --family does not go with a channel KIND:N"),
    # What only sonde has is named, and nothing runs: not a diagnosis of the step before.
    (["write", "sb", "1", "1", "then", "lights"], 2, "", "systemepc: lights is not in the Python command (the "
     "lights as the system sees them beside what the library remembers): use sonde lights"),
    (["read", "ea", "0", "then", "entries"], 2, "", "systemepc: entries is not in the Python command (the 111 "
     "entries, each marked present or missing in the library): use sonde entries"),
    (["info", "then", "watch"], 2, "", "systemepc: watch is not in the Python command (a live panel of every channel "
     "and light, with keys to write): use sonde watch"),
    (["plot", "m.csv"], 2, "", "systemepc: plot is not in the Python command (draw a recording as an SVG image): "
     "use sonde plot"),
    (["record", "ead:0", "--period", "10", "--plot", "m.svg"], 2, "", "systemepc: record --plot is not in the Python "
     "command (draw a recording as an SVG image): use sonde record --plot"),
    (["read", "ea", "0", "then", "frobnicate"], 2, "", "systemepc: 'then' must be followed by info, read, write or "
     "record, not 'frobnicate'"),
    (["read", "light:1"], 2, "", "systemepc: channel 'light:1' is not in the Python command (the lights as the "
     "system sees them): use sonde read"),
    (["record", "ead:0,light:1", "--period", "10"], 2, "", "systemepc: channel 'light:1' is not in the Python "
     "command (the lights as the system sees them): use sonde record"),
    (["--library", "/nonexistent/libsystemepc.so"], 1, "", "systemepc: /nonexistent/libsystemepc.so: no such library"),
]


@pytest.mark.parametrize("arguments, statut, sortie, erreurs", CAS, ids=[" ".join(c[0]) or "-" for c in CAS])
def test_commandes(arguments, statut, sortie, erreurs):
    r = lancer(*arguments)
    assert r.returncode == statut, r.stderr
    assert re.fullmatch(sortie, (r.stdout.splitlines() or [""])[0])
    assert r.stderr.startswith(erreurs) and bool(r.stderr) == bool(erreurs), r.stderr


def test_info():
    lignes = lancer("info").stdout.splitlines()
    assert lignes[:3] == ["Système PC", "DLL (32 bits) pour système PC, par Tobrevaz, le 21 avril 2010",
                          "Library: " + os.path.abspath(BIBLIOTHEQUE)]
    assert lignes[lignes.index("Analog inputs, real (nead, ead)") + 3].startswith("    2  (no name)  ")
    assert lignes[-4:] == ["    0  Verr. Majusc.              0", "    1  Verr. Num.                 0",
                           "    2  Arrêt Défil                0", "    3  CD ouvert                  0"]


def test_info_dans_head():
    r = subprocess.run(["bash", "-c", '"$@" | head -n 1', "bash", *commande("info")], capture_output=True,
                       encoding="utf-8", env=ENV)
    assert (r.returncode, r.stdout, r.stderr) == (0, "Système PC\n", "")


def test_tube_ferme():
    """Nobody reads: ended by SIGPIPE as sonde is, without a word."""
    lecture, ecriture = os.pipe()
    os.close(lecture)
    try:
        r = subprocess.run(commande("info"), stdout=ecriture, stderr=subprocess.PIPE, encoding="utf-8", env=ENV)
    finally:
        os.close(ecriture)
    assert (r.returncode, r.stderr) == (-signal.SIGPIPE, "")


def test_record_csv(tmp_path):
    sortie = tmp_path / "mesures.csv"
    r = lancer("record", "ead:0,eb:1,ead:2", "--period", "20", "--duration", "0.1", "--out", str(sortie))
    assert (r.returncode, r.stdout, r.stderr) == (0, "", "")
    lignes = sortie.read_text(encoding="utf-8").splitlines()
    assert lignes[0] == ENTETE
    assert len(lignes) == 6 and all(re.fullmatch(LIGNE_CSV, ligne) for ligne in lignes[1:]), lignes
    assert os.listdir(tmp_path) == ["mesures.csv"]  # nothing left beside it


def test_record_vers_un_dossier_absent(tmp_path):
    r = lancer("record", "eb:1", "--period", "20", "--duration", "0.1", "--out", str(tmp_path / "absent" / "m.csv"))
    assert r.returncode == 1 and r.stderr.startswith("systemepc: ")
    assert os.listdir(tmp_path) == []


def test_record_ctrl_c():
    """Ctrl-C once a row has come: every row whole, the count told, status 130."""
    p = subprocess.Popen(commande("record", "ead:0,eb:1,ead:2", "--period", "20"), stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, encoding="utf-8", env=ENV)
    assert p.stdout.readline() == ENTETE + "\n"
    lignes = [p.stdout.readline()]
    p.send_signal(signal.SIGINT)
    reste, erreurs = p.communicate(timeout=60)
    lignes += reste.splitlines(keepends=True)
    assert p.returncode == 130
    assert all(re.fullmatch(LIGNE_CSV + "\n", ligne) for ligne in lignes), lignes
    assert erreurs == "systemepc: stopped by Ctrl-C after %d samples\n" % len(lignes)


def sonde(*arguments):
    """sonde with the library beside it, the one the package's tests load."""
    assert os.path.samefile(os.path.join(os.path.dirname(SONDE), "libsystemepc.so"), BIBLIOTHEQUE)
    return subprocess.run([SONDE, *arguments], capture_output=True, encoding="utf-8", env=ENV,
                          stdin=subprocess.DEVNULL)


def champs(texte, virgule):
    """Header and rows of a recording; each field reduced to its form (a number's digits to 9, the time's
    to 0), where the two programs' readings of the clock differ."""
    lignes = list(csv.reader(io.StringIO(texte), delimiter=";" if virgule else ","))
    formes = [re.sub(r"\d", "9", "".join(ligne[1:3])) for ligne in lignes[1:]]
    return lignes[0], [[re.sub(r"\d", "0", ligne[0])] + ligne[3:] for ligne in lignes[1:]], formes


@pytest.mark.parametrize("virgule", [[], ["--decimal-comma"]], ids=["plain", "decimal comma"])
def test_comme_sonde(tmp_path, virgule):
    """The same words to both: the same steps' output, the same header, time columns, dialect and values
    (the written outputs and the binary inputs exactly, the clock's readings in form)."""
    mots = ["write", "sad", "0", "-0.375", "then", "write", "sa", "0", "4660", "then", "record",
            "rsad:0,rsa:0,eb:1,ead:2,ea:0,rsb:4", "--period", "0.05s", "--duration", "0.2", *virgule]
    fichiers = {}
    for nom, lancer_ in (("sonde", sonde), ("python", lancer)):
        fichiers[nom] = tmp_path / (nom + ".csv")
        r = lancer_(*mots, "--out", str(fichiers[nom]))
        assert (r.returncode, r.stdout) == (0, "sad(0, -0.375) = -0.375\nsa(0, 4660) = 4660\n"), (nom, r.stderr)
    brut = {nom: f.read_bytes() for nom, f in fichiers.items()}
    assert brut["sonde"].startswith(b"\xef\xbb\xbf" if virgule else b"time,")
    assert brut["python"].startswith(brut["sonde"].split(b"\n")[0] + b"\n")
    (entete, rangees, formes), (entete_py, rangees_py, formes_py) = (
        champs(b.decode("utf-8-sig"), virgule) for b in (brut["sonde"], brut["python"]))
    assert entete == entete_py
    decimale = "," if virgule else "."
    ecrites = ["-0" + decimale + "375", "4660", "1"]
    assert len(rangees) == len(rangees_py) == 4
    for r in rangees + rangees_py:
        assert r[1:4] == ecrites and r[6] == "0" and r[0] == "0000-00-00T00:00:00.000", r
        assert re.fullmatch(r"\d+(%s\d+)?" % re.escape(decimale), r[4]) and r[5].isdigit(), r
    assert set(formes) == set(formes_py) and len(set(formes)) == 1, (formes, formes_py)


def statuts(aide, titre):
    """The exit statuses a help gives: each code with its reasons on one line."""
    section = aide.split(titre, 1)[1].split("\n\n")[0]
    return dict(re.findall(r"^  (\d+) +(.*)$", re.sub(r"\n {7}", " ", section), re.M))


def test_aide_comme_sonde():
    """Both helps say alike what both have: each shared command's line, the exit statuses with the reasons
    tied to what only sonde has left out; sonde's lines, its lists filled, within 79 columns."""
    aide, aide_sonde = lancer("--help").stdout, sonde("--help").stdout
    for commande in ("info", "read", "write", "record"):
        ligne = re.search(r"^  %s +(.*)$" % commande, aide_sonde, re.M).group(1)
        assert ligne in " ".join(aide.split()), commande
    python, de_sonde = statuts(aide, "exit status:\n"), statuts(aide_sonde, "Exit status:\n")
    assert python.keys() == de_sonde.keys() == {"0", "1", "2", "3", "130"}
    for code in ("0", "2", "3"):
        assert python[code] == de_sonde[code]
    assert (python["1"], python["130"]) == (de_sonde["1"].replace(", an entry is missing (entries)", "").replace(
        "(record, plot)", "(record)"), "stopped by Ctrl-C (record)"), (python, de_sonde)
    assert max(len(ligne) for ligne in aide_sonde.splitlines()) <= 79


# The same refusals, word for word but the program's name.
REFUS = [
    ["record", "sb:0", "--period", "100"],
    ["record", "ead:0,ead:0", "--period", "100"],
    ["record", "ea:x", "--period", "100"],
    ["record", "ead:0", "--period", "0.5"],
    ["record", "ead:0", "--period", "0.0005s"],
    ["record", "ead:0", "--period", "1_000"],
    ["record", "ead:0", "--period", "100us"],
    ["record", "ead:0", "--period", "100", "--duration", "0"],
    ["record", "ead:0", "--period", "10", "then", "read", "ea", "0"],
    ["read", "ead:0", "--family", "std"],
]


@pytest.mark.parametrize("mots", REFUS, ids=[" ".join(m) for m in REFUS])
def test_refus_comme_sonde(mots):
    r, s = lancer(*mots), sonde(*mots)
    assert (r.returncode, r.stdout) == (s.returncode, s.stdout) == (2, "")
    assert r.stderr.removeprefix("systemepc: ") == s.stderr.removeprefix("sonde: "), (r.stderr, s.stderr)


@pytest.mark.parametrize("periode, ms", [("100", 100), ("100ms", 100), ("0.5s", 500), ("2s", 2000), ("1", 1)])
def test_periode(periode, ms):
    """sonde's units: 1000 / P samples per second, as sonde takes them."""
    r = lancer("record", "eb:1", "--period", periode, "--duration", str(ms * 3 / 1000))
    assert r.returncode == 0 and len(r.stdout.splitlines()) == 4, r.stderr

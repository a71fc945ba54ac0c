"""python3 -m systemepc as a user runs it: what it prints, sonde's exit
statuses, quiet on a closed pipe, recording to CSV and stopping on Ctrl-C."""
import os
import re
import signal
import subprocess
import sys

import pytest

from conftest import BIBLIOTHEQUE

with open(os.path.join(os.path.dirname(__file__), "..", "..", "VERSION"), encoding="ascii") as f:
    VERSION = f.read().strip()
LIGNE_CSV = r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3},[\d.]+,1,[\d.]+"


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
    (["record", "ead:0", "--period", "0"], 2, "", "usage: python3 -m systemepc record"),
    (["record", "sa:0", "--period", "10"], 2, "", "systemepc: record: channel 'sa:0' is not of the kinds"),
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
    assert lignes[0] == "time,secondes du jour,EB fictive 1,ead:2 (no name)"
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
    assert p.stdout.readline() == "time,secondes du jour,EB fictive 1,ead:2 (no name)\n"
    lignes = [p.stdout.readline()]
    p.send_signal(signal.SIGINT)
    reste, erreurs = p.communicate(timeout=60)
    lignes += reste.splitlines(keepends=True)
    assert p.returncode == 130
    assert all(re.fullmatch(LIGNE_CSV + "\n", ligne) for ligne in lignes), lignes
    assert erreurs == "systemepc: stopped by Ctrl-C after %d samples\n" % len(lignes)

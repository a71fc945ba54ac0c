"""The package's API against the built shared object: the declarations held
against the list of entries written out by hand (EXPORTS) and the C header
(ENTETE), every entry called, the arguments refused before the library is
called, strict mode, recording."""
import ctypes
import datetime
import math
import os
import re
import struct
import threading
from collections import Counter

import pytest

import systemepc
from conftest import BIBLIOTHEQUE
from systemepc import ENTRIES, Instrument, PartialTextError, SystemepcError

TITRE = "Système PC"
DETAIL = "DLL (32 bits) pour système PC, par Tobrevaz, le 21 avril 2010"
TYPES_C = {
    "unsigned short": ctypes.c_ushort, "unsigned int": ctypes.c_uint, "double": ctypes.c_double,
    "float": ctypes.c_float, "const double*": ctypes.POINTER(ctypes.c_double),
    "const float*": ctypes.POINTER(ctypes.c_float), "const char*": ctypes.c_char_p,
}


def prototypes_du_entete():
    """name: (result type, [argument types]) from the x86-64 prototypes of include/systemepc.h."""
    prototypes = {}
    with open(os.environ["ENTETE"], encoding="ascii") as f:
        for ligne in f:
            m = re.match(r"/\*\s*\d+ \*/ SYSTEMEPC_IMPORT (.+?) SYSTEMEPC_\w+ (\w+)\((.*)\);", ligne)
            if m:
                arguments = [] if m.group(3) == "void" else [a.rsplit(" ", 1)[0] for a in m.group(3).split(", ")]
                prototypes[m.group(2)] = (TYPES_C[m.group(1)], [TYPES_C[a] for a in arguments])
    return prototypes


def test_toutes_les_entrees_publiees():
    with open(os.environ["EXPORTS"], encoding="ascii") as f:
        lignes = [ligne.split() for ligne in f if ligne.strip() and not ligne.startswith("#")]
    # name, ordinal, convention, result kind, 32-bit stack bytes, argument kinds
    publiees = {c[0]: (int(c[1]), {"registre": "register"}.get(c[2], c[2]), c[3], tuple(c[5:])) for c in lignes}
    declarees = {e.name: (e.ordinal, e.convention, e.result, tuple(s for s, _ in e.arguments)) for e in ENTRIES}
    assert declarees == publiees


def test_types_du_entete_c(pc):
    prototypes = prototypes_du_entete()
    assert len(prototypes) == 111
    assert set(pc._fonctions) == set(prototypes)
    for nom, (resultat, arguments) in prototypes.items():
        assert (pc._fonctions[nom].restype, list(pc._fonctions[nom].argtypes)) == (resultat, arguments), nom


def test_familles():
    assert Counter(e.family for e in ENTRIES) == {"base": 17, "std": 18, "c": 17, "double": 32, "single": 6,
                                                  "pointer": 5, "text": 16}
    assert systemepc.FAMILIES == ("base", "std", "c", "double", "single", "pointer", "text")


def test_familles_des_annotations():
    """The type hints spell the family names out: each is one the table
    defines, and each family, old spellings included, is in one of them."""
    from typing import get_args
    annotees = set()
    for nom in ("_Textes", "_Entieres", "_Reelles", "_Doubles"):
        annotees |= set(get_args(getattr(systemepc, nom)))
    assert annotees == set(systemepc.FAMILIES) | set(systemepc._AUTRES_FAMILLES)


@pytest.mark.parametrize("operation, famille, convention, nom", [
    ("ead", "base", None, "ead"), ("ead", "std", None, "stdead"), ("ead", "c", None, "cead"),
    ("ead", "double", None, "eadouble"), ("ead", "double", "c", "ceadouble"),
    ("ead", "double", "registre", "eadouble"), ("titre", "std", None, "stdtitre"),
    ("titre", "double", None, "titreparamdouble"), ("rsad", "single", None, "stdrsas"),
    ("rsad", "single", "c", "crsas"), ("ead", "pointer", None, "pead"), ("ead", "pointer", "std", "pstdead"),
    ("ead", "pointer", "c", "pceas"), ("eb", "text", None, "stdebstr"), ("eb", "text", "c", "cebstr"),
    # The old spellings: of two families, the first that has the entry.
    ("ead", "std_c", None, "stdead"), ("rsa", "std_c", None, "crsa"), ("ead", "doubles", None, "eadouble"),
    ("rsad", "simple_pointeur", None, "stdrsas"), ("ead", "simple_pointeur", None, "pead"),
    ("sad", "simple", "c", "csas"), ("sad", "pointeur", None, "psad"), ("neb", "texte", None, "stdnebstr"),
])
def test_entree_d_une_famille(operation, famille, convention, nom):
    assert systemepc.find_entry(operation, famille, convention).name == nom


def entier_entre(a, b):
    return lambda r: type(r) is int and a <= r <= b


def reel_entre(a, b):
    return lambda r: type(r) is float and a <= r < b


def en_binary32(x):
    return struct.unpack("f", struct.pack("f", x))[0] == x


DATE = reel_entre(40289.0, 65536.0)  # from 21 April 2010 to June 2079
DATE_BINARY32 = lambda r: DATE(r) and (r * 256).is_integer()  # 24 bits: steps of 1/256 of a day
SECONDE_BINARY32 = lambda r: reel_entre(0.0, 60.0)(r) and en_binary32(r)
TEXTE_DATE = lambda r: len(r) == 23 and r.startswith(" 4.") and r.endswith("E+0004")

# entry, calls made first (name, arguments), arguments, the answer or a test of it.
CAS = [
    # Base, register convention.
    ("ea", [], (0,), entier_entre(0, 59)),
    ("nea", [], (1,), "date"),
    ("ead", [], (3,), -777.0),
    ("nead", [], (2,), ""),
    ("sa", [], (0, 1234), 1234),
    ("nsa", [], (0,), "sortie analogique fictive"),
    ("sad", [], (0, 0.1), 0.1),
    ("nsad", [], (1,), ""),
    ("rsa", [("sa", (0, 4321))], (0,), 4321),
    ("rsad", [("sad", (0, 2.5))], (0,), 2.5),
    ("eb", [], (2,), 777),
    ("neb", [], (1,), "EB fictive 1"),
    ("sb", [], (5, 1), 777),
    ("nsb", [], (2,), "Arrêt Défil"),
    ("rsb", [("sb", (6, 42))], (6,), 42),
    ("titre", [], (), TITRE),
    ("detail", [], (), DETAIL),
    # Standard call.
    ("stdea", [], (2,), entier_entre(0, 65535)),
    ("stdnea", [], (3,), ""),
    ("stdead", [], (0,), reel_entre(0.0, 60.0)),
    ("stdnead", [], (0,), "secondes du jour"),
    ("stdsa", [], (1, 5), 777),
    ("stdnsa", [], (1,), ""),
    ("stdsad", [], (2, 1.5), -777.0),
    ("stdnsad", [], (0,), "sortie analogique fictive"),
    ("stdeb", [], (0,), 0),
    ("stdneb", [], (0,), "EB fictive 0"),
    ("stdsb", [], (8, 1), 777),
    ("stdnsb", [], (3,), "CD ouvert"),
    ("stdrsad", [("stdsad", (0, 1e300))], (0,), 1e300),
    ("stdrsb", [], (9,), 777),
    ("stdtitre", [], (), TITRE),
    ("stddetail", [], (), DETAIL),
    ("titreparam", [], (), TITRE),  # the dummy left out
    ("detailparam", [], (12345,), DETAIL),
    # C call.
    ("cea", [], (3,), 777),
    ("cnea", [], (0,), "secondes dans minute"),
    ("cead", [], (1,), DATE),
    ("cnead", [], (1,), "date.heure"),
    ("csa", [], (0, 65535), 65535),
    ("cnsa", [], (0,), "sortie analogique fictive"),
    ("crsa", [("csa", (0, 7))], (0,), 7),
    ("csad", [], (0, -777.0), -777.0),
    ("cnsad", [], (2,), ""),
    ("crsad", [], (1,), -777.0),
    ("ceb", [], (1,), 1),
    ("cneb", [], (2,), ""),
    ("csb", [], (7, 3), 777),
    ("cnsb", [], (0,), "Verr. Majusc."),
    ("crsb", [("csb", (7, 3))], (7,), 3),
    ("ctitre", [], (), TITRE),
    ("cdetail", [], (), DETAIL),
    # Binary64: channels rounded by the library, halves to even, low 16 bits.
    ("eadouble", [], (2.5,), reel_entre(0.0, 86400.0)),
    ("neadouble", [], (0.49,), "secondes du jour"),
    ("sadouble", [], (0.0, 0.1), 0.1),
    ("nsadouble", [], (-1.0,), ""),
    ("rsadouble", [("sadouble", (0.0, 5.0))], (0.4,), 5.0),
    ("ebdouble", [], (1.0,), 1.0),
    ("nebdouble", [], (65537.0,), "EB fictive 1"),
    ("sbdouble", [], (3.0, 2.5), 2.0),  # v = 2: the tray closed, 2 recorded
    ("nsbdouble", [], (1.5,), "Arrêt Défil"),
    ("rsbdouble", [("sb", (4, 65535))], (4.0,), 65535.0),
    ("stdeadouble", [], (1,), DATE),  # an int is a real number
    ("stdneadouble", [], (2.0,), ""),
    ("stdsadouble", [], (1.0, 3.0), -777.0),
    ("stdnsadouble", [], (0.0,), "sortie analogique fictive"),
    ("stdrsadouble", [("stdsadouble", (0.0, -0.5))], (0.0,), -0.5),
    ("stdebdouble", [], (2.0,), 777.0),
    ("stdnebdouble", [], (0.0,), "EB fictive 0"),
    ("stdsbdouble", [], (5.0, 1.0), 777.0),
    ("stdnsbdouble", [], (4.0,), ""),
    ("stdrsbdouble", [("stdsbdouble", (5.0, 1.0))], (5.0,), 1.0),
    ("ceadouble", [], (3.0,), -777.0),
    ("cneadouble", [], (1.0,), "date.heure"),
    ("csadouble", [], (0.0, 1e-300), 1e-300),
    ("cnsadouble", [], (1.0,), ""),
    ("crsadouble", [], (2.0,), -777.0),
    ("cebdouble", [], (0.0,), 0.0),
    ("cnebdouble", [], (1.0,), "EB fictive 1"),
    ("csbdouble", [], (9.0, 1.0), 777.0),
    ("cnsbdouble", [], (3.0,), "CD ouvert"),
    ("crsbdouble", [], (8.0,), 0.0),  # never written
    ("titreparamdouble", [], (1e300,), TITRE),
    ("detailparamdouble", [], (), DETAIL),
    # Binary32, widened exactly.
    ("stdeas", [], (7,), 77.76999664306641),
    ("stdsas", [], (0, 0.1), 0.10000000149011612),
    ("stdrsas", [("sad", (0, 1e300))], (0,), math.inf),
    ("ceas", [], (), 77.76999664306641),
    ("csas", [], (1, 2.0), -777.0),
    ("crsas", [("sad", (0, 0.1))], (0,), 0.10000000149011612),
    # Pointers: the value pointed to.
    ("pead", [], (5,), -777.0),
    ("psad", [], (0, 3.0), 3.0),
    ("pstdead", [], (1,), DATE),
    ("pstdeas", [], (1,), DATE_BINARY32),
    ("pceas", [], (0,), SECONDE_BINARY32),
    # Texts: read by the library, numbers written in 23 characters.
    ("stdeadstr", [], ("3",), "-7.77000000000000E+0002"),
    ("stdneadstr", [], ("",), "secondes du jour"),  # the empty text reads as 0
    ("stdsadstr", [], ("0", "2,5"), " 2.00000000000000E+0000"),
    ("stdnsadstr", [], ("0",), "sortie analogique fictive"),
    ("stdebstr", [], (" 1",), " 1.00000000000000E+0000"),
    ("stdnebstr", [], ("\t1",), "EB fictive 0"),  # a tab breaks the syntax: channel 0
    ("stdsbstr", [], ("7", "1"), " 7.77000000000000E+0002"),
    ("stdnsbstr", [], ("1.5",), "Arrêt Défil"),
    ("ceadstr", [], ("1",), TEXTE_DATE),
    ("cneadstr", [], (b"1",), "date.heure"),
    ("csadstr", [], ("0", "-0"), "-0.00000000000000E+0000"),
    ("cnsadstr", [], ("1",), ""),
    ("cebstr", [], ("2",), " 7.77000000000000E+0002"),
    ("cnebstr", [], ("0",), "EB fictive 0"),
    ("csbstr", [], ("4", "2"), " 7.77000000000000E+0002"),
    ("cnsbstr", [], ("3",), "CD ouvert"),
]


def test_les_cas_couvrent_les_111_entrees():
    assert sorted(c[0] for c in CAS) == sorted(e.name for e in ENTRIES)
    assert len(CAS) == 111


@pytest.mark.parametrize("nom, avant, arguments, attendu", CAS, ids=[c[0] for c in CAS])
def test_chaque_entree(pc, nom, avant, arguments, attendu):
    for autre, valeurs in avant:
        pc.entry(autre)(*valeurs)
    r = pc.entry(nom)(*arguments)
    if callable(attendu):
        assert attendu(r), r
    else:
        assert (type(r), r) == (type(attendu), attendu)


def test_noms_par_famille(pc):
    cas = [("ea", 0, "base", "secondes dans minute"), ("ead", 0, "double", "secondes du jour"),
           ("ead", 2, "base", ""), ("sb", 2, "c", "Arrêt Défil"), ("rsb", "3", "text", "CD ouvert"),
           ("sad", 0, "std", "sortie analogique fictive"), ("eb", 1.0, "double", "EB fictive 1"),
           ("sa", 1, "base", ""), ("rsa", 0, "c", "sortie analogique fictive")]
    assert [pc.name(o, n, family=f) for o, n, f, _ in cas] == [attendu for *_, attendu in cas]
    assert (pc.title(), pc.description()) == (TITRE, DETAIL)


def test_lectures_ecritures_par_famille(pc):
    assert pc.write("sad", 0, 0.1) == 0.1
    assert pc.read("rsad", 0, family="c") == 0.1
    assert pc.write("sad", "0", "2.5", family="text") == " 2.50000000000000E+0000"
    assert pc.read("rsad", 0, family="double", convention="std") == 2.5
    assert pc.write("sa", 0, 0x2345, family="std_c") == 0x2345
    assert pc.read("rsa", 0) == 0x2345
    assert pc.write("sb", 6, 42.4, family="double") == 777.0
    assert pc.read("rsb", 6) == 42
    assert pc.read("eb", "1", family="text") == " 1.00000000000000E+0000"
    assert pc.read("eb", "2", family="text", convention="c") == " 7.77000000000000E+0002"
    assert pc.read("eb", 2) == systemepc.INTEGER_ERROR
    assert pc.read("ead", 3) == systemepc.REAL_ERROR
    assert pc.read("ead", 5, family="simple_pointeur") == -777.0  # through the pointer
    assert pc.read("titre", family="double") == TITRE


def test_horloge(pc):
    entiere, reelle = pc.read("ea", 0, family="std"), pc.read("ead", 0)
    assert 0.0 <= reelle < 60.0
    assert math.floor(reelle) in (entiere, (entiere + 1) % 60)
    assert DATE(pc.read("ead", 1, family="double"))
    assert TEXTE_DATE(pc.read("ead", "1", family="text"))


def test_tiroir_sans_lecteur(pc):
    assert pc.write("sb", 3, 1) == 1
    assert pc.read("rsb", 3, family="std") == 1
    assert pc.write("sb", "3", "0", family="text") == " 0.00000000000000E+0000"
    assert pc.read("rsb", 3) == 0


def test_valeurs_par_fil(pc):
    psad = pc.entry("psad")
    fautes = []

    def travailler(k):
        for i in range(2000):
            x = k * 10000.0 + i
            if psad(0, x) != x:
                fautes.append((k, i))
    fils = [threading.Thread(target=travailler, args=(k,)) for k in range(4)]
    for f in fils:
        f.start()
    for f in fils:
        f.join()
    assert fautes == []


# A call, the error it raises, the start of its message.
REFUS = [
    (lambda pc: pc.read("ead", 65536), ValueError, "ead: the channel 65536 is out of range: an int from 0 to 65535"),
    (lambda pc: pc.write("sa", 0, 70000), ValueError, "sa: the value 70000 is out of range"),
    (lambda pc: pc.write("sa", 0, -1), ValueError, "sa: the value -1 is out of range"),
    (lambda pc: pc.read("ead", 70000, family="std"), ValueError, "stdead: the channel 70000 is out of range"),
    (lambda pc: pc.write("sb", 4, 65536), ValueError, "sb: the value 65536 is out of range"),
    (lambda pc: pc.read("ead", "1"), TypeError, "ead: the channel must be an int from 0 to 65535, not str ('1')"),
    (lambda pc: pc.read("ead", None), TypeError, "ead: the channel must be an int from 0 to 65535, not NoneType"),
    (lambda pc: pc.read("ead", 2.7), TypeError,
     "ead: the channel must be an int from 0 to 65535, not float (2.7); the double family takes channels as real"),
    (lambda pc: pc.read("ea", True), TypeError, "ea: the channel must be an int from 0 to 65535, not bool (True)"),
    (lambda pc: pc.write("sa", 0, 5.0), TypeError, "sa: the value must be an int from 0 to 65535, not float (5.0)"),
    (lambda pc: pc.write("sad", 0, "2.5"), TypeError, "sad: the value must be a real number, not str ('2.5')"),
    (lambda pc: pc.write("sad", 0, None), TypeError, "sad: the value must be a real number, not NoneType"),
    (lambda pc: pc.write("sad", 0, 10 ** 400), ValueError, "sad: the value 1000"),
    (lambda pc: pc.entry("stdsas")(0, 1e300), ValueError,
     "stdsas: the value 1e+300 is beyond the range of a binary32"),
    (lambda pc: pc.entry("psad")(0, "3"), TypeError, "psad: the value must be a real number, not str"),
    (lambda pc: pc.read("eb", 1, family="text"), TypeError,
     "stdebstr: the channel must be a text (a str that Windows-1252 encodes, or bytes), not int (1): pass '1'"),
    (lambda pc: pc.write("sad", "0", "Ω", family="text"), ValueError,
     "stdsadstr: the value 'Ω' holds 'Ω', which Windows-1252 cannot encode"),
    (lambda pc: pc.write("sad", "0", "1\0", family="text"), ValueError, "stdsadstr: the value '1\\x00' holds a NUL"),
    (lambda pc: pc.write("sb", "4", None, family="text"), TypeError, "stdsbstr: the value must be a text"),
    (lambda pc: pc.read("sad", 0), ValueError, "sad writes: use write('sad', channel, value)"),
    (lambda pc: pc.write("rsa", 0, 1), ValueError, "rsa does not write but reads: use read('rsa', channel)"),
    (lambda pc: pc.write("titre", 0, 1), ValueError, "titre does not write but reads: use read('titre')"),
    (lambda pc: pc.read("ead"), TypeError, "read('ead') needs a channel"),
    (lambda pc: pc.read("titre", 1), TypeError, "titre takes no channel"),
    (lambda pc: pc.read("nope", 0), ValueError, "unknown operation 'nope' (read: ea, nea, ead,"),
    (lambda pc: pc.name("nea", 0), ValueError, "name takes an operation on channels (ea, ead, sa, sad,"),
    (lambda pc: pc.entry("nope"), ValueError, "unknown entry 'nope' (the 111 are in systemepc.ENTRIES)"),
    (lambda pc: pc.entry("stdrsa"), ValueError, "unknown entry 'stdrsa' (did you mean stdrsas, stdrsad or stdsa?"),
    (lambda pc: pc.entry("sb")(1), TypeError,
     "sb takes 2 arguments: channel, an int from 0 to 65535; value, an int from 0 to 65535"),
    (lambda pc: pc.entry("titreparam")(-1), ValueError,
     "titreparam: the dummy argument -1 is out of range: an int from 0 to 4294967295"),
    (lambda pc: pc.read("ead", 1, family="register"), ValueError,
     "unknown family 'register' (base, std, c, double, single, pointer, text)"),
    (lambda pc: pc.read("ead", 1, convention="cdecl"), ValueError, "unknown convention 'cdecl' (register, std, c)"),
    (lambda pc: pc.read("rsa", 0, family="std"), ValueError, "the std family has no entry for rsa (rsa is in: base, c)"),
    (lambda pc: pc.read("ea", 0, family="double"), ValueError,
     "the double family has no entry for ea (ea is in: base, std, c)"),
    (lambda pc: pc.record(["ead:70000"], 1), ValueError, "ead: the channel 70000 is out of range"),
    (lambda pc: pc.record(["ead:x"], 1), TypeError, "ead: the channel must be an int from 0 to 65535, not str ('x')"),
    (lambda pc: pc.record(["ead:1", ("ead", 1)], 1), ValueError, "record: channel ead:1 is given twice"),
    (lambda pc: pc.record(["sa:0"], 1), ValueError, "record: channel 'sa:0' is not of the kinds ea, ead, eb, rsa, rsad, "
     "rsb"),
    (lambda pc: pc.record([], 1), ValueError, "record: no channel given"),
    (lambda pc: pc.record(["ead:0"], 0), ValueError, "record: the period must be a positive number of seconds, not 0"),
    (lambda pc: pc.record(["ead:0"], 1, duration=-1), ValueError, "record: the duration must be a positive number"),
]


def etat(pc):
    """What the library remembers: the analog outputs and the binary outputs' table."""
    return pc.read("rsa", 0), pc.read("rsad", 0), [pc.read("rsb", n) for n in range(9)]


@pytest.mark.parametrize("appel, erreur, message", REFUS, ids=[m for _, _, m in REFUS])
def test_arguments_refuses_avant_l_appel(pc, appel, erreur, message):
    pc.write("sa", 0, 1234)
    pc.write("sad", 0, 2.5)
    for n in range(4, 8):
        pc.write("sb", n, 40 + n)
    avant = etat(pc)
    with pytest.raises(erreur) as refus:
        appel(pc)
    assert str(refus.value).startswith(message)
    assert etat(pc) == avant


# Answers that signal an error, in each kind of result: entry, arguments, answer.
ERREURS = [
    ("ea", (3,), 777), ("ead", (3,), -777.0), ("nea", (3,), ""), ("ebdouble", (2.0,), 777.0),
    ("stdeadstr", ("3",), "-7.77000000000000E+0002"), ("cebstr", ("2",), " 7.77000000000000E+0002"),
    ("pead", (5,), -777.0), ("crsas", (1,), -777.0), ("cnsbstr", ("4",), ""),
    ("sa", (1, 5), 777), ("stdsbstr", ("7", "1"), " 7.77000000000000E+0002"), ("psad", (1, 3.0), -777.0),
]


@pytest.mark.parametrize("nom, arguments, reponse", ERREURS, ids=[c[0] for c in ERREURS])
def test_strict_signale_les_erreurs(pc, nom, arguments, reponse):
    with pytest.raises(SystemepcError) as signalee:
        Instrument(BIBLIOTHEQUE, strict=True).entry(nom)(*arguments)
    assert (signalee.value.entry, signalee.value.arguments, signalee.value.answer) == (nom, arguments, reponse)
    assert str(signalee.value) == "%s(%s) answered %r, its error value" % (
        nom, ", ".join(repr(a) for a in arguments), reponse)
    assert pc.entry(nom)(*arguments) == reponse  # returned as it is by default


def test_strict_apres_l_appel(pc):
    pc.write("sb", 5, 0)
    with pytest.raises(SystemepcError, match=re.escape("sb(5, 1) answered 777")):
        Instrument(BIBLIOTHEQUE, strict=True).write("sb", 5, 1)
    assert pc.read("rsb", 5) == 1  # recorded all the same


# Answers equal to an error value that are none: the echo of the value written, titles, the constant.
SANS_ERREUR = [
    ("sa", (0, 777), 777), ("sad", (0, -777.0), -777.0), ("csadouble", (0.0, -777.0), -777.0),
    ("sbdouble", (4.0, 777.4), 777.0), ("stdsas", (0, -777.0), -777.0), ("psad", (0, -777.0), -777.0),
    ("stdsbstr", ("6", "777"), " 7.77000000000000E+0002"), ("csadstr", ("0", "-7.77e2"), "-7.77000000000000E+0002"),
    ("stdsbstr", ("6", "+7774e-1"), " 7.77000000000000E+0002"), ("csadstr", ("0", "  -.777E3"), "-7.77000000000000E+0002"),
    ("cneadstr", ("2",), ""),
    ("titreparam", (), TITRE), ("ceas", (1,), 77.76999664306641),
]


@pytest.mark.parametrize("nom, arguments, reponse", SANS_ERREUR, ids=[c[0] for c in SANS_ERREUR])
def test_strict_laisse_les_echos(nom, arguments, reponse):
    assert Instrument(BIBLIOTHEQUE, strict=True).entry(nom)(*arguments) == reponse


# Number texts as the instrument reads them: the text, the part read where it
# stops early (None: read whole). What it made of each is read back from the
# library (rsad after the write), the value strict mode reports.
TEXTES = [
    ("2.5", None), (" -7.5e-1", None), ("+.5", None), ("5.e3", None), ("1E+2", None), ("", None), ("   ", None),
    ("-0", None), ("1e400", None), ("-1e-400", None), ("0.000000000000000000000012345678901234567890123", None),
    ("2,5", "2"), ("2.5x", "2.5"), ("-", ""), ("5.", "5"), ("1e+", "1"), ("1e5x", "1e5"), (" 2.5 ", " 2.5"),
    ("-3.25.1", "-3.25"), ("0x1A", "0"), ("abc", ""), ("1 000", "1"), ("½", ""), ("+-1", "+"),
    ("9" * 400 + ",", "9" * 400),
]


@pytest.mark.parametrize("texte, lu", TEXTES, ids=[t[:12] for t, _ in TEXTES])
def test_strict_textes_lus_en_partie(pc, texte, lu):
    reponse = pc.write("sad", "0", texte, family="text")
    fait = pc.read("rsad", 0)
    strict = Instrument(BIBLIOTHEQUE, strict=True)
    if lu is None:
        assert strict.write("sad", "0", texte, family="text") == reponse
    else:
        with pytest.raises(PartialTextError) as partiel:
            strict.write("sad", "0", texte, family="text")
        e = partiel.value
        assert (e.entry, e.arguments, e.answer, e.text, e.read) == ("stdsadstr", ("0", texte), reponse, texte, lu)
        assert struct.pack("<d", e.value) == struct.pack("<d", fait)  # what the instrument made of it
        assert str(e).startswith("stdsadstr('0', %s): the instrument read only %s of the value "
                                 % (systemepc._court(texte), systemepc._court(lu)))
    assert struct.pack("<d", pc.read("rsad", 0)) == struct.pack("<d", fait)  # written in either mode


def test_strict_octets_lus_en_partie(pc):
    with pytest.raises(PartialTextError) as partiel:
        Instrument(BIBLIOTHEQUE, strict=True).write("sad", b"0", b"3\x81", family="text")
    assert (partiel.value.text, partiel.value.read, partiel.value.value) == (b"3\x81", b"3", 3.0)


def test_strict_canal_lu_en_partie(pc):
    with pytest.raises(PartialTextError) as partiel:
        Instrument(BIBLIOTHEQUE, strict=True).read("eb", "1,9", family="text")
    assert (partiel.value.read, partiel.value.value, partiel.value.answer) == ("1", 1.0, " 1.00000000000000E+0000")
    assert str(partiel.value) == ("stdebstr('1,9'): the instrument read only '1' of the channel '1,9' and took the "
                                  "digits read as a whole number, 1 (answer: ' 1.00000000000000E+0000')")


# Channels without a name where the channel exists (no error), and the empty
# names of channels that do not: operation or entry, arguments, whether strict mode raises.
NOMS_VIDES = [
    (lambda pc: pc.name("ead", 2), False), (lambda pc: pc.name("ead", 2, family="c"), False),
    (lambda pc: pc.name("ead", 2.4, family="double"), False), (lambda pc: pc.entry("cneadstr")(" 2"), False),
    (lambda pc: pc.read("nead", 2, family="std"), False),
    (lambda pc: pc.name("ead", 3), True), (lambda pc: pc.name("ead", -1.0, family="double"), True),
    (lambda pc: pc.name("ea", 3), True), (lambda pc: pc.name("eb", 2), True), (lambda pc: pc.name("sa", 1), True),
    (lambda pc: pc.name("sb", 4), True), (lambda pc: pc.name("rsb", 8), True),
    (lambda pc: pc.entry("cnsbstr")("4"), True),
]


@pytest.mark.parametrize("appel, erreur", NOMS_VIDES, ids=range(len(NOMS_VIDES)))
def test_strict_noms_vides(pc, appel, erreur):
    assert appel(pc) == ""
    strict = Instrument(BIBLIOTHEQUE, strict=True)
    if erreur:
        with pytest.raises(SystemepcError, match="answered '', its error value"):
            appel(strict)
    else:
        assert appel(strict) == ""


# Long arguments in messages: both ends and the length, whatever the size.
LONGS = [
    (lambda pc: pc.write("sa", 0, 10 ** 400), ValueError,
     "sa: the value 10000000000000000000...0000000000 (401 digits) is out of range"),
    (lambda pc: pc.write("sad", 0, -(10 ** 5000) - 7), ValueError,
     "sad: the value -10000000000000000000...0000000007 (5001 digits) is beyond the range of a binary64"),
    (lambda pc: pc.read("eb", 10 ** 400, family="text"), TypeError,
     "stdebstr: the channel must be a text (a str that Windows-1252 encodes, or bytes), not int "
     "(10000000000000000000...0000000000 (401 digits)): pass it as a text"),
    (lambda pc: pc.write("sad", "0", "Ω" * 300, family="text"), ValueError,
     "stdsadstr: the value 'ΩΩΩΩΩΩΩΩΩΩΩΩΩΩΩΩΩΩΩΩΩΩΩ...ΩΩΩΩΩΩΩΩΩ' (302 characters) holds 'Ω'"),
    (lambda pc: Instrument(BIBLIOTHEQUE, strict=True).read("ead", "3" * 400, family="text"), SystemepcError,
     "stdeadstr('33333333333333333333333...333333333' (402 characters)) answered '-7.77000000000000E+0002'"),
]


@pytest.mark.parametrize("appel, erreur, message", LONGS, ids=range(len(LONGS)))
def test_arguments_longs_raccourcis(pc, appel, erreur, message):
    with pytest.raises(erreur) as refus:
        appel(pc)
    assert str(refus.value).startswith(message) and len(str(refus.value)) < 250


def test_enregistrement(pc):
    echantillons = list(pc.record(["ead:0", ("eb", 1), "ea:2"], period=0.02, duration=0.1))
    assert len(echantillons) == 5
    for e in echantillons:
        assert isinstance(e.time, datetime.datetime)
        assert reel_entre(0.0, 60.0)(e.values[0]) and e.values[1] == 1 and entier_entre(0, 65535)(e.values[2])
    assert [e.time for e in echantillons] == sorted(e.time for e in echantillons)


def test_enregistrement_des_sorties(pc):
    """The outputs as this process's library remembers them: what was written."""
    pc.write("sad", 0, -0.375)
    pc.write("sa", 0, 4660)
    pc.write("sb", 4, 1)
    assert [e.values for e in pc.record(["rsad:0", ("rsa", 0), "rsb:4"], period=0.02, duration=0.04)] \
        == [(-0.375, 4660, 1)] * 2


def test_enregistrement_sans_derive(pc, monkeypatch):
    """Sample k is taken at k periods from the start: a consumer late by 3.5
    periods gets the samples due at once, and the next one on time."""
    class Horloge:
        t = 1000.0

        def monotonic(self):
            return self.t

        def sleep(self, d):
            assert d > 0
            self.t += d
    horloge = Horloge()
    monkeypatch.setattr(systemepc, "time", horloge)
    pris = []
    for i, _ in enumerate(pc.record(["eb:1"], period=0.5, duration=3.0)):
        pris.append(horloge.t - 1000.0)
        if i == 0:
            horloge.t += 1.75
    assert pris == [0.0, 1.75, 1.75, 1.75, 2.0, 2.5]
    # As many samples as periods begin within the duration, whatever binary64 makes of the quotient.
    assert [len(list(pc.record(["eb:1"], period=p, duration=d))) for p, d in ((0.3, 0.9), (0.1, 0.35), (0.1, 0.7))] \
        == [3, 4, 7]


def test_fermeture():
    with Instrument(BIBLIOTHEQUE) as pc:
        assert pc.title() == TITRE
    with pytest.raises(ValueError, match="the instrument is closed"):
        pc.title()
    with pytest.raises(ValueError, match="the instrument is closed"):
        with pc:
            pass


def test_bibliotheque_choisie(monkeypatch):
    monkeypatch.setenv("SYSTEMEPC_LIBRARY", BIBLIOTHEQUE)
    assert Instrument().library == os.path.abspath(BIBLIOTHEQUE)
    monkeypatch.delenv("SYSTEMEPC_LIBRARY")
    # The package of the sources holds no library; the wheel's does (test_paquet.py).
    assert systemepc.packaged_library() == os.path.join(os.path.dirname(systemepc.__file__), "libsystemepc.so")
    with pytest.raises(FileNotFoundError, match="set SYSTEMEPC_LIBRARY"):
        Instrument()

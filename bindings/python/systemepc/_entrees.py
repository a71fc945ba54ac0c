"""The entries of the library, one line of the table of entries each."""
from __future__ import annotations

from ctypes import POINTER, c_char_p, c_double, c_float, c_uint, c_ushort
from typing import Dict, NamedTuple, Tuple, Union


class Entry(NamedTuple):
    """One exported entry: its name and ordinal, its convention ("register",
    "std" or "c") and family ("base", "std", "c", "double", "single",
    "pointer", "text"), the operation of the instrument it performs
    ("constante_eas": none, it answers 77.77), the kind of its result and
    its ctypes type, the answer by which it signals a channel it does not
    serve (None: it signals none; for a number text, the number written),
    and its arguments as (kind, ctypes type) in declaration order. Kinds are
    those of the table of entries (table/sortes.tab)."""

    name: str
    ordinal: int
    convention: str
    family: str
    operation: str
    result: str
    result_type: type
    error: Union[int, float, str, None]
    arguments: Tuple[Tuple[str, type], ...]


# <debut des entrees>
# Generated from VERSION, the instrument's error values, the family names, the table of entries and
# sonde's channels and recordings by tools/declarations/generer_declarations; do not edit.
VERSION = "1.0.0"
INTEGER_ERROR = 777
REAL_ERROR = -777.0
FAMILIES = ("base", "std", "c", "double", "single", "pointer", "text")
_AUTRES_FAMILLES: Dict[str, Tuple[str, ...]] = {"std_c": ("std", "c"), "doubles": ("double",), "simple_pointeur": ("single", "pointer"), "simple": ("single",), "pointeur": ("pointer",), "texte": ("text",)}
CONVENTIONS = ("register", "std", "c")
_AUTRES_CONVENTIONS = {"registre": "register"}
# An entry's rank among those its family offers for its operation, 0 the one taken.
_RANG = {"ea": 0, "nea": 0, "ead": 0, "nead": 0, "sa": 0, "nsa": 0, "sad": 0, "nsad": 0, "rsa": 0, "rsad": 0, "eb": 0, "neb": 0, "sb": 0, "nsb": 0, "rsb": 0, "titre": 0, "detail": 0, "stdea": 0, "stdnea": 0, "stdead": 0, "stdnead": 0, "stdsa": 0, "stdnsa": 0, "stdsad": 0, "stdnsad": 0, "stdeb": 0, "stdneb": 0, "stdsb": 0, "stdnsb": 0, "stdrsad": 0, "stdrsb": 0, "stdtitre": 0, "stddetail": 0, "cea": 0, "cnea": 0, "cead": 0, "cnead": 0, "csa": 0, "cnsa": 0, "crsa": 0, "csad": 0, "cnsad": 0, "crsad": 0, "ceb": 0, "cneb": 0, "csb": 0, "cnsb": 0, "crsb": 0, "ctitre": 0, "cdetail": 0, "titreparam": 1, "detailparam": 1, "eadouble": 0, "neadouble": 0, "sadouble": 0, "nsadouble": 0, "rsadouble": 0, "ebdouble": 0, "nebdouble": 0, "sbdouble": 0, "nsbdouble": 0, "rsbdouble": 0, "stdeadouble": 1, "stdneadouble": 1, "stdsadouble": 1, "stdnsadouble": 1, "stdrsadouble": 1, "stdebdouble": 1, "stdnebdouble": 1, "stdsbdouble": 1, "stdnsbdouble": 1, "stdrsbdouble": 1, "ceadouble": 2, "cneadouble": 2, "csadouble": 2, "cnsadouble": 2, "crsadouble": 2, "cebdouble": 2, "cnebdouble": 2, "csbdouble": 2, "cnsbdouble": 2, "crsbdouble": 2, "titreparamdouble": 0, "detailparamdouble": 0, "stdeas": 0, "stdsas": 0, "stdrsas": 0, "ceas": 1, "csas": 1, "crsas": 1, "pead": 0, "psad": 0, "pstdead": 1, "pstdeas": 1, "pceas": 3, "stdeadstr": 0, "stdneadstr": 0, "stdsadstr": 0, "stdnsadstr": 0, "stdebstr": 0, "stdnebstr": 0, "stdsbstr": 0, "stdnsbstr": 0, "ceadstr": 1, "cneadstr": 1, "csadstr": 1, "cnsadstr": 1, "cebstr": 1, "cnebstr": 1, "csbstr": 1, "cnsbstr": 1}
# The largest value of each integer type a host passes.
_PLUS_GRAND: Dict[type, int] = {c_ushort: 65535, c_uint: 4294967295}
# The library's file on each system.
_BIBLIOTHEQUE_WINDOWS = "systemepc.dll"
_BIBLIOTHEQUE_LINUX = "libsystemepc.so"
# Kinds of channel: title, naming and reading operation, whether an input (which may answer a value
# past its last name).
_NATURES_CANAL = (("Analog inputs, integer", "nea", "ea", True), ("Analog inputs, real", "nead", "ead", True), ("Analog output, integer", "nsa", "rsa", False), ("Analog output, real", "nsad", "rsad", False), ("Binary inputs", "neb", "eb", True), ("Binary outputs", "nsb", "rsb", False))
_NATURES_DESIGNABLES = "ea, ead, eb, rsa, rsad, rsb or light"
_VOYANTS = ("Caps Lock", "Num Lock", "Scroll Lock")
_COLONNES_TEMPS = ("time", "UTC offset (min)", "serial date")
# sonde's commands: name, where it may be among steps joined by then, whether python3 -m systemepc has it
# too, what it does; the reasons for each exit status, with the commands they are tied to; what --period
# takes and what --decimal-comma writes.
_COMMANDES = (("info", "enchainee", True, "title, description and every channel with its value (the default)"), ("entries", "seule", False, "the 111 entries, each marked present or missing in the library"), ("read", "enchainee", True, "call an entry that reads: a channel, a name, the title"), ("write", "enchainee", True, "call an entry that writes an output channel"), ("lights", "enchainee", False, "the lights as the system sees them beside what the library remembers"), ("watch", "derniere", False, "a live panel of every channel and light, with keys to write"), ("record", "derniere", True, "sample channels on a period into CSV"), ("plot", "seule", False, "draw a recording as an SVG image"))
_STATUTS = ((0, "done", ""), (1, "failed: the library cannot be loaded or lacks an entry", ""), (1, "an entry is missing", "entries"), (1, "a file cannot be written", "record plot"), (2, "the command line is not understood", ""), (3, "an entry called by read or write answered its error value (777, -777 or the empty text), shown marked \"(error value)\"", ""), (130, "stopped by Ctrl-C", "record watch"))
_AIDE_PERIODE = "milliseconds, bare or as 100ms, or seconds as 0.5s"
_AIDE_VIRGULE = "fields separated by ';', decimal commas, UTF-8 marked as such"
ENTRIES = (
    Entry("ea", 111, "register", "base", "ea", "entier", c_ushort, INTEGER_ERROR, (("canal", c_ushort),)),
    Entry("nea", 110, "register", "base", "nea", "texte", c_char_p, "", (("canal", c_ushort),)),
    Entry("ead", 109, "register", "base", "ead", "reel", c_double, REAL_ERROR, (("canal", c_ushort),)),
    Entry("nead", 108, "register", "base", "nead", "texte", c_char_p, "", (("canal", c_ushort),)),
    Entry("sa", 107, "register", "base", "sa", "entier", c_ushort, INTEGER_ERROR, (("canal", c_ushort), ("valeur", c_ushort))),
    Entry("nsa", 106, "register", "base", "nsa", "texte", c_char_p, "", (("canal", c_ushort),)),
    Entry("sad", 105, "register", "base", "sad", "reel", c_double, REAL_ERROR, (("canal", c_ushort), ("reel", c_double))),
    Entry("nsad", 104, "register", "base", "nsad", "texte", c_char_p, "", (("canal", c_ushort),)),
    Entry("rsa", 103, "register", "base", "rsa", "entier", c_ushort, INTEGER_ERROR, (("canal", c_ushort),)),
    Entry("rsad", 102, "register", "base", "rsad", "reel", c_double, REAL_ERROR, (("canal", c_ushort),)),
    Entry("eb", 101, "register", "base", "eb", "entier", c_ushort, INTEGER_ERROR, (("canal", c_ushort),)),
    Entry("neb", 100, "register", "base", "neb", "texte", c_char_p, "", (("canal", c_ushort),)),
    Entry("sb", 99, "register", "base", "sb", "entier", c_ushort, INTEGER_ERROR, (("canal", c_ushort), ("valeur", c_ushort))),
    Entry("nsb", 98, "register", "base", "nsb", "texte", c_char_p, "", (("canal", c_ushort),)),
    Entry("rsb", 97, "register", "base", "rsb", "entier", c_ushort, INTEGER_ERROR, (("canal", c_ushort),)),
    Entry("titre", 96, "register", "base", "titre", "texte", c_char_p, None, ()),
    Entry("detail", 95, "register", "base", "detail", "texte", c_char_p, None, ()),
    Entry("stdea", 80, "std", "std", "ea", "entier", c_ushort, INTEGER_ERROR, (("canal", c_ushort),)),
    Entry("stdnea", 79, "std", "std", "nea", "texte", c_char_p, "", (("canal", c_ushort),)),
    Entry("stdead", 78, "std", "std", "ead", "reel", c_double, REAL_ERROR, (("canal", c_ushort),)),
    Entry("stdnead", 77, "std", "std", "nead", "texte", c_char_p, "", (("canal", c_ushort),)),
    Entry("stdsa", 76, "std", "std", "sa", "entier", c_ushort, INTEGER_ERROR, (("canal", c_ushort), ("valeur", c_ushort))),
    Entry("stdnsa", 75, "std", "std", "nsa", "texte", c_char_p, "", (("canal", c_ushort),)),
    Entry("stdsad", 74, "std", "std", "sad", "reel", c_double, REAL_ERROR, (("canal", c_ushort), ("reel", c_double))),
    Entry("stdnsad", 73, "std", "std", "nsad", "texte", c_char_p, "", (("canal", c_ushort),)),
    Entry("stdeb", 72, "std", "std", "eb", "entier", c_ushort, INTEGER_ERROR, (("canal", c_ushort),)),
    Entry("stdneb", 71, "std", "std", "neb", "texte", c_char_p, "", (("canal", c_ushort),)),
    Entry("stdsb", 70, "std", "std", "sb", "entier", c_ushort, INTEGER_ERROR, (("canal", c_ushort), ("valeur", c_ushort))),
    Entry("stdnsb", 69, "std", "std", "nsb", "texte", c_char_p, "", (("canal", c_ushort),)),
    Entry("stdrsad", 68, "std", "std", "rsad", "reel", c_double, REAL_ERROR, (("canal", c_ushort),)),
    Entry("stdrsb", 67, "std", "std", "rsb", "entier", c_ushort, INTEGER_ERROR, (("canal", c_ushort),)),
    Entry("stdtitre", 66, "std", "std", "titre", "texte", c_char_p, None, ()),
    Entry("stddetail", 65, "std", "std", "detail", "texte", c_char_p, None, ()),
    Entry("cea", 51, "c", "c", "ea", "entier", c_ushort, INTEGER_ERROR, (("canal", c_ushort),)),
    Entry("cnea", 50, "c", "c", "nea", "texte", c_char_p, "", (("canal", c_ushort),)),
    Entry("cead", 49, "c", "c", "ead", "reel", c_double, REAL_ERROR, (("canal", c_ushort),)),
    Entry("cnead", 48, "c", "c", "nead", "texte", c_char_p, "", (("canal", c_ushort),)),
    Entry("csa", 47, "c", "c", "sa", "entier", c_ushort, INTEGER_ERROR, (("canal", c_ushort), ("valeur", c_ushort))),
    Entry("cnsa", 46, "c", "c", "nsa", "texte", c_char_p, "", (("canal", c_ushort),)),
    Entry("crsa", 45, "c", "c", "rsa", "entier", c_ushort, INTEGER_ERROR, (("canal", c_ushort),)),
    Entry("csad", 44, "c", "c", "sad", "reel", c_double, REAL_ERROR, (("canal", c_ushort), ("reel", c_double))),
    Entry("cnsad", 43, "c", "c", "nsad", "texte", c_char_p, "", (("canal", c_ushort),)),
    Entry("crsad", 42, "c", "c", "rsad", "reel", c_double, REAL_ERROR, (("canal", c_ushort),)),
    Entry("ceb", 41, "c", "c", "eb", "entier", c_ushort, INTEGER_ERROR, (("canal", c_ushort),)),
    Entry("cneb", 40, "c", "c", "neb", "texte", c_char_p, "", (("canal", c_ushort),)),
    Entry("csb", 39, "c", "c", "sb", "entier", c_ushort, INTEGER_ERROR, (("canal", c_ushort), ("valeur", c_ushort))),
    Entry("cnsb", 38, "c", "c", "nsb", "texte", c_char_p, "", (("canal", c_ushort),)),
    Entry("crsb", 37, "c", "c", "rsb", "entier", c_ushort, INTEGER_ERROR, (("canal", c_ushort),)),
    Entry("ctitre", 36, "c", "c", "titre", "texte", c_char_p, None, ()),
    Entry("cdetail", 35, "c", "c", "detail", "texte", c_char_p, None, ()),
    Entry("titreparam", 20, "std", "std", "titre", "texte", c_char_p, None, (("muet", c_uint),)),
    Entry("detailparam", 19, "std", "std", "detail", "texte", c_char_p, None, (("muet", c_uint),)),
    Entry("eadouble", 90, "register", "double", "ead", "reel", c_double, REAL_ERROR, (("canal_reel", c_double),)),
    Entry("neadouble", 89, "register", "double", "nead", "texte", c_char_p, "", (("canal_reel", c_double),)),
    Entry("sadouble", 88, "register", "double", "sad", "reel", c_double, REAL_ERROR, (("canal_reel", c_double), ("reel", c_double))),
    Entry("nsadouble", 87, "register", "double", "nsad", "texte", c_char_p, "", (("canal_reel", c_double),)),
    Entry("rsadouble", 86, "register", "double", "rsad", "reel", c_double, REAL_ERROR, (("canal_reel", c_double),)),
    Entry("ebdouble", 85, "register", "double", "eb", "elargi", c_double, float(INTEGER_ERROR), (("canal_reel", c_double),)),
    Entry("nebdouble", 84, "register", "double", "neb", "texte", c_char_p, "", (("canal_reel", c_double),)),
    Entry("sbdouble", 83, "register", "double", "sb", "elargi", c_double, float(INTEGER_ERROR), (("canal_reel", c_double), ("valeur_reel", c_double))),
    Entry("nsbdouble", 82, "register", "double", "nsb", "texte", c_char_p, "", (("canal_reel", c_double),)),
    Entry("rsbdouble", 81, "register", "double", "rsb", "elargi", c_double, float(INTEGER_ERROR), (("canal_reel", c_double),)),
    Entry("stdeadouble", 61, "std", "double", "ead", "reel", c_double, REAL_ERROR, (("canal_reel", c_double),)),
    Entry("stdneadouble", 60, "std", "double", "nead", "texte", c_char_p, "", (("canal_reel", c_double),)),
    Entry("stdsadouble", 59, "std", "double", "sad", "reel", c_double, REAL_ERROR, (("canal_reel", c_double), ("reel", c_double))),
    Entry("stdnsadouble", 58, "std", "double", "nsad", "texte", c_char_p, "", (("canal_reel", c_double),)),
    Entry("stdrsadouble", 57, "std", "double", "rsad", "reel", c_double, REAL_ERROR, (("canal_reel", c_double),)),
    Entry("stdebdouble", 56, "std", "double", "eb", "elargi", c_double, float(INTEGER_ERROR), (("canal_reel", c_double),)),
    Entry("stdnebdouble", 55, "std", "double", "neb", "texte", c_char_p, "", (("canal_reel", c_double),)),
    Entry("stdsbdouble", 54, "std", "double", "sb", "elargi", c_double, float(INTEGER_ERROR), (("canal_reel", c_double), ("valeur_reel", c_double))),
    Entry("stdnsbdouble", 53, "std", "double", "nsb", "texte", c_char_p, "", (("canal_reel", c_double),)),
    Entry("stdrsbdouble", 52, "std", "double", "rsb", "elargi", c_double, float(INTEGER_ERROR), (("canal_reel", c_double),)),
    Entry("ceadouble", 30, "c", "double", "ead", "reel", c_double, REAL_ERROR, (("canal_reel", c_double),)),
    Entry("cneadouble", 29, "c", "double", "nead", "texte", c_char_p, "", (("canal_reel", c_double),)),
    Entry("csadouble", 28, "c", "double", "sad", "reel", c_double, REAL_ERROR, (("canal_reel", c_double), ("reel", c_double))),
    Entry("cnsadouble", 27, "c", "double", "nsad", "texte", c_char_p, "", (("canal_reel", c_double),)),
    Entry("crsadouble", 26, "c", "double", "rsad", "reel", c_double, REAL_ERROR, (("canal_reel", c_double),)),
    Entry("cebdouble", 25, "c", "double", "eb", "elargi", c_double, float(INTEGER_ERROR), (("canal_reel", c_double),)),
    Entry("cnebdouble", 24, "c", "double", "neb", "texte", c_char_p, "", (("canal_reel", c_double),)),
    Entry("csbdouble", 23, "c", "double", "sb", "elargi", c_double, float(INTEGER_ERROR), (("canal_reel", c_double), ("valeur_reel", c_double))),
    Entry("cnsbdouble", 22, "c", "double", "nsb", "texte", c_char_p, "", (("canal_reel", c_double),)),
    Entry("crsbdouble", 21, "c", "double", "rsb", "elargi", c_double, float(INTEGER_ERROR), (("canal_reel", c_double),)),
    Entry("titreparamdouble", 18, "std", "double", "titre", "texte", c_char_p, None, (("muet_reel", c_double),)),
    Entry("detailparamdouble", 17, "std", "double", "detail", "texte", c_char_p, None, (("muet_reel", c_double),)),
    Entry("stdeas", 64, "std", "single", "constante_eas", "simple", c_float, None, (("muet", c_uint),)),
    Entry("stdsas", 63, "std", "single", "sad", "simple", c_float, REAL_ERROR, (("canal", c_ushort), ("simple", c_float))),
    Entry("stdrsas", 62, "std", "single", "rsad", "simple", c_float, REAL_ERROR, (("canal", c_ushort),)),
    Entry("ceas", 34, "c", "single", "constante_eas", "simple", c_float, None, (("muet", c_uint),)),
    Entry("csas", 33, "c", "single", "sad", "simple", c_float, REAL_ERROR, (("canal", c_ushort), ("simple", c_float))),
    Entry("crsas", 32, "c", "single", "rsad", "simple", c_float, REAL_ERROR, (("canal", c_ushort),)),
    Entry("pead", 94, "register", "pointer", "ead", "ptr_reel", POINTER(c_double), REAL_ERROR, (("canal", c_ushort),)),
    Entry("psad", 93, "register", "pointer", "sad", "ptr_reel", POINTER(c_double), REAL_ERROR, (("canal", c_ushort), ("adresse", POINTER(c_double)))),
    Entry("pstdead", 92, "std", "pointer", "ead", "ptr_reel", POINTER(c_double), REAL_ERROR, (("canal", c_ushort),)),
    Entry("pstdeas", 91, "std", "pointer", "ead", "ptr_simple", POINTER(c_float), REAL_ERROR, (("canal", c_ushort),)),
    Entry("pceas", 31, "c", "pointer", "ead", "ptr_simple", POINTER(c_float), REAL_ERROR, (("canal", c_ushort),)),
    Entry("stdeadstr", 16, "std", "text", "ead", "texte_nombre", c_char_p, REAL_ERROR, (("canal_texte", c_char_p),)),
    Entry("stdneadstr", 15, "std", "text", "nead", "texte", c_char_p, "", (("canal_texte", c_char_p),)),
    Entry("stdsadstr", 14, "std", "text", "sad", "texte_nombre", c_char_p, REAL_ERROR, (("canal_texte", c_char_p), ("reel_texte", c_char_p))),
    Entry("stdnsadstr", 13, "std", "text", "nsad", "texte", c_char_p, "", (("canal_texte", c_char_p),)),
    Entry("stdebstr", 12, "std", "text", "eb", "texte_nombre", c_char_p, float(INTEGER_ERROR), (("canal_texte", c_char_p),)),
    Entry("stdnebstr", 11, "std", "text", "neb", "texte", c_char_p, "", (("canal_texte", c_char_p),)),
    Entry("stdsbstr", 10, "std", "text", "sb", "texte_nombre", c_char_p, float(INTEGER_ERROR), (("canal_texte", c_char_p), ("valeur_texte", c_char_p))),
    Entry("stdnsbstr", 9, "std", "text", "nsb", "texte", c_char_p, "", (("canal_texte", c_char_p),)),
    Entry("ceadstr", 8, "c", "text", "ead", "texte_nombre", c_char_p, REAL_ERROR, (("canal_texte", c_char_p),)),
    Entry("cneadstr", 7, "c", "text", "nead", "texte", c_char_p, "", (("canal_texte", c_char_p),)),
    Entry("csadstr", 6, "c", "text", "sad", "texte_nombre", c_char_p, REAL_ERROR, (("canal_texte", c_char_p), ("reel_texte", c_char_p))),
    Entry("cnsadstr", 5, "c", "text", "nsad", "texte", c_char_p, "", (("canal_texte", c_char_p),)),
    Entry("cebstr", 4, "c", "text", "eb", "texte_nombre", c_char_p, float(INTEGER_ERROR), (("canal_texte", c_char_p),)),
    Entry("cnebstr", 3, "c", "text", "neb", "texte", c_char_p, "", (("canal_texte", c_char_p),)),
    Entry("csbstr", 2, "c", "text", "sb", "texte_nombre", c_char_p, float(INTEGER_ERROR), (("canal_texte", c_char_p), ("valeur_texte", c_char_p))),
    Entry("cnsbstr", 1, "c", "text", "nsb", "texte", c_char_p, "", (("canal_texte", c_char_p),)),
)
# <fin des entrees>

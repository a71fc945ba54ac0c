"""systemepc for Python hosts, with ctypes alone.

Declares every entry of libsystemepc.so (Linux) or systemepc.dll (Windows)
with its argument and result types, and offers the instrument as a small
class:

    from systemepc import Instrument
    pc = Instrument("build/linux/libsystemepc.so")
    pc.read("ead", 1)                       # serial date-time, binary64
    pc.write("sb", 1, 1)                    # Num Lock light on
    pc.name("sb", 2)                        # 'Arrêt Défil'
    pc.read("eb", 1, famille="texte")       # ' 1.00000000000000E+0000'

Errors are values, as in the library: 777, -777.0, the empty text.

Texts cross as Windows-1252 bytes: names come back as str; text arguments
may be str (encoded) or numbers (written with repr). On 32-bit Windows the
standard-call entries are called through WinDLL and the C-call ones through
CDLL; the register-convention entries cannot be called from ctypes there.
"""
import ctypes
import sys
from ctypes import POINTER, c_char_p, c_double, c_float, c_uint, c_ushort
from typing import NamedTuple, Tuple

__all__ = ["Entree", "ENTREES", "Instrument", "charger", "ERREUR_ENTIERE", "ERREUR_REELLE"]

ERREUR_ENTIERE = 777
ERREUR_REELLE = -777.0
CODAGE = "cp1252"


class Entree(NamedTuple):
    """One line of the table of entries."""

    nom: str
    ordinal: int
    convention: str  # "registre", "std" or "c"
    famille: str  # "base", "std_c", "doubles", "simple_pointeur", "texte"
    operation: str  # the operation it performs ("constante_eas": none)
    resultat: str  # the kind of result
    type_resultat: type
    arguments: Tuple[Tuple[str, type], ...]  # (kind, ctypes type) in declaration order


# <debut des entrees>
# Generated from the table of entries by tools/declarations/generer_declarations; do not edit.
ENTREES = (
    Entree("ea", 111, "registre", "base", "ea", "entier", c_ushort, (("canal", c_ushort),)),
    Entree("nea", 110, "registre", "base", "nea", "texte", c_char_p, (("canal", c_ushort),)),
    Entree("ead", 109, "registre", "base", "ead", "reel", c_double, (("canal", c_ushort),)),
    Entree("nead", 108, "registre", "base", "nead", "texte", c_char_p, (("canal", c_ushort),)),
    Entree("sa", 107, "registre", "base", "sa", "entier", c_ushort, (("canal", c_ushort), ("valeur", c_ushort))),
    Entree("nsa", 106, "registre", "base", "nsa", "texte", c_char_p, (("canal", c_ushort),)),
    Entree("sad", 105, "registre", "base", "sad", "reel", c_double, (("canal", c_ushort), ("reel", c_double))),
    Entree("nsad", 104, "registre", "base", "nsad", "texte", c_char_p, (("canal", c_ushort),)),
    Entree("rsa", 103, "registre", "base", "rsa", "entier", c_ushort, (("canal", c_ushort),)),
    Entree("rsad", 102, "registre", "base", "rsad", "reel", c_double, (("canal", c_ushort),)),
    Entree("eb", 101, "registre", "base", "eb", "entier", c_ushort, (("canal", c_ushort),)),
    Entree("neb", 100, "registre", "base", "neb", "texte", c_char_p, (("canal", c_ushort),)),
    Entree("sb", 99, "registre", "base", "sb", "entier", c_ushort, (("canal", c_ushort), ("valeur", c_ushort))),
    Entree("nsb", 98, "registre", "base", "nsb", "texte", c_char_p, (("canal", c_ushort),)),
    Entree("rsb", 97, "registre", "base", "rsb", "entier", c_ushort, (("canal", c_ushort),)),
    Entree("titre", 96, "registre", "base", "titre", "texte", c_char_p, ()),
    Entree("detail", 95, "registre", "base", "detail", "texte", c_char_p, ()),
    Entree("stdea", 80, "std", "std_c", "ea", "entier", c_ushort, (("canal", c_ushort),)),
    Entree("stdnea", 79, "std", "std_c", "nea", "texte", c_char_p, (("canal", c_ushort),)),
    Entree("stdead", 78, "std", "std_c", "ead", "reel", c_double, (("canal", c_ushort),)),
    Entree("stdnead", 77, "std", "std_c", "nead", "texte", c_char_p, (("canal", c_ushort),)),
    Entree("stdsa", 76, "std", "std_c", "sa", "entier", c_ushort, (("canal", c_ushort), ("valeur", c_ushort))),
    Entree("stdnsa", 75, "std", "std_c", "nsa", "texte", c_char_p, (("canal", c_ushort),)),
    Entree("stdsad", 74, "std", "std_c", "sad", "reel", c_double, (("canal", c_ushort), ("reel", c_double))),
    Entree("stdnsad", 73, "std", "std_c", "nsad", "texte", c_char_p, (("canal", c_ushort),)),
    Entree("stdeb", 72, "std", "std_c", "eb", "entier", c_ushort, (("canal", c_ushort),)),
    Entree("stdneb", 71, "std", "std_c", "neb", "texte", c_char_p, (("canal", c_ushort),)),
    Entree("stdsb", 70, "std", "std_c", "sb", "entier", c_ushort, (("canal", c_ushort), ("valeur", c_ushort))),
    Entree("stdnsb", 69, "std", "std_c", "nsb", "texte", c_char_p, (("canal", c_ushort),)),
    Entree("stdrsad", 68, "std", "std_c", "rsad", "reel", c_double, (("canal", c_ushort),)),
    Entree("stdrsb", 67, "std", "std_c", "rsb", "entier", c_ushort, (("canal", c_ushort),)),
    Entree("stdtitre", 66, "std", "std_c", "titre", "texte", c_char_p, ()),
    Entree("stddetail", 65, "std", "std_c", "detail", "texte", c_char_p, ()),
    Entree("cea", 51, "c", "std_c", "ea", "entier", c_ushort, (("canal", c_ushort),)),
    Entree("cnea", 50, "c", "std_c", "nea", "texte", c_char_p, (("canal", c_ushort),)),
    Entree("cead", 49, "c", "std_c", "ead", "reel", c_double, (("canal", c_ushort),)),
    Entree("cnead", 48, "c", "std_c", "nead", "texte", c_char_p, (("canal", c_ushort),)),
    Entree("csa", 47, "c", "std_c", "sa", "entier", c_ushort, (("canal", c_ushort), ("valeur", c_ushort))),
    Entree("cnsa", 46, "c", "std_c", "nsa", "texte", c_char_p, (("canal", c_ushort),)),
    Entree("crsa", 45, "c", "std_c", "rsa", "entier", c_ushort, (("canal", c_ushort),)),
    Entree("csad", 44, "c", "std_c", "sad", "reel", c_double, (("canal", c_ushort), ("reel", c_double))),
    Entree("cnsad", 43, "c", "std_c", "nsad", "texte", c_char_p, (("canal", c_ushort),)),
    Entree("crsad", 42, "c", "std_c", "rsad", "reel", c_double, (("canal", c_ushort),)),
    Entree("ceb", 41, "c", "std_c", "eb", "entier", c_ushort, (("canal", c_ushort),)),
    Entree("cneb", 40, "c", "std_c", "neb", "texte", c_char_p, (("canal", c_ushort),)),
    Entree("csb", 39, "c", "std_c", "sb", "entier", c_ushort, (("canal", c_ushort), ("valeur", c_ushort))),
    Entree("cnsb", 38, "c", "std_c", "nsb", "texte", c_char_p, (("canal", c_ushort),)),
    Entree("crsb", 37, "c", "std_c", "rsb", "entier", c_ushort, (("canal", c_ushort),)),
    Entree("ctitre", 36, "c", "std_c", "titre", "texte", c_char_p, ()),
    Entree("cdetail", 35, "c", "std_c", "detail", "texte", c_char_p, ()),
    Entree("titreparam", 20, "std", "std_c", "titre", "texte", c_char_p, (("muet", c_uint),)),
    Entree("detailparam", 19, "std", "std_c", "detail", "texte", c_char_p, (("muet", c_uint),)),
    Entree("eadouble", 90, "registre", "doubles", "ead", "reel", c_double, (("canal_reel", c_double),)),
    Entree("neadouble", 89, "registre", "doubles", "nead", "texte", c_char_p, (("canal_reel", c_double),)),
    Entree("sadouble", 88, "registre", "doubles", "sad", "reel", c_double, (("canal_reel", c_double), ("reel", c_double))),
    Entree("nsadouble", 87, "registre", "doubles", "nsad", "texte", c_char_p, (("canal_reel", c_double),)),
    Entree("rsadouble", 86, "registre", "doubles", "rsad", "reel", c_double, (("canal_reel", c_double),)),
    Entree("ebdouble", 85, "registre", "doubles", "eb", "elargi", c_double, (("canal_reel", c_double),)),
    Entree("nebdouble", 84, "registre", "doubles", "neb", "texte", c_char_p, (("canal_reel", c_double),)),
    Entree("sbdouble", 83, "registre", "doubles", "sb", "elargi", c_double, (("canal_reel", c_double), ("valeur_reel", c_double))),
    Entree("nsbdouble", 82, "registre", "doubles", "nsb", "texte", c_char_p, (("canal_reel", c_double),)),
    Entree("rsbdouble", 81, "registre", "doubles", "rsb", "elargi", c_double, (("canal_reel", c_double),)),
    Entree("stdeadouble", 61, "std", "doubles", "ead", "reel", c_double, (("canal_reel", c_double),)),
    Entree("stdneadouble", 60, "std", "doubles", "nead", "texte", c_char_p, (("canal_reel", c_double),)),
    Entree("stdsadouble", 59, "std", "doubles", "sad", "reel", c_double, (("canal_reel", c_double), ("reel", c_double))),
    Entree("stdnsadouble", 58, "std", "doubles", "nsad", "texte", c_char_p, (("canal_reel", c_double),)),
    Entree("stdrsadouble", 57, "std", "doubles", "rsad", "reel", c_double, (("canal_reel", c_double),)),
    Entree("stdebdouble", 56, "std", "doubles", "eb", "elargi", c_double, (("canal_reel", c_double),)),
    Entree("stdnebdouble", 55, "std", "doubles", "neb", "texte", c_char_p, (("canal_reel", c_double),)),
    Entree("stdsbdouble", 54, "std", "doubles", "sb", "elargi", c_double, (("canal_reel", c_double), ("valeur_reel", c_double))),
    Entree("stdnsbdouble", 53, "std", "doubles", "nsb", "texte", c_char_p, (("canal_reel", c_double),)),
    Entree("stdrsbdouble", 52, "std", "doubles", "rsb", "elargi", c_double, (("canal_reel", c_double),)),
    Entree("ceadouble", 30, "c", "doubles", "ead", "reel", c_double, (("canal_reel", c_double),)),
    Entree("cneadouble", 29, "c", "doubles", "nead", "texte", c_char_p, (("canal_reel", c_double),)),
    Entree("csadouble", 28, "c", "doubles", "sad", "reel", c_double, (("canal_reel", c_double), ("reel", c_double))),
    Entree("cnsadouble", 27, "c", "doubles", "nsad", "texte", c_char_p, (("canal_reel", c_double),)),
    Entree("crsadouble", 26, "c", "doubles", "rsad", "reel", c_double, (("canal_reel", c_double),)),
    Entree("cebdouble", 25, "c", "doubles", "eb", "elargi", c_double, (("canal_reel", c_double),)),
    Entree("cnebdouble", 24, "c", "doubles", "neb", "texte", c_char_p, (("canal_reel", c_double),)),
    Entree("csbdouble", 23, "c", "doubles", "sb", "elargi", c_double, (("canal_reel", c_double), ("valeur_reel", c_double))),
    Entree("cnsbdouble", 22, "c", "doubles", "nsb", "texte", c_char_p, (("canal_reel", c_double),)),
    Entree("crsbdouble", 21, "c", "doubles", "rsb", "elargi", c_double, (("canal_reel", c_double),)),
    Entree("titreparamdouble", 18, "std", "doubles", "titre", "texte", c_char_p, (("muet_reel", c_double),)),
    Entree("detailparamdouble", 17, "std", "doubles", "detail", "texte", c_char_p, (("muet_reel", c_double),)),
    Entree("stdeas", 64, "std", "simple_pointeur", "constante_eas", "simple", c_float, (("muet", c_uint),)),
    Entree("stdsas", 63, "std", "simple_pointeur", "sad", "simple", c_float, (("canal", c_ushort), ("simple", c_float))),
    Entree("stdrsas", 62, "std", "simple_pointeur", "rsad", "simple", c_float, (("canal", c_ushort),)),
    Entree("ceas", 34, "c", "simple_pointeur", "constante_eas", "simple", c_float, (("muet", c_uint),)),
    Entree("csas", 33, "c", "simple_pointeur", "sad", "simple", c_float, (("canal", c_ushort), ("simple", c_float))),
    Entree("crsas", 32, "c", "simple_pointeur", "rsad", "simple", c_float, (("canal", c_ushort),)),
    Entree("pead", 94, "registre", "simple_pointeur", "ead", "ptr_reel", POINTER(c_double), (("canal", c_ushort),)),
    Entree("psad", 93, "registre", "simple_pointeur", "sad", "ptr_reel", POINTER(c_double), (("canal", c_ushort), ("adresse", POINTER(c_double)))),
    Entree("pstdead", 92, "std", "simple_pointeur", "ead", "ptr_reel", POINTER(c_double), (("canal", c_ushort),)),
    Entree("pstdeas", 91, "std", "simple_pointeur", "ead", "ptr_simple", POINTER(c_float), (("canal", c_ushort),)),
    Entree("pceas", 31, "c", "simple_pointeur", "ead", "ptr_simple", POINTER(c_float), (("canal", c_ushort),)),
    Entree("stdeadstr", 16, "std", "texte", "ead", "texte_nombre", c_char_p, (("canal_texte", c_char_p),)),
    Entree("stdneadstr", 15, "std", "texte", "nead", "texte", c_char_p, (("canal_texte", c_char_p),)),
    Entree("stdsadstr", 14, "std", "texte", "sad", "texte_nombre", c_char_p, (("canal_texte", c_char_p), ("reel_texte", c_char_p))),
    Entree("stdnsadstr", 13, "std", "texte", "nsad", "texte", c_char_p, (("canal_texte", c_char_p),)),
    Entree("stdebstr", 12, "std", "texte", "eb", "texte_nombre", c_char_p, (("canal_texte", c_char_p),)),
    Entree("stdnebstr", 11, "std", "texte", "neb", "texte", c_char_p, (("canal_texte", c_char_p),)),
    Entree("stdsbstr", 10, "std", "texte", "sb", "texte_nombre", c_char_p, (("canal_texte", c_char_p), ("valeur_texte", c_char_p))),
    Entree("stdnsbstr", 9, "std", "texte", "nsb", "texte", c_char_p, (("canal_texte", c_char_p),)),
    Entree("ceadstr", 8, "c", "texte", "ead", "texte_nombre", c_char_p, (("canal_texte", c_char_p),)),
    Entree("cneadstr", 7, "c", "texte", "nead", "texte", c_char_p, (("canal_texte", c_char_p),)),
    Entree("csadstr", 6, "c", "texte", "sad", "texte_nombre", c_char_p, (("canal_texte", c_char_p), ("reel_texte", c_char_p))),
    Entree("cnsadstr", 5, "c", "texte", "nsad", "texte", c_char_p, (("canal_texte", c_char_p),)),
    Entree("cebstr", 4, "c", "texte", "eb", "texte_nombre", c_char_p, (("canal_texte", c_char_p),)),
    Entree("cnebstr", 3, "c", "texte", "neb", "texte", c_char_p, (("canal_texte", c_char_p),)),
    Entree("csbstr", 2, "c", "texte", "sb", "texte_nombre", c_char_p, (("canal_texte", c_char_p), ("valeur_texte", c_char_p))),
    Entree("cnsbstr", 1, "c", "texte", "nsb", "texte", c_char_p, (("canal_texte", c_char_p),)),
)
# <fin des entrees>

PAR_NOM = {e.nom: e for e in ENTREES}

_WINDOWS_32_BITS = sys.platform == "win32" and ctypes.sizeof(ctypes.c_void_p) == 4


def _nom_par_defaut():
    return "systemepc.dll" if sys.platform == "win32" else "libsystemepc.so"


def charger(chemin=None):
    """Loads the library and returns {name: ctypes function} for every entry
    the platform lets ctypes call, each declared with its types."""
    chemin = chemin or _nom_par_defaut()
    if sys.platform == "win32":
        chargeurs = {"std": ctypes.WinDLL(chemin), "c": ctypes.CDLL(chemin)}
        chargeurs["registre"] = None if _WINDOWS_32_BITS else chargeurs["c"]
    else:
        b = ctypes.CDLL(chemin)
        chargeurs = {"registre": b, "std": b, "c": b}
    fonctions = {}
    for e in ENTREES:
        b = chargeurs[e.convention]
        if b is None:
            continue
        f = getattr(b, e.nom)
        f.restype = e.type_resultat
        f.argtypes = [t for _, t in e.arguments]
        fonctions[e.nom] = f
    return fonctions


def _texte(v):
    if v is None or isinstance(v, bytes):
        return v
    return (v if isinstance(v, str) else repr(v)).encode(CODAGE)


class Instrument:
    """The instrument of one loaded library.

    read, write and name take an operation of the instrument ("ea", "ead",
    "rsa", "rsad", "eb", "rsb"; "sa", "sad", "sb") and a family of entries
    ("base", "std_c", "doubles", "simple_pointeur", "texte"), optionally a
    convention ("registre", "std", "c"); the first entry of the table that
    matches is called. Numbers come back as the family returns them (texts
    for the text family), pointed-to values read through the pointer."""

    def __init__(self, chemin=None):
        self.fonctions = charger(chemin)

    def entree(self, operation, famille="base", convention=None):
        for e in ENTREES:
            if (e.operation == operation and e.famille == famille and e.nom in self.fonctions
                    and (convention is None or e.convention == convention)):
                return e
        raise LookupError("no entry for %s in the %s family%s" % (
            operation, famille, "" if convention is None else " with the %s convention" % convention))

    def appeler(self, nom, *valeurs):
        """Calls an entry by name, converting the arguments and the result."""
        e = PAR_NOM[nom]
        if len(valeurs) != len(e.arguments):
            raise TypeError("%s takes %d arguments" % (nom, len(e.arguments)))
        arguments = []
        for (sorte, t), v in zip(e.arguments, valeurs):
            if t is c_char_p:
                arguments.append(_texte(v))
            elif sorte == "adresse":
                arguments.append(ctypes.byref(c_double(v)))
            else:
                arguments.append(v)
        r = self.fonctions[nom](*arguments)
        if e.type_resultat is c_char_p:
            return r.decode(CODAGE)
        if e.resultat.startswith("ptr_"):
            return r.contents.value
        return r

    def read(self, operation, n, famille="base", convention=None):
        return self.appeler(self.entree(operation, famille, convention).nom, n)

    def write(self, operation, n, valeur, famille="base", convention=None):
        return self.appeler(self.entree(operation, famille, convention).nom, n, valeur)

    def name(self, operation, n, famille="base", convention=None):
        """The name of channel n of the operation's kind (ea: nea, sb and rsb: nsb)."""
        nommee = "n" + (operation[1:] if operation.startswith("r") else operation)
        return self.appeler(self.entree(nommee, famille, convention).nom, n)

    def titre(self):
        return self.appeler("titre")

    def detail(self):
        return self.appeler("detail")


def _montrer(chemin=None):
    """The instrument as a user first sees it: title, description, every
    named channel and its value."""
    pc = Instrument(chemin)
    print(pc.titre())
    print(pc.detail())
    for titre, nommee, lue, canaux in (
            ("Analog inputs, integer", "ea", "ea", range(3)), ("Analog inputs, real", "ead", "ead", range(3)),
            ("Analog output, integer", "sa", "rsa", range(1)), ("Analog output, real", "sad", "rsad", range(1)),
            ("Binary inputs", "eb", "eb", range(2)), ("Binary outputs", "sb", "rsb", range(4))):
        print("\n%s (%s)" % (titre, lue))
        for n in canaux:
            print("    %d  %-26s %r" % (n, pc.name(nommee, n) or "(no name)", pc.read(lue, n)))


if __name__ == "__main__":
    _montrer(sys.argv[1] if len(sys.argv) > 1 else None)

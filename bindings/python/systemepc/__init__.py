"""systemepc for Python: the PC as a small measuring instrument.

The package carries libsystemepc.so and calls its entries (ENTRIES) through
ctypes, each argument checked against the kind the entry takes before the
library is called::

    from systemepc import Instrument

    with Instrument() as pc:                    # the library inside the package
        pc.title()                              # 'Système PC'
        pc.read("ead", 1)                       # serial date-time, through ead
        pc.read("ead", 1, family="std")         # the same through stdead
        pc.write("sb", 1, 1)                    # Num Lock light on
        pc.name("sb", 2)                        # 'Arrêt Défil'
        pc.read("eb", "1", family="text")       # ' 1.00000000000000E+0000'
        pc.entry("pstdeas")(1)                  # any entry by name, its own kinds

Families: base, std, c, double, single, pointer, text (the spellings std_c,
doubles, simple_pointeur, texte, simple and pointeur are accepted too);
conventions: register (or registre), std, c.

An answer that signals an error is returned as the library gives it: 777
(INTEGER_ERROR), -777.0 (REAL_ERROR), their number texts, the empty name of
a channel that does not exist. Instrument(strict=True) raises SystemepcError
for it instead, after the call, and PartialTextError for a number text the
instrument read only in part ("2,5" is read as far as the comma, as 2).

The remembered outputs belong to the loaded library, shared by every
Instrument of the process on the same file and kept until the process ends
(ctypes does not unload a library).

On Windows (not run here, and no wheel is made for it) a path or
SYSTEMEPC_LIBRARY names systemepc.dll; the standard-call entries are called
through WinDLL and the C-call ones through CDLL; on 32-bit Windows ctypes
cannot call the register-convention entries.
"""
from __future__ import annotations

import ctypes
import datetime
import difflib
import math
import numbers
import operator
import os
import struct
import sys
import time
from ctypes import POINTER, c_char_p, c_double, c_float, c_ushort
from typing import (Any, Callable, Dict, Iterable, Iterator, List, Literal, NamedTuple, Optional, SupportsIndex, Tuple,
                    Union, overload)

from ._entrees import (_AUTRES_CONVENTIONS, _AUTRES_FAMILLES, _BIBLIOTHEQUE_LINUX, _BIBLIOTHEQUE_WINDOWS, _PLUS_GRAND, _RANG,
                       _NATURES_CANAL, CONVENTIONS, ENTRIES, FAMILIES, INTEGER_ERROR, REAL_ERROR, VERSION, Entry)

__all__ = [
    "CONVENTIONS", "ENTRIES", "FAMILIES", "INTEGER_ERROR", "REAL_ERROR", "BoundEntry", "Entry", "Instrument",
    "PartialTextError", "Sample", "SystemepcError", "Value", "find_entry", "packaged_library",
]
__version__ = VERSION

Value = Union[int, float, str]
"""What an entry answers: an int (16-bit integer), a float (binary64, or a
binary32 widened exactly, also when read through a pointer) or a str (a name,
a title or a number text)."""

# For the type checker: which answers are texts, 16-bit integers or binary64
# (binary32 widened) by operation and family.
_Nommer = Literal["nea", "nead", "nsa", "nsad", "neb", "nsb", "titre", "detail"]
_Textes = Literal["text", "texte"]
_Entieres = Literal["base", "std", "c", "std_c"]
_Reelles = Literal["base", "std", "c", "std_c", "double", "doubles", "single", "simple", "pointer", "pointeur",
                   "simple_pointeur"]
_Doubles = Literal["double", "doubles"]


_CODAGE = "cp1252"
_NOM_BIBLIOTHEQUE = _BIBLIOTHEQUE_WINDOWS if sys.platform == "win32" else _BIBLIOTHEQUE_LINUX

_PAR_NOM = {e.name: e for e in ENTRIES}
_BASE = {e.operation: e for e in ENTRIES if e.family == "base"}
_ECRITURES = tuple(o for o, e in _BASE.items() if len(e.arguments) == 2)
_LECTURES = tuple(o for o, e in _BASE.items() if len(e.arguments) < 2)
# The name operation of each kind of channel: ea -> nea, sb and rsb -> nsb.
_NOMMER = {o: "n" + o.lstrip("r") for o in _BASE if "n" + o.lstrip("r") in _BASE and not o.startswith("n")}
_POINTEURS = (POINTER(c_double), POINTER(c_float))
# The reading of each kind of input, by its name operation: whether an input
# without a name exists (it answers its error value outside the channels).
_LIRE_ENTREE = {nommer: lire for _, nommer, lire, entree in _NATURES_CANAL if entree}


class SystemepcError(Exception):
    """An answer by which the library signals an error, raised in strict mode
    (and a null pointer, in any mode): `entry` is the name of the entry
    called, `arguments` what it was given, `answer` what it answered."""

    def __init__(self, entry: str, arguments: Tuple[object, ...], answer: Optional[Value]) -> None:
        self._dire(entry, arguments, answer,
                   " answered %s" % ("a null pointer" if answer is None else "%r, its error value" % answer))

    def _dire(self, entry: str, arguments: Tuple[object, ...], answer: Optional[Value], message: str) -> None:
        Exception.__init__(self, "%s%s" % (_appel_en_clair(entry, arguments), message))
        self.entry = entry
        self.arguments = arguments
        self.answer = answer


class PartialTextError(SystemepcError):
    """A number text the instrument read only in part, raised in strict mode
    after the call: `text` is the argument (str or bytes), `read` the part
    of it the instrument read before the first character it could not take, `value`
    what it made of the text (the digits read, as a whole number), `answer`
    what the entry answered."""

    def __init__(self, entry: str, arguments: Tuple[object, ...], answer: Value, role: str,
                 text: Union[str, bytes, bytearray], read: Union[str, bytes, bytearray], value: float) -> None:
        self._dire(entry, arguments, answer, ": the instrument read only %s of the %s %s and took the digits read "
                   "as a whole number, %s (answer: %s)"
                   % (_court(read), role, _court(text), _nombre_en_clair(value), _court(answer)))
        self.text = text
        self.read = read
        self.value = value


class Sample(NamedTuple):
    """One row of a recording: the local time it was taken at and the values
    of the channels, in their order."""

    time: datetime.datetime
    values: Tuple[Value, ...]


def packaged_library() -> str:
    """The path of the library the package carries, in its own folder."""
    return os.path.join(os.path.dirname(os.path.abspath(__file__)), _NOM_BIBLIOTHEQUE)


# Longer arguments are shown by their two ends.
_LONGUEUR_MONTREE = 40


def _court(v: object) -> str:
    """repr(v), its middle left out past _LONGUEUR_MONTREE characters (an
    integer too long for str, too)."""
    if isinstance(v, int) and not isinstance(v, bool):
        n = abs(v)
        if n < 10 ** _LONGUEUR_MONTREE:
            return repr(v)
        chiffres = int(n.bit_length() * 0.30102999566398120) + 1  # log10(2): the count or one more
        if n < 10 ** (chiffres - 1):
            chiffres -= 1
        return "%s%d...%010d (%d digits)" % ("-" if v < 0 else "", n // 10 ** (chiffres - 20), n % 10 ** 10, chiffres)
    r = repr(v)
    if len(r) <= _LONGUEUR_MONTREE:
        return r
    return "%s...%s (%d characters)" % (r[:24], r[-10:], len(r))


def _nombre_en_clair(x: float) -> str:
    return _court(int(x)) if math.isfinite(x) and x == int(x) else repr(x)


def _appel_en_clair(nom: str, valeurs: Tuple[object, ...]) -> str:
    return "%s(%s)" % (nom, ", ".join(_court(v) for v in valeurs))


def _sorte_en_clair(t: type) -> str:
    if t in _PLUS_GRAND:
        return "an int from 0 to %d" % _PLUS_GRAND[t]
    if t is c_float:
        return "a real number (sent as a binary32)"
    if t is c_char_p:
        return "a text (a str that Windows-1252 encodes, or bytes)"
    return "a real number"


def _role(sorte: str) -> str:
    if sorte.startswith("canal"):
        return "channel"
    return "dummy argument" if sorte.startswith("muet") else "value"


def _argument(e: Entry, sorte: str, t: type, v: object) -> Any:
    """v checked against the kind and made what ctypes passes."""
    role = _role(sorte)
    if t in _PLUS_GRAND:
        maximum = _PLUS_GRAND[t]
        if isinstance(v, bool) or not isinstance(v, SupportsIndex):
            conseil = ""
            if isinstance(v, numbers.Real) and not isinstance(v, bool) and role == "channel":
                conseil = "; the double family takes channels as real numbers"
            raise TypeError("%s: the %s must be %s, not %s (%s)%s"
                            % (e.name, role, _sorte_en_clair(t), type(v).__name__, _court(v), conseil))
        n = operator.index(v)
        if not 0 <= n <= maximum:
            raise ValueError("%s: the %s %s is out of range: %s" % (e.name, role, _court(n), _sorte_en_clair(t)))
        return n
    if t is c_char_p:
        if isinstance(v, str):
            try:
                octets = v.encode(_CODAGE)
            except UnicodeEncodeError as refus:
                raise ValueError("%s: the %s %s holds %r, which Windows-1252 cannot encode"
                                 % (e.name, role, _court(v), v[refus.start])) from None
        elif isinstance(v, (bytes, bytearray)):
            octets = bytes(v)
        else:
            conseil = ""
            if isinstance(v, numbers.Integral) and not isinstance(v, bool):
                conseil = ": pass %s" % _court(str(v)) if abs(v) < 10 ** _LONGUEUR_MONTREE else ": pass it as a text"
            elif isinstance(v, numbers.Real) and math.isfinite(v):
                conseil = ": pass %r" % repr(float(v))
            raise TypeError("%s: the %s must be %s, not %s (%s)%s"
                            % (e.name, role, _sorte_en_clair(t), type(v).__name__, _court(v), conseil))
        if b"\0" in octets:
            raise ValueError("%s: the %s %s holds a NUL character, which would end the text" % (e.name, role, _court(v)))
        return octets
    if isinstance(v, bool) or not isinstance(v, numbers.Real):
        raise TypeError("%s: the %s must be %s, not %s (%s)"
                        % (e.name, role, _sorte_en_clair(t), type(v).__name__, _court(v)))
    try:
        x = float(v)
        if t is c_float:
            struct.pack("<f", x)
    except OverflowError:
        raise ValueError("%s: the %s %s is beyond the range of a %s"
                         % (e.name, role, _court(v), "binary32" if t is c_float else "binary64")) from None
    return ctypes.byref(c_double(x)) if t is _POINTEURS[0] else x


def _octets(v: Union[str, bytes, bytearray]) -> bytes:
    return v.encode(_CODAGE) if isinstance(v, str) else bytes(v)


_CHIFFRES = frozenset(b"0123456789")
_EXPOSANT_BORNE = 10 ** 9  # beyond any binary64: the exponent stops growing there, as in the library


def _lire_texte(o: bytes) -> Tuple[Optional[int], float]:
    """How the instrument reads a number text (Windows-1252 bytes): None and
    the value for a text it reads whole (spaces, a sign, digits with a point,
    an exponent); for any other, the length of the part it read before the
    first character it could not take (a sign, point or exponent left without
    digits excluded) and the value it makes of it: the digits read, as a
    whole number."""
    i, n = 0, len(o)
    while i < n and o[i] == 0x20:
        i += 1
    negatif = False
    arret: Optional[int] = None
    if i < n and o[i] in b"+-":
        negatif = o[i] == 0x2D
        i += 1
        if i == n:
            arret = i - 1
    debut = i
    while i < n and o[i] in _CHIFFRES:
        i += 1
    chiffres, fraction = o[debut:i], b""
    if arret is None and i < n and o[i] == 0x2E:
        point = i
        i += 1
        if i == n:
            arret = point
        debut = i
        while i < n and o[i] in _CHIFFRES:
            i += 1
        fraction = o[debut:i]
    exposant = 0
    if arret is None and i < n and o[i] in b"eE":
        lettre = i
        i += 1
        negatif_e = i < n and o[i] == 0x2D
        if i < n and o[i] in b"+-":
            i += 1
        if i == n or o[i] not in _CHIFFRES:
            arret = lettre
        while i < n and o[i] in _CHIFFRES:
            if exposant < _EXPOSANT_BORNE:
                exposant = exposant * 10 + o[i] - 0x30
            i += 1
        if negatif_e:
            exposant = -exposant
    if arret is None and i < n:
        arret = i
    mantisse = (chiffres + fraction).decode("ascii")
    if arret is not None:
        return arret, float(mantisse + "e0") if mantisse else 0.0
    x = float("%se%d" % (mantisse, exposant - len(fraction))) if mantisse else 0.0
    return None, -x if negatif else x


def _ecrit(sorte: str, v: object) -> Optional[float]:
    """The number the instrument makes of an argument v that passed
    _argument, as far as it is known here: binary32 narrowed, a text read as
    the instrument reads it, rounded to the nearest (halves to even, as the
    library does in the default rounding mode) with the low 16 bits taken
    where the operation takes a 16-bit integer (None where there is none)."""
    if isinstance(v, (str, bytes, bytearray)):
        x = _lire_texte(_octets(v))[1]
    elif isinstance(v, numbers.Real):
        x = float(v)
    else:
        return None
    if sorte == "simple":
        return float(struct.unpack("<f", struct.pack("<f", x))[0])
    if sorte in ("valeur_reel", "valeur_texte", "canal_reel", "canal_texte"):
        if not math.isfinite(x) or not -2.0 ** 31 <= round(x) < 2.0 ** 31:
            return None
        return float(round(x) & 0xFFFF)
    return x


def _egale_erreur(e: Entry, reponse: Value) -> bool:
    """Whether the answer is the entry's error value (a number text, the number written)."""
    if e.error is None:
        return False
    if e.result == "texte_nombre":
        try:
            return float(reponse) == e.error
        except ValueError:  # not a number text, so not the error value
            return False
    return reponse == e.error


def _signale_erreur(e: Entry, valeurs: Tuple[object, ...], reponse: Value) -> bool:
    """Whether the answer is the entry's error value and not the echo of a
    value written that equals it (sa(0, 777) stores 777 and answers it)."""
    if not _egale_erreur(e, reponse):
        return False
    return len(e.arguments) < 2 or _ecrit(e.arguments[1][0], valeurs[1]) != e.error


def _familles(famille: str) -> Tuple[str, ...]:
    if famille in FAMILIES:
        return (famille,)
    if famille in _AUTRES_FAMILLES:
        return _AUTRES_FAMILLES[famille]
    raise ValueError("unknown family %r (%s)" % (famille, ", ".join(FAMILIES)))


def _convention(convention: Optional[str]) -> Optional[str]:
    if convention is None or convention in CONVENTIONS:
        return convention
    if convention in _AUTRES_CONVENTIONS:
        return _AUTRES_CONVENTIONS[convention]
    raise ValueError("unknown convention %r (%s)" % (convention, ", ".join(CONVENTIONS)))


def find_entry(operation: str, family: str = "base", convention: Optional[str] = None) -> Entry:
    """The entry that read and write call: the one of the family that
    performs the operation (in the convention, when given); among several,
    the one without a dummy argument, then register before std before c."""
    familles, conv = _familles(family), _convention(convention)

    def candidates(f: str) -> List[Entry]:
        return [e for e in ENTRIES if e.family == f and e.operation == operation
                and (conv is None or e.convention == conv)]

    for f in familles:
        trouvees = candidates(f)
        if trouvees:
            return min(trouvees, key=lambda e: _RANG[e.name])
    ailleurs = [f for f in FAMILIES if candidates(f)]
    raise ValueError("the %s family has no entry for %s%s (%s)" % (
        family, operation, "" if conv is None else " in the %s convention" % conv,
        "%s is in: %s" % (operation, ", ".join(ailleurs)) if ailleurs else "no family has it"))


def _operation(operation: str, verbe: str) -> Entry:
    if operation not in _BASE:
        raise ValueError("unknown operation %r (read: %s; write: %s)"
                         % (operation, ", ".join(_LECTURES), ", ".join(_ECRITURES)))
    base = _BASE[operation]
    if verbe == "read" and len(base.arguments) == 2:
        raise ValueError("%s writes: use write(%r, channel, value)" % (operation, operation))
    if verbe == "write" and len(base.arguments) < 2:
        raise ValueError("%s does not write but reads: use read(%r%s)"
                         % (operation, operation, ", channel" if base.arguments else ""))
    return base


# The inputs, then the outputs.
_ENREGISTRABLES = tuple(lire for entree in (True, False) for _, _, lire, acquisition in _NATURES_CANAL
                        if acquisition == entree)


def _voie(c: Union[str, Tuple[str, int]]) -> Tuple[Entry, int]:
    """A channel to record, "ead:1" or ("ead", 1): the base entry reading it and its number."""
    if isinstance(c, str):
        sorte, _, texte = c.partition(":")
        n: object = int(texte) if texte.isdigit() else texte
    elif isinstance(c, tuple) and len(c) == 2:
        sorte, n = c
    else:
        raise TypeError("record: a channel is \"KIND:N\" or (KIND, N), not %r" % (c,))
    if sorte not in _ENREGISTRABLES:
        raise ValueError("record: channel %r is not of the kinds %s" % (c, ", ".join(_ENREGISTRABLES)))
    return _BASE[sorte], _argument(_BASE[sorte], "canal", c_ushort, n)


class BoundEntry:
    """An entry of a loaded library, called with the arguments of its own
    kinds; a dummy argument may be left out (0 is passed)."""

    __slots__ = ("entry", "_instrument")

    def __init__(self, instrument: "Instrument", entry: Entry) -> None:
        self.entry = entry
        self._instrument = instrument

    def __call__(self, *arguments: object) -> Value:
        return self._instrument._appeler(self.entry, arguments)

    def __repr__(self) -> str:
        return "<entry %s(%s) of %s>" % (self.entry.name, ", ".join(s for s, _ in self.entry.arguments),
                                        self._instrument.library)


_ABSENT: Any = object()


class Instrument:
    """The instrument of one loaded library.

    library: the library's path; by default the SYSTEMEPC_LIBRARY environment
    variable, else the copy inside the package (never the current folder).
    strict: raise SystemepcError, after the call, for an answer that signals
    an error, rather than return it; a write answering the value it was given
    is taken as its echo, not as an error (sa(0, 777), sad(0, -777.0)), and
    the empty name of an input that exists (ead 2) as no name. Raise
    PartialTextError, after the call, for a number text the instrument read
    only in part.
    """

    def __init__(self, library: Union[str, "os.PathLike[str]", None] = None, *, strict: bool = False) -> None:
        chemin = os.fspath(library) if library is not None else (
            os.environ.get("SYSTEMEPC_LIBRARY") or packaged_library())
        if os.path.dirname(chemin) and not os.path.isfile(chemin):
            raise FileNotFoundError("%s: no such library%s" % (chemin, "" if library is not None else (
                " (pass the library's path to Instrument, or set SYSTEMEPC_LIBRARY)")))
        self.library = os.path.abspath(chemin) if os.path.dirname(chemin) else chemin
        self.strict = strict
        if sys.platform == "win32":
            std, c = ctypes.WinDLL(chemin), ctypes.CDLL(chemin)
            chargeurs: Dict[str, Optional[ctypes.CDLL]] = {
                "std": std, "c": c, "register": None if ctypes.sizeof(ctypes.c_void_p) == 4 else c}
        else:
            b = ctypes.CDLL(chemin)
            chargeurs = {"register": b, "std": b, "c": b}
        self._fonctions: Optional[Dict[str, Callable[..., Any]]] = {}
        for e in ENTRIES:
            chargeur = chargeurs[e.convention]
            if chargeur is None:
                continue
            try:
                f = chargeur[e.name]
            except AttributeError:
                continue
            f.restype = e.result_type
            f.argtypes = [t for _, t in e.arguments]
            self._fonctions[e.name] = f

    def __enter__(self) -> "Instrument":
        if self._fonctions is None:
            raise ValueError("the instrument is closed")
        return self

    def __exit__(self, *exception: object) -> None:
        self.close()

    def close(self) -> None:
        """No call after this one; the library stays loaded in the process."""
        self._fonctions = None

    def __repr__(self) -> str:
        return "Instrument(%r%s)" % (self.library, ", strict=True" if self.strict else "")

    def entry(self, name: str) -> BoundEntry:
        """Any entry of ENTRIES by name, called with its own kinds."""
        if name not in _PAR_NOM:
            proches = difflib.get_close_matches(name, _PAR_NOM, n=3)
            raise ValueError("unknown entry %r (%sthe %d are in systemepc.ENTRIES)" % (
                name, "did you mean %s? " % " or ".join(", ".join(proches).rsplit(", ", 1)) if proches else "",
                len(ENTRIES)))
        return BoundEntry(self, _PAR_NOM[name])

    @overload
    def read(self, operation: _Nommer, channel: object = ..., *, family: str = ...,
             convention: Optional[str] = ...) -> str: ...
    @overload
    def read(self, operation: str, channel: object = ..., *, family: _Textes,
             convention: Optional[str] = ...) -> str: ...
    @overload
    def read(self, operation: Literal["ead", "rsad"], channel: object = ..., *, family: _Reelles = ...,
             convention: Optional[str] = ...) -> float: ...
    @overload
    def read(self, operation: Literal["ea", "rsa", "eb", "rsb"], channel: object = ..., *, family: _Entieres = ...,
             convention: Optional[str] = ...) -> int: ...
    @overload
    def read(self, operation: Literal["eb", "rsb"], channel: object = ..., *, family: _Doubles,
             convention: Optional[str] = ...) -> float: ...
    @overload
    def read(self, operation: str, channel: object = ..., *, family: str = ...,
             convention: Optional[str] = ...) -> Value: ...

    def read(self, operation: str, channel: object = _ABSENT, *, family: str = "base",
             convention: Optional[str] = None) -> Value:
        """Calls the family's entry that performs a reading operation (ea, ead,
        rsa, rsad, eb, rsb, a name: nea, nead, nsa, nsad, neb, nsb; titre and
        detail without a channel) on the channel."""
        base = _operation(operation, "read")
        e = find_entry(operation, family, convention)
        if not base.arguments:
            if channel is not _ABSENT:
                raise TypeError("%s takes no channel" % operation)
            return self._appeler(e, ())
        if channel is _ABSENT:
            raise TypeError("read(%r) needs a channel" % operation)
        return self._appeler(e, (channel,))

    @overload
    def write(self, operation: str, channel: object, value: object, *, family: _Textes,
              convention: Optional[str] = ...) -> str: ...
    @overload
    def write(self, operation: Literal["sa", "sb"], channel: object, value: object, *, family: _Entieres = ...,
              convention: Optional[str] = ...) -> int: ...
    @overload
    def write(self, operation: Literal["sad"], channel: object, value: object, *, family: _Reelles = ...,
              convention: Optional[str] = ...) -> float: ...
    @overload
    def write(self, operation: Literal["sb"], channel: object, value: object, *, family: _Doubles,
              convention: Optional[str] = ...) -> float: ...
    @overload
    def write(self, operation: str, channel: object, value: object, *, family: str = ...,
              convention: Optional[str] = ...) -> Value: ...

    def write(self, operation: str, channel: object, value: object, *, family: str = "base",
              convention: Optional[str] = None) -> Value:
        """Calls the family's entry that performs a writing operation (sa, sad,
        sb) on the channel with the value; answers what the entry answers."""
        _operation(operation, "write")
        return self._appeler(find_entry(operation, family, convention), (channel, value))

    def name(self, operation: str, channel: object, *, family: str = "base",
             convention: Optional[str] = None) -> str:
        """The name of the channel of the operation's kind (ea: nea, sb and
        rsb: nsb); the empty text where there is none."""
        if operation not in _NOMMER:
            raise ValueError("name takes an operation on channels (%s), not %r" % (", ".join(_NOMMER), operation))
        return str(self.read(_NOMMER[operation], channel, family=family, convention=convention))

    def title(self) -> str:
        """The library's title."""
        return str(self.read("titre"))

    def description(self) -> str:
        """The library's description."""
        return str(self.read("detail"))

    def record(self, channels: Iterable[Union[str, Tuple[str, int]]], period: float,
               duration: Optional[float] = None) -> Iterator[Sample]:
        """Samples channels every `period` seconds (not milliseconds, as sonde
        and python3 -m systemepc take by default) for `duration` seconds (for
        ever without one), yielding one Sample per period. channels: ("ead",
        1) or "ead:1", each once, of the kinds ea, ead, eb (the inputs) and
        rsa, rsad, rsb (the outputs as this process's library remembers them),
        read through the base entries. Sample k is taken at k * period from the start, so that
        a late one does not delay the next (no drift); a consumer slower than
        the period gets the samples due at once. Without numpy, rows are
        tuples; with it, numpy.array([s.values for s in ...]) is a table."""
        voies: List[Tuple[Entry, int]] = []
        for c in channels:
            voie = _voie(c)
            if voie in voies:
                raise ValueError("record: channel %s:%d is given twice" % (voie[0].operation, voie[1]))
            voies.append(voie)
        if not voies:
            raise ValueError("record: no channel given")
        if isinstance(period, bool) or not isinstance(period, numbers.Real) or not 0 < period < math.inf:
            raise ValueError("record: the period must be a positive number of seconds, not %r" % (period,))
        if duration is not None and (isinstance(duration, bool) or not isinstance(duration, numbers.Real)
                                     or not 0 < duration < math.inf):
            raise ValueError("record: the duration must be a positive number of seconds or None, not %r"
                             % (duration,))
        for e, n in voies:
            if self._repondre(_BASE[_NOMMER[e.operation]], (n,))[1] == "" and self._repondre(e, (n,))[1] == e.error:
                raise ValueError("record: channel %s:%d has neither a name nor a value" % (e.operation, n))
        return self._echantillons(voies, float(period), None if duration is None else float(duration))

    def _echantillons(self, voies: List[Tuple[Entry, int]], periode: float,
                      duree: Optional[float]) -> Iterator[Sample]:
        # As many samples as periods begin within the duration; the quotient
        # rounded to 9 places first, so that 0.9 / 0.3 (3.0000000000000004) is 3.
        total = None if duree is None else math.ceil(round(duree / periode, 9))
        debut = time.monotonic()
        k = 0
        while total is None or k < total:
            attente = debut + k * periode - time.monotonic()
            if attente > 0:
                time.sleep(attente)
            yield Sample(datetime.datetime.now(), tuple(self._appeler(e, (n,)) for e, n in voies))
            k += 1

    def _appeler(self, e: Entry, valeurs: Tuple[object, ...]) -> Value:
        valeurs, reponse = self._repondre(e, valeurs)
        if not self.strict:
            return reponse
        for (sorte, t), v in zip(e.arguments, valeurs):
            if isinstance(v, (str, bytes, bytearray)):  # a text: _argument let it pass
                lu, x = _lire_texte(_octets(v))
                if lu is not None:  # Windows-1252 has one byte per character: lu counts both
                    raise PartialTextError(e.name, valeurs, reponse, _role(sorte), v, v[:lu], x)
        if _signale_erreur(e, valeurs, reponse) and not (reponse == "" and self._entree_sans_nom(e, valeurs)):
            raise SystemepcError(e.name, valeurs, reponse)
        return reponse

    def _entree_sans_nom(self, e: Entry, valeurs: Tuple[object, ...]) -> bool:
        """Whether e names an input that exists: its reading answers no error there."""
        if e.operation not in _LIRE_ENTREE:
            return False
        lecture = _BASE[_LIRE_ENTREE[e.operation]]
        n = _ecrit("canal_reel", valeurs[0]) if e.arguments[0][0] != "canal" else valeurs[0]
        return n is not None and self._repondre(lecture, (int(n),))[1] != lecture.error  # type: ignore[call-overload]

    def _repondre(self, e: Entry, valeurs: Tuple[object, ...]) -> Tuple[Tuple[object, ...], Value]:
        """The arguments, dummies filled in, and the answer."""
        if self._fonctions is None:
            raise ValueError("the instrument is closed")
        fonction = self._fonctions.get(e.name)
        if fonction is None:
            if e.convention == "register" and sys.platform == "win32":
                raise LookupError("ctypes cannot call %s, of the register convention, on 32-bit Windows" % e.name)
            raise LookupError("%s has no entry %s" % (self.library, e.name))
        attendus = e.arguments
        if len(valeurs) != len(attendus):
            muets = [i for i, (s, _) in enumerate(attendus) if s.startswith("muet")]
            if not muets or len(valeurs) != len(attendus) - len(muets):
                raise TypeError("%s takes %d argument%s%s" % (
                    e.name, len(attendus), "" if len(attendus) == 1 else "s",
                    "".join("%s %s, %s" % (";" if i else ":", _role(s), _sorte_en_clair(t))
                            for i, (s, t) in enumerate(attendus))))
            donnes = iter(valeurs)
            valeurs = tuple(0 if i in muets else next(donnes) for i in range(len(attendus)))
        r = fonction(*[_argument(e, s, t, v) for (s, t), v in zip(attendus, valeurs)])
        if e.result_type is c_char_p:
            return valeurs, (r or b"").decode(_CODAGE, "replace")
        if e.result_type in _POINTEURS:
            if not r:
                raise SystemepcError(e.name, valeurs, None)
            return valeurs, float(r.contents.value)
        return valeurs, r

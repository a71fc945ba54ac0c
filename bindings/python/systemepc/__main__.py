"""python3 -m systemepc: the instrument from the command line, with sonde's
words for what it shares with it (info, read, write, record, joined by
'then'), the same CSV and sonde's exit statuses."""
from __future__ import annotations

import argparse
import csv
import datetime
import os
import re
import signal
import struct
import sys
import tempfile
import textwrap
from ctypes import POINTER, c_char_p, c_double, c_float, c_ushort
from typing import IO, Any, List, Optional, Sequence, TextIO, Tuple

from . import CONVENTIONS, FAMILIES, Entry, Instrument, SystemepcError, Value, _BASE, _PAR_NOM, _egale_erreur, _operation, find_entry
from ._entrees import _AIDE_PERIODE, _AIDE_VIRGULE, _COLONNES_TEMPS, _COMMANDES, _PLUS_GRAND, _NATURES_CANAL, \
    _NATURES_DESIGNABLES, _STATUTS, VERSION

# The commands this one has, and what sonde alone has (the lights as the system sees them, the live panel,
# its list of entries, its plot), each with what it does.
COMMANDES = {nom: resume for nom, _, partagee, resume in _COMMANDES if partagee}
SONDE_SEULE = {nom: resume for nom, _, partagee, resume in _COMMANDES if not partagee}
# The commands steps joined by 'then' may hold, and those of them that run until they end, and so come last.
ETAPES = [nom for nom, place, partagee, _ in _COMMANDES if partagee and place != "seule"]
DERNIERES = [nom for nom, place, partagee, _ in _COMMANDES if partagee and place == "derniere"]


def statuts() -> str:
    """The exit statuses as sonde's help gives them, with the reasons tied to commands this one has."""
    lignes = []
    for code in sorted({c for c, _, _ in _STATUTS}):
        raisons = []
        for _, raison, commandes in (s for s in _STATUTS if s[0] == code):
            siennes = [c for c in commandes.split() if c in COMMANDES]
            if commandes and not siennes:
                continue
            raisons.append(raison + (" (%s)" % ", ".join(siennes) if siennes else ""))
        lignes.append(textwrap.fill(", ".join(raisons), width=79, initial_indent="  %-5d" % code,
                                    subsequent_indent=" " * 7, break_on_hyphens=False, break_long_words=False))
    return "\n".join(lignes)


EXPLICATION = """exit status:
%s

Steps joined by 'then' run in one load of the library, record last, so that
a value written can be read back or recorded:
  python3 -m systemepc write sad 0 2.5 then record rsad:0 --period 100ms --duration 1
%s

The library is the one inside the package unless --library PATH or the
SYSTEMEPC_LIBRARY environment variable names another.""" % (statuts(), textwrap.fill(
    "A channel is KIND:N as in sonde: ea, ead, eb, and the outputs as this process's library remembers them, rsa, "
    "rsad, rsb (0 until written: each process has its own copy of the library). The lights as the system sees them "
    "(light:N) and the commands %s and %s are sonde's alone." % (", ".join(list(SONDE_SEULE)[:-1]),
                                                                 list(SONDE_SEULE)[-1]), width=79))


class Usage(Exception):
    """A command line that is not understood: exit status 2."""


def nombre(x: object, binary32: bool = False) -> str:
    """The shortest text that reads back to the same binary64 (or binary32)."""
    if isinstance(x, float) and binary32:
        for chiffres in range(1, 10):
            t = "%.*g" % (chiffres, x)
            if struct.unpack("f", struct.pack("f", float(t)))[0] == x:
                return t
    t = repr(x)
    return t[:-2] if t.endswith(".0") else t


def en_clair(e: Entry, valeurs: Sequence[object]) -> str:
    """The call as the host makes it: stdsadstr("0", "2.5"), psad(0, &2.5)."""
    morceaux = []
    for (sorte, t), v in zip(e.arguments, valeurs):
        if t is c_char_p:
            morceaux.append('"%s"' % v)
        else:
            morceaux.append(("&" if t is POINTER(c_double) else "") + nombre(v, t is c_float))
    return "%s(%s)" % (e.name, ", ".join(morceaux))


def reponse_en_clair(e: Entry, r: Value) -> str:
    if isinstance(r, str):
        return '"%s"' % r
    return nombre(r, e.result_type in (c_float, POINTER(c_float)))


def lire_argument(e: Entry, sorte: str, t: type, texte: str) -> object:
    """A word of the command line as the kind of the argument."""
    role = "channel" if sorte.startswith("canal") else "value"
    if t is c_char_p:
        return texte
    if t in _PLUS_GRAND:
        if not texte.isdigit() or not texte.isascii():
            raise Usage("%s '%s' is not an integer from 0 to %d" % (role, texte, _PLUS_GRAND[t]))
        return int(texte)
    try:
        return float(texte)
    except ValueError:
        raise Usage("%s '%s' is not a number" % (role, texte)) from None


def appel(commande: str, options: argparse.Namespace) -> Tuple[Entry, List[object]]:
    """The entry a read or write names and its arguments, checked before the library is loaded."""
    mots: List[str] = options.mots
    if options.entry is not None:
        if options.family is not None or options.convention is not None:
            raise Usage("--family and --convention do not go with --entry")
        if options.entry not in _PAR_NOM:
            raise Usage("unknown entry '%s' (systemepc.ENTRIES lists them)" % options.entry)
        e = _PAR_NOM[options.entry]
        if (len(e.arguments) == 2) != (commande == "write"):
            raise Usage("%s %s: use python3 -m systemepc %s --entry %s" % (
                e.name, "writes" if commande == "read" else "does not write",
                "write" if commande == "read" else "read", e.name))
        muets = [i for i, (s, _) in enumerate(e.arguments) if s.startswith("muet")]
        if len(mots) == len(e.arguments) - len(muets):
            donnes = iter(mots)
            valeurs: List[object] = [0 if i in muets else lire_argument(e, s, t, next(donnes))
                                     for i, (s, t) in enumerate(e.arguments)]
            return e, valeurs
        if len(mots) != len(e.arguments):
            raise Usage("%s takes %d argument%s" % (e.name, len(e.arguments), "" if len(e.arguments) == 1 else "s"))
        return e, [lire_argument(e, s, t, m) for (s, t), m in zip(e.arguments, mots)]
    if not mots:
        raise Usage("%s: an operation is needed (see python3 -m systemepc %s --help)" % (commande, commande))
    if commande == "read" and ":" in mots[0]:
        # KIND:N as record names channels, read through the base entry.
        if len(mots) > 1:
            raise Usage("unexpected argument '%s' for read" % mots[1])
        if options.family is not None or options.convention is not None:
            raise Usage("--%s does not go with a channel KIND:N" % ("family" if options.family else "convention"))
        sorte, n = designation(mots[0], "read")
        return _BASE[sorte], [n]
    operation = mots[0]
    if operation in _BASE and (len(_BASE[operation].arguments) == 2) != (commande == "write"):
        raise Usage(operation + (" writes: use python3 -m systemepc write %s N VALUE" % operation if commande == "read"
                                 else " is not written but read: use python3 -m systemepc read"))
    try:
        base = _operation(operation, commande)
        e = find_entry(operation, options.family or "base", options.convention)
    except ValueError as refus:
        raise Usage(str(refus)) from None
    attendus = len(base.arguments)
    if len(mots) - 1 != attendus:
        raise Usage("%s %s" % (operation, "takes no channel" if attendus == 0 else
                                "needs a channel and a value" if attendus == 2 else "needs a channel"))
    donnes = iter(mots[1:])
    return e, [0 if s.startswith("muet") else lire_argument(e, s, t, next(donnes)) for s, t in e.arguments]


def info(pc: Instrument, sortie: TextIO) -> None:
    trouves = []
    for titre, nommer, lire, entree in _NATURES_CANAL:
        canaux = []
        for n in range(_PLUS_GRAND[c_ushort] + 1):
            nom = pc.read(nommer, n)
            if nom == "" and (not entree or pc.read(lire, n) == _BASE[lire].error):
                break
            canaux.append((n, str(nom) or "(no name)"))
        trouves.append((titre, nommer, lire, canaux))
    largeur = max(len(nom) for *_, canaux in trouves for _, nom in canaux)
    sortie.write("%s\n%s\nLibrary: %s\n" % (pc.title(), pc.description(), pc.library))
    for titre, nommer, lire, canaux in trouves:
        sortie.write("\n%s (%s, %s)\n" % (titre, nommer, lire))
        if not canaux:
            sortie.write("  none\n")
        for n, nom in canaux:
            sortie.write("  %3d  %-*s  %s\n" % (n, largeur, nom, reponse_en_clair(_BASE[lire], pc.read(lire, n))))


def designation(texte: str, verbe: str) -> Tuple[str, int]:
    """KIND:N as sonde reads it: the reading operation and the channel; the lights refused."""
    sorte, deux_points, n = texte.partition(":")
    if not deux_points:
        raise Usage("channel '%s' is not KIND:N (KIND %s)" % (texte, _NATURES_DESIGNABLES))
    if sorte == "light":
        raise Usage("channel '%s' is not in the Python command (the lights as the system sees them): use sonde %s"
                    % (texte, verbe))
    if sorte not in [lire for _, _, lire, _ in _NATURES_CANAL]:
        raise Usage("channel '%s' is not KIND:N: KIND is %s, not '%s'" % (texte, _NATURES_DESIGNABLES, sorte))
    if not (n.isascii() and n.isdigit() and int(n) <= _PLUS_GRAND[c_ushort]):
        raise Usage("channel '%s' is not KIND:N: N is a channel number from 0 to %d" % (texte, _PLUS_GRAND[c_ushort]))
    return sorte, int(n)


def designations(liste: str) -> List[Tuple[str, int]]:
    voies: List[Tuple[str, int]] = []
    for texte in liste.split(","):
        d = designation(texte, "record")
        if d in voies:
            raise Usage("channel %s:%d is given twice" % d)
        voies.append(d)
    return voies


def champs_temps(t: datetime.datetime, separateur: str, decimale: str) -> List[str]:
    """The columns that open a row, as sonde writes them: the local time to the millisecond without its
    offset, the offset in minutes east of UTC, the serial date (days since 1899-12-30) to 10 decimals."""
    t = t.replace(microsecond=t.microsecond // 1000 * 1000)
    decalage = t.astimezone().utcoffset() or datetime.timedelta(0)
    ms = (t.replace(tzinfo=None) - datetime.datetime(1899, 12, 30)) // datetime.timedelta(milliseconds=1)
    jour, dans_jour = divmod(ms, 86400000)
    # dans_jour * 10^10 / 86400000, rounded.
    return [t.isoformat(timespec="milliseconds"), "%d" % (decalage // datetime.timedelta(minutes=1)),
            "%d%s%010d" % (jour, decimale, (dans_jour * 200000 + 864) // 1728)]


def record(pc: Instrument, options: argparse.Namespace) -> int:
    voies: List[Tuple[str, int]] = options.voies
    for sorte, n in voies:
        if pc.name(sorte, n) == "" and _egale_erreur(_BASE[sorte], pc.read(sorte, n)):
            raise LookupError("channel '%s:%d' has neither a name nor a value in this library" % (sorte, n))
    echantillons = pc.record(voies, options.period / 1000.0, options.duration)
    entete = list(_COLONNES_TEMPS)
    for sorte, n in voies:
        nom = pc.name(sorte, n)
        entete.append("%s:%d%s" % (sorte, n, " " + nom if nom else ""))
    separateur, decimale = (";", ",") if options.decimal_comma else (",", ".")
    # The decimal-comma dialect is marked as UTF-8 for spreadsheets, as sonde's is.
    codage = "utf-8-sig" if options.decimal_comma else "utf-8"
    provisoire = None
    if options.out:
        dossier = os.path.dirname(os.path.abspath(options.out))
        provisoire = tempfile.NamedTemporaryFile("w", dir=dossier, prefix=".systemepc.", suffix=".csv",
                                                 delete=False, newline="", encoding=codage)
    elif options.decimal_comma:
        sys.stdout.flush()
        sys.stdout.buffer.write(b"\xef\xbb\xbf")
        sys.stdout.buffer.flush()
    flux: IO[str] = provisoire if provisoire is not None else sys.stdout
    # Ctrl-C stops the recording while it waits for a sample, never within a row.
    arret = {"demande": False, "en_attente": False}

    def interrompre(signal_recu: int, cadre: Any) -> None:
        arret["demande"] = True
        if arret["en_attente"]:
            raise KeyboardInterrupt

    precedent = signal.signal(signal.SIGINT, interrompre)
    pris = 0
    try:
        ecrivain = csv.writer(flux, delimiter=separateur, lineterminator="\n")
        ecrivain.writerow(entete)
        flux.flush()
        while not arret["demande"]:
            try:
                arret["en_attente"] = True
                if arret["demande"]:
                    break
                echantillon = next(echantillons)
            except (StopIteration, KeyboardInterrupt):
                break
            finally:
                arret["en_attente"] = False
            ecrivain.writerow(champs_temps(echantillon.time, separateur, decimale) +
                              [reponse_en_clair(_BASE[sorte], x).replace(".", decimale)
                               for (sorte, _), x in zip(voies, echantillon.values)])
            flux.flush()
            pris += 1
        if provisoire is not None:
            provisoire.close()
            os.replace(provisoire.name, options.out)
    except BaseException:
        if provisoire is not None:
            provisoire.close()
            os.unlink(provisoire.name)
        raise
    finally:
        signal.signal(signal.SIGINT, precedent)
    if arret["demande"]:
        sys.stderr.write("systemepc: stopped by Ctrl-C after %d samples\n" % pris)
        return 130
    return 0


def analyseur() -> argparse.ArgumentParser:
    p = argparse.ArgumentParser(prog="python3 -m systemepc", description="Shows and drives the systemepc "
                                "instrument as sonde does.", epilog=EXPLICATION,
                                formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--version", action="version", version="systemepc " + VERSION)
    p.add_argument("--library", "--dll", metavar="PATH", help="the library to load")
    commandes = p.add_subparsers(dest="commande", metavar="COMMAND")

    def commande(nom: str, aide: str) -> argparse.ArgumentParser:
        c = commandes.add_parser(nom, help=aide, description=aide)
        c.add_argument("--library", "--dll", metavar="PATH", default=argparse.SUPPRESS, help="the library to load")
        return c

    commande("info", COMMANDES["info"])
    for nom in ("read", "write"):
        c = commande(nom, COMMANDES[nom])
        c.add_argument("mots", nargs="*", metavar="OP N%s | ARGUMENT" % (" VALUE" if nom == "write" else " | KIND:N"))
        c.add_argument("--entry", metavar="NAME", help="the entry called, with ARGUMENTs of its own kinds")
        c.add_argument("--family", metavar="F", help=", ".join(FAMILIES) + " (default base)")
        c.add_argument("--convention", metavar="C", help=", ".join(CONVENTIONS) + " when the family has several")
    c = commande("record", COMMANDES["record"] + ", as sonde record writes it")
    c.add_argument("channels", metavar="CHANNELS",
                   help="KIND:N joined by commas, KIND " + ", ".join(lire for _, _, lire, _ in _NATURES_CANAL))
    c.add_argument("--period", metavar="P", required=True,
                   help="between samples: " + _AIDE_PERIODE)
    c.add_argument("--duration", metavar="S", help="seconds (default: until Ctrl-C)")
    c.add_argument("--out", metavar="FILE", help="where the CSV goes once complete (default: standard output)")
    c.add_argument("--decimal-comma", action="store_true",
                   help=_AIDE_VIRGULE + " (for spreadsheets)")
    return p


def periode(texte: str) -> int:
    """Milliseconds, bare or with the unit ms, or seconds with the unit s: 100, 100ms, 0.5s."""
    nombre_lu, unite = (texte[:-2], 1) if texte.endswith("ms") else (texte[:-1], 1000) if texte.endswith("s") \
        else (texte, 1)
    try:
        # As sonde reads it: no sign, no spaces or underscores.
        ms = float(nombre_lu) * unite if re.fullmatch(r"[0-9.][0-9.eE+-]*", nombre_lu) else 0.0
    except ValueError:
        ms = 0.0
    if not 1 <= ms <= 86400000 or abs(ms - round(ms)) > 1e-6:
        raise Usage("--period '%s' is not a whole number of milliseconds from 1 to 86400000 (such as 100, 100ms or "
                    "0.5s)" % texte)
    return round(ms)


def duree(texte: str) -> float:
    try:
        x = float(texte)
    except ValueError:
        x = 0.0
    if not 0.0 < x <= 1e9:
        raise Usage("--duration '%s' is not a positive number of seconds" % texte)
    if round(x * 1000) < 1:
        raise Usage("--duration '%s' is shorter than 1 ms" % texte)
    return x


def commande_de(mots: Sequence[str]) -> Optional[str]:
    """The command word of a step: its first word past the options of the library."""
    i = 0
    while i < len(mots) and mots[i].startswith("-"):
        i += 2 if mots[i] in ("--library", "--dll") else 1
    return mots[i] if i < len(mots) else None


SUITES = ", ".join(ETAPES[:-1]) + " or " + ETAPES[-1]


def preparer(p: argparse.ArgumentParser, etapes: List[List[str]]) -> Tuple[Optional[str], List[Tuple[str, Any]]]:
    """Every step checked before the library is loaded, as sonde does: the library to load, and each
    step's command with what it needs."""
    bibliotheque: Optional[str] = None
    faites: List[Tuple[str, Any]] = []
    for i, mots in enumerate(etapes):
        commande = commande_de(mots)
        if i > 0 and commande is None:
            raise Usage("'then' must be followed by " + SUITES)
        if commande in SONDE_SEULE:
            raise Usage("%s is not in the Python command (%s): use sonde %s"
                        % (commande, SONDE_SEULE[commande], commande))
        if i > 0 and commande not in ETAPES:
            raise Usage("'then' must be followed by %s, not '%s'" % (SUITES, commande))
        if commande == "record" and any(m == "--plot" or m.startswith("--plot=") for m in mots):
            raise Usage("record --plot is not in the Python command (%s): use sonde record --plot"
                        % SONDE_SEULE["plot"])
        options = p.parse_args(mots)
        commande = options.commande or "info"
        if commande in DERNIERES and i + 1 < len(etapes):
            raise Usage("%s runs to its end: it comes last in steps joined by 'then'" % commande)
        if options.library is not None:
            if bibliotheque is not None and options.library != bibliotheque:
                raise Usage("steps joined by 'then' share one library: --library %s after --library %s"
                            % (options.library, bibliotheque))
            bibliotheque = options.library
        if commande in ("read", "write"):
            faites.append((commande, appel(commande, options)))
        elif commande == "record":
            options.voies = designations(options.channels)
            options.period = periode(options.period)
            if options.duration is not None:
                options.duration = duree(options.duration)
            faites.append((commande, options))
        else:
            faites.append((commande, None))
    return bibliotheque, faites


def principal(arguments: Optional[Sequence[str]] = None) -> int:
    if hasattr(signal, "SIGPIPE"):
        # Quiet when what reads the output goes away, as sonde is.
        signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    etapes: List[List[str]] = [[]]
    for mot in sys.argv[1:] if arguments is None else arguments:
        if mot == "then":
            etapes.append([])
        else:
            etapes[-1].append(mot)
    try:
        bibliotheque, faites = preparer(analyseur(), etapes)
        statut = 0
        with Instrument(bibliotheque) as pc:
            for commande, preparation in faites:
                if commande == "info":
                    info(pc, sys.stdout)
                elif commande == "record":
                    sys.stdout.flush()
                    fin = record(pc, preparation)
                    if fin:
                        return fin
                else:
                    e, valeurs = preparation
                    try:
                        reponse = pc.entry(e.name)(*valeurs)
                    except SystemepcError as pointeur_nul:
                        raise OSError(str(pointeur_nul)) from None
                    # As sonde marks it: an answer equal to the error value, an echo of the value written too.
                    erreur = _egale_erreur(e, reponse)
                    sys.stdout.write("%s = %s%s\n" % (en_clair(e, valeurs), reponse_en_clair(e, reponse),
                                                      "  (error value)" if erreur else ""))
                    statut = 3 if erreur else statut
        return statut
    except (Usage, ValueError, TypeError) as refus:
        sys.stderr.write("systemepc: %s\n" % refus)
        return 2
    except (OSError, LookupError) as echec:
        sys.stderr.write("systemepc: %s\n" % echec)
        return 1
    except KeyboardInterrupt:
        return 130


if __name__ == "__main__":
    sys.exit(principal())

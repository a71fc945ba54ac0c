"""python3 -m systemepc: the instrument from the command line, as sonde shows
and drives it (info, read, write, record), with sonde's exit statuses."""
from __future__ import annotations

import argparse
import csv
import os
import signal
import struct
import sys
import tempfile
from ctypes import POINTER, c_char_p, c_double, c_float, c_uint, c_ushort
from typing import IO, Any, List, Optional, Sequence, TextIO, Tuple

from . import FAMILIES, Entry, Instrument, SystemepcError, Value, _BASE, _PAR_NOM, _egale_erreur, _operation, find_entry
from ._entrees import VERSION

EXPLICATION = """exit status:
  0    done
  1    failed: the library cannot be loaded or lacks an entry, a file cannot
       be written
  2    the command line is not understood
  3    an entry called by read or write answered its error value (777, -777
       or the empty text), shown marked "(error value)"
  130  stopped by Ctrl-C (record)

The library is the one inside the package unless --library PATH or the
SYSTEMEPC_LIBRARY environment variable names another."""

# What info shows: title, name operation, reading operation, whether an
# input (which may answer a value past its last name).
SORTES = (("Analog inputs, integer", "nea", "ea", True), ("Analog inputs, real", "nead", "ead", True),
          ("Analog output, integer", "nsa", "rsa", False), ("Analog output, real", "nsad", "rsad", False),
          ("Binary inputs", "neb", "eb", True), ("Binary outputs", "nsb", "rsb", False))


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
    if t is c_ushort or t is c_uint:
        if not texte.isdigit() or not texte.isascii():
            raise Usage("%s '%s' is not an integer from 0 to %d" % (role, texte, 0xFFFF if t is c_ushort else
                                                                    0xFFFFFFFF))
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
    for titre, nommer, lire, entree in SORTES:
        canaux = []
        for n in range(0x10000):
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


def record(pc: Instrument, options: argparse.Namespace) -> int:
    voies = options.channels.split(",")
    echantillons = pc.record(voies, options.period / 1000.0, options.duration)
    entete = ["time"]
    for v in voies:
        sorte, _, n = v.partition(":")
        entete.append(pc.name(sorte, int(n)) or "%s (no name)" % v)
    provisoire = None
    if options.out:
        dossier = os.path.dirname(os.path.abspath(options.out))
        provisoire = tempfile.NamedTemporaryFile("w", dir=dossier, prefix=".systemepc.", suffix=".csv",
                                                 delete=False, newline="", encoding="utf-8")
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
        ecrivain = csv.writer(flux, lineterminator="\n")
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
            ecrivain.writerow([echantillon.time.isoformat(timespec="milliseconds")] +
                              [reponse_en_clair(_BASE[v.partition(":")[0]], x) for v, x in
                               zip(voies, echantillon.values)])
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

    commande("info", "title, description and every channel with its value (the default)")
    for nom, aide in (("read", "call an entry that reads: a channel, a name, the title"),
                      ("write", "call an entry that writes an output channel")):
        c = commande(nom, aide)
        c.add_argument("mots", nargs="*", metavar="OP N%s | ARGUMENT" % (" VALUE" if nom == "write" else ""))
        c.add_argument("--entry", metavar="NAME", help="the entry called, with ARGUMENTs of its own kinds")
        c.add_argument("--family", metavar="F", help=", ".join(FAMILIES) + " (default base)")
        c.add_argument("--convention", metavar="C", help="register, std or c, when the family has several")
    c = commande("record", "sample inputs on a period into CSV")
    c.add_argument("channels", metavar="CHANNELS", help="KIND:N joined by commas, KIND ea, ead or eb")
    c.add_argument("--period", metavar="MS", type=periode, required=True, help="milliseconds between samples")
    c.add_argument("--duration", metavar="S", type=duree, help="seconds (default: until Ctrl-C)")
    c.add_argument("--out", metavar="FILE", help="where the CSV goes once complete (default: standard output)")
    return p


def periode(texte: str) -> int:
    if not texte.isdigit() or not 1 <= int(texte) <= 86400000:
        raise argparse.ArgumentTypeError("'%s' is not a whole number of milliseconds from 1 to 86400000" % texte)
    return int(texte)


def duree(texte: str) -> float:
    try:
        x = float(texte)
    except ValueError:
        x = 0.0
    if not 0.0 < x <= 1e9:
        raise argparse.ArgumentTypeError("'%s' is not a positive number of seconds" % texte)
    return x


def principal(arguments: Optional[Sequence[str]] = None) -> int:
    if hasattr(signal, "SIGPIPE"):
        # Quiet when what reads the output goes away, as sonde is.
        signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    options = analyseur().parse_args(arguments)
    commande = options.commande or "info"
    try:
        preparation = appel(commande, options) if commande in ("read", "write") else None
        with Instrument(options.library) as pc:
            if commande == "info":
                info(pc, sys.stdout)
                return 0
            if commande == "record":
                return record(pc, options)
            assert preparation is not None
            e, valeurs = preparation
            try:
                reponse = pc.entry(e.name)(*valeurs)
            except SystemepcError as pointeur_nul:
                raise OSError(str(pointeur_nul)) from None
            # As sonde marks it: an answer equal to the error value, an echo of the value written too.
            erreur = _egale_erreur(e, reponse)
            sys.stdout.write("%s = %s%s\n" % (en_clair(e, valeurs), reponse_en_clair(e, reponse),
                                              "  (error value)" if erreur else ""))
            return 3 if erreur else 0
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

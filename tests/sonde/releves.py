"""sonde record and sonde plot as a user runs them, checked from outside:
recordings read back with the csv module, plots rendered to PNG by
rsvg-convert and headless Chromium and their pixels looked at.

Usage: releves.py GROUP SONDE [ARGUMENT]
  canaux       a recording of every kind of channel, in both dialects; the
               lights switched meanwhile by another sonde when ARGUMENT is
               'voyants' (a desktop whose lights sonde can see)
  bilan        the summary against the rows written, on time and held off the CPU
  graphique    plots: panels and lines in the pixels, a ramp, refusals, 10^6 rows
  readme       ARGUMENT (an .svg) is what sonde plot makes of the .csv beside it
  tableur      a recording of each dialect opened by LibreOffice Calc: cell types and values
WINE names the loader of sonde, words split ('env' for a native sonde); every run of sonde
has TZ=Europe/Paris, so that the offset from UTC is known.
"""
import csv
import datetime
import fcntl
import io
import os
import re
import signal
import struct
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET
import zipfile
import zlib
import zoneinfo

GROUPE, SONDE = sys.argv[1], sys.argv[2]
ARGUMENT = sys.argv[3] if len(sys.argv) > 3 else ""
WINE = os.environ.get("WINE", "wine").split()
ENV = dict(os.environ, TZ="Europe/Paris")
DOSSIER = tempfile.mkdtemp()
SVG = "{http://www.w3.org/2000/svg}"
echecs = []


def echouer(message):
    echecs.append(message)
    print("FAIL:", message, file=sys.stderr)


def verifier(condition, message):
    if not condition:
        echouer(message)
    return condition


def sonde(*arguments, **options):
    return subprocess.run([*WINE, SONDE, *arguments], capture_output=True, text=True, encoding="utf-8",
                          stdin=subprocess.DEVNULL, env=ENV, timeout=300, **options)


def chemin(nom):
    return os.path.join(DOSSIER, nom)


# --- recordings

COLONNES_TEMPS = ["time", "UTC offset (min)", "serial date"]
PARIS = zoneinfo.ZoneInfo("Europe/Paris")


def lire_releve(texte, point_virgule=False):
    """The channels' headers and the rows of a CSV as Python's csv module reads it: each row's time, from
    its time and offset columns, and its values as floats (None when empty). The time columns are checked:
    the local time without offset, Paris's offset at that time, the serial date of that time to 0.01 ms."""
    lignes = list(csv.reader(io.StringIO(texte), delimiter=";" if point_virgule else ","))
    entete, rangees = lignes[0], []
    verifier(entete[:3] == COLONNES_TEMPS, "time columns %r" % entete[:3])
    for ligne in lignes[1:]:
        nombres = [None if v == "" else float(v.replace(",", ".") if point_virgule else v) for v in ligne[1:]]
        local = datetime.datetime.fromisoformat(ligne[0])
        verifier(local.tzinfo is None and len(ligne[0]) == 23, "time %r is not local time to the ms" % ligne[0])
        attendu = local.replace(tzinfo=PARIS).utcoffset()
        verifier(nombres[0] == attendu / datetime.timedelta(minutes=1),
                 "offset %r at %s, not Paris's %s" % (ligne[1], local, attendu))
        verifier(abs(nombres[1] - jour_serie(local)) * 86400e3 < 0.011 and len(ligne[2].replace(",", ".").split(".")[1]) == 10,
                 "serial date %r at %s" % (ligne[2], local))
        t = local.replace(tzinfo=datetime.timezone(datetime.timedelta(minutes=nombres[0])))
        rangees.append((t, nombres[2:]))
    return entete[3:], rangees


SOMMAIRE = "sonde: %d samples taken, %d missed, every %d ms"


def sommaire(erreurs):
    """(taken, missed, period, mean period or None) from the summary line of standard error."""
    for ligne in erreurs.splitlines():
        if " taken, " in ligne and ligne.startswith("sonde: "):
            mots = ligne.split()
            moyenne = float(mots[mots.index("period") + 1]) if "period" in mots else None
            return int(mots[1]), int(mots[4]), int(mots[7]), moyenne
    echouer("no summary on standard error: %r" % erreurs)
    return None


def compter(rangees, erreurs, total):
    """The rows are the samples the summary says were taken; with those missed they make the whole count."""
    pris, manques, _, _ = sommaire(erreurs)
    verifier(pris == len(rangees) and pris + manques == total, "%d rows of %d; %r" % (len(rangees), total, erreurs))


def jour_serie(t):
    """The serial date-time of a local time: days since 1899-12-30 and the fraction of the day."""
    debut = datetime.datetime(1899, 12, 30, tzinfo=t.tzinfo)
    return (t - debut) / datetime.timedelta(days=1)


def plausibles(entete, rangees, quoi):
    """Each value against its channel's definition and the row's own time (read within 0.2 s after it)."""
    for t, valeurs in rangees:
        minuit = t.replace(hour=0, minute=0, second=0, microsecond=0)
        secondes = (t - minuit).total_seconds()
        for titre, v in zip(entete, valeurs):
            canal = titre.split(" ")[0]
            attendu = {
                "ead:0": lambda: (v - secondes + 0.001) % 60 < 0.201,
                "ead:2": lambda: (v - secondes + 0.001) % 86400 < 0.201,
                "ead:1": lambda: -0.001 <= (v - jour_serie(t)) * 86400 < 0.201,
                "ea:0": lambda: (v - int(secondes) % 60) % 60 <= 1,
                "ea:1": lambda: v in (int(jour_serie(t)) % 65536, (int(jour_serie(t)) + 1) % 65536),
                "ea:2": lambda: (v - int(secondes) % 65536) % 65536 <= 1,
                "eb:0": lambda: v == 0,
                "eb:1": lambda: v == 1,
                # What this sonde's library remembers: nothing was written through it.
                "rsa:0": lambda: v == 0,
                "rsad:0": lambda: v == 0,
                "rsb:1": lambda: v == 0,
                "rsb:8": lambda: v == 0,
                "light:1": lambda: v in (0, 1),
                "light:2": lambda: v in (0, 1),
            }[canal]
            if not verifier(v is not None and attendu(), "%s: %s = %r at %s" % (quoi, titre, v, t)):
                return


TOUS = "ea:0,ea:1,ea:2,ead:0,ead:1,ead:2,eb:0,eb:1,rsa:0,rsad:0,rsb:1,rsb:8,light:1,light:2"
ENTETE = ["ea:0 secondes dans minute", "ea:1 date", "ea:2 secondes dans jour", "ead:0 secondes du jour",
          "ead:1 date.heure", "ead:2", "eb:0 EB fictive 0", "eb:1 EB fictive 1", "rsa:0 sortie analogique fictive",
          "rsad:0 sortie analogique fictive", "rsb:1 Verr. Num.", "rsb:8", "light:1 Num Lock", "light:2 Scroll Lock"]


def ecrire_voyant(n, allume):
    # A new process under wine may believe off a light the desktop has on: switched on twice, it is on.
    etapes = ["write", "sb", str(n), "1", "then", "write", "sb", str(n), "1"]
    if not allume:
        etapes += ["then", "write", "sb", str(n), "0"]
    r = sonde(*etapes)
    verifier(r.returncode == 0, "sonde %s: %s" % (" ".join(etapes), r.stderr))


def cas_canaux():
    voyants = ARGUMENT == "voyants"
    if voyants and "WINEPREFIX" in os.environ:
        # The lights are the wine desktop's, shared by every test run in the prefix: one test at a time.
        verrou = open(os.environ["WINEPREFIX"] + ".voyants", "w")
        fcntl.flock(verrou, fcntl.LOCK_EX)
    if voyants:
        ecrire_voyant(1, False)
    try:
        # To standard output, read as it comes: Num Lock is switched on by another sonde once 10 rows are in.
        p = subprocess.Popen([*WINE, SONDE, "record", TOUS, "--period", "50", "--duration", "2.5"], stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, stdin=subprocess.DEVNULL, env=ENV, text=True, encoding="utf-8")
        lignes = [p.stdout.readline() for _ in range(11)]
        if voyants:
            ecrire_voyant(1, True)
        sortie, erreurs = p.communicate(timeout=120)
    finally:
        if voyants:
            # The desktop outlives this test: the next one on it starts processes that believe every light off,
            # and a light left on would be toggled off by their first press.
            ecrire_voyant(1, False)
    verifier(p.returncode == 0, "record of every kind exited %d: %s" % (p.returncode, erreurs))
    entete, rangees = lire_releve("".join(lignes) + sortie)
    verifier(entete == ENTETE, "header %r" % entete)
    compter(rangees, erreurs, 50)
    plausibles(entete, rangees, "plain")
    lumiere = [v[entete.index("light:1 Num Lock")] for _, v in rangees]
    if voyants:
        # Off, then on from the switch made elsewhere to the end; rsb:1 (this library's memory) stays 0.
        bascule = lumiere.index(1) if 1 in lumiere else None
        verifier(lumiere[0] == 0 and bascule is not None and bascule >= 10 and all(v == 1 for v in lumiere[bascule:])
                 and all(v == 0 for v in lumiere[:bascule]), "light:1 while Num Lock was switched on: %r" % lumiere)
    print("every kind: %d rows; light:1 %s" % (len(rangees), "".join("%d" % v for v in lumiere)))

    # The spreadsheets' dialect, to a file: the same header, the same kind of numbers.
    f = chemin("virgule.csv")
    r = sonde("record", TOUS + ",rsb:2", "--period", "100", "--duration", "0.5", "--decimal-comma", "--out", f)
    verifier(r.returncode == 0, "record --decimal-comma: %s" % r.stderr)
    brut = open(f, "rb").read()
    verifier(brut.startswith(b"\xef\xbb\xbftime;"), "the decimal-comma file starts %r" % brut[:12])
    texte = brut.decode("utf-8-sig")
    verifier("," in texte.splitlines()[1] and "." not in texte.splitlines()[1].split(";", 1)[1],
             "decimal commas: %r" % texte.splitlines()[1])
    entete_virgule, rangees = lire_releve(texte, point_virgule=True)
    verifier(entete_virgule == ENTETE + ["rsb:2 Arr\u00eat D\u00e9fil"], "decimal-comma header %r" % entete_virgule)
    compter(rangees, r.stderr, 5)
    plausibles(entete_virgule[:-1], [(t, v[:-1]) for t, v in rangees], "decimal comma")
    # Each number is the one the plain dialect writes: its shortest text, comma for point.
    for ligne in texte.splitlines()[1:]:
        for champ in ligne.split(";")[3:]:
            if champ:
                verifier(repr(float(champ.replace(",", "."))).removesuffix(".0") == champ.replace(",", "."),
                         "decimal-comma field %r is not a number's shortest text" % champ)


    # The outputs written by steps before the recording, in the same run: recorded as written, the
    # decimal sign the dialect's.
    for dialecte, virgule in (("plain", []), ("decimal comma", ["--decimal-comma"])):
        f = chemin("ecrites.csv")
        r = sonde("write", "sad", "0", "-2.75", "then", "write", "sa", "0", "1234", "then", "write", "sb", "5", "1",
                  "then", "record", "rsad:0,rsa:0,rsb:5", "--period", "50", "--duration", "0.2", *virgule, "--out", f)
        # sb answers 777 on a channel past the lights and the tray (status 3), and remembers the value.
        verifier(r.returncode == 3 and r.stdout == "sad(0, -2.75) = -2.75\nsa(0, 1234) = 1234\n"
                 "sb(5, 1) = 777  (error value)\n",
                 "%s: write then record: %d %r %r" % (dialecte, r.returncode, r.stdout, r.stderr))
        lignes = open(f, encoding="utf-8-sig").read().splitlines()
        attendu = "-2,75;1234;1" if virgule else "-2.75,1234,1"
        verifier(len(lignes) == 5 and all(ligne.endswith((";" if virgule else ",") + attendu) for ligne in lignes[1:]),
                 "%s: written outputs recorded as %r" % (dialecte, lignes))


def cas_bilan():
    # On time: the summary's count and period against the rows themselves.
    f = chemin("bilan.csv")
    r = sonde("record", "ead:0,eb:1", "--period", "20", "--duration", "2", "--out", f)
    verifier(r.returncode == 0, "record: %s" % r.stderr)
    entete, rangees = lire_releve(open(f, encoding="utf-8").read())
    pris, manques, periode, moyenne = sommaire(r.stderr)
    verifier(periode == 20 and pris == len(rangees) and pris + manques == 100,
             "summary %r for %d rows of 100" % (r.stderr, len(rangees)))
    mesuree = (rangees[-1][0] - rangees[0][0]).total_seconds() * 1000 / (len(rangees) - 1)
    verifier(abs(moyenne - mesuree) < 1, "summary's period %s ms, the rows' %.3f ms" % (moyenne, mesuree))
    plausibles(entete, rangees, "on time")
    print("on time: " + r.stderr.strip().splitlines()[-1])

    # Held off the processor for 0.6 s (stopped, as on a machine too loaded to run it): the samples
    # due meanwhile are missed and counted, no row is made up for them.
    p = subprocess.Popen([*WINE, SONDE, "record", "ead:0,eb:1", "--period", "10", "--duration", "3"],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, stdin=subprocess.DEVNULL, env=ENV, text=True)
    lignes = [p.stdout.readline() for _ in range(21)]
    p.send_signal(signal.SIGSTOP)
    time.sleep(0.6)
    p.send_signal(signal.SIGCONT)
    sortie, erreurs = p.communicate(timeout=120)
    verifier(p.returncode == 0, "record held off exited %d: %s" % (p.returncode, erreurs))
    entete, rangees = lire_releve("".join(lignes) + sortie)
    pris, manques, _, _ = sommaire(erreurs)
    verifier(pris == len(rangees) and pris + manques == 300 and manques >= 50,
             "held off 0.6 s: summary %r for %d rows of 300" % (erreurs, len(rangees)))
    ecarts = [(b[0] - a[0]).total_seconds() for a, b in zip(rangees, rangees[1:])]
    verifier(max(ecarts) >= 0.5, "no gap in the rows of a recording held off 0.6 s (widest %.3f s)" % max(ecarts))
    # A sample taken late may be followed within the same millisecond by the next, on time.
    verifier(all(e >= 0 for e in ecarts), "the rows' times go back")
    plausibles(entete, rangees, "held off")
    print("held off 0.6 s: " + erreurs.strip().splitlines()[-1])


# --- a spreadsheet

ODS = {"table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
       "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0"}
# The import settings: fields separated by ',' or ';', quotes '"', UTF-8 (76), from line 1, language
# English (United States, 1033) or French (France, 1036), which sets the decimal sign.
ANGLAIS, FRANCAIS = "CSV:44,34,76,1,,1033", "CSV:59,34,76,1,,1036"
# The other language, with the file's own separator.
ANGLAIS_VIRGULE, FRANCAIS_SIMPLE = "CSV:59,34,76,1,,1033", "CSV:44,34,76,1,,1036"


def tableur(csv_, reglages):
    """Each row's cells (type, value) as LibreOffice Calc opens the CSV with these import settings,
    read back from the content.xml of the .ods it converts it to."""
    nom = os.path.splitext(os.path.basename(csv_))[0]
    dossier = chemin("ods_" + reglages.replace(":", "_").replace(",", "_"))
    r = subprocess.run(["soffice", "--headless", "--norestore", "-env:UserInstallation=file://" + chemin("profil"),
                        "--infilter=" + reglages, "--convert-to", "ods", "--outdir", dossier, csv_],
                       capture_output=True, text=True, stdin=subprocess.DEVNULL, timeout=300)
    ods = os.path.join(dossier, nom + ".ods")
    if not verifier(r.returncode == 0 and os.path.exists(ods), "soffice on %s: %s%s" % (nom, r.stdout, r.stderr)):
        return []
    racine = ET.fromstring(zipfile.ZipFile(ods).read("content.xml"))
    valeur = "{%s}value" % ODS["office"]
    rangees = []
    for rangee in racine.iter("{%s}table-row" % ODS["table"]):
        cellules = []
        for c in rangee.iter("{%s}table-cell" % ODS["table"]):
            sorte = c.get("{%s}value-type" % ODS["office"])
            if sorte is not None:
                texte = "".join(c.itertext())
                cellules.append((sorte, c.get(valeur) or c.get("{%s}date-value" % ODS["office"]) or texte))
        rangees.append(cellules)
    return rangees


def cas_tableur():
    """A recording of each dialect opened by LibreOffice Calc with the dialect's import settings: a
    date-time for each row's time, a number equal to the file's for every other field; with the other
    language (the separator the file's), decimals come in as text or as other numbers."""
    canaux = "ead:0,ead:1,ea:2,eb:1,rsad:0,rsa:0"
    for dialecte, virgule, reglages, autres in (("plain", [], ANGLAIS, FRANCAIS_SIMPLE),
                                                ("decimal comma", ["--decimal-comma"], FRANCAIS, ANGLAIS_VIRGULE)):
        f = chemin(("virgule" if virgule else "simple") + ".csv")
        r = sonde("write", "sad", "0", "2.125", "then", "write", "sa", "0", "1234", "then", "record", canaux,
                  "--period", "100", "--duration", "0.5", *virgule, "--out", f)
        verifier(r.returncode == 0, "%s: record: %s" % (dialecte, r.stderr))
        lignes = list(csv.reader(io.StringIO(open(f, encoding="utf-8-sig").read()), delimiter=";" if virgule else ","))
        cellules = tableur(f, reglages)
        verifier(len(cellules) == len(lignes) == 6, "%s: %d rows in the spreadsheet, %d in the file"
                 % (dialecte, len(cellules), len(lignes)))
        verifier(cellules[:1] == [[("string", t) for t in lignes[0]]], "%s: header %r" % (dialecte, cellules[:1]))
        for ligne, rangee in zip(lignes[1:], cellules[1:]):
            sortes = [sorte for sorte, _ in rangee]
            if not verifier(sortes == ["date"] + ["float"] * (len(ligne) - 1), "%s: cells %r" % (dialecte, rangee)):
                break
            # The date-time cell keeps the time to the hundredth of a second.
            ecart = datetime.datetime.fromisoformat(rangee[0][1]) - datetime.datetime.fromisoformat(ligne[0])
            verifier(abs(ecart) < datetime.timedelta(milliseconds=10), "%s: time %s for %s" % (dialecte, rangee[0][1], ligne[0]))
            # A spreadsheet keeps 15 significant digits (ead:1 has 17): equal to the 15th.
            nombres = [float(v.replace(",", ".")) for v in ligne[1:]]
            verifier(all(abs(float(v) - x) <= abs(x) * 1e-14 for (_, v), x in zip(rangee[1:], nombres)),
                     "%s: numbers %r for %r" % (dialecte, rangee, ligne))
        print("%s, %s settings: %s" % (dialecte, reglages, ", ".join(
            "%s %s" % (t.split(" ")[0], c) for t, (c, _) in zip(lignes[0], cellules[1] if len(cellules) > 1 else []))))
        # The other language: rsad:0's 2.125 text in French; in English 2,125 is 2125, its comma taken
        # for a thousands separator.
        autre = tableur(f, autres)
        rsad = lignes[0].index("rsad:0 sortie analogique fictive")
        vu = autre[1][rsad] if len(autre) > 1 else None
        verifier(vu == (("float", "2125") if virgule else ("string", "2.125")),
                 "%s opened with %s: rsad:0 is %r" % (dialecte, autres, vu))
        print("%s, %s settings: rsad:0 2.125 became %r" % (dialecte, autres, vu))
        # sonde plot reads the offset from its column, and refuses one that is no number of minutes.
        svg = chemin("tableur.svg")
        r, _ = tracer(f, svg)
        verifier("UTC+%02d:00" % (int(lignes[1][1]) // 60) in open(svg).read(), "%s: plot's zone" % dialecte)
        faux = chemin("decalage.csv")
        separateur = ";" if virgule else ","
        open(faux, "w", encoding="utf-8").write("\n".join(
            [separateur.join(lignes[0])] + [separateur.join(l[:1] + ["+01:00"] + l[2:]) for l in lignes[1:]]) + "\n")
        r, _ = tracer(faux, chemin("decalage.svg"), 1)
        verifier("line 2: '+01:00' is not an offset from UTC in minutes" in r.stderr, "%s: plot said %r" % (dialecte, r.stderr))


# --- images

def lire_png(fichier):
    """Width, height and rows of (r, g, b) of an 8-bit RGB or RGBA PNG (what both renderers write)."""
    donnees = open(fichier, "rb").read()
    assert donnees[:8] == b"\x89PNG\r\n\x1a\n", fichier
    position, idat = 8, b""
    while position < len(donnees):
        (n,) = struct.unpack(">I", donnees[position:position + 4])
        sorte, corps = donnees[position + 4:position + 8], donnees[position + 8:position + 8 + n]
        position += 12 + n
        if sorte == b"IHDR":
            largeur, hauteur, profondeur, couleur, _, _, entrelace = struct.unpack(">IIBBBBB", corps)
            assert profondeur == 8 and couleur in (2, 6) and entrelace == 0, (profondeur, couleur, entrelace)
        elif sorte == b"IDAT":
            idat += corps
    octets = 3 if couleur == 2 else 4
    brut, pas = zlib.decompress(idat), largeur * octets
    precedente, lignes = bytearray(pas), []
    for y in range(hauteur):
        filtre, ligne = brut[y * (pas + 1)], bytearray(brut[y * (pas + 1) + 1:(y + 1) * (pas + 1)])
        for x in range(pas):
            a = ligne[x - octets] if x >= octets else 0
            b, c = precedente[x], precedente[x - octets] if x >= octets else 0
            if filtre == 1:
                ligne[x] = (ligne[x] + a) & 255
            elif filtre == 2:
                ligne[x] = (ligne[x] + b) & 255
            elif filtre == 3:
                ligne[x] = (ligne[x] + (a + b) // 2) & 255
            elif filtre == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                ligne[x] = (ligne[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        lignes.append([tuple(ligne[x:x + 3]) for x in range(0, pas, octets)])
        precedente = ligne
    return largeur, hauteur, lignes


def rendre(svg, rendu):
    """The SVG as a PNG drawn by rsvg-convert or by headless Chromium."""
    png = svg[:-4] + "." + rendu + ".png"
    if rendu == "rsvg":
        subprocess.run(["rsvg-convert", svg, "-o", png], check=True, timeout=120)
    else:
        racine = ET.parse(svg).getroot()
        profil = tempfile.mkdtemp(dir=DOSSIER)
        subprocess.run(["chromium", "--headless=new", *(["--no-sandbox"] if os.getuid() == 0 else []), "--disable-gpu",
                        "--disable-background-networking", "--disable-component-update", "--disable-sync",
                        "--no-first-run", "--hide-scrollbars", "--user-data-dir=" + profil, "--screenshot=" + png,
                        "--window-size=%s,%s" % (racine.get("width"), racine.get("height")), "file://" + svg],
                       check=True, timeout=120, capture_output=True)
    return lire_png(png)


def traits(image, svg):
    """The lines of an image, one per panel of the plot (its frame in the SVG): the coloured pixels (text,
    frames and grid are grey) inside the frame, as {x: [y...]}, kept when they cross most of the image. A
    line broken where samples were missed is still one line, whatever its ends' heights."""
    largeur, hauteur, lignes = image
    cadres = [(float(r.get("y")), float(r.get("y")) + float(r.get("height")))
              for r in ET.parse(svg).getroot().iter("{http://www.w3.org/2000/svg}rect") if r.get("fill") == "none"]
    bandes = []
    for haut, bas in cadres:
        bande = {}
        for y in range(max(0, int(haut) - 2), min(hauteur, int(bas) + 3)):
            for x, (r, g, b) in enumerate(lignes[y]):
                if max(r, g, b) - min(r, g, b) > 60:
                    bande.setdefault(x, []).append(y)
        bandes.append(bande)
    return [b for b in bandes if b and max(b) - min(b) > 0.8 * largeur]


def hauteur_moyenne(bande, debut, fin):
    ys = [y for x in range(debut, fin) for y in bande.get(x, [])]
    return sum(ys) / len(ys)


def verifier_image(svg, colonnes, monte, quoi, temps, periode):
    """One line per column, each across the whole plot, the one numbered `monte` rising left to right. The
    rows' times `temps` place the samples: a line may be broken only between two rows more than one and a
    half periods apart (samples missed, across which the plot may leave the line open), nowhere else."""
    manques = [(a, b) for a, b in zip(temps, temps[1:]) if (b - a).total_seconds() * 1000 > 1.5 * periode]
    for rendu in ("rsvg", "chromium"):
        bandes = traits(rendre(svg, rendu), svg)
        if not verifier(len(bandes) == colonnes, "%s, %s: %d lines, not %d" % (quoi, rendu, len(bandes), colonnes)):
            continue
        for k, bande in enumerate(bandes):
            gauche, droite = min(bande), max(bande)
            # A row's x, from the first and last samples' (the line's caps, under a pixel, aside).
            place = lambda t: gauche + (t - temps[0]) / (temps[-1] - temps[0]) * (droite - gauche)
            permis = [(place(a) - 2, place(b) + 2) for a, b in manques]
            trous = [x for x in range(gauche, droite + 1)
                     if x not in bande and not any(de < x < a for de, a in permis)]
            verifier(not trous, "%s, %s: line %d broken at x = %s" % (quoi, rendu, k, trous[:5]))
        bande = bandes[monte]
        gauche, droite = min(bande), max(bande)
        cinq = (droite - gauche) // 20
        debut, fin = hauteur_moyenne(bande, gauche, gauche + cinq), hauteur_moyenne(bande, droite - cinq, droite + 1)
        verifier(debut - fin > 60, "%s, %s: the ramp goes from y %.0f to y %.0f" % (quoi, rendu, debut, fin))


def tracer(csv_, svg, attendu=0):
    debut = time.monotonic()
    r = sonde("plot", csv_, "-o", svg)
    duree = time.monotonic() - debut
    verifier(r.returncode == attendu, "plot %s exited %d: %s" % (os.path.basename(csv_), r.returncode, r.stderr))
    return r, duree


def cas_graphique():
    # A ramp (ead:2 over three seconds) and two steady channels, plotted at the end of the recording.
    f, svg = chemin("rampe.csv"), chemin("rampe.svg")
    r = sonde("record", "ead:2,eb:1,rsb:1", "--period", "50", "--duration", "3", "--out", f, "--plot", svg)
    verifier(r.returncode == 0, "record --plot: %s" % r.stderr)
    print(r.stderr.strip())
    _, rangees = lire_releve(open(f, encoding="utf-8").read())
    racine = ET.parse(svg).getroot()
    verifier(racine.tag == "{http://www.w3.org/2000/svg}svg", "root element %s" % racine.tag)
    titres = [t.text for t in racine.iter("{http://www.w3.org/2000/svg}text")]
    for titre in ("ead:2", "eb:1 EB fictive 1", "rsb:1 Verr. Num."):
        verifier(titre in titres, "no panel titled %r" % titre)
    verifier_image(svg, 3, 0, "ramp", [t for t, _ in rangees], 50)
    # The same recording in the spreadsheets' dialect gives the same image.
    virgule = chemin("rampe_virgule.csv")
    with open(f, encoding="utf-8") as entree, open(virgule, "w", encoding="utf-8-sig") as sortie:
        sortie.write(entree.readline().replace(",", ";"))
        for ligne in entree:
            temps, reste = ligne.split(",", 1)
            sortie.write(temps + ";" + reste.replace(",", ";").replace(".", ","))
    tracer(virgule, chemin("rampe_virgule.svg"))
    verifier(open(chemin("rampe_virgule.svg")).read() == open(svg).read(), "the decimal-comma CSV plots otherwise")

    # Files that cannot be plotted: status 1, one line naming the trouble, no image, nothing left.
    entete = "time,ead:0 secondes du jour,eb:1 EB fictive 1\n"
    rangee = "2026-12-25T20:39:53.%03d+01:00,53.%03d,1\n"
    deux = rangee % (38, 38) + rangee % (138, 138)
    for nom, contenu, message in [
        ("vide", "", "not a recording of sonde record"),
        ("entete", entete, "no rows to plot"),
        ("une", entete + rangee % (38, 38), "a single row"),
        ("colonne_vide", entete.replace("\n", ",light:1 Num Lock\n") + deux.replace("\n", ",\n"),
         "column 'light:1 Num Lock' has no number to plot"),
        ("texte", entete + deux.replace(",1\n", ",abc\n", 1), "line 2: 'abc' in column 'eb:1 EB fictive 1' is not a number"),
        ("champs", entete + deux.replace(",1\n", "\n", 1), "line 2: 2 fields, not 3"),
        ("heure", entete + deux.replace("T20", " 20", 1), "is not a time"),
        ("autre", "a,b\n1,2\n3,4\n", "not a recording of sonde record"),
    ]:
        refuse = chemin(nom + ".csv")
        open(refuse, "w").write(contenu)
        avant = sorted(os.listdir(DOSSIER))
        r, _ = tracer(refuse, chemin(nom + ".svg"), 1)
        verifier(len(r.stderr.splitlines()) == 1 and message in r.stderr, "plot of %s said %r" % (nom, r.stderr))
        verifier(sorted(os.listdir(DOSSIER)) == avant, "plot of %s left %s" % (nom, set(os.listdir(DOSSIER)) - set(avant)))

    # 10^6 rows of 1 ms: a small file in which both extremes, one sample each, are still drawn.
    grand, svg = chemin("grand.csv"), chemin("grand.svg")
    haut, bas, n = 654321, 234567, 1000000
    with open(grand, "w") as sortie:
        sortie.write("time,ead:0 secondes du jour,eb:1 EB fictive 1\n")
        debut = datetime.datetime(2026, 12, 25, 20, 0, tzinfo=datetime.timezone(datetime.timedelta(hours=1)))
        for k in range(n):
            t = debut + datetime.timedelta(milliseconds=k)
            v = 1000 if k == haut else -1000 if k == bas else (k % 1000) / 1000
            sortie.write("%s,%s,%d\n" % (t.isoformat(timespec="milliseconds"), v, (k // 100000) % 2))
    _, duree = tracer(grand, svg)
    taille = os.path.getsize(svg)
    print("plot of %d rows (%.1f MB of CSV): %.2f s, %d bytes of SVG" % (n, os.path.getsize(grand) / 1e6, duree, taille))
    verifier(taille < 1000000, "the plot of 10^6 rows takes %d bytes" % taille)
    bandes = traits(rendre(svg, "rsvg"), svg)
    if verifier(len(bandes) == 2, "plot of 10^6 rows: %d lines, not 2" % len(bandes)):
        bande = bandes[0]
        gauche, droite = min(bande), max(bande)
        en_y = echelle_y(svg, 0)
        for k, valeur, extreme in ((haut, 1000, min), (bas, -1000, max)):
            x = round(gauche + k / (n - 1) * (droite - gauche))
            pres = [y for c in range(x - 2, x + 3) for y in bande.get(c, [])]
            # The line reaches the y of the sample's value, read from the panel's own scale.
            verifier(pres and abs(extreme(pres) - en_y(valeur)) <= 2,
                     "the sample %d (%d, at y %.1f) is not drawn at x = %d: the line there reaches y %s"
                     % (k, valeur, en_y(valeur), x, extreme(pres) if pres else None))

    # A recording across midnight: the first tick of the new day shows its date under the time.
    minuit, svg = chemin("minuit.csv"), chemin("minuit.svg")
    with open(minuit, "w") as sortie:
        sortie.write("time,ead:0 secondes du jour,eb:1 EB fictive 1\n")
        debut = datetime.datetime(2026, 12, 31, 23, 59, 50, tzinfo=datetime.timezone(datetime.timedelta(hours=1)))
        for k in range(5):
            sortie.write("%s,%d,1\n" % ((debut + datetime.timedelta(seconds=5 * k)).isoformat(timespec="milliseconds"),
                                        (50 + 5 * k) % 60))
    tracer(minuit, svg)
    textes = [(t.text, float(t.get("x")), float(t.get("y"))) for t in ET.parse(svg).getroot().iter(SVG + "text")]
    dates = [t for t in textes if re.fullmatch(r"\d{4}-\d\d-\d\d", t[0])]
    zero = [t for t in textes if t[0] == "00:00:00"]
    legende = [t for t in textes if t[0].startswith("time (")]
    verifier(len(dates) == 1 and dates[0][0] == "2027-01-01" and zero and dates[0][1] == zero[0][1]
             and zero[0][2] < dates[0][2] < legende[0][2] - 12,
             "across midnight: dates %s, the tick 00:00:00 %s, the caption %s" % (dates, zero, legende))
    verifier(not [t for t in ET.parse(chemin("rampe.svg")).getroot().iter(SVG + "text")
                  if re.fullmatch(r"\d{4}-\d\d-\d\d", t.text)], "a plot within one day shows a date on its axis")


def echelle_y(svg, panneau):
    """The value-to-y map of a panel of the plot, from two of its y labels (their baseline is 4 below the y)."""
    racine = ET.parse(svg).getroot()
    cadres = [r for r in racine.iter(SVG + "rect") if r.get("fill") == "none"]
    haut = float(cadres[panneau].get("y"))
    bas = haut + float(cadres[panneau].get("height"))
    reperes = sorted((float(t.get("y")) - 4, float(t.text)) for t in racine.iter(SVG + "text")
                     if t.get("text-anchor") == "end" and t.get("fill") == "#444444" and haut <= float(t.get("y")) - 4 <= bas)
    (y0, v0), (y1, v1) = reperes[0], reperes[-1]
    return lambda v: y0 + (v - v0) * (y1 - y0) / (v1 - v0)


def cas_readme():
    svg = ARGUMENT
    r, _ = tracer(svg[:-4] + ".csv", chemin("readme.svg"))
    verifier(open(chemin("readme.svg"), "rb").read() == open(svg, "rb").read(),
             "%s is not what sonde plot makes of %s" % (svg, os.path.basename(svg[:-4] + ".csv")))


{"canaux": cas_canaux, "bilan": cas_bilan, "graphique": cas_graphique, "readme": cas_readme,
 "tableur": cas_tableur}[GROUPE]()
subprocess.run(["rm", "-rf", DOSSIER])
if echecs:
    print("%d failure(s) in %s" % (len(echecs), GROUPE), file=sys.stderr)
    sys.exit(1)
print("%s: all checks passed" % GROUPE)

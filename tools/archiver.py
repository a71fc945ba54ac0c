"""Writes a release archive that depends only on the files it holds: entries
in the order of their paths, every one dated SECONDS (the commit's time),
owned by 0:0 with no names, 0755 for folders and for files their owner may
run, 0644 for the rest; a gzip stream with no file name and no time. Two
builds of one commit thus give the same bytes.
    archiver.py ARCHIVE.zip|ARCHIVE.tar.gz FOLDER SECONDS
The archive holds FOLDER under its own name; it appears only once whole."""
import gzip
import io
import os
import stat
import sys
import tarfile
import time
import zipfile


def entrees(dossier):
    """(path in the archive, path on disk, is a folder), parents first, sorted."""
    racine = os.path.dirname(os.path.abspath(dossier))
    trouvees = []
    for chemin, dossiers, fichiers in os.walk(dossier):
        for nom in dossiers + fichiers:
            complet = os.path.join(chemin, nom)
            trouvees.append((os.path.relpath(complet, racine), complet, os.path.isdir(complet)))
    trouvees.append((os.path.basename(os.path.abspath(dossier)), dossier, True))
    return sorted(trouvees, key=lambda e: e[0].split(os.sep))


def mode(complet, est_dossier):
    return 0o755 if est_dossier or os.stat(complet).st_mode & stat.S_IXUSR else 0o644


def zip_(archive, dossier, secondes):
    # DOS times are local and start in 1980: the commit's time in UTC, from 1980 on.
    date = time.gmtime(max(secondes, 315532800))[:6]
    with zipfile.ZipFile(archive, "w") as z:
        for nom, complet, est_dossier in entrees(dossier):
            info = zipfile.ZipInfo(nom.replace(os.sep, "/") + ("/" if est_dossier else ""), date)
            info.create_system = 3  # Unix, so that the mode below is read
            info.external_attr = ((stat.S_IFDIR if est_dossier else stat.S_IFREG) | mode(complet, est_dossier)) << 16
            if est_dossier:
                info.external_attr |= 0x10  # the MS-DOS folder flag
                z.writestr(info, b"")
            else:
                info.compress_type = zipfile.ZIP_DEFLATED
                with open(complet, "rb") as f:
                    z.writestr(info, f.read(), compresslevel=9)


def tar_gz(archive, dossier, secondes):
    with open(archive, "wb") as brut, gzip.GzipFile(filename="", mode="wb", fileobj=brut, mtime=0) as gz:
        with tarfile.open(fileobj=gz, mode="w", format=tarfile.USTAR_FORMAT) as t:
            for nom, complet, est_dossier in entrees(dossier):
                info = tarfile.TarInfo(nom.replace(os.sep, "/"))
                info.mtime = secondes
                info.mode = mode(complet, est_dossier)
                info.uid = info.gid = 0
                info.uname = info.gname = ""
                if est_dossier:
                    info.type = tarfile.DIRTYPE
                    t.addfile(info)
                else:
                    with open(complet, "rb") as f:
                        contenu = f.read()
                    info.size = len(contenu)
                    t.addfile(info, io.BytesIO(contenu))


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    archive, dossier, secondes = sys.argv[1], sys.argv[2], int(sys.argv[3])
    if archive.endswith(".zip"):
        ecrire = zip_
    elif archive.endswith(".tar.gz"):
        ecrire = tar_gz
    else:
        sys.exit("archiver.py: " + archive + ": neither .zip nor .tar.gz")
    ecrire(archive + ".part", dossier, secondes)
    os.replace(archive + ".part", archive)


main()

"""Every entry of the release archives and of the wheel, read back from the
files (tarfile, zipfile), whatever the disk they were made from held: under
the archive's one folder (the wheel: the package and its dist-info), in the
order of their paths, folders and regular files only, dated SECONDS, owned
by 0:0 with no names (tar), Unix modes 0755 for folders and for programs and
libraries (ELF, PE), 0644 for the rest (the wheel's RECORD: the 0664 its
builder gives it); gzip streams with no name and no time. The CHANGELOG of
each archive dates its newest release, VERSION, by the day of SECONDS.
    entrees.py SECONDS VERSION ARCHIVE...
"""
import stat
import sys
import tarfile
import time
import zipfile

secondes, version, archives = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
# DOS times start in 1980 and count seconds by twos.
date_dos = time.gmtime(max(secondes, 315532800))[:5] + (time.gmtime(max(secondes, 315532800))[5] // 2 * 2,)
jour = time.strftime("%Y-%m-%d", time.gmtime(secondes))
echecs = []


def mode_attendu(contenu):
    if contenu is None:
        return 0o755
    return 0o755 if contenu[:4] == b"\x7fELF" or contenu[:2] == b"MZ" else 0o644


def verifier_ordre(archive, noms):
    cles = [n.rstrip("/").split("/") for n in noms]
    if cles != sorted(cles):
        echecs.append("%s: entries out of the order of their paths" % archive)


def verifier_changelog(archive, nom, contenu):
    if nom.endswith("/CHANGELOG.md"):
        titres = [l for l in contenu.decode("utf-8").splitlines() if l.startswith("## ")]
        if not titres or titres[0] != "## %s (%s)" % (version, jour):
            echecs.append("%s: CHANGELOG's newest release is %r, not '## %s (%s)'"
                          % (archive, titres[0] if titres else None, version, jour))


def tar_gz(archive, dossier):
    with open(archive, "rb") as f:
        entete = f.read(10)
    if entete[3] & 0x08 or entete[4:8] != b"\0\0\0\0":
        echecs.append("%s: the gzip stream carries a name or a time" % archive)
    noms = []
    with tarfile.open(archive, "r:gz") as t:
        for m in t.getmembers():
            noms.append(m.name)
            contenu = t.extractfile(m).read() if m.isfile() else None
            faits = (m.type, m.mode, m.uid, m.gid, m.uname, m.gname, m.mtime)
            attendus = (tarfile.DIRTYPE if contenu is None else tarfile.REGTYPE, mode_attendu(contenu),
                        0, 0, "", "", secondes)
            if not (m.isdir() or m.isfile()) or faits != attendus:
                echecs.append("%s: %s is (type, mode, uid, gid, uname, gname, mtime) %r, not %r"
                              % (archive, m.name, faits, attendus))
            if m.name != dossier and not m.name.startswith(dossier + "/"):
                echecs.append("%s: %s lies outside %s" % (archive, m.name, dossier))
            if contenu is not None:
                verifier_changelog(archive, m.name, contenu)
    if not noms or noms[0] != dossier:
        echecs.append("%s: does not open with its folder %s" % (archive, dossier))
    verifier_ordre(archive, noms)


def zip_(archive, racines):
    noms = []
    with zipfile.ZipFile(archive) as z:
        for i in z.infolist():
            noms.append(i.filename)
            dossier = i.filename.endswith("/")
            contenu = None if dossier else z.read(i)
            mode = i.external_attr >> 16
            if i.filename.endswith(".dist-info/RECORD"):
                attendu = 0o664
            else:
                attendu = (stat.S_IFDIR if dossier else stat.S_IFREG) | mode_attendu(contenu)
            faits, attendus = (i.create_system, mode, i.date_time), (3, attendu, date_dos)
            if faits != attendus:
                echecs.append("%s: %s is (system, mode, date) (%d, %s, %r), not (%d, %s, %r)"
                              % (archive, i.filename, faits[0], oct(faits[1]), faits[2], 3, oct(attendu), date_dos))
            if i.filename.split("/")[0] not in racines or ".." in i.filename.split("/"):
                echecs.append("%s: %s lies outside %s" % (archive, i.filename, " and ".join(racines)))
            if contenu is not None:
                verifier_changelog(archive, i.filename, contenu)
    if not noms:
        echecs.append("%s: empty" % archive)
    return noms


for archive in archives:
    nom = archive.rsplit("/", 1)[-1]
    if nom.endswith(".tar.gz"):
        tar_gz(archive, nom[:-len(".tar.gz")])
    elif nom.endswith(".whl"):
        zip_(archive, ("systemepc", "systemepc-%s.dist-info" % version))
    elif nom.endswith(".zip"):
        noms = zip_(archive, (nom[:-len(".zip")],))
        if noms[:1] != [nom[:-len(".zip")] + "/"]:
            echecs.append("%s: does not open with its folder" % archive)
        verifier_ordre(archive, noms)
    else:
        echecs.append("%s: neither an archive nor a wheel" % archive)
for e in echecs:
    print("FAIL: " + e, file=sys.stderr)
if echecs:
    sys.exit(1)
print("%d files: every entry dated %d, owned and moded as a release is" % (len(archives), secondes))

"""The Python module against the built shared object (SYSTEMEPC_SO), with
the system's python3; the list of entries written out by hand (EXPORTS) and
the C header (ENTETE) as references."""
import ctypes
import math
import os
import threading
import unittest

import systemepc
from systemepc import Instrument

BIBLIOTHEQUE = os.environ["SYSTEMEPC_SO"]
TYPES_C = {
    "unsigned short": ctypes.c_ushort, "unsigned int": ctypes.c_uint, "double": ctypes.c_double,
    "float": ctypes.c_float, "const double*": ctypes.POINTER(ctypes.c_double),
    "const float*": ctypes.POINTER(ctypes.c_float), "const char*": ctypes.c_char_p,
}


def prototypes_du_entete():
    """name: (result type, [argument types]) from the x86-64 prototypes of include/systemepc.h."""
    import re
    prototypes = {}
    with open(os.environ["ENTETE"], encoding="ascii") as f:
        for ligne in f:
            m = re.match(r"/\*\s*\d+ \*/ SYSTEMEPC_IMPORT (.+?) SYSTEMEPC_\w+ (\w+)\((.*)\);", ligne)
            if m:
                arguments = [] if m.group(3) == "void" else [a.rsplit(" ", 1)[0] for a in m.group(3).split(", ")]
                prototypes[m.group(2)] = (TYPES_C[m.group(1)], [TYPES_C[a] for a in arguments])
    return prototypes


class Declarations(unittest.TestCase):
    def test_toutes_les_entrees_publiees(self):
        with open(os.environ["EXPORTS"], encoding="ascii") as f:
            lignes = [ligne.split() for ligne in f if ligne.strip() and not ligne.startswith("#")]
        # name, ordinal, convention, result kind, 32-bit stack bytes, argument kinds
        publiees = {c[0]: (int(c[1]), c[2], c[3], tuple(c[5:])) for c in lignes}
        declarees = {e.nom: (e.ordinal, e.convention, e.resultat, tuple(s for s, _ in e.arguments))
                     for e in systemepc.ENTREES}
        self.assertEqual(declarees, publiees)

    def test_types_du_entete_c(self):
        prototypes = prototypes_du_entete()
        self.assertEqual(len(prototypes), 111)
        fonctions = systemepc.charger(BIBLIOTHEQUE)
        self.assertEqual(set(fonctions), set(prototypes))
        for nom, (resultat, arguments) in prototypes.items():
            with self.subTest(nom=nom):
                self.assertEqual(fonctions[nom].restype, resultat)
                self.assertEqual(list(fonctions[nom].argtypes), arguments)


class Instrument_(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.pc = Instrument(BIBLIOTHEQUE)

    def test_titres_et_noms_en_windows_1252(self):
        pc = self.pc
        self.assertEqual(pc.titre(), "Système PC")
        self.assertEqual(pc.detail(), "DLL (32 bits) pour système PC, par Tobrevaz, le 21 avril 2010")
        self.assertEqual(pc.appeler("titreparamdouble", 1e300), "Système PC")
        cas = [("ea", 0, "base", "secondes dans minute"), ("ead", 0, "doubles", "secondes du jour"),
               ("ead", 2, "base", ""), ("sb", 2, "base", "Arrêt Défil"), ("rsb", 3, "texte", "CD ouvert"),
               ("sad", 0, "std_c", "sortie analogique fictive"), ("eb", 1, "doubles", "EB fictive 1"),
               ("sa", 1, "base", "")]
        for operation, n, famille, attendu in cas:
            with self.subTest(operation=operation, n=n, famille=famille):
                self.assertEqual(pc.name(operation, n, famille), attendu)

    def test_lectures_ecritures_par_famille(self):
        pc = self.pc
        self.assertEqual(pc.write("sad", 0, 0.1), 0.1)
        self.assertEqual(pc.read("rsad", 0, "std_c", "c"), 0.1)
        self.assertEqual(pc.write("sad", 0, 2.5, "texte"), " 2.50000000000000E+0000")
        self.assertEqual(pc.read("rsad", 0, "doubles", "std"), 2.5)
        self.assertEqual(pc.write("sa", 0, 0x12345, "std_c"), 0x2345)
        self.assertEqual(pc.read("rsa", 0), 0x2345)
        self.assertEqual(pc.write("sb", 6, 42.4, "doubles"), 777.0)
        self.assertEqual(pc.read("rsb", 6), 42)
        self.assertEqual(pc.read("eb", 1, "texte"), " 1.00000000000000E+0000")
        self.assertEqual(pc.read("eb", "2", "texte", "c"), " 7.77000000000000E+0002")
        self.assertEqual(pc.read("eb", 2), systemepc.ERREUR_ENTIERE)
        self.assertEqual(pc.read("ead", 3), systemepc.ERREUR_REELLE)
        self.assertEqual(pc.read("ead", 5, "simple_pointeur"), -777.0)  # through the pointer
        self.assertEqual(pc.appeler("psad", 0, 3.0), 3.0)
        self.assertEqual(pc.appeler("stdsas", 0, 0.1), 0.10000000149011612)
        self.assertEqual(pc.appeler("ceas", 9), 77.76999664306641)
        self.assertEqual(pc.appeler("stdneadstr", None), "secondes du jour")  # a null text reads as 0

    def test_horloge(self):
        pc = self.pc
        entiere, reelle = pc.read("ea", 0, "std_c"), pc.read("ead", 0)
        self.assertTrue(0.0 <= reelle < 60.0)
        self.assertIn(math.floor(reelle), (entiere, (entiere + 1) % 60))
        date = pc.read("ead", 1, "doubles")
        self.assertGreater(date, 40289.0)
        texte = pc.read("ead", 1, "texte")
        self.assertEqual(len(texte), 23)
        self.assertTrue(texte.endswith("E+0004"))

    def test_tiroir_sans_lecteur(self):
        pc = self.pc
        self.assertEqual(pc.write("sb", 3, 1), 1)
        self.assertEqual(pc.read("rsb", 3, "std_c", "std"), 1)
        self.assertEqual(pc.write("sb", 3, 0, "texte"), " 0.00000000000000E+0000")
        self.assertEqual(pc.read("rsb", 3), 0)

    def test_valeurs_par_fil(self):
        fautes = []

        def travailler(k):
            for i in range(2000):
                x = k * 10000.0 + i
                if self.pc.appeler("psad", 0, x) != x:
                    fautes.append((k, i))
        fils = [threading.Thread(target=travailler, args=(k,)) for k in range(4)]
        for f in fils:
            f.start()
        for f in fils:
            f.join()
        self.assertEqual(fautes, [])

    def test_erreurs_du_module(self):
        with self.assertRaises(LookupError):
            self.pc.read("ea", 0, "doubles")
        with self.assertRaises(TypeError):
            self.pc.appeler("sb", 1)


if __name__ == "__main__":
    unittest.main()

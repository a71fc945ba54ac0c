"""What the tests of the Python package share, run by Debian's python3 with the
package from bindings/python: the built shared object (SYSTEMEPC_SO) and the
instrument's answers written out by hand (REPONSES, tests/reponses/reponses.txt)."""
import os
import re
from typing import Iterator, List, NamedTuple

import pytest

import systemepc

BIBLIOTHEQUE = os.environ["SYSTEMEPC_SO"]


class Plage(NamedTuple):
    """Channels premier to dernier of an operation, their answer and, for a write, its read-back."""
    operation: str
    premier: int
    dernier: int
    reponse: str
    relu: str


class Reponses:
    """The lines of the file as words, a text in double quotes decoded from Windows-1252."""

    def __init__(self, chemin: str) -> None:
        def octet(m: "re.Match[str]") -> str:
            return bytes([int(m.group(1), 16)]).decode("cp1252")
        self.lignes: List[List[str]] = []
        with open(chemin, encoding="ascii") as f:
            for ligne in f:
                if ligne.strip() and not ligne.startswith("#"):
                    self.lignes.append([re.sub(r"\\x([0-9A-Fa-f]{2})", octet, t) if g else m
                                        for g, t, m in re.findall(r'(")([^"]*)"|(\S+)', ligne)])

    def suite(self, *debut: str) -> List[str]:
        return next(l[len(debut):] for l in self.lignes if tuple(l[:len(debut)]) == debut)

    def texte(self, sujet: str) -> str:
        return self.suite(sujet)[0]

    def plages(self, operation: str) -> List[Plage]:
        return [Plage(l[0], int(l[1]), int(l[2]), l[3], l[4] if len(l) > 4 else "")
                for l in self.lignes if l[0] == operation and len(l) >= 4]

    def plage(self, operation: str, n: int) -> Plage:
        return next(p for p in self.plages(operation) if p.premier <= n <= p.dernier)

    def nom(self, operation: str, n: int) -> str:
        return self.plage(operation, n).reponse


REPONSES = Reponses(os.environ["REPONSES"])
ERREUR_ENTIERE = int(REPONSES.suite("erreur", "entier")[0])
ERREUR_REELLE = float(REPONSES.suite("erreur", "reel")[0])


@pytest.fixture
def pc() -> Iterator[systemepc.Instrument]:
    """The instrument of the built library. Its remembered outputs belong to
    the process: a test that reads one back writes it first."""
    with systemepc.Instrument(BIBLIOTHEQUE) as instrument:
        yield instrument

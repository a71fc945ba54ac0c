"""What the tests of the Python package share, run by Debian's python3 with the
package from bindings/python: the built shared object (SYSTEMEPC_SO)."""
import os
from typing import Iterator

import pytest

import systemepc

BIBLIOTHEQUE = os.environ["SYSTEMEPC_SO"]


@pytest.fixture
def pc() -> Iterator[systemepc.Instrument]:
    """The instrument of the built library. Its remembered outputs belong to
    the process: a test that reads one back writes it first."""
    with systemepc.Instrument(BIBLIOTHEQUE) as instrument:
        yield instrument

"""The wheel carries a shared object and no Python extension: setuptools
alone would call it pure (installed into purelib, tagged py3-none-any).
This marks it for the platform instead, installed into platlib under the
tag that tools/paquet_python.sh gives from the glibc policy of the Linux
files (SYSTEMEPC_ETIQUETTE)."""
import os

from setuptools import setup
from setuptools.dist import Distribution
from wheel.bdist_wheel import bdist_wheel


class distribution_binaire(Distribution):
    def has_ext_modules(self):
        return True


class roue_plateforme(bdist_wheel):
    def get_tag(self):
        etiquette = os.environ.get("SYSTEMEPC_ETIQUETTE")
        if not etiquette:
            raise SystemExit("setup.py: SYSTEMEPC_ETIQUETTE names no platform tag (build with tools/paquet_python.sh)")
        return "py3", "none", etiquette


setup(distclass=distribution_binaire, cmdclass={"bdist_wheel": roue_plateforme})

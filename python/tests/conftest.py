"""Shared fixtures of the Python tests.

Run through CTest (ctest -R '^python$'), or directly with the build tree's
package on the path:  PYTHONPATH=<build>/python /usr/bin/python3 -m pytest python/tests
The programs tarnu and qv_read_counts are taken from that build tree unless
QUORVIX_TARNU / QUORVIX_READ_COUNTS name them.
"""
import os
import pathlib
import subprocess

import pytest

import quorvix

SOURCE_DIR = pathlib.Path(__file__).resolve().parents[2]
SHARED_DIR = SOURCE_DIR.parent / "shared"
EXAMPLE_DIR = SOURCE_DIR / "example"
# <build>/python/quorvix/__init__.py -> <build>
BUILD_DIR = pathlib.Path(quorvix.__file__).resolve().parents[2]


def _program(env_name, relative):
    path = pathlib.Path(os.environ.get(env_name, BUILD_DIR / relative))
    if not path.is_file():
        pytest.skip(f"{path} is not built (set {env_name})")
    return path


@pytest.fixture(scope="session")
def tarnu_program():
    return _program("QUORVIX_TARNU", "tarnu")


@pytest.fixture(scope="session")
def read_counts_program():
    return _program("QUORVIX_READ_COUNTS", "python/qv_read_counts")


def cxx_read_counts(program, path, fmt=None):
    """(name, atoms, bonds) per molecule, as the C++ reading loop gives them."""
    args = [str(program), str(path)] + ([fmt] if fmt else [])
    out = subprocess.run(args, check=True, capture_output=True, text=True).stdout
    rows = []
    for line in out.splitlines():
        name, atoms, bonds = line.rsplit("\t", 2)
        rows.append((name, int(atoms), int(bonds)))
    return rows


def require_format(name):
    if name not in {f.lower() for f in quorvix.formats()}:
        pytest.skip(f"format '{name}' is not registered yet")


@pytest.fixture
def example_ligand():
    return next(iter(quorvix.read(EXAMPLE_DIR / "ligand.xyz")))


@pytest.fixture
def example_protein():
    return next(iter(quorvix.read(EXAMPLE_DIR / "protein.xyz")))

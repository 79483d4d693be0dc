"""Reading and writing through the format registry.

Each format's cases run when its format object is registered and skip with a
message otherwise, so they cover new readers as they land."""
import math
import pathlib

import numpy as np
import pytest

import quorvix
from conftest import EXAMPLE_DIR, SHARED_DIR, cxx_read_counts, require_format

DATA_DIR = pathlib.Path(__file__).parent / "data"

# SMILES for the files RDKit (an independent toolkit) writes for the SD and
# SMILES cases: a ring, an aromatic heterocycle, a charge, a salt.
PEER_SMILES = ["CCO", "c1ccccc1O", "c1ccncc1C(=O)N", "CC(=O)[O-].[Na+]", "C1CCC2CCCCC2C1"]


def _two_xyz(tmp_path):
    # Two molecules in one XYZ file, parted by an empty line.
    text = (EXAMPLE_DIR / "ligand.xyz").read_text() + "\n" + (EXAMPLE_DIR / "protein.xyz").read_text()
    path = tmp_path / "two.xyz"
    path.write_text(text)
    return path


def _peer_sd(tmp_path):
    Chem = pytest.importorskip("rdkit.Chem")
    path = tmp_path / "peer.sdf"
    with Chem.SDWriter(str(path)) as w:
        for i, smi in enumerate(PEER_SMILES):
            mol = Chem.MolFromSmiles(smi)
            mol.SetProp("_Name", f"peer{i}")
            w.write(mol)
    return path


def _peer_smi(tmp_path):
    path = tmp_path / "peer.smi"
    path.write_text("".join(f"{smi} peer{i}\n" for i, smi in enumerate(PEER_SMILES)))
    return path


def _shared(relative):
    def make(tmp_path):
        path = SHARED_DIR / relative
        if not path.is_file():
            pytest.skip(f"{path} is absent")
        return path
    return make


# (format, how to get the file): every case is read by the C++ loop and by
# quorvix.read, and the two must agree molecule by molecule.
READ_CASES = [
    ("xyz", lambda tmp: EXAMPLE_DIR / "ligand.xyz"),
    ("xyz", lambda tmp: EXAMPLE_DIR / "protein.xyz"),
    ("xyz", _two_xyz),
    ("mol2", lambda tmp: DATA_DIR / "ethanol_benzene.mol2"),
    ("sdf", _peer_sd),
    ("smi", _peer_smi),
    ("pdb", _shared("data/pdb-real/pdb/1aku.pdb")),
    ("pdb", _shared("data/water/dev/1c5c_receptor.pdb")),
    ("pdb", _shared("data/water/dev/1c5c_ligand.pdb")),
]


@pytest.mark.parametrize("fmt,make", READ_CASES, ids=[f"{c[0]}-{i}" for i, c in enumerate(READ_CASES)])
def test_read_agrees_with_the_cxx_reader(fmt, make, tmp_path, read_counts_program):
    require_format(fmt)
    path = make(tmp_path)
    expected = cxx_read_counts(read_counts_program, path)
    got = [(m.name, len(m.atoms), len(m.bonds)) for m in quorvix.read(path)]
    assert got == expected
    assert len(got) >= 1


def test_xyz_counts_by_hand(tmp_path):
    # ligand.xyz: 17 atom lines; one six-membered ring, so 17 - 1 + 1 bonds.
    # protein.xyz: count line 288. The two-molecule file holds both.
    mols = list(quorvix.read(_two_xyz(tmp_path)))
    assert [len(m) for m in mols] == [17, 288]
    assert len(mols[0].bonds) == 17
    assert mols[0].name == "example ligand (made up for the bundled example)"


@pytest.mark.parametrize("fmt,expected_names,expected_atoms", [
    ("mol2", ["ethanol", "benzene"], [9, 12]),
])
def test_hand_written_file_counts(fmt, expected_names, expected_atoms):
    require_format(fmt)
    mols = list(quorvix.read(DATA_DIR / "ethanol_benzene.mol2"))
    assert [m.name for m in mols] == expected_names
    assert [len(m) for m in mols] == expected_atoms
    assert [len(m.bonds) for m in mols] == [8, 12]


def test_sd_molecule_and_heavy_atom_counts_match_rdkit(tmp_path):
    require_format("sdf")
    Chem = pytest.importorskip("rdkit.Chem")
    path = _peer_sd(tmp_path)
    peers = [m for m in Chem.SDMolSupplier(str(path))]
    mols = list(quorvix.read(path))
    assert len(mols) == len(peers)
    for mol, peer in zip(mols, peers):
        heavy = sum(1 for a in mol.atoms if a.atomic_number != 1)
        assert heavy == peer.GetNumHeavyAtoms()


def test_format_names_ignore_case_and_can_be_given(tmp_path):
    path = tmp_path / "ligand.TXT"
    path.write_text((EXAMPLE_DIR / "ligand.xyz").read_text())
    by_name = list(quorvix.read(path, format="XYZ"))
    assert len(by_name) == 1 and len(by_name[0]) == 17
    upper = tmp_path / "ligand.XYZ"
    upper.write_text(path.read_text())
    assert len(next(iter(quorvix.read(upper)))) == 17


def test_read_string_and_to_string_round_trip(example_ligand):
    text = example_ligand.to_string("xyz")
    again = quorvix.read_string(text, "xyz")
    assert len(again) == 1
    assert again[0].name == example_ligand.name
    assert [a.element for a in again[0].atoms] == [a.element for a in example_ligand.atoms]
    # XYZ keeps 5 decimals.
    np.testing.assert_allclose(again[0].coordinates, example_ligand.coordinates, atol=5e-6)


def test_write_many_and_read_back(tmp_path, example_ligand, example_protein):
    path = tmp_path / "both.xyz"
    quorvix.write([example_ligand, example_protein], path)
    back = list(quorvix.read(path))
    assert [len(m) for m in back] == [17, 288]
    quorvix.write(example_ligand, tmp_path / "one.xyz")
    assert len(list(quorvix.read(tmp_path / "one.xyz"))) == 1


def test_coordinates_round_trip_through_numpy(example_ligand):
    xyz = example_ligand.coordinates
    assert xyz.shape == (17, 3) and xyz.dtype == np.float64
    # First and last atom lines of ligand.xyz.
    np.testing.assert_array_equal(xyz[0], [1.39, 0.0, 0.0])
    np.testing.assert_array_equal(xyz[16], [5.4, -0.8, 1.05])
    moved = xyz + np.array([1.5, -2.0, 0.25])
    example_ligand.coordinates = moved
    np.testing.assert_array_equal(example_ligand.coordinates, moved)
    np.testing.assert_array_equal(example_ligand.atoms[16].coordinates, moved[16])
    # The array handed out is a copy: changing it leaves the molecule alone.
    copy = example_ligand.coordinates
    copy[0, 0] = 99.0
    assert example_ligand.coordinates[0, 0] == moved[0, 0]
    # Integer and Fortran-ordered input is converted.
    example_ligand.coordinates = np.asfortranarray(np.ones((17, 3), dtype=np.int32))
    assert example_ligand.coordinates.sum() == 51.0


def test_written_coordinates_follow_numpy_edits(tmp_path, example_ligand):
    example_ligand.coordinates = example_ligand.coordinates * 2.0
    path = tmp_path / "scaled.xyz"
    quorvix.write(example_ligand, path)
    back = next(iter(quorvix.read(path)))
    assert math.isclose(back.atoms[0].coordinates[0], 2.78, abs_tol=1e-9)

"""The molecule and its views: atoms, bonds, rings, summaries, hydrogens,
editing, and lifetime (views keep their molecule alive)."""
import gc

import numpy as np
import pytest

import quorvix
from conftest import EXAMPLE_DIR, SHARED_DIR, require_format


def test_atom_fields_of_the_example_ligand(example_ligand):
    atoms = example_ligand.atoms
    assert len(atoms) == 17
    # Elements in file order (ligand.xyz): 6 ring C, C, O, N, C, O, Cl, 5 H.
    assert [a.element for a in atoms] == ["C"] * 7 + ["O", "N", "C", "O", "Cl"] + ["H"] * 5
    assert atoms[11].atomic_number == 17
    assert atoms[-1].index == 16 and atoms[-1] == atoms[16]
    ring = atoms[0]
    assert ring.is_aromatic and ring.in_ring and ring.hybridization == 2
    assert ring.type == "C.ar"
    methyl = atoms[9]
    assert not methyl.is_aromatic and not methyl.in_ring and methyl.hybridization == 3
    assert methyl.formal_charge == 0
    assert atoms[0].residue is None and atoms[0].chain is None
    # Atom 1 (index 0) is bonded to the ring neighbours 2 and 6 and to C7.
    assert sorted(n.index for n in atoms[0].neighbors) == [1, 5, 6]


def test_bonds_rings_formula_and_mass(example_ligand):
    bonds = example_ligand.bonds
    assert len(bonds) == 17
    ring_bonds = [b for b in bonds if b.in_ring]
    assert len(ring_bonds) == 6 and all(b.is_aromatic for b in ring_bonds)
    ends = {tuple(sorted((b.begin.index, b.end.index))) for b in ring_bonds}
    assert ends == {(0, 1), (1, 2), (2, 3), (3, 4), (4, 5), (0, 5)}
    assert sorted(sorted(r) for r in example_ligand.sssr()) == [[0, 1, 2, 3, 4, 5]]
    # Hand count: 3 aromatic CH, NH, OH and a methyl group give 8 hydrogens.
    assert example_ligand.formula == "C8H8O2N1Cl1"
    # Explicit atoms only: 8 C, 2 O, N, Cl and the 5 hydrogens of the file.
    by_hand = 8 * 12.011 + 2 * 15.999 + 14.007 + 35.45 + 5 * 1.008
    assert example_ligand.mass == pytest.approx(by_hand, abs=0.01)


def test_remove_hydrogens(example_ligand):
    # ligand.xyz: hydrogens on C2, C3 and the methyl carbon (apolar), on N and O.
    assert example_ligand.remove_hydrogens(apolar_only=True) == 3
    assert len(example_ligand) == 14
    assert example_ligand.remove_hydrogens() == 2
    assert [a.element for a in example_ligand.atoms].count("H") == 0
    assert len(example_ligand) == 12


def test_editing_builds_a_molecule():
    mol = quorvix.Molecule()
    mol.name = "acetic acid"
    c1 = mol.add_atom("C", (0.0, 0.0, 0.0))
    mol.add_atom("C", (1.5, 0.0, 0.0))
    mol.add_atom("O", (2.2, 1.1, 0.0))
    mol.add_atom("O", (2.2, -1.1, 0.0))
    mol.add_bond(0, 1)
    mol.add_bond(1, 2, order=2)
    b = mol.add_bond(1, 3)
    assert c1.index == 0 and b.index == 2
    assert [(x.begin.index, x.end.index, x.order) for x in mol.bonds] == [(0, 1, 1), (1, 2, 2), (1, 3, 1)]
    assert mol.formula == "C2H4O2"
    assert len(quorvix.Smarts("C(=O)[OX2H1]").matches(mol)) == 1


@pytest.mark.parametrize("call,error", [
    (lambda m: m.add_atom("Qq"), ValueError),
    (lambda m: m.add_bond(0, 0), ValueError),
    (lambda m: m.add_bond(0, 5), IndexError),
    (lambda m: m.add_bond(0, 1, order=4), ValueError),
    (lambda m: m.atoms[2], IndexError),
    (lambda m: setattr(m, "coordinates", np.zeros((3, 3))), ValueError),
    (lambda m: setattr(m, "coordinates", np.zeros(6)), ValueError),
    (lambda m: setattr(m.atoms[0], "coordinates", [1.0, 2.0]), ValueError),
])
def test_bad_edits_raise(call, error):
    mol = quorvix.Molecule()
    mol.add_atom("C")
    mol.add_atom("N", (1.4, 0.0, 0.0))
    with pytest.raises(error):
        call(mol)
    assert len(mol) == 2


def test_views_keep_their_molecule_alive():
    reader = quorvix.read(EXAMPLE_DIR / "ligand.xyz")
    mol = next(reader)
    atom = mol.atoms[11]
    bond = mol.bonds[0]
    atoms = mol.atoms
    del reader, mol
    gc.collect()
    # The file and the Python molecule are gone; the views still read it.
    assert atom.element == "Cl"
    assert bond.begin.element == "C"
    assert len(atoms) == 17
    assert len(atom.molecule) == 17


def test_views_of_deleted_atoms_raise_instead_of_dangling(example_ligand):
    last_h = example_ligand.atoms[16]
    example_ligand.remove_hydrogens()
    with pytest.raises(IndexError):
        last_h.element
    assert example_ligand.atoms[11].element == "Cl"


def test_copy_is_independent(example_ligand):
    copy = example_ligand.copy()
    assert copy.formula == example_ligand.formula == "C8H8O2N1Cl1"
    copy.coordinates = np.zeros((17, 3))
    copy.name = "moved"
    assert example_ligand.coordinates[0, 0] == 1.39
    assert example_ligand.name != "moved"


def test_residues_and_chains_of_a_pdb_file():
    require_format("pdb")
    path = SHARED_DIR / "data/water/dev/1c5c_receptor.pdb"
    if not path.is_file():
        pytest.skip(f"{path} is absent")
    mol = next(iter(quorvix.read(path)))
    assert len(mol.residues) > 0 and len(mol.chains) > 0
    # Every atom lies in its residue, and its chain is the residue's.
    for atom in list(mol.atoms)[:200]:
        res = atom.residue
        assert res is not None
        assert atom in res.atoms
        assert atom.chain == res.chain
    chain_ids = {c.id for c in mol.chains}
    assert {r.chain for r in mol.residues} <= chain_ids

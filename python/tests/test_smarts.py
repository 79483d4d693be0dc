"""SMARTS patterns: match counts against RDKit's (the fixture the C++ matcher
is held to), the match tuples, and syntax errors with their position."""
import pytest

import quorvix
from conftest import SOURCE_DIR

FIXTURE = SOURCE_DIR / "tests/fixtures/smarts/rdkit_counts.txt"


def _read_fixture():
    """Molecules (name, atoms, bonds) and the rows whose counts must hold with
    the toolkit's own perception: status "ok", per-molecule exceptions applied
    (the format is described in tools/make_smarts_fixture.py)."""
    mols, rows, exceptions = [], [], {}
    for line in FIXTURE.read_text().splitlines():
        if not line or line.startswith("#"):
            continue
        f = line.split("\t")
        if f[0] == "MOL":
            mols.append({"name": f[1], "atoms": [], "bonds": []})
        elif f[0] == "A":
            z, charge, isotope, _h, _ar = (int(v) for v in f[1].split())
            mols[-1]["atoms"].append((z, charge, isotope))
        elif f[0] == "B":
            begin, end, order, _ar = (int(v) for v in f[1].split())
            mols[-1]["bonds"].append((begin - 1, end - 1, order))
        elif f[0] == "SMARTS":
            rows.append((f[1], f[3], [int(c) for c in f[4].split()]))
        elif f[0] == "EXCEPT":
            exceptions[(f[1], f[2])] = int(f[3])
    names = [m["name"] for m in mols]
    compared = []
    for smarts, status, counts in rows:
        if status != "ok":
            continue
        expected = [exceptions.get((smarts, n), c) for n, c in zip(names, counts)]
        compared.append((smarts, expected))
    return mols, compared


MOLS, ROWS = _read_fixture()

SYMBOLS = {1: "H", 5: "B", 6: "C", 7: "N", 8: "O", 9: "F", 11: "Na", 14: "Si", 15: "P", 16: "S",
           17: "Cl", 35: "Br", 53: "I"}


def _build(spec):
    mol = quorvix.Molecule()
    mol.name = spec["name"]
    for z, charge, isotope in spec["atoms"]:
        mol.add_atom(SYMBOLS[z], formal_charge=charge, isotope=isotope)
    for begin, end, order in spec["bonds"]:
        mol.add_bond(begin, end, order)
    return mol


def test_fixture_is_read():
    assert len(MOLS) >= 50 and len(ROWS) >= 30
    assert all(len(expected) == len(MOLS) for _, expected in ROWS)


@pytest.mark.parametrize("smarts,expected", ROWS, ids=[r[0] for r in ROWS])
def test_unique_counts_equal_rdkit_and_the_cxx_matcher(smarts, expected):
    pattern = quorvix.Smarts(smarts)
    # A fresh molecule per row, as the C++ test builds them.
    got = [len(pattern.matches(_build(spec))) for spec in MOLS]
    assert got == expected


def test_match_tuples_by_hand():
    mol = quorvix.Molecule()
    for i in range(6):
        mol.add_atom("C")
    for i in range(6):
        mol.add_bond(i, (i + 1) % 6, 2 if i % 2 == 0 else 1)
    mol.add_atom("O")
    mol.add_bond(0, 6)
    ring = quorvix.Smarts("c1ccccc1")
    # Benzene: one atom set; 6 starting atoms x 2 directions without uniqueness.
    assert [sorted(m) for m in ring.matches(mol)] == [[0, 1, 2, 3, 4, 5]]
    assert len(ring.matches(mol, unique=False)) == 12
    # The phenol oxygen, in pattern order: (O, aromatic C).
    assert quorvix.Smarts("[OX2]c").matches(mol) == [(6, 0)]


@pytest.mark.parametrize("text,position", [
    ("C)C", 1),       # the unopened branch closes at index 1
    ("[C", 2),        # the bracket is still open at the end
    ("CC(", 3),       # the branch is still open at the end
    ("C1CC", 4),      # ring bond 1 is never closed
    ("[#200]", 2),    # atomic numbers stop at 104: the number is refused
])
def test_syntax_error_names_the_position(text, position):
    with pytest.raises(ValueError) as info:
        quorvix.Smarts(text)
    message = str(info.value)
    assert f"position {position}" in message
    assert message.endswith(text + "\n" + " " * position + "^")


@pytest.mark.parametrize("text", ["", "   "])
def test_empty_pattern_is_refused(text):
    with pytest.raises(ValueError, match="empty"):
        quorvix.Smarts(text)


def test_pattern_text_and_description_are_kept():
    s = quorvix.Smarts("c1ccccc1 benzene ring")
    assert s.text == "c1ccccc1 benzene ring"
    assert s.num_atoms == 6

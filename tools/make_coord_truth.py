#!/usr/bin/python3
"""Writes the bond truth of an SD file for the coordinate-perception accuracy
report and its regression test, with RDKit's own determination of bonds from
coordinates beside it.

Usage: /usr/bin/python3 tools/make_coord_truth.py SDF OUT [--every N]

Per molecule (records RDKit cannot read are skipped):
  MOL <name> <atoms>
  A <atomic number> <x> <y> <z>                 one line per atom, file order
  T <i> <j> <kekule order> <aromatic 0/1>       true bonds (1-based atoms)
  R <i> <j> <kekule order>                      rdDetermineBonds (connectivity
                                                 and orders, total charge given)
  RC <i> <j>                                    rdDetermineBonds connectivity
                                                 only (when orders failed)
  END
The first line names the RDKit version and whether rdDetermineBonds was
there; without it no R or RC lines are written.
"""
import argparse

from rdkit import Chem, RDLogger, rdBase

try:  # absent from some builds (Debian's 2022.09 among them)
    from rdkit.Chem import rdDetermineBonds
except ImportError:
    rdDetermineBonds = None

RDLogger.DisableLog("rdApp.*")


def bare_copy(mol):
    """The atoms and coordinates of mol without bonds or charges."""
    rw = Chem.RWMol()
    for a in mol.GetAtoms():
        rw.AddAtom(Chem.Atom(a.GetAtomicNum()))
    conf = Chem.Conformer(mol.GetNumAtoms())
    src = mol.GetConformer()
    for i in range(mol.GetNumAtoms()):
        conf.SetAtomPosition(i, src.GetAtomPosition(i))
    rw.AddConformer(conf, assignId=True)
    return rw.GetMol()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("sdf")
    ap.add_argument("out")
    ap.add_argument("--every", type=int, default=1)
    a = ap.parse_args()
    supplier = Chem.SDMolSupplier(a.sdf, removeHs=False)
    with open(a.out, "w") as fh:
        fh.write(f"# RDKit {rdBase.rdkitVersion}; rdDetermineBonds "
                 f"{'present' if rdDetermineBonds else 'absent'}; every {a.every}th record\n")
        for k, mol in enumerate(supplier):
            if mol is None or k % a.every:
                continue
            kek = Chem.Mol(mol)
            Chem.Kekulize(kek, clearAromaticFlags=False)
            name = mol.GetProp("_Name").strip().replace(" ", "_") or f"record{k + 1}"
            fh.write(f"MOL {name} {mol.GetNumAtoms()}\n")
            pos = mol.GetConformer()
            for i, at in enumerate(mol.GetAtoms()):
                p = pos.GetAtomPosition(i)
                fh.write(f"A {at.GetAtomicNum()} {p.x:.4f} {p.y:.4f} {p.z:.4f}\n")
            for b in kek.GetBonds():
                order = int(b.GetBondTypeAsDouble())
                fh.write(f"T {b.GetBeginAtomIdx() + 1} {b.GetEndAtomIdx() + 1} {order} "
                         f"{int(mol.GetBondWithIdx(b.GetIdx()).GetIsAromatic())}\n")
            charge = Chem.GetFormalCharge(mol)
            if rdDetermineBonds is None:
                fh.write("END\n")
                continue
            try:
                det = bare_copy(mol)
                rdDetermineBonds.DetermineBonds(det, charge=charge)
                Chem.Kekulize(det, clearAromaticFlags=True)
                for b in det.GetBonds():
                    fh.write(f"R {b.GetBeginAtomIdx() + 1} {b.GetEndAtomIdx() + 1} "
                             f"{int(b.GetBondTypeAsDouble())}\n")
            except Exception:  # orders failed: connectivity alone
                det = bare_copy(mol)
                try:
                    rdDetermineBonds.DetermineConnectivity(det)
                    for b in det.GetBonds():
                        fh.write(f"RC {b.GetBeginAtomIdx() + 1} {b.GetEndAtomIdx() + 1}\n")
                except Exception:
                    pass
            fh.write("END\n")


if __name__ == "__main__":
    main()

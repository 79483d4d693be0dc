"""Prediction: equal to tarnu's files on the bundled example, independent of
the working directory, and the same from several threads as from one."""
import os
import shutil
import subprocess
from concurrent.futures import ThreadPoolExecutor

import numpy as np
import pytest

import quorvix
from conftest import EXAMPLE_DIR

PROTEIN = EXAMPLE_DIR / "protein.xyz"
LIGAND = EXAMPLE_DIR / "ligand.xyz"
TABLES = ("PARA_PRO.TXT", "PARA_WAT.TXT", "PARA_LIG.TXT")
OUTPUTS = ("grid.txt", "tarnu.pdb", "tarnu.log")

# (mode, D, cutoff, radius, N): the defaults in every mode and settings that
# change the grid and the clustering.
RUNS = [
    ("apo", 4.0, 5.0, 2.0, 10.0),
    ("holo", 4.0, 5.0, 2.0, 10.0),
    ("both", 4.0, 5.0, 2.0, 10.0),
    ("both", 3.0, 2.5, 1.5, 5.0),
    ("learned", 4.0, 5.0, 2.0, 10.0),
    ("apo", 3.0, 2.5, 1.5, 5.0),
]


def _run_tarnu(program, workdir, mode, D, cutoff, radius, N):
    for name in TABLES:
        shutil.copy(EXAMPLE_DIR / name, workdir / name)
    args = [str(program), str(PROTEIN), str(LIGAND), mode] + [repr(v) for v in (D, cutoff, radius, N)]
    subprocess.run(args, cwd=workdir, check=True, capture_output=True)
    return workdir


def _log_rows(path):
    # "Cluster  k  x y z value": the last four fields.
    return np.array([[float(v) for v in line.split()[2:6]] for line in path.read_text().splitlines()])


@pytest.mark.parametrize("mode,D,cutoff,radius,N", RUNS)
def test_prediction_equals_tarnu_files(tarnu_program, tmp_path, mode, D, cutoff, radius, N):
    ref = tmp_path / "tarnu"
    ref.mkdir()
    _run_tarnu(tarnu_program, ref, mode, D, cutoff, radius, N)
    out = tmp_path / "py"
    out.mkdir()
    sites = quorvix.predict(PROTEIN, LIGAND, mode=mode, D=D, cutoff=cutoff, radius=radius, N=N,
                            tables=EXAMPLE_DIR, write_to=out)
    for name in OUTPUTS:
        assert (out / name).read_bytes() == (ref / name).read_bytes(), name
    assert sites.dtype == np.float64 and sites.shape[1] == 4
    rows = _log_rows(ref / "tarnu.log")
    assert sites.shape[0] == rows.shape[0] > 0
    # The log holds 3 decimals.
    np.testing.assert_allclose(sites, rows, atol=5e-4 + 1e-9)


def test_molecules_and_paths_give_the_same_sites(example_protein, example_ligand):
    by_path = quorvix.predict(PROTEIN, LIGAND, tables=EXAMPLE_DIR)
    by_mol = quorvix.predict(example_protein, example_ligand, tables=EXAMPLE_DIR)
    np.testing.assert_array_equal(by_path, by_mol)


def test_working_directory_is_untouched_and_tables_are_found_there(tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    given = quorvix.predict(PROTEIN, LIGAND, tables=EXAMPLE_DIR)
    assert os.listdir(tmp_path) == []
    table_paths = {"protein": EXAMPLE_DIR / "PARA_PRO.TXT", "ligand": EXAMPLE_DIR / "PARA_LIG.TXT"}
    np.testing.assert_array_equal(quorvix.predict(PROTEIN, LIGAND, tables=table_paths), given)
    # Without tables, the program's names in the working directory.
    for name in TABLES:
        shutil.copy(EXAMPLE_DIR / name, tmp_path / name)
    np.testing.assert_array_equal(quorvix.predict(PROTEIN, LIGAND), given)
    assert sorted(os.listdir(tmp_path)) == sorted(TABLES)


def test_threads_give_the_same_results_as_one(example_protein, example_ligand):
    jobs = [(m, r) for m in ("apo", "holo") for r in (1.5, 2.0)] * 2
    serial = [quorvix.predict(example_protein, example_ligand, mode=m, radius=r, tables=EXAMPLE_DIR)
              for m, r in jobs]
    # The same molecule objects in both threads.
    with ThreadPoolExecutor(max_workers=2) as pool:
        parallel = list(pool.map(
            lambda job: quorvix.predict(example_protein, example_ligand, mode=job[0], radius=job[1],
                                        tables=EXAMPLE_DIR), jobs))
    assert len(parallel) == len(serial)
    for a, b in zip(serial, parallel):
        np.testing.assert_array_equal(a, b)


def test_threads_reading_and_matching_agree_with_one():
    pattern = quorvix.Smarts("[#6]~[#8]")

    def work(_):
        mols = list(quorvix.read(PROTEIN)) + list(quorvix.read(LIGAND))
        return [len(m) for m in mols], [len(pattern.matches(m)) for m in mols]

    one = work(0)
    with ThreadPoolExecutor(max_workers=2) as pool:
        many = list(pool.map(work, range(6)))
    assert all(result == one for result in many)
    assert one[0] == [288, 17]

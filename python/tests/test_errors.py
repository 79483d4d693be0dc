"""Every path on which the program would end the process raises a Python
exception instead, and what the toolkit reports reaches the logging module,
not the standard error stream."""
import logging
import os

import pytest

import quorvix
from conftest import EXAMPLE_DIR

PROTEIN = EXAMPLE_DIR / "protein.xyz"
LIGAND = EXAMPLE_DIR / "ligand.xyz"


def _file(folder, name):
    # An existing file, so that only its name is wrong.
    path = folder / name
    path.write_text((EXAMPLE_DIR / "ligand.xyz").read_text())
    return path


def _empty_ligand(tmp_path):
    mol = quorvix.Molecule()
    mol.add_atom("H")
    return mol


READ_ERRORS = [
    # (what is read, exception)
    (lambda tmp: quorvix.read(tmp / "missing.xyz"), FileNotFoundError),
    (lambda tmp: quorvix.read(tmp), IsADirectoryError),
    (lambda tmp: quorvix.read(_file(tmp, "file.nosuchformat")), ValueError),
    (lambda tmp: quorvix.read(_file(tmp, "no_extension")), ValueError),
    (lambda tmp: quorvix.read(LIGAND, format="nosuchformat"), ValueError),
    (lambda tmp: quorvix.read_string("1\nx\nC 0 0 0\n", "nosuchformat"), ValueError),
]

WRITE_ERRORS = [
    (lambda tmp, mol: quorvix.write(mol, tmp / "missing" / "out.xyz"), FileNotFoundError),
    (lambda tmp, mol: quorvix.write(mol, tmp, format="xyz"), IsADirectoryError),
    (lambda tmp, mol: quorvix.write(mol, tmp / "out.nosuchformat"), ValueError),
    (lambda tmp, mol: quorvix.write(quorvix.Molecule(), tmp / "empty.xyz"), ValueError),
    (lambda tmp, mol: mol.to_string("nosuchformat"), ValueError),
    (lambda tmp, mol: quorvix.write([mol, "not a molecule"], tmp / "out.xyz"), TypeError),
]

PREDICT_ERRORS = [
    (dict(mode="dry"), ValueError),
    (dict(radius=-1.0), ValueError),
    (dict(radius=float("nan")), ValueError),
    (dict(N=0.0), ValueError),
    (dict(D=1000.0), ValueError),          # the grid would be far too large
    (dict(D=float("nan")), ValueError),    # the grid is undefined
    (dict(tables="{tmp}"), FileNotFoundError),
    (dict(tables={"ligand": EXAMPLE_DIR / "PARA_LIG.TXT"}), KeyError),
    (dict(mode="holo", tables={"protein": EXAMPLE_DIR / "PARA_PRO.TXT"}), KeyError),
    (dict(write_to="{tmp}/missing"), FileNotFoundError),
    (dict(write_to=LIGAND), NotADirectoryError),
    (dict(protein="{tmp}/missing.xyz"), FileNotFoundError),
    (dict(ligand="unknown-format"), ValueError),
    (dict(ligand="empty"), ValueError),    # no heavy atom to lay the grid over
]


@pytest.mark.parametrize("call,error", READ_ERRORS)
def test_read_errors(tmp_path, call, error):
    with pytest.raises(error):
        list(call(tmp_path))


@pytest.mark.parametrize("call,error", WRITE_ERRORS)
def test_write_errors(tmp_path, example_ligand, call, error):
    with pytest.raises(error):
        call(tmp_path, example_ligand)


@pytest.mark.parametrize("overrides,error", PREDICT_ERRORS)
def test_predict_errors(tmp_path, overrides, error):
    args = dict(protein=PROTEIN, ligand=LIGAND, tables=EXAMPLE_DIR)
    for key, value in overrides.items():
        if isinstance(value, str) and "{tmp}" in value:
            value = value.format(tmp=tmp_path)
        if key == "ligand" and value == "empty":
            value = _empty_ligand(tmp_path)
        if key == "ligand" and value == "unknown-format":
            value = _file(tmp_path, "ligand.nosuchformat")
        args[key] = value
    with pytest.raises(error):
        quorvix.predict(**args)


def test_error_messages_name_the_problem(tmp_path):
    with pytest.raises(ValueError, match="unsupported format 'abc'.*xyz"):
        quorvix.read(_file(tmp_path, "x.abc"))
    with pytest.raises(FileNotFoundError) as info:
        quorvix.read(tmp_path / "missing.xyz")
    assert info.value.filename == str(tmp_path / "missing.xyz")
    with pytest.raises(ValueError, match="smaller D"):
        quorvix.predict(PROTEIN, LIGAND, D=1000.0, tables=EXAMPLE_DIR)
    with pytest.raises(ValueError, match="no heavy atom"):
        quorvix.predict(PROTEIN, _empty_ligand(tmp_path), tables=EXAMPLE_DIR)


def test_reader_warnings_go_to_logging(tmp_path, caplog, capfd):
    # A count line announcing 3 atoms, with one atom line only.
    path = tmp_path / "short.xyz"
    path.write_text("3\ntitle\nC 0 0 0\n")
    with caplog.at_level(logging.WARNING, logger="quorvix"):
        mols = list(quorvix.read(path))
    assert mols == []
    records = [r for r in caplog.records if r.name == "quorvix"]
    assert len(records) == 1
    assert records[0].levelno == logging.WARNING
    assert "Cannot read coordinate line" in records[0].getMessage()
    assert records[0].getMessage().startswith("-+-+-+-+-+-+-+-+-+-  QvErrorLog")
    out, err = capfd.readouterr()
    assert out == "" and err == ""


def test_writer_refusal_is_logged_and_raised(tmp_path, caplog, capfd):
    with caplog.at_level(logging.WARNING, logger="quorvix"):
        with pytest.raises(ValueError, match="refused molecule 0"):
            quorvix.write(quorvix.Molecule(), tmp_path / "empty.xyz")
    assert any("Molecule is empty." in r.getMessage() for r in caplog.records if r.name == "quorvix")
    assert capfd.readouterr().err == ""


def test_a_clean_read_logs_nothing(caplog):
    with caplog.at_level(logging.DEBUG, logger="quorvix"):
        assert len(list(quorvix.read(PROTEIN))) == 1
    assert [r for r in caplog.records if r.name == "quorvix"] == []


def test_the_interpreter_survives_every_error_path(tmp_path):
    # Reaching this line after the tables above is the point; one more call
    # shows the toolkit still works, with its output restored.
    assert len(next(iter(quorvix.read(LIGAND)))) == 17
    assert os.path.exists(LIGAND)

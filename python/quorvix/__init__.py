"""Quorvix from Python: read, type, match and write molecules, and predict
water sites with tarnu.

Every call into the toolkit is serialised by one lock; reading, matching and
prediction release the GIL. What the toolkit reports goes to the logger
"quorvix" of the logging module.
"""
from ._quorvix import (  # noqa: F401
    Atom,
    Bond,
    Chain,
    Molecule,
    Reader,
    Residue,
    Smarts,
    __version__,
    formats,
    predict,
    read,
    read_string,
    write,
)

__all__ = [
    "Atom", "Bond", "Chain", "Molecule", "Reader", "Residue", "Smarts",
    "formats", "predict", "read", "read_string", "write",
]

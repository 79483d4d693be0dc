#!/usr/bin/env python3
"""Writes the fixture of the tree-ensemble test: a small xgboost model
trained on made-up rows, exported by train_site_model.model_lines, and
xgboost's own predictions for a few hundred rows.

    /usr/bin/python3 tools/make_tree_fixture.py tests/fixtures/trees

model.txt: the model table. rows.txt: one row per line, the feature values
(17 significant digits, "nan" for a missing value) then xgboost's
probability (9 significant digits). Some rows sit a hair below a threshold
in double precision but on it in float32, where only a float32 comparison
takes the same branch as xgboost; some miss values.
"""
import os
import sys

import numpy as np
import xgboost as xgb

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from train_site_model import model_lines, write_model  # noqa: E402

FEATURES = 6


def main(out):
    os.makedirs(out, exist_ok=True)
    rng = np.random.RandomState(7)
    x = rng.normal(size=(2000, FEATURES))
    x[:, 2] = np.round(x[:, 2] * 3)  # a count-like feature
    logit = 1.5 * x[:, 0] - x[:, 1] * x[:, 2] + np.sin(3 * x[:, 3])
    y = (rng.random_sample(2000) < 1 / (1 + np.exp(-logit))).astype(np.float32)
    x[rng.random_sample(x.shape) < 0.05] = np.nan  # missing values take the default branch
    params = {"objective": "binary:logistic", "max_depth": 4, "eta": 0.3, "subsample": 0.8,
              "colsample_bytree": 0.8, "seed": 0, "nthread": 1, "tree_method": "hist"}
    booster = xgb.train(params, xgb.DMatrix(x, label=y), num_boost_round=20)
    lines = model_lines(booster, FEATURES)
    write_model(os.path.join(out, "model.txt"), lines,
                ["fixture of the tree-ensemble test, tools/make_tree_fixture.py",
                 "xgboost %s, 20 rounds, depth 4, made-up rows" % xgb.__version__])

    rows = rng.normal(size=(300, FEATURES))
    rows[:, 2] = np.round(rows[:, 2] * 3)
    rows[rng.random_sample(rows.shape) < 0.05] = np.nan
    # Rows just below a split threshold in double that round onto it in float32.
    splits = [l.split() for l in lines if l.startswith("split")]
    for r in range(40):
        s = splits[(r * 7) % len(splits)]
        f, t = int(s[3]), np.float32(s[4])
        below = np.nextafter(np.float64(t), -np.inf)
        if np.float32(below) == t:
            rows[r, f] = below
    p = booster.predict(xgb.DMatrix(rows))
    with open(os.path.join(out, "rows.txt"), "w") as fh:
        fh.write("# %d features, then xgboost's probability\n" % FEATURES)
        for row, prob in zip(rows, p):
            fh.write(" ".join("nan" if np.isnan(v) else "%.17g" % v for v in row))
            fh.write(" %.9g\n" % prob)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))

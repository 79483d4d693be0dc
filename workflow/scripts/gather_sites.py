"""Gathers the sites of every run's tarnu.log into one table:
id, site, x, y, z, value (tab-separated, one line per site)."""
import re

# "Cluster" k (3 columns or more), two blanks, then x, y, z and the value in
# 8 columns each: columns, not blanks, separate them.
LINE = re.compile(r"^Cluster +(\d+)  (.{8})(.{8})(.{8})(.{8})$")


def sites(path):
    with open(path) as f:
        for text in f:
            m = LINE.match(text.rstrip("\n"))
            if not m:
                raise ValueError("%s: unexpected line %r" % (path, text))
            yield m.group(1), [field.strip() for field in m.groups()[1:]]


def main(ids, logs, out):
    with open(out, "w") as f:
        f.write("id\tsite\tx\ty\tz\tvalue\n")
        for cid, log in zip(ids, logs):
            for site, values in sites(log):
                f.write("\t".join([cid, site] + values) + "\n")


main(snakemake.params.ids, snakemake.input.logs, snakemake.output[0])  # noqa: F821

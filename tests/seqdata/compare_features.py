"""Compares the features of GenBank files as Biopython reads them.

Usage: compare_features.py ORIGINAL EXPORTED [ORIGINAL EXPORTED ...]

For every pair, the records of both files are read; every feature other
than `source` must agree in key, location (as Biopython prints it) and
qualifiers. Reading the exported file must raise no parser warning. Prints
each difference and exits 1 when there is one.
"""
import sys
import warnings

from Bio import BiopythonParserWarning, SeqIO


def features(path, strict):
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        records = list(SeqIO.parse(path, "genbank"))
    problems = []
    if strict:
        problems = ["%s: warning: %s" % (path, w.message) for w in caught
                    if issubclass(w.category, BiopythonParserWarning)]
    out = []
    for record in records:
        out.append([(f.type, str(f.location), dict(f.qualifiers))
                    for f in record.features if f.type != "source"])
    return out, problems


def compare(original, exported):
    want, _ = features(original, False)
    got, problems = features(exported, True)
    if len(want) != len(got):
        problems.append("%s: %d records, %s: %d" % (original, len(want), exported, len(got)))
        return problems
    for r, (a, b) in enumerate(zip(want, got)):
        if len(a) != len(b):
            problems.append("%s record %d: %d features, exported %d" % (original, r, len(a), len(b)))
        for i, (fa, fb) in enumerate(zip(a, b)):
            if fa != fb:
                problems.append("%s record %d feature %d:\n  in:  %r\n  out: %r" % (original, r, i, fa, fb))
    return problems


def main(args):
    problems = []
    for original, exported in zip(args[0::2], args[1::2]):
        problems += compare(original, exported)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

"""Compares the features of GenBank files as Biopython reads them.

Usage: compare_features.py [--emboss] ORIGINAL EXPORTED [ORIGINAL EXPORTED ...]

For every pair, the records of both files are read; every feature other
than `source` must agree in key, location (as Biopython prints it) and
qualifiers. Reading the exported file must raise no parser warning. With
--emboss, EMBOSS seqret must also read each exported file without a word on
stderr and find as many features (other than source) as Biopython finds in
the original. Prints each difference and exits 1 when there is one.
"""
import os
import subprocess
import sys
import tempfile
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


def emboss_features(exported):
    """Top-level features other than source that seqret writes as GFF3."""
    with tempfile.TemporaryDirectory() as work:
        gff = os.path.join(work, "out.gff")
        run = subprocess.run(["seqret", "-sequence", "genbank::" + exported, "-feature",
                              "-outseq", "gff3::" + gff, "-auto"],
                             capture_output=True, text=True)
        if run.returncode != 0 or run.stderr.strip():
            return None, "%s: seqret exit %d: %s" % (exported, run.returncode, run.stderr.strip())
        count = 0
        with open(gff) as lines:
            for line in lines:
                if line.startswith("##FASTA"):
                    break
                fields = line.rstrip("\n").split("\t")
                if line.startswith("#") or len(fields) != 9 or "Parent=" in fields[8]:
                    continue
                # seqret names the source feature after its molecule type.
                if "organism=" in fields[8]:
                    continue
                count += 1
        return count, None


def compare_emboss(original, exported):
    want, _ = features(original, False)
    count, problem = emboss_features(exported)
    if problem:
        return [problem]
    expected = sum(len(r) for r in want)
    if count != expected:
        return ["%s: seqret reads %d features, Biopython %d in %s" % (exported, count, expected, original)]
    return []


def main(args):
    emboss = bool(args) and args[0] == "--emboss"
    if emboss:
        args = args[1:]
    problems = []
    for original, exported in zip(args[0::2], args[1::2]):
        problems += compare(original, exported)
        if emboss:
            problems += compare_emboss(original, exported)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

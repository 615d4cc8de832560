#!/usr/bin/env python3
"""Writes a Windows-1252 document the way PDF-to-text tools leave such a document.

    make_pdf_text.py INPUT OUTPUT [--page-lines N] [--indent N] [--pad-margin COLUMN]

The output is UTF-8 without a byte-order mark, with LF line ends; a form feed begins the first
line of every page after the first (pages of --page-lines lines, 40 by default); every non-empty
line is indented by --indent blanks (4 by default), as a layout-keeping mode writes it; and the
letter pairs that such tools print as ligatures become the ligature characters (ff, fi, fl, ffi,
ffl). With --pad-margin, the blank before a line's margin number (the digits that end it, after
some text) becomes blanks up to COLUMN (at least one), and a few blanks follow every third line,
as a layout-keeping mode pads the margin to the right. Every change is one that `ovrgen --prepare`
undoes, so preparing the output gives the input back byte for byte when the input has CR LF line
ends, no line that begins or ends with a blank or a tab, and one blank before a margin number. The end-to-end case tests/e2e/cases/prepare_pdf_text holds this script's output for the
bundled sample:

    python3 tools/make_pdf_text.py sample/vx4417-strawman.txt \\
        tests/e2e/cases/prepare_pdf_text/pdf_text.txt
"""
import argparse
import re
import sys

LIGATURES = [("ffi", "\ufb03"), ("ffl", "\ufb04"), ("ff", "\ufb00"), ("fi", "\ufb01"),
             ("fl", "\ufb02")]


MARGIN_NUMBER = re.compile(r"^(.*\S) (\d+)$")


def pad(line, column, number):
    """The line with its margin number moved right to `column`, and blanks after every third."""
    m = MARGIN_NUMBER.match(line)
    if m:
        line = m.group(1) + " " * max(1, column - len(m.group(1))) + m.group(2)
    return line + ("   " if line and number % 3 == 0 else "")


def pdf_text(document, page_lines, indent, pad_margin=None):
    text = document.decode("cp1252").replace("\r\n", "\n")
    final_line_end = text.endswith("\n")
    lines = text.split("\n")
    if final_line_end:
        lines.pop()
    out = []
    for number, line in enumerate(lines):
        for pair, ligature in LIGATURES:
            line = line.replace(pair, ligature)
        if pad_margin:
            line = pad(line, pad_margin, number)
        if line:
            line = " " * indent + line
        if number and number % page_lines == 0:
            line = "\f" + line
        out.append(line)
    return ("\n".join(out) + ("\n" if final_line_end else "")).encode("utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("input", help="a Windows-1252 document")
    parser.add_argument("output", help="where to write its PDF-to-text form")
    parser.add_argument("--page-lines", type=int, default=40, help="lines a page (default 40)")
    parser.add_argument("--indent", type=int, default=4, help="blanks before each line (default 4)")
    parser.add_argument("--pad-margin", type=int, metavar="COLUMN",
                        help="move margin numbers right to this column")
    args = parser.parse_args()
    with open(args.input, "rb") as f:
        document = f.read()
    with open(args.output, "wb") as f:
        f.write(pdf_text(document, args.page_lines, args.indent, args.pad_margin))
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Writes words.xhtml, the words with their boxes that the stand-in pdftotext (fake_pdftotext/text)
gives for a made-up three-page guideline, in the form of `pdftotext -bbox-layout`:

    make_words.py > fake_pdftotext/text/words.xhtml
    make_words.py --warned > fake_pdftotext/warned/words.xhtml

The pages carry what a word processor's PDF carries: a running header and a page number in the
footer on every page, line numbers in the left margin, bullets in a symbol font (U+F0B7) and "o"
for sub-items, an outcome and a topic that wrap onto the next line (one across a page break), a
level tag broken by a hyphen, and list numbers that run on through the document. Every word is
11-point text, 5.5 points a character. With --warned the first unit's topics also hold a line
that begins no topic, and an outcome a star that Windows-1252 lacks: what the layout warns about.
"""
import sys
from xml.sax.saxutils import escape

WIDTH, HEIGHT = 595.0, 842.0
CHAR, BOX, PITCH = 5.5, 12.8, 14.0
MARGIN, BULLET, TEXT, SUB_TEXT, NUMBER_X = 72.0, 80.0, 96.0, 112.0, 52.0

# Per page, its body lines: (left of the line's first word, words, line number or None).
PAGES = [
    [(MARGIN, "Marrowfield Course Plan – Outline", 1),
     (MARGIN, "QR/Queue Routines", 2),
     (MARGIN, "[3 Core-Tier1 hours; 2 Core-Tier2 hours]", 3),
     (MARGIN, "Topics:", 4),
     (BULLET, "\uf0b7|Bounded queues of 32-bit entries and their 3NF tables", 5),
     (BULLET, "\uf0b7|Blocking versus non-blocking insertion, with a long name that goes on", 6),
     (TEXT, "over the next line", 7),
     (TEXT, "o|ring buffers", 8),
     (BULLET, "\uf0b7|Priority queues", 9),
     (MARGIN, "Learning Outcomes:", 10),
     (MARGIN, "1.|Protect every frame of the queue protocol with the windows of Go-Back-", 11)],
    [(TEXT, "N and Selective Repeat. [Evaluation]", 12),
     (MARGIN, "2.|Explain why a bounded queue blocks its writers. [Applica-", 13),
     (TEXT, "tion]", 14),
     (MARGIN, "10.|Evaluate two designs of a priority queue for a scheduler. [Knowledge]", 15),
     (MARGIN, "RS/Ring Structures", 17),
     (MARGIN, "[1 Core-Tier2 hours]", 18),
     (MARGIN, "Topics:", 19),
     (BULLET, "\uf0b7|Rings of 64 slots", 20)],
    [(MARGIN, "Learning Outcomes:", 21),
     (MARGIN, "11.|Trace a ring of 16 slots through one full turn. [Application]", 22)],
]


def word(left, top, text):
    right = left + CHAR * len(text)
    return (f'          <word xMin="{left:.6f}" yMin="{top:.6f}" xMax="{right:.6f}" '
            f'yMax="{top + BOX:.6f}">{escape(text)}</word>'), right


def line(left, top, text):
    """The words of one line; a "|" puts the text after it at the list's text indent."""
    out = []
    marker, _, rest = text.rpartition("|")
    if marker:
        out.append(word(left, top, marker)[0])
        left = SUB_TEXT if marker == "o" else TEXT
    for w in rest.split(" "):
        shown, right = word(left, top, w)
        out.append(shown)
        left = right + CHAR
    return out


def page(number, lines):
    out = [f'  <page width="{WIDTH:.6f}" height="{HEIGHT:.6f}">']
    out += line(MARGIN, 40.0, "Marrowfield Course Plan – Working Draft")
    for k, (left, text, numbered) in enumerate(lines):
        top = 90.0 + k * PITCH
        if numbered is not None:
            out.append(word(NUMBER_X, top, str(numbered))[0])
        out += line(left, top, text)
    out += line(290.0, 800.0, f"-{number}-")
    out.append("  </page>")
    return out


def main():
    if "--warned" in sys.argv[1:]:
        PAGES[0].insert(5, (MARGIN, "see the notes at the end of this unit", None))
        PAGES[0][-1] = (MARGIN, "1.|Protect every \u2605 frame of the queue protocol with Go-Back-", 11)
    out = ['<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" '
           '"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd">'
           '<html xmlns="http://www.w3.org/1999/xhtml">',
           "<head>", "<title>Marrowfield Course Plan</title>", "</head>", "<body>", "<doc>"]
    for number, lines in enumerate(PAGES, start=1):
        out += page(number, lines)
    out += ["</doc>", "</body>", "</html>"]
    print("\n".join(out))


if __name__ == "__main__":
    main()

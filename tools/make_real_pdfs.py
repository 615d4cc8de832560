#!/usr/bin/env python3
"""Writes made-up guidelines as word processors, a browser and TeX would, their PDFs and the text
of those PDFs.

    make_real_pdfs.py FOLDER [--seeds N ...] [--mixes MIX ...] [--formats FORMAT ... | all]

Each guideline (one per seed and mix, the mixes of tools/gen_document.py: "guideline" and the
outcome-heavy "outcomes") is written as a clean document and in formats, each a named producer:

  clean/MIX-SEED.txt   the document the converter reads directly, one element a line: Windows-1252,
                       CR LF, each non-empty line ending in its own line number as margin number;
                       the reference whose table the others are measured against;
  odt/MIX-SEED.odt     OpenDocument text (its XML written here): topics in a bullet list, their
                       sub-items in a nested list with the bullet "o", "\u25e6" or "\u25aa" (one
                       per guideline, by seed), outcomes in a numbered list whose numbering goes on
                       across the tier markers, a running header, the page number in the footer and
                       line numbers in the right margin;
  docx/MIX-SEED.docx   a Word document (python-docx): Word's own styles List Bullet (its bullet
                       in the Symbol font), List Bullet 2 (whose bullet is set as above) and
                       List Number, numbering started again at each unit, a running header,
                       the page number in the footer, and Word's line numbering, which stands in
                       the left margin.

These two are made for every seed, and LibreOffice makes their PDFs. The other formats change one
thing each, or come from another program, and are made for the first seed only:

  odt-none, odt-every5, odt-restart, odt-left
                       the OpenDocument form with no line numbers; with a number on every fifth
                       line only (text:increment="5", LibreOffice's own default); with the count
                       starting at 1 on each page; with the numbers in the left margin;
  docx-onebullet       the Word form with Word's Symbol bullet (U+F0B7) on both levels, told apart
                       by their indentation only;
  docx-runon           the Word form whose List Number list runs 1 to N through the document;
  docx-justified       the Word form in justified 12 pt type, lists and prose alike;
  html                 an HTML page printed by headless Chromium (--print-to-pdf): topics in a
                       <ul> (disc markers, which Chromium draws as shapes, not characters), their
                       sub-items in a nested one (circle or square), outcomes in an <ol>, the
                       running header and the page number in @page margin boxes, and a number
                       left of each paragraph, heading and item (CSS counters: a browser cannot
                       number a paragraph's lines);
  html-chromeheader    the page without margin boxes, printed with Chromium's own header and
                       footer: the date and the title above, the address and "page/pages" below;
  latex                a LaTeX article typeset by pdflatex: T1 fonts (cm-super's outlines),
                       numbered sections and subsections ("1.1  PD/Parallel Decomposition"),
                       itemize (LaTeX's dash on the second level) and enumerate, fancyhdr's
                       running header with the current area, lineno's number on every line, and
                       TeX's own hyphenation;
  latex-unnumbered     the same with \section* and \subsection* (and \markboth for the header);
  latex-every5         with a line number on every fifth line (\modulolinenumbers[5]);
  latex-nocmsuper      with the T1 fonts unmapped from their outlines (\pdfmapline), so that
                       pdfTeX embeds bitmap (Type 3) fonts, as where cm-super is not installed.

Each FORMAT/MIX-SEED.pdf has its text in UTF-8 from poppler's pdftotext:
FORMAT/MIX-SEED.layout.txt (-layout) and FORMAT/MIX-SEED.raw.txt (no option); from mupdf's
`mutool draw -F txt`, FORMAT/MIX-SEED.mutool.txt; and from pdfminer's pdf2txt,
FORMAT/MIX-SEED.pdfminer.txt. LibreOffice takes the files of all its formats in two calls, side
by side, each with a profile of its own; Chromium (a fresh profile each time) and pdflatex take
one file a call, two at a time. The whole set of all
formats takes some 20 seconds on two cores, the first two formats alone some 10.

The texts reuse tools/gen_document.py's vocabulary and units, with words where a printed line may
wrap that begin with a capital, a digit or a quote ("Go-Back-N and Selective Repeat", "a 32-bit
sequence number", "3NF", "\u201cStop-and-Wait\u201d"). Each guideline fills three to seven A4
pages. The same seed and mix always give the same clean document, and the same text in the other
forms.

It can also be imported: `guideline(seed, mix)` gives the model, `clean_text`, `odt_bytes`,
`docx_bytes`, `html_bytes` and `latex_bytes` its forms (PRODUCERS[FORMAT].write the bytes of a
format), and `make(folder, seeds, mixes, formats, say)` the whole set with the PDFs and their
texts, returning one entry a guideline (see make()), and `kept(folder)` the same entries of a set
made before, from the index that make() leaves in the folder. FORMATS are the first two formats,
made by default; ALL_FORMATS every one.
"""
import argparse
import concurrent.futures
import functools
import importlib
import io
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile
from xml.sax.saxutils import escape, quoteattr

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_document  # noqa: E402

SEEDS = (1, 2, 3)
MIXES = ("guideline", "outcomes")
# The first two formats, made for every seed and by default; PRODUCERS, below, holds them all.
FORMATS = ("odt", "docx")
WORD_BULLET = "\uf0b7"  # the bullet of Word's Symbol font
SUB_BULLETS = ("o", "\u25e6", "\u25aa")  # o, white bullet, small black square
TOPIC_BULLET = "\u2022"

TITLE = "Harbourview Study Plan \u2013 Draft Outline"
HEADER = "Harbourview Study Plan \u2013 Draft for Comment"

# Words that a printed line may wrap before: capitals, digits and quotes. Topics take one of them
# at their end, outcomes before their full stop.
TAILS = [
    ", such as Go-Back-N and Selective Repeat",
    ", with a 32-bit sequence number and a 16-bit checksum",
    ", from 1NF through 3NF and Boyce-Codd normal form",
    " for keys of 64 bits and blocks of 128 bits",
    ", including \u201cStop-and-Wait\u201d and \u201cSliding Window\u201d schemes",
    " in Big-Endian and Little-Endian byte order",
    " in O(n log n) time and O(1) extra space",
    " on pages of 4 KiB and 2 MiB",
    " with \u201cat most once\u201d and \u201cexactly once\u201d delivery",
    ", for example Read-Copy-Update and Two-Phase Locking",
    " with 2 or 3 replicas for each shard",
    " under IPv4 and IPv6 addressing",
    ", as in Round-Robin and Shortest-Job-First scheduling",
    " on a 48-bit address space with 8 levels of tables",
    " as \"Last-Writer-Wins\" registers",
    ", e.g. Dijkstra-style shortest paths on 10 or more nodes",
    " for N-version programming and Triple Modular Redundancy",
    " over UTF-8, UTF-16 and Latin-1 text",
]
TAIL_SHARE = 0.45  # how many elements carry a tail

# Prose under an area's heading, one paragraph of a few sentences.
PROSE = {"guideline": gen_document.PROSE, "outcomes": gen_document.DIGIT_PROSE}


class Unit:
    """One knowledge unit: its header, hour annotation, topics and outcomes, each list in parts
    that a tier marker ("[Core-Tier2]") or None opens."""

    def __init__(self, code, name, annotation):
        self.code, self.name, self.annotation = code, name, annotation
        self.topics = []    # [(marker, [(text, [sub-item texts])])]
        self.outcomes = []  # [(marker, [text with its level tag])]


class Area:
    def __init__(self, code, name, prose):
        self.code, self.name, self.prose = code, name, prose
        self.units = []


class Guideline:
    def __init__(self, seed, mix, intro, sub_bullet):
        self.seed, self.mix, self.intro, self.sub_bullet = seed, mix, intro, sub_bullet
        self.areas = []

    @property
    def name(self):
        return f"{self.mix}-{self.seed}"


def with_tail(rng, text):
    """The text with a tail at its end, or before the full stop that ends it, now and then."""
    if rng.random() >= TAIL_SHARE:
        return text
    tail = rng.choice(TAILS)
    if text.endswith("."):
        return text[:-1] + tail + "."
    return text + tail


def topic_text(rng, mix, sub=False):
    """A topic's text; a sub-item's begins with a small letter."""
    if mix == "outcomes":
        text = gen_document.fill_digits(rng, rng.choice(gen_document.DIGIT_TOPIC_FORMS))
    else:
        text = gen_document.fill(rng, rng.choice(gen_document.TOPIC_FORMS))
    if sub:
        text = text[0].lower() + text[1:]
    return with_tail(rng, text)


def outcome_text(rng, mix):
    forms = gen_document.DIGIT_OUTCOME_FORMS if mix == "outcomes" else gen_document.OUTCOME_FORMS
    fill = gen_document.fill_digits if mix == "outcomes" else gen_document.fill
    return with_tail(rng, fill(rng, rng.choice(forms))) + gen_document.level_tag(rng)


def topics(rng, mix, count):
    items = []
    for _ in range(count):
        text = topic_text(rng, mix)
        if rng.random() < 0.03:
            text += gen_document.REMARK
        subs = rng.choice((0, 0, 1, 2, 3)) if mix == "guideline" else rng.choice((0, 1))
        items.append((text, [topic_text(rng, mix, sub=True) for _ in range(subs)]))
    return items


def unit(rng, mix, code, name):
    u = Unit(code, name, gen_document.hours_annotation(rng))
    tiered = "Core-Tier1" in u.annotation and "Core-Tier2" in u.annotation
    few, many = ((2, 6), (1, 4)) if mix == "guideline" else ((3, 6), (1, 3))
    u.topics.append(("[Core-Tier1]" if tiered else None, topics(rng, mix, rng.randint(*few))))
    if tiered:
        u.topics.append(("[Core-Tier2]", topics(rng, mix, rng.randint(*many))))
    if rng.random() < 0.15:
        u.topics.append(("[Elective]", topics(rng, mix, rng.randint(1, 2))))
    counts = ((2, 5), (1, 4)) if mix == "guideline" else ((4, 8), (2, 6))
    u.outcomes.append(("[Core-Tier1]" if tiered else None,
                       [outcome_text(rng, mix) for _ in range(rng.randint(*counts[0]))]))
    if tiered:
        u.outcomes.append(("[Core-Tier2]",
                           [outcome_text(rng, mix) for _ in range(rng.randint(*counts[1]))]))
    return u


def guideline(seed, mix, units=None):
    """The guideline of this seed and mix: two areas of gen_document.py's, with two to four of
    their units each. `units`, when given, asks for a bigger one: one area for each of its
    counts, each with that many of its units (as many as the area has, at most)."""
    rng = random.Random(f"make_real_pdfs {seed} {mix}")
    prose = PROSE[mix]
    fill = (lambda form: gen_document.fill_digits(rng, form)) if mix == "outcomes" else str
    g = Guideline(seed, mix, " ".join(fill(s) for s in rng.sample(prose, 3)),
                  SUB_BULLETS[(seed - 1) % len(SUB_BULLETS)])
    units_per_area = units or ((4, 3) if mix == "guideline" else (3, 2))
    for code, name, names in rng.sample(gen_document.AREAS, len(units_per_area)):
        area = Area(code, name, " ".join(fill(s) for s in rng.sample(prose, 2)))
        for unit_name in rng.sample(names, min(len(names), units_per_area[len(g.areas)])):
            area.units.append(unit(rng, mix, code, unit_name))
        g.areas.append(area)
    return g


def elements(g):
    """The guideline as a run of (kind, text) in reading order. Kinds: title, intro, area, prose,
    unit, line (a paragraph of its own: hours, "Topics:", a tier marker), topic, sub, outcomes
    (the start of a unit's outcome list, text None), outcome (its number in text[0])."""
    yield "title", TITLE
    yield "intro", g.intro
    for area in g.areas:
        yield "area", f"{area.name} ({area.code})"
        yield "prose", area.prose
        for u in area.units:
            yield "unit", f"{u.code}/{u.name}"
            yield "line", u.annotation
            yield "line", "Topics:"
            for marker, items in u.topics:
                if marker:
                    yield "line", marker
                for text, subs in items:
                    yield "topic", text
                    for sub in subs:
                        yield "sub", sub
            yield "line", "Learning Outcomes:"
            yield "outcomes", None
            number = 1
            for marker, items in u.outcomes:
                if marker:
                    yield "line", marker
                for text in items:
                    yield "outcome", (number, text)
                    number += 1


# ---------------------------------------------------------------------------------------------
# The clean document.

def clean_text(g, first_number=1):
    """The document the converter reads directly: one element a line, Windows-1252, CR LF, each
    non-empty line ending in its own line number (counted from 1), as its margin number; an empty
    line before each area and each unit. With `first_number` the margin numbers count from it
    instead: from 100001, the document is as `ovrgen --prepare --renumber` writes it, whose
    margin numbers lie far from every number of the texts."""
    lines = []

    def add(text):
        lines.append(f"{text} {len(lines) + first_number}")

    for kind, text in elements(g):
        if kind in ("area", "unit"):
            lines.append("")
        if kind == "topic":
            add(f"{TOPIC_BULLET} {text}")
        elif kind == "sub":
            add(f"o {text}")
        elif kind == "outcome":
            add(f"{text[0]}. {text[1]}")
        elif kind != "outcomes":
            add(text)
    return ("\r\n".join(lines) + "\r\n").encode("cp1252")


# ---------------------------------------------------------------------------------------------
# OpenDocument text.

NAMESPACES = (
    'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
    'xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" '
    'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
    'xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" '
    'xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" '
    'xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:1.0" '
    'xmlns:dc="http://purl.org/dc/elements/1.1/" '
    'xmlns:xml="http://www.w3.org/XML/1998/namespace" '
    'office:version="1.3"')

FONTS = """<office:font-face-decls>
<style:font-face style:name="DejaVu Serif" svg:font-family="'DejaVu Serif'"
 style:font-family-generic="roman" style:font-pitch="variable"/>
<style:font-face style:name="DejaVu Sans" svg:font-family="'DejaVu Sans'"
 style:font-family-generic="swiss" style:font-pitch="variable"/>
</office:font-face-decls>"""


def list_level(kind, level, indent, label):
    """One level of a list style: the label (bullet character or number format) hangs in front of
    the text, which starts `indent` centimetres from the margin."""
    tab = (f'<style:list-level-properties text:list-level-position-and-space-mode='
           f'"label-alignment"><style:list-level-label-alignment text:label-followed-by="listtab" '
           f'text:list-tab-stop-position="{indent}cm" fo:text-indent="-0.6cm" '
           f'fo:margin-left="{indent}cm"/></style:list-level-properties>')
    if kind == "bullet":
        return (f'<text:list-level-style-bullet text:level="{level}" '
                f'text:bullet-char={quoteattr(label)}>{tab}'
                f'<style:text-properties style:font-name="DejaVu Sans"/>'
                f'</text:list-level-style-bullet>')
    return (f'<text:list-level-style-number text:level="{level}" style:num-suffix="." '
            f'style:num-format="{label}">{tab}</text:list-level-style-number>')


def paragraph_style(name, display, parent="Standard", paragraph="", text="", extra=""):
    return (f'<style:style style:name="{name}" style:display-name="{display}" '
            f'style:family="paragraph" style:parent-style-name="{parent}"{extra}>'
            f'<style:paragraph-properties {paragraph}/><style:text-properties {text}/>'
            f'</style:style>')


class LineNumbering:
    """How LibreOffice numbers the lines of an OpenDocument form: whether it does, in which
    margin ("left" or "right"), every how many lines, and whether the count starts again on each
    page. The defaults are the `odt` format's: every line, on the right, counting on."""

    def __init__(self, lines=True, position="right", increment=1, restart=False):
        self.lines = "true" if lines else "false"
        self.position, self.increment = position, increment
        self.restart = "true" if restart else "false"


def odt_styles(g, numbering=LineNumbering()):
    heading = 'style:font-name="DejaVu Sans" fo:font-weight="bold"'
    styles = [
        '<style:default-style style:family="paragraph"><style:paragraph-properties '
        'fo:hyphenation-ladder-count="no-limit"/><style:text-properties style:font-name='
        '"DejaVu Serif" fo:font-size="10.5pt" fo:language="en" fo:country="GB" '
        'fo:hyphenate="false"/></style:default-style>',
        '<style:style style:name="Standard" style:family="paragraph" style:class="text"/>',
        paragraph_style("Text_20_body", "Text body",
                        paragraph='fo:margin-top="0cm" fo:margin-bottom="0.12cm"'),
        paragraph_style("Title", "Title", paragraph='fo:text-align="center" '
                        'fo:margin-bottom="0.4cm"', text=heading + ' fo:font-size="16pt"'),
        paragraph_style("Heading_20_1", "Heading 1", extra=' style:default-outline-level="1"',
                        paragraph='fo:margin-top="0.5cm" fo:margin-bottom="0.2cm" '
                        'fo:keep-with-next="always"', text=heading + ' fo:font-size="14pt"'),
        paragraph_style("Heading_20_2", "Heading 2", extra=' style:default-outline-level="2"',
                        paragraph='fo:margin-top="0.4cm" fo:margin-bottom="0.1cm" '
                        'fo:keep-with-next="always"', text=heading + ' fo:font-size="12pt"'),
        paragraph_style("List_20_Paragraph", "List Paragraph",
                        paragraph='fo:margin-top="0cm" fo:margin-bottom="0.05cm"'),
        # Header and footer lines take no line number, as in the word processor's own styles.
        paragraph_style("Header", "Header", paragraph='text:number-lines="false"',
                        text='style:font-name="DejaVu Sans" fo:font-size="9pt" '
                        'fo:font-style="italic"'),
        paragraph_style("Footer", "Footer",
                        paragraph='fo:text-align="center" text:number-lines="false"',
                        text='fo:font-size="9pt"'),
        '<style:style style:name="Line_20_numbering" style:display-name="Line numbering" '
        'style:family="text"><style:text-properties style:font-name="DejaVu Sans" '
        'fo:font-size="7pt"/></style:style>',
        '<text:list-style style:name="Topics">' + list_level("bullet", 1, 0.6, TOPIC_BULLET)
        + list_level("bullet", 2, 1.2, g.sub_bullet) + '</text:list-style>',
        '<text:list-style style:name="Outcomes">' + list_level("number", 1, 0.7, "1")
        + '</text:list-style>',
        # By default every line is numbered, in the right margin, counting on from page to page.
        '<text:linenumbering-configuration text:style-name="Line_20_numbering" '
        f'text:number-lines="{numbering.lines}" text:offset="0.4cm" style:num-format="1" '
        f'text:number-position="{numbering.position}" text:increment="{numbering.increment}" '
        f'text:restart-on-page="{numbering.restart}" '
        'text:count-empty-lines="true" text:count-in-text-boxes="false"/>',
    ]
    layout = (
        '<style:page-layout style:name="Page"><style:page-layout-properties fo:page-width="21cm" '
        'fo:page-height="29.7cm" fo:margin-top="1.5cm" fo:margin-bottom="1.5cm" '
        'fo:margin-left="2.5cm" fo:margin-right="2.5cm"/><style:header-style>'
        '<style:header-footer-properties fo:min-height="0.6cm" fo:margin-bottom="0.4cm"/>'
        '</style:header-style><style:footer-style><style:header-footer-properties '
        'fo:min-height="0.6cm" fo:margin-top="0.4cm"/></style:footer-style></style:page-layout>')
    master = (
        '<style:master-page style:name="Standard" style:page-layout-name="Page"><style:header>'
        f'<text:p text:style-name="Header">{escape(HEADER)}</text:p></style:header>'
        '<style:footer><text:p text:style-name="Footer"><text:page-number '
        'text:select-page="current">1</text:page-number></text:p></style:footer>'
        '</style:master-page>')
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n<office:document-styles {NAMESPACES}>'
            f'{FONTS}<office:styles>{"".join(styles)}</office:styles>'
            f'<office:automatic-styles>{layout}</office:automatic-styles>'
            f'<office:master-styles>{master}</office:master-styles></office:document-styles>')


def odt_body(g):
    """The paragraphs and lists of content.xml. A unit's outcome list is cut by its tier markers;
    each later part continues the list of the first (text:continue-list), so the numbers go on."""
    out = []
    open_list = None  # "topics" or "outcomes" while a list is open
    topic_open = sub_open = False
    list_id = None
    parts = 0
    units = 0

    def close():
        nonlocal open_list, topic_open, sub_open
        if sub_open:
            out.append("</text:list>")
        if topic_open:
            out.append("</text:list-item>")
        if open_list:
            out.append("</text:list>")
        open_list, topic_open, sub_open = None, False, False

    def p(style, text):
        out.append(f'<text:p text:style-name="{style}">{escape(text)}</text:p>')

    for kind, text in elements(g):
        if kind == "topic":
            if open_list != "topics":
                close()
                out.append('<text:list text:style-name="Topics">')
                open_list = "topics"
            if sub_open:
                out.append("</text:list>")
                sub_open = False
            if topic_open:
                out.append("</text:list-item>")
            out.append("<text:list-item>")
            p("List_20_Paragraph", text)
            topic_open = True
        elif kind == "sub":
            if not sub_open:
                out.append("<text:list>")
                sub_open = True
            out.append("<text:list-item>")
            p("List_20_Paragraph", text)
            out.append("</text:list-item>")
        elif kind == "outcomes":
            close()
            units += 1
            list_id, parts = f"outcomes{units}", 0
        elif kind == "outcome":
            if open_list != "outcomes":
                close()
                more = f' text:continue-list="{list_id}"' if parts else f' xml:id="{list_id}"'
                out.append(f'<text:list text:style-name="Outcomes"{more}>')
                open_list = "outcomes"
                parts += 1
            out.append("<text:list-item>")
            p("List_20_Paragraph", text[1])
            out.append("</text:list-item>")
        else:
            close()
            if kind == "title":
                p("Title", text)
            elif kind in ("area", "unit"):
                level = 1 if kind == "area" else 2
                out.append(f'<text:h text:style-name="Heading_20_{level}" '
                           f'text:outline-level="{level}">{escape(text)}</text:h>')
            else:
                p("Text_20_body", text)
    close()
    return "".join(out)


def odt_bytes(g, numbering=LineNumbering()):
    """The guideline as an OpenDocument text file, its lines numbered as `numbering` says."""
    content = (f'<?xml version="1.0" encoding="UTF-8"?>\n<office:document-content {NAMESPACES}>'
               f'{FONTS}<office:automatic-styles/><office:body><office:text>{odt_body(g)}'
               f'</office:text></office:body></office:document-content>')
    meta = (f'<?xml version="1.0" encoding="UTF-8"?>\n<office:document-meta {NAMESPACES}>'
            f'<office:meta><meta:generator>ovrgen tools/make_real_pdfs.py</meta:generator>'
            f'<dc:title>{escape(TITLE)}</dc:title></office:meta></office:document-meta>')
    manifest = (
        '<?xml version="1.0" encoding="UTF-8"?>\n<manifest:manifest xmlns:manifest='
        '"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.3">'
        '<manifest:file-entry manifest:full-path="/" manifest:version="1.3" '
        'manifest:media-type="application/vnd.oasis.opendocument.text"/>'
        + "".join(f'<manifest:file-entry manifest:full-path="{name}" '
                  f'manifest:media-type="text/xml"/>'
                  for name in ("content.xml", "styles.xml", "meta.xml"))
        + '</manifest:manifest>')
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as z:
        # The media type comes first and uncompressed, so that it can be read at a fixed offset.
        z.writestr(zipfile.ZipInfo("mimetype", (1980, 1, 1, 0, 0, 0)),
                   "application/vnd.oasis.opendocument.text", compress_type=zipfile.ZIP_STORED)
        for name, text in (("content.xml", content), ("styles.xml", odt_styles(g, numbering)),
                           ("meta.xml", meta), ("META-INF/manifest.xml", manifest)):
            z.writestr(zipfile.ZipInfo(name, (1980, 1, 1, 0, 0, 0)), text.encode("utf-8"),
                       compress_type=zipfile.ZIP_DEFLATED)
    return buffer.getvalue()


# ---------------------------------------------------------------------------------------------
# Word.

def docx_bytes(g, one_bullet=False, run_on=False, justified=False):
    """The guideline as a Word document, through python-docx (ImportError where it is missing).
    By default the `docx` format's; `one_bullet` gives both list levels Word's own Symbol bullet,
    so that only their indentation tells them apart; `run_on` numbers the outcomes 1 to N through
    the whole document, as one List Number list that no unit starts again; `justified` sets every
    paragraph, lists and prose alike, justified in 12 pt type."""
    import docx
    from docx.enum.text import WD_ALIGN_PARAGRAPH
    from docx.oxml import OxmlElement
    from docx.oxml.ns import qn
    from docx.shared import Cm, Pt

    document = docx.Document()
    section = document.sections[0]
    section.page_width, section.page_height = Cm(21), Cm(29.7)
    section.top_margin = section.bottom_margin = Cm(1.5)
    section.left_margin = section.right_margin = Cm(2.5)

    for name, font, size in (("Normal", "DejaVu Serif", 10.5), ("Title", "DejaVu Sans", 16),
                             ("Heading 1", "DejaVu Sans", 14), ("Heading 2", "DejaVu Sans", 12)):
        style = document.styles[name]
        style.font.name, style.font.size = font, Pt(size)
        fonts = style.element.rPr.rFonts
        for attribute in list(fonts.attrib):
            if attribute.endswith("Theme"):  # a theme font would stand before the named one
                del fonts.attrib[attribute]
    if justified:
        document.styles["Normal"].font.size = Pt(12)
        for name in ("Normal", "List Bullet", "List Bullet 2", "List Number"):
            document.styles[name].paragraph_format.alignment = WD_ALIGN_PARAGRAPH.JUSTIFY

    numbering = document.part.numbering_part.element

    def abstract_of(style_name):
        num_id = document.styles[style_name].element.pPr.numPr.numId.val
        num = numbering.num_having_numId(num_id)
        return num.abstractNumId.val

    def set_bullet(style_name, bullet, font):
        """The bullet of the first level of `style_name`'s list, and a font that has it."""
        wanted = abstract_of(style_name)
        for abstract in numbering.findall(qn("w:abstractNum")):
            if int(abstract.get(qn("w:abstractNumId"))) != wanted:
                continue
            level = abstract.find(qn("w:lvl"))
            level.find(qn("w:lvlText")).set(qn("w:val"), bullet)
            fonts = level.find(qn("w:rPr")).find(qn("w:rFonts"))
            for attribute in ("w:ascii", "w:hAnsi", "w:cs"):
                fonts.set(qn(attribute), font)

    if one_bullet:
        # Word's own bullet, a character of the Symbol font's private area that LibreOffice shows
        # as the Symbol font's bullet: the same on both levels.
        for style_name in ("List Bullet", "List Bullet 2"):
            set_bullet(style_name, WORD_BULLET, "Symbol")
    else:
        # The sub-items' bullet: List Bullet 2's level, its character and a font that has it.
        set_bullet("List Bullet 2", g.sub_bullet,
                   "Courier New" if g.sub_bullet == "o" else "DejaVu Sans")
    number_abstract = abstract_of("List Number")

    def numbered_from_one():
        """A new numbering of List Number's list that starts at 1, for one unit's outcomes."""
        num = numbering.add_num(number_abstract)
        num.add_lvlOverride(ilvl=0).add_startOverride(1)
        return num.numId

    num_id = None
    for kind, text in elements(g):
        if kind == "title":
            document.add_paragraph(text, style="Title")
        elif kind in ("area", "unit"):
            document.add_heading(text, level=1 if kind == "area" else 2)
        elif kind == "topic":
            document.add_paragraph(text, style="List Bullet")
        elif kind == "sub":
            document.add_paragraph(text, style="List Bullet 2")
        elif kind == "outcomes":
            if not run_on or num_id is None:
                num_id = numbered_from_one()
        elif kind == "outcome":
            paragraph = document.add_paragraph(text[1], style="List Number")
            numbers = paragraph._p.get_or_add_pPr().get_or_add_numPr()
            numbers.get_or_add_ilvl().val = 0
            numbers.get_or_add_numId().val = num_id
        else:
            document.add_paragraph(text)

    section.header.paragraphs[0].text = HEADER
    footer = section.footer.paragraphs[0]
    field = OxmlElement("w:fldSimple")
    field.set(qn("w:instr"), "PAGE")
    run = OxmlElement("w:r")
    shown = OxmlElement("w:t")
    shown.text = "1"
    run.append(shown)
    field.append(run)
    footer._p.append(field)

    # Word's line numbering: every line, counting on from page to page, in the left margin. Its
    # place in the section's properties is after the page margins.
    line_numbers = OxmlElement("w:lnNumType")
    line_numbers.set(qn("w:countBy"), "1")
    line_numbers.set(qn("w:distance"), "283")
    line_numbers.set(qn("w:restart"), "continuous")
    section._sectPr.find(qn("w:pgMar")).addnext(line_numbers)

    document.core_properties.title = TITLE
    buffer = io.BytesIO()
    document.save(buffer)
    return buffer.getvalue()


# ---------------------------------------------------------------------------------------------
# HTML, for a browser to print.

# The sub-items' list marker, by seed as the other forms' bullets.
HTML_SUB_MARKERS = ("circle", "square")

HTML_STYLE = """
@page {{
  size: A4;
  margin: 1.8cm 2.2cm 1.8cm 2.2cm;{margin_boxes}
}}
body {{ font: 10.5pt/14pt "DejaVu Serif", serif; margin: 0; padding-left: 1.1cm;
        counter-reset: line; }}
h1, h2, h3 {{ font-family: "DejaVu Sans", sans-serif; break-after: avoid; }}
h1 {{ font-size: 16pt; line-height: 20pt; text-align: center; margin: 0 0 0.4cm; }}
h2 {{ font-size: 14pt; line-height: 18pt; margin: 0.5cm 0 0.2cm; }}
h3 {{ font-size: 12pt; line-height: 16pt; margin: 0.4cm 0 0.1cm; }}
p {{ margin: 0 0 0.12cm; }}
ul.topics {{ list-style: disc; margin: 0.05cm 0; padding-left: 0.7cm; }}
ul.topics ul {{ list-style: {sub_marker}; padding-left: 0.7cm; }}
ol.outcomes {{ margin: 0.05cm 0; padding-left: 0.8cm; }}
li {{ margin-bottom: 0.05cm; }}
/* A number for each paragraph, heading and list item, in the band left of the text: the
   browser cannot number the lines of a paragraph, so its first line carries the number. The
   number's line is as tall as the text's (the line heights above are lengths, which it
   inherits), so that the two stand side by side. */
h1, h2, h3, p, li {{ counter-increment: line; }}
h1::before, h2::before, h3::before, p::before, li::before {{
  content: counter(line); position: absolute; left: 0; width: 0.8cm; text-align: right;
  font-family: "DejaVu Sans", sans-serif; font-size: 7pt; font-weight: normal;
  line-height: inherit;
}}
"""

# The running header and the page number, in the page's margin boxes.
HTML_MARGIN_BOXES = """
  @top-center {{ content: "{header}"; font: italic 9pt "DejaVu Sans", sans-serif; }}
  @bottom-right {{ content: counter(page); font: 9pt "DejaVu Sans", sans-serif; }}"""


def html_bytes(g, margin_boxes=True):
    """The guideline as one HTML page in UTF-8: topics in a bullet list (<ul>, disc) with their
    sub-items in a nested one (circle or square, by seed), outcomes in a numbered list (<ol>)
    that goes on across the tier markers (start=), a number left of each block, and, unless
    `margin_boxes` is false (for a browser that prints its own), the running header and the
    page number in the page's margin boxes."""
    boxes = HTML_MARGIN_BOXES.format(header=HEADER) if margin_boxes else ""
    style = HTML_STYLE.format(margin_boxes=boxes,
                              sub_marker=HTML_SUB_MARKERS[(g.seed - 1) % len(HTML_SUB_MARKERS)])
    out = ['<!DOCTYPE html>\n<html lang="en-GB">\n<head>\n<meta charset="utf-8">\n'
           f'<title>{escape(TITLE)}</title>\n<style>{style}</style>\n</head>\n<body>\n']
    closing = []  # the end tags of the lists open, innermost last
    number = 0    # the outcomes' count in the unit so far

    def close(depth=0):
        while len(closing) > depth:
            out.append(closing.pop())

    for kind, text in elements(g):
        if kind == "topic":
            if not closing or closing[0] != "</li></ul>\n":
                close()
                out.append('<ul class="topics">\n')
                closing.append("</li></ul>\n")
            else:
                close(1)
                out.append("</li>\n")
            out.append(f"<li>{escape(text)}")
        elif kind == "sub":
            if len(closing) < 2:
                out.append("\n<ul>\n")
                closing.append("</ul>\n")
            out.append(f"<li>{escape(text)}</li>\n")
        elif kind == "outcomes":
            close()
            number = 0
        elif kind == "outcome":
            if not closing:
                start = f' start="{number + 1}"' if number else ""
                out.append(f'<ol class="outcomes"{start}>\n')
                closing.append("</ol>\n")
            out.append(f"<li>{escape(text[1])}</li>\n")
            number = text[0]
        else:
            close()
            tag = {"title": "h1", "area": "h2", "unit": "h3"}.get(kind, "p")
            out.append(f"<{tag}>{escape(text)}</{tag}>\n")
    close()
    out.append("</body>\n</html>\n")
    return "".join(out).encode("utf-8")


# ---------------------------------------------------------------------------------------------
# LaTeX, for pdflatex.

# The characters that TeX reads as commands, and what stands for each in running text: T1's own
# characters for the circumflex, the tilde and the straight quote (\^{} would be an accent, which
# pdftotext gives as U+02C6). "--" would make an en dash, so a hyphen before a hyphen is kept
# apart.
TEX_SPECIALS = {
    "\\": r"\textbackslash{}", "{": r"\{", "}": r"\}", "$": r"\$", "&": r"\&", "#": r"\#",
    "^": r"\textasciicircum{}", "_": r"\_", "%": r"\%", "~": r"\textasciitilde{}",
    '"': r"\textquotedbl{}",
}

# The T1 fonts (ec) and their companions for symbols (tc, which give the bullet) that the
# document may use: when none of them is mapped to its outline font, pdfTeX makes bitmap fonts
# from their METAFONT sources, as on a machine without cm-super. Unmapping them by name works
# whatever the map files of this machine's cm-super are called.
EC_FAMILIES = ("ec", "tc")
EC_SHAPES = ("rm", "bx", "ti", "it", "sl", "tt", "ss", "sx", "cc", "bi")
EC_SIZES = ("0500", "0600", "0700", "0800", "0900", "1000", "1095", "1200", "1440", "1728",
            "2074", "2488")


def tex_text(text):
    """`text` as TeX reads it back: its specials escaped, no "--" ligature, and a brace before a
    leading "[" so that no command before it takes it for an optional argument."""
    out = "".join(TEX_SPECIALS.get(c, c) for c in text).replace("--", "-{}-")
    return "{}" + out if out.startswith("[") else out


def latex_bytes(g, numbered=True, every=1, outline_fonts=True):
    """The guideline as a LaTeX document for pdflatex: an article in T1 encoding, the areas as
    sections and the units as subsections (numbered "1.1  PD/Parallel Decomposition", or not
    with `numbered` false), topics in itemize (nested for their sub-items, whose label is
    LaTeX's own dash), outcomes in enumerate, a running header naming the current area
    (fancyhdr), the page number in the footer, lineno's numbers on every `every`-th line, and
    TeX's hyphenation left on. `outline_fonts` false unmaps the T1 fonts' Type 1 outlines."""
    section = r"\section" if numbered else r"\section*"
    subsection = r"\subsection" if numbered else r"\subsection*"
    out = [r"\documentclass[11pt,a4paper]{article}",
           r"\usepackage[T1]{fontenc}",
           r"\usepackage[utf8]{inputenc}",
           r"\usepackage[a4paper,top=2cm,bottom=2cm,left=2.5cm,right=2.5cm]{geometry}",
           r"\usepackage{fancyhdr}",
           r"\usepackage{lineno}",
           r"\setlength{\parindent}{0pt}",
           r"\setlength{\parskip}{3pt}",
           r"\pagestyle{fancy}",
           r"\fancyhf{}",
           r"\fancyhead[L]{\small\itshape " + tex_text(HEADER) + "}",
           r"\fancyhead[R]{\small\leftmark}",
           r"\fancyfoot[C]{\thepage}",
           r"\linenumbers"]
    if every != 1:
        out.append(rf"\modulolinenumbers[{every}]")
    if not outline_fonts:
        out += [rf"\pdfmapline{{-{family}{shape}{size}}}" for family in EC_FAMILIES
                for shape in EC_SHAPES for size in EC_SIZES]
    out += [r"\begin{document}",
            r"\begin{center}\Large\bfseries " + tex_text(TITLE) + r"\end{center}", ""]
    lists = []  # the environments open, innermost last
    number = 0

    def close(depth=0):
        while len(lists) > depth:
            out.append(r"\end{" + lists.pop() + "}")

    for kind, text in elements(g):
        if kind == "topic":
            if lists[:1] != ["itemize"]:
                close()
                out.append(r"\begin{itemize}")
                lists.append("itemize")
            close(1)
            out.append(r"\item " + tex_text(text))
        elif kind == "sub":
            if len(lists) < 2:
                out.append(r"\begin{itemize}")
                lists.append("itemize")
            out.append(r"\item " + tex_text(text))
        elif kind == "outcomes":
            close()
            number = 0
        elif kind == "outcome":
            if not lists:
                out.append(r"\begin{enumerate}")
                if number:
                    out.append(rf"\setcounter{{enumi}}{{{number}}}")
                lists.append("enumerate")
            out.append(r"\item " + tex_text(text[1]))
            number = text[0]
        else:
            close()
            if kind == "area":
                out += ["", section + "{" + tex_text(text) + "}"]
                if not numbered:  # a starred section leaves the running header as it was
                    out.append(r"\markboth{" + tex_text(text) + "}{}")
            elif kind == "unit":
                out += ["", subsection + "{" + tex_text(text) + "}"]
            elif kind != "title":
                out += ["", tex_text(text), ""]
    close()
    out += [r"\end{document}", ""]
    return "\n".join(out).encode("utf-8")


# ---------------------------------------------------------------------------------------------
# PDFs and their text.

CHROMIUM = "chromium"
# A browser with nothing of its own to do: no first-run pages, no network of its own, a fresh
# profile each time (given with --user-data-dir).
CHROMIUM_OPTIONS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                    "--no-first-run", "--disable-background-networking",
                    "--disable-component-update", "--disable-sync"]
# Chromium's switch that leaves out the header and footer it prints by default (the date, the
# title, the address and "page/pages"); before version 112 it was --print-to-pdf-no-header.
NO_BROWSER_HEADER = "--no-pdf-header-footer"


def expect_pdfs(files):
    for f in files:
        pdf = os.path.splitext(f)[0] + ".pdf"
        if not os.path.isfile(pdf):
            raise RuntimeError(f"no {pdf} was made")


def soffice_to_pdf(files):
    """Makes FILE.pdf beside each of `files` in one LibreOffice call with a profile of its own.
    The call writes into one folder and names each PDF after its file, so the files (of any
    folders, as odt/NAME.odt and odt-left/NAME.odt) are copied into one under names of their
    own first: LibreOffice takes some 5 seconds to start, more than a file takes."""
    with tempfile.TemporaryDirectory(prefix="ovrgen-soffice-") as work:
        profile, staged = os.path.join(work, "profile"), os.path.join(work, "files")
        os.makedirs(staged)
        copies = []
        for number, f in enumerate(files):
            copies.append(os.path.join(staged, f"{number}{os.path.splitext(f)[1]}"))
            shutil.copy(f, copies[-1])
        subprocess.run(["soffice", f"-env:UserInstallation=file://{profile}", "--headless",
                        "--convert-to", "pdf", "--outdir", staged] + copies,
                       check=True, capture_output=True, timeout=600)
        for f, copy in zip(files, copies):
            made = os.path.splitext(copy)[0] + ".pdf"
            if os.path.isfile(made):
                shutil.move(made, os.path.splitext(f)[0] + ".pdf")
    expect_pdfs(files)


def to_pdf(files, folder=None):
    """soffice_to_pdf, timed: returns the seconds it took. `folder`, where the files are, is no
    longer needed, and taken for the callers that still give it."""
    start = time.monotonic()
    soffice_to_pdf(files)
    return time.monotonic() - start


def chromium_to_pdf(files, browser_header=False):
    """Prints each HTML file of `files` to FILE.pdf with headless Chromium, in a fresh profile;
    with the browser's own header and footer when `browser_header` is true."""
    for f in files:
        with tempfile.TemporaryDirectory(prefix="ovrgen-chromium-") as profile:
            pdf = os.path.splitext(f)[0] + ".pdf"
            options = [] if browser_header else [NO_BROWSER_HEADER]
            subprocess.run([CHROMIUM] + CHROMIUM_OPTIONS + [f"--user-data-dir={profile}"]
                           + options + [f"--print-to-pdf={pdf}", "file://" + os.path.abspath(f)],
                           check=True, capture_output=True, timeout=300)
    expect_pdfs(files)


def pdflatex_to_pdf(files):
    """Typesets each LaTeX file of `files` with pdflatex in a folder of its own (one run: nothing
    in the documents needs a second), and puts FILE.pdf beside it."""
    for f in files:
        with tempfile.TemporaryDirectory(prefix="ovrgen-pdflatex-") as work:
            name = os.path.basename(f)
            shutil.copy(f, os.path.join(work, name))
            result = subprocess.run(["pdflatex", "-interaction=nonstopmode", "-halt-on-error",
                                     "-no-shell-escape", name], cwd=work, capture_output=True,
                                    timeout=300)
            if result.returncode != 0:
                said = result.stdout.decode("utf-8", "replace")
                raise RuntimeError(f"pdflatex {name}: status {result.returncode}: "
                                   f"{said[-600:]}")
            shutil.copy(os.path.join(work, os.path.splitext(name)[0] + ".pdf"),
                        os.path.splitext(f)[0] + ".pdf")
    expect_pdfs(files)


class Producer:
    """One named way of making a guideline's PDF: the file written (its extension and the
    function that gives its bytes), the function that turns a list of files into PDFs beside
    them, the programs that needs, whether one call takes the files of many formats
    (LibreOffice, which starts once for them) or one file at a time, and whether it is made for
    every seed asked or for the first only, which keeps the set's time bounded."""

    def __init__(self, extension, write, to_pdf, tools, batch=False, every_seed=False):
        self.extension, self.write, self.to_pdf = extension, write, to_pdf
        self.tools, self.batch, self.every_seed = tools, batch, every_seed


def libreoffice(extension, write, every_seed=False):
    return Producer(extension, write, soffice_to_pdf, ("soffice",), batch=True,
                    every_seed=every_seed)


def odt_numbered(**numbering):
    return libreoffice("odt", functools.partial(odt_bytes, numbering=LineNumbering(**numbering)))


def word(**options):
    return libreoffice("docx", functools.partial(docx_bytes, **options))


def latex(**options):
    return Producer("tex", functools.partial(latex_bytes, **options), pdflatex_to_pdf,
                    ("pdflatex",))


# Every format, by name, as FORMAT/NAME.EXTENSION and FORMAT/NAME.pdf. "odt" and "docx" are the
# first two, kept as they were; the others each change one thing of theirs, or come from another
# program.
PRODUCERS = {
    "odt": libreoffice("odt", odt_bytes, every_seed=True),
    "odt-none": odt_numbered(lines=False),
    "odt-every5": odt_numbered(increment=5),       # LibreOffice's own default interval
    "odt-restart": odt_numbered(restart=True),     # 1 again at the top of each page
    "odt-left": odt_numbered(position="left"),
    "docx": libreoffice("docx", docx_bytes, every_seed=True),
    "docx-onebullet": word(one_bullet=True),
    "docx-runon": word(run_on=True),
    "docx-justified": word(justified=True),
    "html": Producer("html", html_bytes, chromium_to_pdf, (CHROMIUM,)),
    "html-chromeheader": Producer(
        "html", functools.partial(html_bytes, margin_boxes=False),
        functools.partial(chromium_to_pdf, browser_header=True), (CHROMIUM,)),
    "latex": latex(),
    "latex-unnumbered": latex(numbered=False),
    "latex-every5": latex(every=5),
    "latex-nocmsuper": latex(outline_fonts=False),
}
ALL_FORMATS = tuple(PRODUCERS)
WRITERS = {name: producer.write for name, producer in PRODUCERS.items()}


# The PDF-to-text tools whose text the suite reads, by label: NAME.LABEL.txt is the text of
# NAME.pdf, in UTF-8, that the command (with the PDF and the text's path appended) writes. poppler's
# pdftotext with -layout and without it, mupdf's mutool and pdfminer's pdf2txt.
TEXT_TOOLS = {
    "layout": ["pdftotext", "-enc", "UTF-8", "-layout"],
    "raw": ["pdftotext", "-enc", "UTF-8"],
    "mutool": ["mutool", "draw", "-q", "-F", "txt", "-o"],
    "pdfminer": ["pdf2txt", "-o"],
}


def pdf_text(pdf):
    """Writes PDF's text as each of TEXT_TOOLS gives it, NAME.LABEL.txt."""
    base = os.path.splitext(pdf)[0]
    for label, command in TEXT_TOOLS.items():
        out = f"{base}.{label}.txt"
        # pdftotext takes the PDF first, mutool and pdf2txt the text's path after -o.
        args = command + ([pdf, out] if command[0] == "pdftotext" else [out, pdf])
        subprocess.run(args, check=True, capture_output=True, timeout=120)


def missing_tools(formats=FORMATS):
    """What this machine lacks to make `formats`, as a list of names."""
    tools = [c[0] for c in TEXT_TOOLS.values()] + [t for form in formats for t in PRODUCERS[form].tools]
    lacking = [tool for tool in dict.fromkeys(tools) if not shutil.which(tool)]
    if any(PRODUCERS[form].extension == "docx" for form in formats):
        try:
            importlib.import_module("docx")
        except ImportError:
            lacking.append("python-docx (Debian's python3-docx)")
    if "pdflatex" in tools and "pdflatex" not in lacking:
        lacking += missing_tex_files()
    return lacking


# What the LaTeX documents take from TeX Live besides LaTeX itself. Without cm-super's outlines
# pdflatex quietly embeds bitmap fonts, which is the case that latex-nocmsuper makes on purpose
# and the others must not.
TEX_FILES = {"lineno.sty": "texlive-latex-recommended", "fancyhdr.sty": "texlive-latex-base",
             "geometry.sty": "texlive-latex-base", "sfrm1095.pfb": "cm-super"}


def missing_tex_files():
    found = subprocess.run(["kpsewhich"] + list(TEX_FILES), capture_output=True, text=True,
                           timeout=60).stdout.split()
    return [f"{name} (Debian's {package})" for name, package in TEX_FILES.items()
            if not any(path.endswith("/" + name) for path in found)]


# LibreOffice's start takes some 5 seconds, a file a fraction of one: fewer files than this go
# in one call.
SPLIT_AT = 8


def jobs_of(files):
    """The calls that make the PDFs of `files`, {format: [paths]}, as (function, [(format,
    path)]): the files that one call can take in one call, or in two, one for each core, when
    there are enough of them to pay for a second start; these run first as they take longest;
    then one call for each of the other files."""
    batched = [(form, path) for form, paths in files.items() if PRODUCERS[form].batch
               for path in paths]
    halves = (batched[0::2], batched[1::2]) if len(batched) >= SPLIT_AT else (batched,)
    jobs = [(soffice_to_pdf, half) for half in halves if half]
    return jobs + [(PRODUCERS[form].to_pdf, [(form, path)]) for form, paths in files.items()
                   if not PRODUCERS[form].batch for path in paths]


def make(folder, seeds=SEEDS, mixes=MIXES, formats=FORMATS, say=None):
    """Writes the set into `folder` and returns the guidelines made, in the order of `mixes`
    then `seeds`, each as a dict (an entry):

      "name"   MIX-SEED, as "guideline-1";
      "clean"  the path of its clean document, FOLDER/clean/NAME.txt;
      FORMAT   for each format made of it, FOLDER/FORMAT/NAME, the path without extension of
               its files: NAME.pdf (the PDF), NAME.LABEL.txt its text by each of
               TEXT_TOOLS (NAME.layout.txt, .raw.txt, .mutool.txt, .pdfminer.txt), and the
               source, NAME.odt, .docx, .html or .tex.

    "odt" and "docx" are made for every seed of `seeds`, the other formats for the first seed
    only, so an entry of a later seed has no key for them. The same entries, with paths relative
    to `folder`, are kept in FOLDER/entries.json, so that a set kept on disk can be read again
    without this module. The PDFs are made two calls at a time (the machine's two cores); `say`,
    when given, is told how long each kind of call took and the whole set."""
    started = time.monotonic()
    guidelines = [guideline(seed, mix) for mix in mixes for seed in seeds]
    os.makedirs(os.path.join(folder, "clean"), exist_ok=True)
    made = []
    files = {f: [] for f in formats}
    for g in guidelines:
        entry = {"name": g.name, "clean": os.path.join(folder, "clean", g.name + ".txt")}
        with open(entry["clean"], "wb") as f:
            f.write(clean_text(g))
        for form in formats:
            producer = PRODUCERS[form]
            if not producer.every_seed and g.seed != seeds[0]:
                continue
            os.makedirs(os.path.join(folder, form), exist_ok=True)
            path = os.path.join(folder, form, f"{g.name}.{producer.extension}")
            with open(path, "wb") as f:
                f.write(producer.write(g))
            files[form].append(path)
            entry[form] = os.path.splitext(path)[0]
        made.append(entry)

    def run(job):
        to_pdf, pairs = job
        start = time.monotonic()
        to_pdf([path for _, path in pairs])
        for _, path in pairs:
            pdf_text(os.path.splitext(path)[0] + ".pdf")
        return pairs, time.monotonic() - start

    timings = {}  # the files, calls and seconds of each kind of call
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        for pairs, seconds in pool.map(run, jobs_of(files)):
            kind = "LibreOffice" if PRODUCERS[pairs[0][0]].batch else pairs[0][0]
            count, calls, total = timings.get(kind, (0, 0, 0.0))
            timings[kind] = (count + len(pairs), calls + 1, total + seconds)
    with open(os.path.join(folder, "entries.json"), "w", encoding="utf-8") as f:
        json.dump([{key: value if key == "name" else os.path.relpath(value, folder)
                    for key, value in entry.items()} for entry in made], f, indent=1)
        f.write("\n")
    if say:
        for kind, (count, calls, seconds) in timings.items():
            say(f"{kind}: {count} files to PDF and text, {calls} calls of {seconds:.1f} s in all")
        say(f"the set of {sum(len(p) for p in files.values())} PDFs made in "
            f"{time.monotonic() - started:.1f} s")
    return made


def kept(folder):
    """The entries of the set that make() wrote into `folder`, read back from its entries.json,
    with paths as make() returns them; None where the folder holds no such index."""
    index = os.path.join(folder, "entries.json")
    if not os.path.isfile(index):
        return None
    with open(index, encoding="utf-8") as f:
        return [{key: value if key == "name" else os.path.join(folder, value)
                 for key, value in entry.items()} for entry in json.load(f)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", help="where to write the files (made when missing)")
    parser.add_argument("--seeds", type=int, nargs="+", default=list(SEEDS))
    parser.add_argument("--mixes", nargs="+", choices=MIXES, default=list(MIXES))
    parser.add_argument("--formats", nargs="+", choices=("all",) + ALL_FORMATS,
                        default=list(FORMATS), help='the formats to make, or "all"')
    args = parser.parse_args()
    formats = ALL_FORMATS if "all" in args.formats else tuple(args.formats)
    lacking = missing_tools(formats)
    if lacking:
        print(f"make_real_pdfs.py: missing: {', '.join(lacking)}", file=sys.stderr)
        return 1
    made = make(args.folder, args.seeds, args.mixes, formats,
                say=lambda line: print(line, file=sys.stderr))
    for entry in made:
        print(entry["name"], *(entry.get(f, "-") for f in formats))
    return 0


if __name__ == "__main__":
    sys.exit(main())

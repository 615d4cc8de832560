#!/usr/bin/env python3
"""Writes made-up guidelines as a word processor would, their PDFs and the text of those PDFs.

    make_real_pdfs.py FOLDER [--seeds N ...] [--mixes MIX ...] [--formats FORMAT ...]

Each guideline (one per seed and mix, the mixes of tools/gen_document.py: "guideline" and the
outcome-heavy "outcomes") is written three ways:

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

LibreOffice (`soffice --headless --convert-to pdf`, one call a format, each with a profile of its
own so that calls may run side by side) makes FORMAT/MIX-SEED.pdf, and poppler's pdftotext its
text in UTF-8: FORMAT/MIX-SEED.layout.txt (-layout) and FORMAT/MIX-SEED.raw.txt (no option).

The texts reuse tools/gen_document.py's vocabulary and units, with words where a printed line may
wrap that begin with a capital, a digit or a quote ("Go-Back-N and Selective Repeat", "a 32-bit
sequence number", "3NF", "\u201cStop-and-Wait\u201d"). Each guideline fills three to seven A4
pages; LibreOffice makes the six PDFs of a format in some 2 to 9 seconds on two cores. The same
seed and mix always give the same clean document, and the same text in the other forms.

It can also be imported: `guideline(seed, mix)` gives the model, `clean_text`, `odt_bytes` and
`docx_bytes` its three forms, `make(folder, ...)` the whole set with the PDFs and their texts.
"""
import argparse
import concurrent.futures
import importlib
import io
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
FORMATS = ("odt", "docx")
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


def guideline(seed, mix):
    """The guideline of this seed and mix: two areas of gen_document.py's, with two to four of
    their units each."""
    rng = random.Random(f"make_real_pdfs {seed} {mix}")
    prose = PROSE[mix]
    fill = (lambda form: gen_document.fill_digits(rng, form)) if mix == "outcomes" else str
    g = Guideline(seed, mix, " ".join(fill(s) for s in rng.sample(prose, 3)),
                  SUB_BULLETS[(seed - 1) % len(SUB_BULLETS)])
    units_per_area = (4, 3) if mix == "guideline" else (3, 2)
    for code, name, names in rng.sample(gen_document.AREAS, 2):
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

def clean_text(g):
    """The document the converter reads directly: one element a line, Windows-1252, CR LF, each
    non-empty line ending in its own line number (counted from 1); an empty line before each
    area and each unit."""
    lines = []

    def add(text):
        lines.append(f"{text} {len(lines) + 1}")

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


def odt_styles(g):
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
        # Every line is numbered, in the right margin, counting on from page to page.
        '<text:linenumbering-configuration text:style-name="Line_20_numbering" '
        'text:number-lines="true" text:offset="0.4cm" style:num-format="1" '
        'text:number-position="right" text:increment="1" text:restart-on-page="false" '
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


def odt_bytes(g):
    """The guideline as an OpenDocument text file."""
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
        for name, text in (("content.xml", content), ("styles.xml", odt_styles(g)),
                           ("meta.xml", meta), ("META-INF/manifest.xml", manifest)):
            z.writestr(zipfile.ZipInfo(name, (1980, 1, 1, 0, 0, 0)), text.encode("utf-8"),
                       compress_type=zipfile.ZIP_DEFLATED)
    return buffer.getvalue()


# ---------------------------------------------------------------------------------------------
# Word.

def docx_bytes(g):
    """The guideline as a Word document, through python-docx (ImportError where it is missing)."""
    import docx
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

    numbering = document.part.numbering_part.element

    def abstract_of(style_name):
        num_id = document.styles[style_name].element.pPr.numPr.numId.val
        num = numbering.num_having_numId(num_id)
        return num.abstractNumId.val

    # The sub-items' bullet: List Bullet 2's level, its character and a font that has it.
    sub_abstract = abstract_of("List Bullet 2")
    for abstract in numbering.findall(qn("w:abstractNum")):
        if int(abstract.get(qn("w:abstractNumId"))) != sub_abstract:
            continue
        level = abstract.find(qn("w:lvl"))
        level.find(qn("w:lvlText")).set(qn("w:val"), g.sub_bullet)
        font = "Courier New" if g.sub_bullet == "o" else "DejaVu Sans"
        fonts = level.find(qn("w:rPr")).find(qn("w:rFonts"))
        for attribute in ("w:ascii", "w:hAnsi", "w:cs"):
            fonts.set(qn(attribute), font)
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


WRITERS = {"odt": odt_bytes, "docx": docx_bytes}


# ---------------------------------------------------------------------------------------------
# PDFs and their text.

def to_pdf(files, folder):
    """Makes FILE.pdf beside each of `files` (all in `folder`) in one LibreOffice call with a
    profile of its own; returns the seconds it took."""
    with tempfile.TemporaryDirectory(prefix="ovrgen-soffice-") as profile:
        start = time.monotonic()
        subprocess.run(["soffice", f"-env:UserInstallation=file://{profile}", "--headless",
                        "--convert-to", "pdf", "--outdir", folder] + files,
                       check=True, capture_output=True, timeout=600)
        seconds = time.monotonic() - start
    for f in files:
        pdf = os.path.splitext(f)[0] + ".pdf"
        if not os.path.isfile(pdf):
            raise RuntimeError(f"soffice made no {pdf}")
    return seconds


def pdf_text(pdf):
    """Writes PDF's text in UTF-8 with -layout (NAME.layout.txt) and without (NAME.raw.txt)."""
    base = os.path.splitext(pdf)[0]
    for label, options in (("layout", ["-layout"]), ("raw", [])):
        subprocess.run(["pdftotext", "-enc", "UTF-8"] + options + [pdf, f"{base}.{label}.txt"],
                       check=True, capture_output=True, timeout=120)


def missing_tools(formats=FORMATS):
    """What this machine lacks to make the set, as a list of names."""
    lacking = [tool for tool in ("soffice", "pdftotext") if not shutil.which(tool)]
    if "docx" in formats:
        try:
            importlib.import_module("docx")
        except ImportError:
            lacking.append("python-docx (Debian's python3-docx)")
    return lacking


def make(folder, seeds=SEEDS, mixes=MIXES, formats=FORMATS, say=None):
    """Writes the whole set into `folder` and returns the guidelines made, each as a dict: name,
    clean (the path of its clean document), and for each format FORMAT the path of its text
    without extension (FORMAT/NAME; add .layout.txt or .raw.txt). The LibreOffice calls of the
    formats run side by side; `say`, when given, is told how long each took."""
    guidelines = [guideline(seed, mix) for mix in mixes for seed in seeds]
    os.makedirs(os.path.join(folder, "clean"), exist_ok=True)
    made = []
    files = {f: [] for f in formats}
    for g in guidelines:
        entry = {"name": g.name, "clean": os.path.join(folder, "clean", g.name + ".txt")}
        with open(entry["clean"], "wb") as f:
            f.write(clean_text(g))
        for form in formats:
            os.makedirs(os.path.join(folder, form), exist_ok=True)
            path = os.path.join(folder, form, f"{g.name}.{form}")
            with open(path, "wb") as f:
                f.write(WRITERS[form](g))
            files[form].append(path)
            entry[form] = os.path.splitext(path)[0]
        made.append(entry)
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        timings = dict(zip(formats, pool.map(
            lambda form: to_pdf(files[form], os.path.join(folder, form)), formats)))
    for form in formats:
        if say:
            say(f"soffice: {len(files[form])} {form} files to PDF in {timings[form]:.1f} s")
        for path in files[form]:
            pdf_text(os.path.splitext(path)[0] + ".pdf")
    return made


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", help="where to write the files (made when missing)")
    parser.add_argument("--seeds", type=int, nargs="+", default=list(SEEDS))
    parser.add_argument("--mixes", nargs="+", choices=MIXES, default=list(MIXES))
    parser.add_argument("--formats", nargs="+", choices=FORMATS, default=list(FORMATS))
    args = parser.parse_args()
    lacking = missing_tools(args.formats)
    if lacking:
        print(f"make_real_pdfs.py: missing: {', '.join(lacking)}", file=sys.stderr)
        return 1
    made = make(args.folder, args.seeds, args.mixes, args.formats,
                say=lambda line: print(line, file=sys.stderr))
    for entry in made:
        print(entry["name"], *(entry.get(f, "") for f in args.formats))
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Writes a made-up curriculum document of any size, laid out as ovrgen's input.

The text looks like what a page-layout-to-text conversion leaves of a curriculum guideline:
Windows-1252 bytes, CR LF line ends, a margin line number at the end of most lines, page headers,
area introductions, and knowledge units with hour annotations, tier markers, bullet topics,
"o" sub-items and numbered learning outcomes carrying level tags. Long texts wrap onto
continuation lines, as they do on a page.

The document is a run of volumes. Each volume walks the knowledge areas once and numbers its
lines from 1. The "PL" area appears in the first volume only, always with the same handful of
units, because its outcomes are copied to its earlier units and the number of copies grows with
the square of its outcome count: a bigger document must not mean a quadratically bigger table.

Usage:
  gen_document.py SIZE OUTPUT [--seed N] [--mix {guideline,outcomes}] [--wrap-elements [--joined]]

Two mixes of lines are written. "guideline" (the default) is laid out as described above.
"outcomes" is outcome-heavy and digit-rich: about a quarter of its lines are numbered learning
outcomes, and its sentences carry counts, list numbers, section numbers such as "3.4.1", years
and margin numbers, about six digits a line; it is where the number stripping costs most.

--wrap-elements writes each bullet topic, sub-item and numbered outcome on one line, however long,
except about a third of them, which continue on the next line as PDF-to-text tools leave them, in
the three ways that `ovrgen --prepare --join-wrapped` puts back together: a continuation that
begins with a small letter (also after a hyphen, "trade-" then "offs"), an outcome's level tag on
the next line, and a bracket that closes on the next line ("[Application," then "Evaluation]");
some run over three lines. No page break falls inside an element. With --joined it writes the same
document joined by hand instead: each element's whole text on its first line, ending in the margin
number of its last line, and its continuation lines left empty, so both forms have the same lines.
The wraps are drawn from a random stream of their own, so that the rest of the document is the
same as without the option.

SIZE is a number of bytes, or a number with a unit: KB, MB, GB (powers of 1000) or KiB, MiB, GiB
(powers of 1024); "10MB" is 10,000,000 bytes. The document stops at the first area boundary at or
past SIZE, so it is at most one area (some tens of kilobytes) longer. The same SIZE and seed always give the same bytes.

It can also be imported: `generate(size, seed, mix, wraps)` yields the document in pieces of bytes
(`wraps`: None, "wrapped" or "joined").
"""
import argparse
import random
import re
import sys

# ---------------------------------------------------------------------------------------------
# Vocabulary. Everything here is written for this generator; only the shapes of the lines follow
# the documents that the converter reads.

AREAS = [
    ("AL", "Algorithms and Complexity", [
        "Basic Analysis", "Algorithmic Strategies", "Fundamental Data Structures and Algorithms",
        "Basic Automata, Computability and Complexity", "Advanced Computational Complexity",
        "Advanced Data Structures, Algorithms and Analysis"]),
    ("AR", "Architecture and Organization", [
        "Digital Logic and Digital Systems", "Machine Level Representation of Data",
        "Assembly Level Machine Organization", "Memory System Organization and Architecture",
        "Interfacing and Communication", "Functional Organization", "Multiprocessing"]),
    ("CN", "Computational Science", [
        "Introduction to Modeling and Simulation", "Modeling and Simulation",
        "Processing", "Interactive Visualization", "Data, Information, and Knowledge"]),
    ("DS", "Discrete Structures", [
        "Sets, Relations, and Functions", "Basic Logic", "Proof Techniques",
        "Basics of Counting", "Graphs and Trees", "Discrete Probability"]),
    ("GV", "Graphics and Visualization", [
        "Fundamental Concepts", "Basic Rendering", "Geometric Modeling",
        "Advanced Rendering", "Computer Animation", "Visualization"]),
    ("HCI", "Human-Computer Interaction", [
        "Foundations", "Designing Interaction", "Programming Interactive Systems",
        "User-Centered Design and Testing", "Design for Non-Mouse Interfaces",
        "Collaboration and Communication", "Statistical Methods for HCI"]),
    ("IAS", "Information Assurance and Security", [
        "Foundational Concepts in Security", "Principles of Secure Design",
        "Defensive Programming", "Threats and Attacks", "Network Security",
        "Cryptography", "Web Security", "Platform Security"]),
    ("IM", "Information Management", [
        "Information Management Concepts", "Database Systems", "Data Modeling",
        "Indexing", "Relational Databases", "Query Languages", "Transaction Processing",
        "Distributed Databases", "Data Mining"]),
    ("IS", "Intelligent Systems", [
        "Fundamental Issues", "Basic Search Strategies", "Basic Knowledge Representation",
        "Basic Machine Learning", "Advanced Search", "Reasoning Under Uncertainty",
        "Agents", "Natural Language Processing", "Robotics", "Perception and Computer Vision"]),
    ("NC", "Networking and Communication", [
        "Introduction", "Networked Applications", "Reliable Data Delivery",
        "Routing and Forwarding", "Local Area Networks", "Resource Allocation",
        "Mobility", "Social Networking"]),
    ("OS", "Operating Systems", [
        "Overview of Operating Systems", "Operating System Principles", "Concurrency",
        "Scheduling and Dispatch", "Memory Management", "Security and Protection",
        "Virtual Machines", "Device Management", "File Systems", "Real Time and Embedded Systems"]),
    ("PBD", "Platform-based Development", [
        "Introduction", "Web Platforms", "Mobile Platforms", "Industrial Platforms",
        "Game Platforms"]),
    ("PD", "Parallel and Distributed Computing", [
        "Parallelism Fundamentals", "Parallel Decomposition", "Communication and Coordination",
        "Parallel Algorithms, Analysis, and Programming", "Parallel Architecture",
        "Parallel Performance", "Distributed Systems", "Cloud Computing",
        "Formal Models and Semantics"]),
    ("SDF", "Software Development Fundamentals", [
        "Algorithms and Design", "Fundamental Programming Concepts",
        "Fundamental Data Structures", "Development Methods"]),
    ("SE", "Software Engineering", [
        "Software Processes", "Software Project Management", "Tools and Environments",
        "Requirements Engineering", "Software Design", "Software Construction",
        "Software Verification and Validation", "Software Evolution", "Formal Methods",
        "Software Reliability"]),
    ("SF", "Systems Fundamentals", [
        "Computational Paradigms", "Cross-Layer Communications", "State and State Machines",
        "Parallelism", "Evaluation", "Resource Allocation and Scheduling", "Proximity",
        "Virtualization and Isolation", "Reliability through Redundancy"]),
    ("SP", "Social Issues and Professional Practice", [
        "Social Context", "Analytical Tools", "Professional Ethics", "Intellectual Property",
        "Privacy and Civil Liberties", "Professional Communication", "Sustainability",
        "History", "Economies of Computing", "Security Policies, Laws and Computer Crimes"]),
]

# The "PL" area: fixed in size whatever the document's size. Core units first, electives last;
# the first elective unit (both tiers "0") ends the part of the area whose outcomes travel.
PL_NAME = "Programming Languages"
PL_UNITS = [
    ("Object-Oriented Programming", "[4 Core-Tier1 hours; 6 Core-Tier2 hours]"),
    ("Functional Programming", "[3 Core-Tier1 hours; 4 Core-Tier2 hours]"),
    ("Event-Driven and Reactive Programming", "[2 Core-Tier2 hours]"),
    ("Basic Type Systems", "[1 Core-Tier1 hour; 4 Core-Tier2 hours]"),
    ("Program Representation", "[1 Core-Tier2 hours]"),
    ("Language Translation and Execution", "[3 Core-Tier2 hours]"),
    ("Syntax Analysis", "[Elective]"),
    ("Compiler Semantic Analysis", "[Elective]"),
]

ADJECTIVES = [
    "basic", "simple", "common", "formal", "informal", "abstract", "concrete", "parallel",
    "sequential", "distributed", "static", "dynamic", "typical", "modern", "classical", "secure",
    "reliable", "efficient", "recursive", "iterative", "declarative", "imperative", "interactive",
    "probabilistic", "empirical", "logical", "physical", "virtual", "layered", "modular",
]
NOUNS = [
    "algorithms", "data structures", "programs", "systems", "interfaces", "protocols", "models",
    "abstractions", "processes", "threads", "resources", "requirements", "designs", "proofs",
    "invariants", "types", "objects", "functions", "graphs", "trees", "queries", "transactions",
    "networks", "caches", "schedules", "patterns", "components", "tests",
    "memory hierarchies", "file systems", "compilers", "languages", "users", "teams", "policies",
    "records", "events", "messages", "failures", "trade-offs", "measurements", "visualizations", "code reviews",
]
TOPIC_FORMS = [
    "{A} {n} and their {n2}",
    "{A} {n}: definitions and {adj} {n2}",
    "Use of {n} in {adj} {n2}",
    "{A} versus {adj2} {n}",
    "Costs and benefits of {adj} {n}",
    "The role of {n} in the design of {n2}",
    "{A} {n}, including {adj2} {n2} and {n3}",
    "Representation of {n} as {adj} {n2}",
    "Implementation and use of: {adj} {n}",
    "Analysis of {adj} {n} and {n2}",
    "Examples of {adj} {n} \u2013 {n2} and {n3}",
    "\u201cClassic\u201d {n} and their {adj} variants",
]
VERBS = [
    "Explain", "Describe", "Implement", "Compare", "Design", "Apply", "Evaluate", "Discuss",
    "Identify", "Write", "Analyze", "Define", "Illustrate", "Justify", "Contrast", "Construct",
    "Summarize", "Use", "Demonstrate", "Select", "Critique", "Distinguish between", "Reason about",
]
OUTCOME_FORMS = [
    "{V} the {adj} {n} of a given {n2}.",
    "{V} how {adj} {n} affect the {n2} of a program.",
    "{V} {adj} {n} for a small set of {n2}.",
    "{V} the trade-offs between {adj} {n} and {adj2} {n2}.",
    "{V} a program that uses {adj} {n} to solve a problem with {n2}.",
    "{V} why {n} are needed when working with {adj} {n2}.",
    "Motivation: {v} the use of {n} in {adj} {n2}.",
    "{V} at least two {adj} {n}, and {v} their {n2}.",
    "{V} the use of big O notation for {adj} {n}.",
]
# Level tags as the documents carry them, with a weight for how often each appears.
LEVEL_TAGS = [
    (" [Knowledge]", 30), (" [Application]", 30), (" [Evaluation]", 8),
    (" [Comprehension]", 4), (" [knowledge]", 2), (" [application]", 2), (" [evaluation]", 2),
    (" [knowledge level]", 1), (" [application level]", 1), (" [Application, Evaluation]", 3),
    (" (knowledge)", 3), (" (comprehension)", 3), (" (application)", 3), (" (evaluation)", 2),
    (" [Knowledge] [Application]", 1), ("", 5),
]
PROSE = [
    "This area covers the concepts that every graduate should be able to apply in practice.",
    "The material is divided into units with their Core-Tier1 and Core-Tier2 hours.",
    "Units marked as elective are not required, but the body of knowledge lists them for "
    "completeness and to guide programs that want to cover this area in more depth.",
    "Faculty should notice that the hours shown are a minimum and not a recommendation.",
    "Several topics appear in more than one area; the cross-references below point to them.",
    "The learning outcomes are stated with a level of mastery, and the level applies to the "
    "outcome as a whole.",
    "Students are expected to meet the outcomes of Core-Tier1 units completely, and most of the "
    "outcomes of Core-Tier2 units.",
    "The draft leaves the exact share of Core-Tier2 material to each institution.",
    "Comments from the review committee are kept in brackets in this draft, for instance the "
    "remarks that question whether a topic belongs in the unit or in another area.",
    "Some of the material in this area is also covered in Systems Fundamentals (SF) and in "
    "Software Development Fundamentals (SDF); the duplication is intended at this stage.",
    "Later drafts will remove what remains of it after the public comment period.",
    "Institutions may package the units of this area into courses in many different ways.",
]
CP1252_FLAVOUR = ["caf\u00e9", "na\u00efve", "r\u00e9sum\u00e9", "\u2018quoted\u2019", "\u201cso-called\u201d"]

PAGE_HEADER = "Lanternfield Course Atlas \u2013 Working Sketch for the Study Circle"
BULLET = "\u2022"  # Windows-1252 byte 0x95

WRAP = 92  # longer texts continue on the next line, as on a printed page


def weighted(choices):
    total = sum(w for _, w in choices)
    cumulative = []
    running = 0
    for value, weight in choices:
        running += weight
        cumulative.append((running, value))
    return total, cumulative


TAG_TOTAL, TAG_TABLE = weighted(LEVEL_TAGS)


class Wraps:
    """How the elements of a document of wrapped elements are written (--wrap-elements)."""

    def __init__(self, seed, joined):
        self.rng = random.Random(seed * 1000003 + 17)  # apart from the document's own stream
        self.joined = joined


# The share of elements that continue on the next line, with --wrap-elements.
WRAP_SHARE = 0.35
SMALL = "abcdefghijklmnopqrstuvwxyz"


def small_letter_cuts(text, start, end):
    """The blanks of text[start:end] where a line may end so that the next one continues the
    element by its first case: the next line begins with a small letter (not with "o "), and
    the part before ends neither in ".", "]" nor ")"."""
    return [i for i in range(start, end - 1) if text[i] == " " and text[i + 1] in SMALL
            and text[i + 1:i + 3] != "o " and text[i - 1] not in ".]) "]


def hyphen_cuts(text, start):
    """The hyphens of a word ("trade-offs") after which a line may end, keeping the hyphen."""
    return [i for i in range(start, len(text) - 1) if text[i] == "-" and text[i - 1].isalpha()
            and text[i + 1] in SMALL]


def level_tag_of(text):
    """The level tag at the end of an outcome's text, with its blank; "" when it has none."""
    tags = sorted((tag for tag, _ in LEVEL_TAGS if tag), key=len, reverse=True)
    return next((tag for tag in tags if text.endswith(tag)), "")


REMARK = "; [Halvek: Why is this listed as a topic?]"


def cut_element(rng, text, first, outcome):
    """The lines of one element: [text], or its pieces when it continues on further lines.

    A cut at a blank drops the blank, a cut after a hyphen keeps the hyphen, so the element's
    text with each continuation joined (one blank, none after a hyphen) is `text` again."""
    if rng.random() >= WRAP_SHARE:
        return [text]
    start = len(first) + 1  # the element keeps its first word
    tag = level_tag_of(text) if outcome else ""
    body_end = len(text) - len(tag)
    ways = []  # (weight, the cuts of one way): the rare ways weigh more, so each shows up often
    cuts = small_letter_cuts(text, start, body_end)
    if cuts:
        ways.append((2, lambda: [rng.choice(cuts)]))
        if len(cuts) > 1:
            ways.append((1, lambda: sorted(rng.sample(cuts, 2))))
    hyphens = hyphen_cuts(text, start)
    if hyphens:
        ways.append((6, lambda: [("-", rng.choice(hyphens))]))
    if tag and text[body_end - 1] not in "])":
        ways.append((2, lambda: [body_end]))  # the level tag on the next line
        if cuts:
            ways.append((1, lambda: [rng.choice(cuts), body_end]))
    if tag == " [Application, Evaluation]":
        ways.append((12, lambda: [len(text) - len(" Evaluation]")]))
    if text.endswith(REMARK):
        ways.append((12, lambda: [len(text) - len(" Why is this listed as a topic?]")]))
    if not ways:
        return [text]
    way = rng.choices([w for _, w in ways], weights=[weight for weight, _ in ways])[0]
    pieces = []
    begin = 0
    for cut in way():
        if isinstance(cut, tuple):  # after a hyphen, which stays
            pieces.append(text[begin:cut[1] + 1])
            begin = cut[1] + 1
        else:
            pieces.append(text[begin:cut])
            begin = cut + 1
    pieces.append(text[begin:])
    return pieces


class Writer:
    """Collects the lines of one volume, numbering them in the margin as the layout does."""

    header = PAGE_HEADER  # the running header of every page

    def __init__(self, rng, wraps=None):
        self.rng = rng
        self.wraps = wraps
        self.lines = []
        self.margin = 1
        self.since_header = 0
        self.page = 1

    def numbered(self, text):
        self.lines.append(f"{text} {self.margin}" if text else str(self.margin))
        self.margin += 1
        self.tick()

    def bare(self, text):
        self.lines.append(text)
        self.tick()

    def tick(self):
        self.since_header += 1
        if self.since_header < 56:
            return
        # A page break: an empty line, the running header and the page number, unnumbered.
        self.since_header = 0
        self.page += 1
        self.lines.append("")
        self.lines.append(self.header)
        self.lines.append(f"- {self.page} -")
        self.lines.append("")

    def together(self, texts):
        """Lines that no page break may separate, each with its margin number."""
        for text in texts:
            self.lines.append(f"{text} {self.margin}")
            self.margin += 1
        self.since_header += len(texts) - 1
        self.tick()

    def element(self, first, text, outcome=False):
        """A bullet topic, sub-item or numbered outcome whose line starts with `first`. Without
        `wraps` it wraps at the page width as any long text; with it, see cut_element."""
        if self.wraps is None:
            self.wrapped(first, text)
            return
        pieces = cut_element(self.wraps.rng, first + text, first, outcome)
        if not self.wraps.joined:
            self.together(pieces)
            return
        # Joined by hand: the whole text, the margin number of the last line, then empty lines.
        last = self.margin + len(pieces) - 1
        self.lines.append(f"{first}{text} {last}")
        self.lines.extend([""] * (len(pieces) - 1))
        self.margin = last + 1
        self.since_header += len(pieces) - 1
        self.tick()

    def wrapped(self, first, text, continuation="  "):
        """A text that may run over one line: the first line starts with `first`."""
        line = first + text
        while len(line) > WRAP:
            cut = line.rfind(" ", 0, WRAP)
            if cut <= len(first):
                break
            self.numbered(line[:cut])
            line = continuation + line[cut + 1:]
        self.numbered(line)


def fill(rng, form):
    n, n2, n3 = rng.sample(NOUNS, 3)
    adj, adj2 = rng.sample(ADJECTIVES, 2)
    verb = rng.choice(VERBS)
    text = form.format(A=adj.capitalize(), adj=adj, adj2=adj2, n=n, n2=n2, n3=n3, V=verb,
                       v=verb.lower())
    if rng.random() < 0.03:
        text += f" ({rng.choice(CP1252_FLAVOUR)})"
    return text


def level_tag(rng):
    x = rng.random() * TAG_TOTAL
    for bound, tag in TAG_TABLE:
        if x < bound:
            return tag
    return ""


def hours_annotation(rng):
    t1, t2 = rng.randint(1, 6), rng.randint(1, 12)
    form = rng.random()
    if form < 0.45:
        return f"[{t1} Core-Tier1 hours; {t2} Core-Tier2 hours]"
    if form < 0.60:
        return f"[{t1} Core-Tier1 hours]"
    if form < 0.78:
        return f"[{t2} Core-Tier2 hours]"
    if form < 0.83:
        return f"[1 Core-Tier1 hour; {t2} Core-Tier2 hours]"
    if form < 0.88:
        return f"[{t1} Core-Tier1 and {t2} Core-Tier2 hours]"
    return "[Elective]"


def topics(w, count):
    rng = w.rng
    for _ in range(count):
        text = fill(rng, rng.choice(TOPIC_FORMS))
        if rng.random() < 0.02:
            text += "; [Halvek: Why is this listed as a topic?]"
        w.element(BULLET + " ", text)
        for _ in range(rng.choice((0, 0, 0, 1, 2, 3))):
            w.element("o ", fill(rng, rng.choice(TOPIC_FORMS)).lower())


def outcomes(w, first, count):
    rng = w.rng
    for k in range(first, first + count):
        w.element(f"{k}. ", fill(rng, rng.choice(OUTCOME_FORMS)) + level_tag(rng), outcome=True)
    return first + count


def unit(w, code, name, annotation):
    """One knowledge unit: header, hours, topics by tier, then outcomes by tier."""
    rng = w.rng
    w.numbered(f"{code}/{name}")
    w.numbered(annotation)
    tiered = "Core-Tier1" in annotation and "Core-Tier2" in annotation
    w.numbered("Topics:")
    if tiered:
        w.numbered("[Core-Tier1]")
    topics(w, rng.randint(2, 8))
    if tiered:
        w.numbered("[Core-Tier2]")
        topics(w, rng.randint(1, 5))
    if rng.random() < 0.15:
        w.numbered("[Elective]")
        topics(w, rng.randint(1, 3))
    w.bare("")
    w.numbered("Learning Outcomes:")
    if tiered:
        w.numbered("[Core-Tier1]")
    k = outcomes(w, 1, rng.randint(2, 7))
    if tiered:
        w.numbered("[Core-Tier2]")
        outcomes(w, k, rng.randint(1, 5))
    w.bare("")


def area_intro(w, code, name, units):
    rng = w.rng
    w.bare("")
    w.numbered(f"{name} ({code})")
    sentences = rng.sample(PROSE, rng.randint(3, 8))
    w.wrapped("", " ".join(sentences), continuation="")
    if rng.random() < 0.2:
        w.numbered("The topics listed here are related to knowledge units in other areas as well.")
    w.numbered("")
    # The area's summary table names every unit as «XY/Unit name» followed by hours: the layout
    # keeps them as lines of their own, so they look like unit headers.
    w.numbered(f"{code}. {name} (Core-Tier1 hours, Core-Tier2 hours)")
    w.numbered("Core-Tier1 hours Core-Tier2 hours Includes Electives")
    for unit_name in units:
        w.numbered(f"{code}/{unit_name} {rng.randint(0, 4)} {rng.randint(0, 9)} {rng.choice('NY')}")
    w.numbered("")


def pl_area(w):
    """The "PL" area, always of the same shape (its unit names and hours never change)."""
    area_intro(w, "PL", PL_NAME, [name for name, _ in PL_UNITS])
    for name, annotation in PL_UNITS:
        unit(w, "PL", name, annotation)


def volume(rng, number, with_pl, wraps=None):
    w = Writer(rng, wraps)
    w.bare(PAGE_HEADER)
    w.bare("")
    w.numbered(f"Volume {number}: A First Walk Through the Course Atlas")
    w.wrapped("", " ".join(rng.sample(PROSE, 4)), continuation="")
    for code, name, names in AREAS:
        area_intro(w, code, name, names)
        for unit_name in names:
            unit(w, code, unit_name, hours_annotation(rng))
        yield w.lines
        w.lines = []
        if with_pl and code == "PD":  # areas stand in alphabetical order, "PL" after "PD"
            pl_area(w)
            yield w.lines
            w.lines = []


# ---------------------------------------------------------------------------------------------
# The outcome-heavy mix. Its units list many more numbered outcomes, and the sentences of every
# kind of line are full of numbers: counts, list numbers inside a sentence, section numbers,
# years and cross-references. The number stripping looks at every digit near the margin number,
# so this mix is where it costs most. Its running header and volume titles are its own.

DIGITS_HEADER = "Outline of Study Units \u2013 Working Copy for the Review Panel"
DIGIT_OUTCOME_FORMS = [
    "{V} the {k} {adj} {n} described in section {sec}.",
    "{V} at least {k} of the {kk} {n} listed in {sec}, and {v} their {n2}.",
    "{V} how {adj} {n} changed between {year} and {year2}.",
    "{V} a program of about {big} lines that uses {k} {adj} {n}.",
    "{V} the {n} of step {k} in the {kk}-step method of {sec}.",
    "{V} {adj} {n} (see {sec}) for {k} or {kk} {n2}.",
    "{V} why {n} need {k} {n2}: 1) {adj} {n3}, 2) {adj2} {n3}.",
    "Motivation: {v} the {k} cases of {adj} {n} in {sec}.",
    "{V} the cost of {adj} {n} for inputs of {big} {n2}.",
]
DIGIT_TOPIC_FORMS = [
    "{A} {n} ({sec})",
    "{k} kinds of {adj} {n} and their {n2}",
    "{A} {n} since {year}, including {k} {adj2} {n2}",
    "Section {sec}: {adj} {n} and {n2}",
    "Implementation and use of: {k} {adj} {n}",
]
DIGIT_PROSE = [
    "Revision {sec} of this outline adds {k} units and moves {kk} topics between areas.",
    "About {k} in {kk} programs cover this area in {k} or more courses of {big} hours in all.",
    "The panel met {k} times between {year} and {year2} to settle the hours of each unit.",
    "Section {sec} lists the {kk} outcomes that every unit of this area shares.",
]


class DigitWriter(Writer):
    """A Writer whose page breaks carry the outcome-heavy mix's own running header."""

    header = DIGITS_HEADER


def fill_digits(rng, form):
    n, n2, n3 = rng.sample(NOUNS, 3)
    adj, adj2 = rng.sample(ADJECTIVES, 2)
    verb = rng.choice(VERBS)
    k = rng.randint(2, 12)
    year = rng.randint(1961, 2019)
    sec = ".".join(str(rng.randint(1, 9)) for _ in range(rng.randint(2, 3)))
    return form.format(A=adj.capitalize(), adj=adj, adj2=adj2, n=n, n2=n2, n3=n3, V=verb,
                       v=verb.lower(), k=k, kk=k + rng.randint(1, 20), sec=sec, year=year,
                       year2=year + rng.randint(1, 30), big=rng.randint(100, 5000))


def digit_unit(w, code, name, annotation):
    """One knowledge unit of the outcome-heavy mix: few topics, many outcomes."""
    rng = w.rng
    w.numbered(f"{code}/{name}")
    w.numbered(annotation)
    w.numbered("Topics:")
    for _ in range(rng.randint(4, 10)):
        w.element(BULLET + " ", fill_digits(rng, rng.choice(DIGIT_TOPIC_FORMS)))
        if rng.random() < 0.5:
            w.element("o ", fill_digits(rng, rng.choice(DIGIT_TOPIC_FORMS)).lower())
    w.bare("")
    w.numbered("Learning Outcomes:")
    tiered = "Core-Tier1" in annotation and "Core-Tier2" in annotation
    if tiered:
        w.numbered("[Core-Tier1]")
    first = 1
    for part in range(2 if tiered else 1):
        if part:
            w.numbered("[Core-Tier2]")
        for k in range(first, first + rng.randint(3, 8)):
            w.element(f"{k}. ", fill_digits(rng, rng.choice(DIGIT_OUTCOME_FORMS))
                      + level_tag(rng), outcome=True)
            first = k + 1
    w.bare("")


def digit_volume(rng, number, with_pl, wraps=None):
    w = DigitWriter(rng, wraps)
    w.bare(DIGITS_HEADER)
    w.bare("")
    w.numbered(f"Part {number}: Units of Study, Working Copy {number}.{rng.randint(0, 9)}")
    for code, name, names in AREAS:
        w.bare("")
        w.numbered(f"{name} ({code})")
        w.wrapped("", " ".join(fill_digits(rng, form) for form in rng.sample(DIGIT_PROSE, 2)),
                  continuation="")
        for unit_name in names:
            digit_unit(w, code, unit_name, hours_annotation(rng))
        yield w.lines
        w.lines = []
        if with_pl and code == "PD":
            pl_area(w)
            yield w.lines
            w.lines = []


def encode(lines):
    return ("\r\n".join(lines) + "\r\n").encode("cp1252")


def pieces(seed, mix, wraps):
    """Yields the document in pieces of bytes, one area at a time, without end."""
    rng = random.Random(seed)
    wrap_state = None if wraps is None else Wraps(seed, joined=wraps == "joined")
    number = 1
    volumes = MIXES[mix]
    while True:
        for lines in volumes(rng, number, with_pl=number == 1, wraps=wrap_state):
            yield encode(lines)
        number += 1


def generate(size, seed=1, mix="guideline", wraps=None):
    """Yields the document in pieces of bytes, one area at a time, until `size` is reached.
    `wraps`: None, "wrapped" (elements continue on further lines) or "joined" (the same document
    joined by hand, which stops where the wrapped form does, so that both hold the same areas)."""
    measure = pieces(seed, mix, "wrapped" if wraps else None)
    joined = pieces(seed, mix, wraps) if wraps == "joined" else None
    written = 0
    for piece in measure:
        yield piece if joined is None else next(joined)
        written += len(piece)
        if written >= size:
            return


MIXES = {"guideline": volume, "outcomes": digit_volume}

UNITS = {"": 1, "B": 1, "KB": 10**3, "MB": 10**6, "GB": 10**9,
         "KIB": 2**10, "MIB": 2**20, "GIB": 2**30, "K": 10**3, "M": 10**6, "G": 10**9}


def parse_size(text):
    m = re.fullmatch(r"\s*(\d+(?:\.\d+)?)\s*([A-Za-z]*)\s*", text)
    if not m or m.group(2).upper() not in UNITS:
        raise argparse.ArgumentTypeError(f"not a size: {text!r} (try 10MB or 123456)")
    return int(float(m.group(1)) * UNITS[m.group(2).upper()])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("size", type=parse_size, help="target size: bytes, or e.g. 10MB, 64MiB")
    parser.add_argument("output", help="file to write (\"-\" for standard output)")
    parser.add_argument("--seed", type=int, default=1, help="random seed (default 1)")
    parser.add_argument("--mix", choices=sorted(MIXES), default="guideline",
                        help="which mix of lines (default: %(default)s)")
    parser.add_argument("--wrap-elements", action="store_true",
                        help="elements on one line, about a third continued on the next lines")
    parser.add_argument("--joined", action="store_true",
                        help="with --wrap-elements: the same document joined by hand")
    args = parser.parse_args()
    if args.joined and not args.wrap_elements:
        parser.error("--joined goes with --wrap-elements")
    wraps = ("joined" if args.joined else "wrapped") if args.wrap_elements else None
    out = sys.stdout.buffer if args.output == "-" else open(args.output, "wb")
    try:
        total = 0
        for piece in generate(args.size, args.seed, args.mix, wraps):
            out.write(piece)
            total += len(piece)
    finally:
        if out is not sys.stdout.buffer:
            out.close()
    if args.output != "-":
        print(f"{args.output}: {total} bytes", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())

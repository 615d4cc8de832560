#!/usr/bin/env python3
"""Writes two drafts of one made-up guideline, OLD and NEW, and the change rows that
`ovrgen --compare OLD NEW` must give for the edits that turned the one into the other.

    gen_drafts.py [--seed N] [--mix guideline|outcomes] [--first-number N] OUTDIR

OLD is a guideline of tools/make_real_pdfs.py (three areas of gen_document.py's, and for one seed
in three the area PL, whose outcomes the converter copies to its earlier units), a little bigger
than that script's own. NEW is a deep copy of it with a seeded set of edits, at least one of each
kind where the guideline leaves room for it, then a few more:

  hours        a unit's hours: the same annotation with other numbers     k row "hours"
  level        an outcome's level tag, for one of another level           o row "level"
  reworded     a topic, sub-item or outcome with one or two words         its row "reworded"
               replaced by others of the same vocabulary (a real
               rewording, Dice similarity of its words 3/4 or more)
  added        a topic (now and then with a sub-item), sub-item or        a row "added" each
               outcome added
  removed      a topic (with its sub-items), sub-item or outcome removed  a row "removed" each
  moved        a topic without sub-items or an outcome moved to another   its row "moved", or
               unit, most often into a part (tier marker) where it        "hours+moved" where
               carries the hours it carried (its unit's, or none)         it does not
  retiered     a topic or outcome moved within its unit across a tier     its row "hours"
               marker, so that its own hours change
  renamed      a unit renamed, keeping its content (and now and then      k row "renamed"
               one more edit of one row inside it, of a level, a          ("hours+renamed")
               rewording, an element added or removed; or of its hours:
               "hours+renamed")
  unit_added   a new unit                                                  k row "added"
  unit_removed a unit removed                                              k row "removed"

The edits are kept such that no reader could take them for others: no element is edited twice;
no unit has, of one kind of element (topics, sub-items, outcomes), both elements that only OLD
has (removed, moved away) and elements that only NEW has (added, moved in), nor a reworded element
beside any of those; a unit added, removed or renamed takes no move; a unit whose hours change
takes no move nor a change of tier, so that every change of an element's hours is its own, and
keeps its two hours apart (which of an element's hours came from which would be a guess); a move
whose element's hours change where a unit has none of them is not made (own_hours_changed); every
text an edit touches or writes stands once in the two drafts, however cleaned. Two ways of the
converter with one document would change an outcome that no edit touched wherever an edit
shifts it (steady()): OLD, the units added and the outcomes added have no such outcome.

Which hours each element carries (NUM_TIER_1, NUM_TIER_2) is derived from the unit's annotation and
tier markers as the rules of the converter give them (tiers()), not read back from a table; an
element's hours changed on their own when a column changed and it does not carry its unit's hours
of that column in both drafts.

OUTDIR receives old.txt and new.txt, the drafts as clean documents (make_real_pdfs.clean_text)
whose margin numbers count from --first-number, 100001 by default: the drafts as
`ovrgen --prepare --renumber` writes them, so that no number of the texts falls in the window of
the margin numbers (with margin numbers from 1, a line added before a unit takes other digits out
of its descriptions, which no comparison could tell from a rewording); and edits.json, the
expectation:

  {"seed", "mix", "first_number",
   "edits": [{"kind": KIND, "rows": [ROW, ...]}, ...],
   "hours": {AREA: [tier1 OLD, tier2 OLD, tier1 NEW, tier2 NEW]}}

each ROW the change table's CHANGE, STR_KA, STR_KU, COD_T, OLD_DESCRIPTION and NEW_DESCRIPTION
(the description as the element's text gives it; compare them through description_key()), and
where an edit fixes them, OLD_LEVEL and NEW_LEVEL, and the four tier columns.

It can also be imported: drafts(seed, mix) gives a Drafts (its .old and .new guidelines, .edits,
.hours); write(folder, d) writes it; expected_rows(d) lists its rows; description_key(text) the key
by which a table's description is matched with a row's.
"""
import argparse
import collections
import copy
import json
import os
import random
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_document  # noqa: E402
import make_real_pdfs  # noqa: E402

# The prepared form's first margin number (what `ovrgen --prepare --renumber` gives line 1).
PREPARED = 100001
# Units per area, by mix: a little more room for edits than make_real_pdfs's own guidelines.
UNITS = {"guideline": (4, 4, 3), "outcomes": (3, 3, 3)}
PL_SHARE = 3  # one seed in this many also has the area PL
PL_UNITS = 3
# Further edits of elements after one of each kind, at least and at most.
EXTRA_EDITS = (2, 6)
# A rewording keeps at least this share of its words (Dice), well above the comparison's 3/5.
SIMILAR_ENOUGH = 0.75
# The share of moves that go into a part where the element keeps its own hours, where there is one.
SAME_HOURS_SHARE = 0.7
# The elements a renamed unit has at least to take an edit of one of them.
RENAMED_ROOM = 6

SUB_PREFIX = "----->"
KINDS = ("topic", "sub", "outcome")
COD_T = {"topic": "t", "sub": "t", "outcome": "o"}

# The level tags that the converter takes out of a description whole, with the level each gives:
# only these are changed by a level edit, so that the description stays as it was.
LEVELS = {" [Knowledge]": "k", " [knowledge]": "k", " [Comprehension]": "k",
          " [knowledge level]": "k", " [Application]": "a", " [application]": "a",
          " [application level]": "a", " [Evaluation]": "e", " [evaluation]": "e",
          " [Application, Evaluation]": "a-e"}
NEW_TAGS = (" [Knowledge]", " [Application]", " [Evaluation]", " [Application, Evaluation]")
# A digit before ". " is a list number to the converter's number rule, which takes it out with
# the full stop and the blank (and so the blank before a tag, or before the margin number): which
# digits go then depends on the outcome's own list number ("2011. " loses "1. " or "11. ").
LIST_NUMBER_LIKE = re.compile(r"\d\. ")

# The words a rewording replaces, each by another of its list.
ADJECTIVES = [w for w in gen_document.ADJECTIVES]
NOUNS = [w for w in gen_document.NOUNS if re.fullmatch(r"[a-z]+", w)]
VERBS = [w for w in gen_document.VERBS if re.fullmatch(r"[A-Z][a-z]+", w)]
WORD_LISTS = (ADJECTIVES, NOUNS, [v.lower() for v in VERBS])

# The hour annotations of gen_document.hours_annotation, by shape: the pattern, and which of its
# numbers are Core-Tier1's and Core-Tier2's (an index of the match's groups, or None).
SHAPES = [
    (re.compile(r"\[(\d+) Core-Tier1 hours; (\d+) Core-Tier2 hours\]"), 1, 2),
    (re.compile(r"\[(1) Core-Tier1 hour; (\d+) Core-Tier2 hours\]"), 1, 2),
    (re.compile(r"\[(\d+) Core-Tier1 and (\d+) Core-Tier2 hours\]"), 1, 2),
    (re.compile(r"\[(\d+) Core-Tier1 hours\]"), 1, None),
    (re.compile(r"\[(\d+) Core-Tier2 hours\]"), None, 1),
]
TIER1_RANGE, TIER2_RANGE = (1, 6), (1, 12)  # as gen_document.hours_annotation draws them


# ---------------------------------------------------------------------------------------------
# What the converter makes of a unit: its hours, and the hours of each part of its lists.

def annotation_hours(annotation):
    """(Core-Tier1, Core-Tier2, whether Core-Tier2 stays on the rows after the unit's own) of an
    annotation: a Tier-2-only annotation leaves its hours on the rows that follow, any other
    only on the unit's row."""
    if annotation == "[Elective]":
        return "0", "0", False
    for pattern, one, two in SHAPES:
        m = pattern.fullmatch(annotation)
        if m:
            return (m.group(one) if one else "0", m.group(two) if two else "0",
                    one is None)
    raise ValueError(f"an annotation of no known shape: {annotation!r}")


def own_hours_changed(old, new, old_unit, new_unit):
    """Whether an element's hours (NUM_TIER_1, NUM_TIER_2), `old` in a unit of hours `old_unit`
    and `new` in one of `new_unit`, changed beyond what the units' hours explain: an element
    carries its unit's hours of a column, or none (0), by the part it stands in, so a column
    changed on its own unless it carries its unit's hours in both. None where that cannot be
    told: a column that changed where a unit has none (0) of it, so that carrying them and
    carrying none are one."""
    changed = False
    for e_old, e_new, u_old, u_new in zip(old, new, old_unit, new_unit):
        if e_old == e_new:
            continue
        if "0" in (u_old, u_new):
            return None
        changed = changed or not (e_old == u_old and e_new == u_new)
    return changed


def tiers(u):
    """The hours (NUM_TIER_1, NUM_TIER_2) of unit `u`'s row, and of the rows of each part of its
    topics and of its outcomes, as ([part's hours], [part's hours]): a marker "[Core-Tier1]" zeroes
    Core-Tier2's, "[Core-Tier2]" zeroes Core-Tier1's and gives back Core-Tier2's, "[Elective]"
    zeroes both, and nothing gives Core-Tier1's back; the outcomes go on from where the topics
    left."""
    tier1, tier2, stays = annotation_hours(u.annotation)
    now = [tier1, tier2 if stays else "0"]

    def mark(marker):
        if marker == "[Core-Tier1]":
            now[1] = "0"
        elif marker == "[Core-Tier2]":
            now[:] = ["0", tier2]
        elif marker == "[Elective]":
            now[:] = ["0", "0"]
        return tuple(now)

    topic_parts = [mark(marker) for marker, _ in u.topics]
    outcome_parts = [mark(marker) for marker, _ in u.outcomes]
    return (tier1, tier2), topic_parts, outcome_parts


# ---------------------------------------------------------------------------------------------
# Texts.

def level_tag(text):
    """The level tag at the end of an outcome's text (with its blank), "" without one."""
    return gen_document.level_tag_of(text)


def body(text):
    """An outcome's text without its level tag."""
    tag = level_tag(text)
    return text[:len(text) - len(tag)] if tag else text


def steady(text):
    """Whether an outcome's text gives the same description and level wherever it stands: none of
    its digits before ". " (see LIST_NUMBER_LIKE), and, without a level tag, no brackets and
    parentheses that make the converter take it for an outcome with a level, which it then takes
    from the outcome before it. Both are the converter's ways with a single document; between
    drafts, an outcome added above such an outcome would change it too."""
    if LIST_NUMBER_LIKE.search(text + " "):
        return False
    if level_tag(text):
        return True
    return not ("(" in text and ")" in text or "[" in text and "]" in text and "." in text)


def steadied(rng, mix, u):
    """Unit `u` with each outcome that is not steady() drawn again until it is."""
    for _, items in u.outcomes:
        for i, text in enumerate(items):
            while not steady(text):
                text = make_real_pdfs.outcome_text(rng, mix)
            items[i] = text
    return u


def description(kind, text):
    """The element's description as the table gives it, near enough for description_key: a
    sub-item's with its arrow, an outcome's without its level tag."""
    if kind == "sub":
        return SUB_PREFIX + text
    if kind == "outcome":
        return body(text)
    return text.replace(gen_document.REMARK, "")


# Level tags, bracketed or in parentheses, that a description may keep whole or in part.
TAG_WORDS = re.compile(r"[\[(](?:knowledge|application|evaluation|comprehension)[^\])]*[\])]",
                       re.IGNORECASE)


def description_key(text):
    """The key by which a description of the change table is matched with a recorded row's: its
    letters in small case and every character beyond ASCII, with the level tags, the reviewer's
    remark and "Motivation: " left out; digits and everything else dropped (the converter's
    number rule may take a digit before a full stop)."""
    text = text.replace(gen_document.REMARK, "")
    text = TAG_WORDS.sub("", text).replace("Motivation: ", "", 1)
    return "".join(c for c in text.lower() if "a" <= c <= "z" or ord(c) >= 0x80)


def words(text):
    """The words of a text as the comparison counts them: runs of ASCII letters and digits (small
    case) and characters beyond ASCII."""
    return re.findall(r"[a-z0-9\u0080-\uffff]+", text.lower())


def similarity(a, b):
    """Dice's coefficient of the two texts' words, as multisets."""
    wa, wb = words(a), words(b)
    common = sum(min(wa.count(w), wb.count(w)) for w in set(wa))
    return 2 * common / (len(wa) + len(wb)) if wa or wb else 1.0


def cleaned(text):
    """The text as the comparison's Limpia cleans it, for telling texts apart."""
    return "".join(c for c in text.lower() if c.isascii() and c.isalnum() or ord(c) >= 0x80)


def reworded(rng, text, body_end):
    """`text` with one word of the vocabulary before `body_end` replaced by another of its list
    (two in a text of ten words or more), or None when it has too few such words."""
    spots = []
    for m in re.finditer(r"[A-Za-z]+", text[:body_end]):
        for words_of in WORD_LISTS:
            if m.group().lower() in words_of:
                spots.append((m, words_of))
    if not spots:
        return None
    changes = 2 if len(words(text[:body_end])) >= 10 and len(spots) >= 2 else 1
    present = set(words(text))
    out = text
    for m, words_of in sorted(rng.sample(spots, changes), key=lambda s: -s[0].start()):
        choices = [w for w in words_of if w not in present]
        new = rng.choice(choices)
        if m.group()[0].isupper():
            new = new.capitalize()
        present.add(new.lower())
        out = out[:m.start()] + new + out[m.end():]
    return out


# ---------------------------------------------------------------------------------------------
# The drafts.

class Place:
    """One unit of the drafts: its area's code, its OLD and NEW forms (None where it has none),
    and what the edits have done to it so far."""

    def __init__(self, code, old, new):
        self.code, self.old, self.new = code, old, new
        self.flags = set()     # "hours", "renamed", "removed", "added", "inner" (renamed's edit)
        self.sides = {kind: set() for kind in KINDS}  # "old", "new", "both": where leftovers stand

    @property
    def name(self):
        return (self.new or self.old).name

    def free(self):
        return not self.flags & {"removed", "added", "renamed"}

    def takes(self, kind, side):
        """Whether the unit may take one more element of `kind` that only `side` has ("old",
        "new"), or one reworded ("both")."""
        had = self.sides[kind]
        if side == "both":
            return not had
        return not had & {"both", "new" if side == "old" else "old"}


class Drafts:
    def __init__(self, seed, mix, old):
        self.seed, self.mix, self.old = seed, mix, old
        self.new = copy.deepcopy(old)
        self.rng = random.Random(f"gen_drafts {seed} {mix}")
        self.edits = []
        self.places = [Place(area.code, u_old, u_new)
                       for area, new_area in zip(old.areas, self.new.areas)
                       for u_old, u_new in zip(area.units, new_area.units)]
        self.touched = set()  # the cleaned texts that an edit touched or wrote
        self.counted = {}     # texts(), by draft
        self.hours = {}

    # What stands where.

    def area_of(self, guideline, code):
        return next(a for a in guideline.areas if a.code == code)

    def texts(self, g):
        """How often each cleaned text of an element stands in draft `g` (kept until the next
        edit is recorded: each edit asks before it changes a draft)."""
        if id(g) not in self.counted:
            out = collections.Counter()
            for area in g.areas:
                for u in area.units:
                    for _, items in u.topics:
                        for text, subs in items:
                            out[cleaned(description("topic", text))] += 1
                            out.update(cleaned(description("sub", s)) for s in subs)
                    for _, items in u.outcomes:
                        out.update(cleaned(body(t)) for t in items)
            self.counted[id(g)] = out
        return self.counted[id(g)]

    def unique(self, *texts):
        """Whether each text stands at most once in each draft, once cleaned."""
        return all(self.texts(g)[cleaned(t)] <= 1 for g in (self.old, self.new) for t in texts)

    def fresh(self, text):
        """Whether a new text stands nowhere in the drafts yet."""
        return all(self.texts(g)[cleaned(text)] == 0 for g in (self.old, self.new))

    def names(self, code):
        return {u.name for g in (self.old, self.new) for a in g.areas if a.code == code
                for u in a.units}

    def elements(self, place, kind, guideline="new"):
        """[(part index, index in part, text)] of one kind of the unit in one draft; a sub-item's
        index is (topic index, sub index)."""
        u = place.new if guideline == "new" else place.old
        out = []
        if kind == "outcome":
            for p, (_, items) in enumerate(u.outcomes):
                out += [(p, i, t) for i, t in enumerate(items)]
        for p, (_, items) in enumerate(u.topics if kind != "outcome" else []):
            for i, (text, subs) in enumerate(items):
                if kind == "topic":
                    out.append((p, i, text))
                else:
                    out += [(p, (i, j), s) for j, s in enumerate(subs)]
        return out

    def row(self, change, place, kind, old=None, new=None, **columns):
        r = {"CHANGE": change, "STR_KA": place.code, "STR_KU": place.name, "COD_T": COD_T[kind],
             "OLD_DESCRIPTION": description(kind, old) if old is not None else "",
             "NEW_DESCRIPTION": description(kind, new) if new is not None else ""}
        r.update(columns)
        return r

    def record(self, kind, rows):
        self.edits.append({"kind": kind, "rows": rows})
        self.counted = {}
        return True

    def candidates(self, test=lambda p: True):
        chosen = [p for p in self.places if test(p)]
        self.rng.shuffle(chosen)
        return chosen

    # The edits, each True when made, False when the drafts leave no room for it.

    def unit_removed(self):
        for place in self.candidates(lambda p: not p.flags and not any(p.sides.values())):
            if len(self.area_of(self.new, place.code).units) < 3:
                continue
            self.area_of(self.new, place.code).units.remove(place.new)
            place.new = None
            place.flags.add("removed")
            return self.record("unit_removed", [{
                "CHANGE": "removed", "STR_KA": place.code, "STR_KU": place.old.name,
                "COD_T": "k", "OLD_DESCRIPTION": "", "NEW_DESCRIPTION": ""}])
        return False

    def unused_name(self, code):
        taken = self.names(code)
        own = next((names for c, _, names in gen_document.AREAS if c == code),
                   [name for name, _ in gen_document.PL_UNITS])
        others = [n for _, _, names in gen_document.AREAS for n in names]
        for pool in (own, others):
            free = [n for n in pool if n not in taken]
            if free:
                return self.rng.choice(free)
        return None

    def unit_added(self):
        areas = list(self.new.areas)
        self.rng.shuffle(areas)
        for area in areas:
            name = self.unused_name(area.code)
            if name is None:
                continue
            for _ in range(20):
                u = steadied(self.rng, self.mix,
                             make_real_pdfs.unit(self.rng, self.mix, area.code, name))
                texts = [description("topic", t) for _, items in u.topics for t, _ in items]
                texts += [s for _, items in u.topics for _, subs in items for s in subs]
                texts += [body(t) for _, items in u.outcomes for t in items]
                distinct = len({cleaned(t) for t in texts}) == len(texts)
                if distinct and all(self.fresh(t) for t in texts):
                    break
            else:
                continue
            area.units.insert(self.rng.randint(0, len(area.units)), u)
            place = Place(area.code, None, u)
            place.flags.add("added")
            self.places.append(place)
            return self.record("unit_added", [{
                "CHANGE": "added", "STR_KA": area.code, "STR_KU": name, "COD_T": "k",
                "OLD_DESCRIPTION": "", "NEW_DESCRIPTION": ""}])
        return False

    def renamed(self):
        for place in self.candidates(lambda p: not p.flags and not any(p.sides.values())):
            name = self.unused_name(place.code)
            if name is None:
                continue
            old_name = place.old.name
            place.new.name = name
            place.flags.add("renamed")
            row = {"CHANGE": "renamed", "STR_KA": place.code, "STR_KU": name, "COD_T": "k",
                   "OLD_DESCRIPTION": old_name, "NEW_DESCRIPTION": name}
            # Now and then its hours too, told on the same row.
            if self.rng.random() < 0.3 and self.rehour(place, row):
                row["CHANGE"] = "hours+renamed"
            return self.record("renamed", [row])
        return False

    def rehour(self, place, row):
        """New numbers in the annotation of `place`'s NEW form, its shape kept; fills the tier
        columns of `row`. False for an elective unit, and for one whose two hours are equal
        before or after (which of an element's hours came from which would be a guess)."""
        annotation = place.new.annotation
        found = [(m, one, two) for pattern, one, two in SHAPES
                 for m in [pattern.fullmatch(annotation)] if m]
        if not found:
            return False
        m, one, two = found[0]
        old = annotation_hours(annotation)[:2]
        both = one is not None and two is not None
        if both and old[0] == old[1]:
            return False
        singular = "Core-Tier1 hour;" in annotation  # "1 Core-Tier1 hour" stays as it is
        for _ in range(50):
            values = {}
            if one is not None:
                values[one] = "1" if singular else str(self.rng.randint(*TIER1_RANGE))
            if two is not None:
                values[two] = str(self.rng.randint(*TIER2_RANGE))
            new_annotation = annotation
            for group in sorted(values, key=lambda g: -m.start(g)):
                new_annotation = (new_annotation[:m.start(group)] + values[group]
                                  + new_annotation[m.end(group):])
            new = annotation_hours(new_annotation)[:2]
            if new != old and not (both and new[0] == new[1]):
                break
        else:
            return False
        place.new.annotation = new_annotation
        place.flags.add("hours")
        row.update({"OLD_TIER_1": old[0], "NEW_TIER_1": new[0], "OLD_TIER_2": old[1],
                    "NEW_TIER_2": new[1]})
        return True

    def hours_edit(self):
        for place in self.candidates(lambda p: not p.flags):
            row = {"CHANGE": "hours", "STR_KA": place.code, "STR_KU": place.name, "COD_T": "k",
                   "OLD_DESCRIPTION": "", "NEW_DESCRIPTION": ""}
            if self.rehour(place, row):
                return self.record("hours", [row])
        return False

    def inner(self, place):
        """Whether `place` may take an edit of an element in place: any free unit, and a renamed
        one once, when it has enough elements that one row more or less leaves most of them
        common to both drafts (which is how its two names are paired)."""
        if place.free():
            return True
        return ("renamed" in place.flags and "inner" not in place.flags
                and sum(len(self.elements(place, kind)) for kind in KINDS) >= RENAMED_ROOM)

    def one_row(self, place):
        """Whether an edit of `place` must stay to one row: in a renamed unit."""
        return "renamed" in place.flags

    def take_inner(self, place):
        if "renamed" in place.flags:
            place.flags.add("inner")

    def level(self):
        for place in self.candidates(self.inner):
            spots = [(p, i, t) for p, i, t in self.elements(place, "outcome")
                     if level_tag(t) in LEVELS and not LIST_NUMBER_LIKE.search(t)
                     and cleaned(body(t)) not in self.touched and self.unique(body(t))]
            if not spots:
                continue
            p, i, text = self.rng.choice(spots)
            old_tag = level_tag(text)
            new_tag = self.rng.choice([t for t in NEW_TAGS if LEVELS[t] != LEVELS[old_tag]])
            place.new.outcomes[p][1][i] = body(text) + new_tag
            self.touched.add(cleaned(body(text)))
            self.take_inner(place)
            return self.record("level", [self.row("level", place, "outcome", text, text,
                                                  OLD_LEVEL=LEVELS[old_tag],
                                                  NEW_LEVEL=LEVELS[new_tag])])
        return False

    def set_text(self, place, kind, p, i, text):
        u = place.new
        if kind == "outcome":
            u.outcomes[p][1][i] = text
        elif kind == "topic":
            u.topics[p][1][i] = (text, u.topics[p][1][i][1])
        else:
            u.topics[p][1][i[0]][1][i[1]] = text

    def reword(self):
        kinds = list(KINDS)
        self.rng.shuffle(kinds)
        for place in self.candidates(self.inner):
            for kind in kinds:
                if not place.takes(kind, "both"):
                    continue
                spots = [s for s in self.elements(place, kind)
                         if cleaned(description(kind, s[2])) not in self.touched
                         and gen_document.REMARK not in s[2]
                         and self.unique(description(kind, s[2]))]
                self.rng.shuffle(spots)
                for p, i, text in spots:
                    end = len(body(text)) if kind == "outcome" else len(text)
                    new = reworded(self.rng, text, end)
                    if new is None or not self.fresh(description(kind, new)):
                        continue
                    if similarity(description(kind, text), description(kind, new)) < SIMILAR_ENOUGH:
                        continue
                    self.set_text(place, kind, p, i, new)
                    self.touched |= {cleaned(description(kind, text)),
                                     cleaned(description(kind, new))}
                    place.sides[kind].add("both")
                    self.take_inner(place)
                    return self.record("reworded", [self.row("reworded", place, kind, text, new)])
        return False

    def new_text(self, kind):
        for _ in range(50):
            if kind == "outcome":
                text = make_real_pdfs.outcome_text(self.rng, self.mix)
                if not steady(text):
                    continue
            else:
                text = make_real_pdfs.topic_text(self.rng, self.mix, sub=kind == "sub")
            clean = cleaned(description(kind, text))
            if self.fresh(description(kind, text)) and clean not in self.touched:
                self.touched.add(clean)
                return text
        raise RuntimeError("no fresh text")

    def added(self, kinds=KINDS):
        kinds = list(kinds)
        self.rng.shuffle(kinds)
        for place in self.candidates(self.inner):
            for kind in kinds:
                if not place.takes(kind, "new"):
                    continue
                u = place.new
                rows = []
                if kind == "outcome":
                    p = self.rng.randrange(len(u.outcomes))
                    text = self.new_text(kind)
                    u.outcomes[p][1].insert(self.rng.randint(0, len(u.outcomes[p][1])), text)
                elif kind == "topic":
                    with_sub = (place.takes("sub", "new") and not self.one_row(place)
                                and self.rng.random() < 0.3)
                    p = self.rng.randrange(len(u.topics))
                    text = self.new_text(kind)
                    subs = [self.new_text("sub")] if with_sub else []
                    u.topics[p][1].insert(self.rng.randint(0, len(u.topics[p][1])), (text, subs))
                    rows += [self.row("added", place, "sub", new=s) for s in subs]
                    if subs:
                        place.sides["sub"].add("new")
                else:
                    spots = self.elements(place, "topic")
                    if not spots:
                        continue
                    p, i, _ = self.rng.choice(spots)
                    text = self.new_text(kind)
                    subs = u.topics[p][1][i][1]
                    subs.insert(self.rng.randint(0, len(subs)), text)
                self.take_inner(place)
                place.sides[kind].add("new")
                return self.record("added", [self.row("added", place, kind, new=text)] + rows)
        return False

    def removed(self, kinds=KINDS):
        kinds = list(kinds)
        self.rng.shuffle(kinds)
        for place in self.candidates(self.inner):
            for kind in kinds:
                if not place.takes(kind, "old") or len(self.elements(place, kind)) < 2:
                    continue
                spots = [s for s in self.elements(place, kind)
                         if cleaned(description(kind, s[2])) not in self.touched
                         and self.unique(description(kind, s[2]))]
                if kind == "topic":
                    # Its sub-items go with it, each a row of its own.
                    spots = [s for s in spots
                             if not place.new.topics[s[0]][1][s[1]][1]
                             or place.takes("sub", "old") and not self.one_row(place)
                             and all(self.unique(t) for t in place.new.topics[s[0]][1][s[1]][1])]
                if not spots:
                    continue
                self.take_inner(place)
                p, i, text = self.rng.choice(spots)
                u = place.new
                rows = [self.row("removed", place, kind, old=text)]
                if kind == "outcome":
                    del u.outcomes[p][1][i]
                elif kind == "topic":
                    _, subs = u.topics[p][1].pop(i)
                    rows += [self.row("removed", place, "sub", old=s) for s in subs]
                    if subs:
                        place.sides["sub"].add("old")
                    self.touched |= {cleaned(s) for s in subs}
                else:
                    del u.topics[p][1][i[0]][1][i[1]]
                self.touched.add(cleaned(description(kind, text)))
                place.sides[kind].add("old")
                return self.record("removed", rows)
        return False

    def movable(self, place, kind):
        """The elements of `kind` that may leave `place`: topics without sub-items, outcomes;
        each untouched and standing once in the drafts."""
        out = []
        for p, i, text in self.elements(place, kind):
            if kind == "topic" and place.new.topics[p][1][i][1]:
                continue
            if cleaned(description(kind, text)) in self.touched:
                continue
            if self.unique(description(kind, text)):
                out.append((p, i, text))
        return out

    def moved(self):
        settled = lambda p: p.free() and "hours" not in p.flags  # noqa: E731
        for kind in self.rng.sample(("topic", "outcome"), 2):
            for source in self.candidates(lambda p: settled(p) and p.takes(kind, "old")):
                spots = self.movable(source, kind)
                if not spots or len(self.elements(source, kind)) < 2:
                    continue
                p, i, text = self.rng.choice(spots)
                parts_of = (lambda u: u.topics) if kind == "topic" else (lambda u: u.outcomes)
                index = 1 if kind == "topic" else 2
                unit_hours, hours = tiers(source.old)[0], tiers(source.old)[index][p]
                # Every part of every other unit that may take it, whether it changes the
                # element's own hours, and the hours it gives.
                targets = []
                for target in self.places:
                    if target is source or not settled(target) or not target.takes(kind, "new"):
                        continue
                    target_unit, target_parts = tiers(target.new)[0], tiers(target.new)[index]
                    for q, target_hours in enumerate(target_parts):
                        changed = own_hours_changed(hours, target_hours, unit_hours, target_unit)
                        if changed is not None:
                            targets.append((target, q, target_hours, changed))
                if not targets:
                    continue
                same = [t for t in targets if not t[3]]
                pool = same if same and self.rng.random() < SAME_HOURS_SHARE else targets
                target, q, target_hours, changed = self.rng.choice(pool)
                del parts_of(source.new)[p][1][i]
                item = text if kind == "outcome" else (text, [])
                items = parts_of(target.new)[q][1]
                items.insert(self.rng.randint(0, len(items)), item)
                source.sides[kind].add("old")
                target.sides[kind].add("new")
                self.touched.add(cleaned(description(kind, text)))
                change = "hours+moved" if changed else "moved"
                return self.record("moved", [self.row(
                    change, target, kind, text, text, OLD_TIER_1=hours[0],
                    NEW_TIER_1=target_hours[0], OLD_TIER_2=hours[1], NEW_TIER_2=target_hours[1])])
        return False

    def retiered(self):
        settled = lambda p: p.free() and "hours" not in p.flags  # noqa: E731
        for kind in self.rng.sample(("topic", "outcome"), 2):
            for place in self.candidates(settled):
                index = 1 if kind == "topic" else 2
                parts = place.new.topics if kind == "topic" else place.new.outcomes
                hours = tiers(place.new)[index]
                spots = [s for s in self.movable(place, kind)
                         if any(hours[q] != hours[s[0]] for q in range(len(parts)))]
                if not spots:
                    continue
                p, i, text = self.rng.choice(spots)
                q = self.rng.choice([q for q in range(len(parts)) if hours[q] != hours[p]])
                item = parts[p][1].pop(i)
                parts[q][1].insert(self.rng.randint(0, len(parts[q][1])), item)
                self.touched.add(cleaned(description(kind, text)))
                return self.record("retiered", [self.row(
                    "hours", place, kind, text, text, OLD_TIER_1=hours[p][0],
                    NEW_TIER_1=hours[q][0], OLD_TIER_2=hours[p][1], NEW_TIER_2=hours[q][1])])
        return False

    EDITS = {"unit_removed": unit_removed, "unit_added": unit_added, "renamed": renamed,
             "hours": hours_edit, "level": level, "reworded": reword, "added": added,
             "removed": removed, "moved": moved, "retiered": retiered}
    # The units' own edits first, so that the elements' edits know which units they may touch.
    FIRST = ("unit_removed", "renamed", "hours")
    ELEMENTS = ("level", "reworded", "added", "removed", "moved", "retiered")

    def edit(self):
        for name in self.FIRST:
            self.EDITS[name](self)
        order = list(self.ELEMENTS)
        self.rng.shuffle(order)
        for name in order:
            self.EDITS[name](self)
        for _ in range(self.rng.randint(*EXTRA_EDITS)):
            self.EDITS[self.rng.choice(self.ELEMENTS)](self)
        # Last, so that no element edit lands in it.
        self.EDITS["unit_added"](self)
        self.hours = hour_sums(self.old, self.new)


def hour_sums(old, new):
    """{area: [Core-Tier1 of OLD, Core-Tier2 of OLD, of NEW, of NEW]}: the hours of the units' rows
    summed over each area."""
    sums = {}
    for n, g in enumerate((old, new)):
        for area in g.areas:
            figures = sums.setdefault(area.code, [0, 0, 0, 0])
            for u in area.units:
                unit_hours = tiers(u)[0]
                figures[2 * n] += int(unit_hours[0])
                figures[2 * n + 1] += int(unit_hours[1])
    return sums


def pl_area(rng, mix):
    """The area PL with its first units, whose outcomes the converter copies to the units before
    them that have core hours."""
    area = make_real_pdfs.Area("PL", gen_document.PL_NAME,
                               "The units below share their outcomes with the units before "
                               "them in this area, as the first units of this area always have.")
    for name, _ in gen_document.PL_UNITS[:PL_UNITS]:
        area.units.append(make_real_pdfs.unit(rng, mix, "PL", name))
    return area


def guideline(seed, mix):
    """OLD: make_real_pdfs's guideline of this seed and mix, of UNITS[mix] units an area, and for
    one seed in PL_SHARE the area PL after them; each outcome steady()."""
    g = make_real_pdfs.guideline(seed, mix, units=UNITS[mix])
    rng = random.Random(f"gen_drafts OLD {seed} {mix}")
    if seed % PL_SHARE == 0:
        g.areas.append(pl_area(rng, mix))
    for area in g.areas:
        for u in area.units:
            steadied(rng, mix, u)
    return g


def drafts(seed, mix):
    """The two drafts of this seed and mix, with their edits."""
    d = Drafts(seed, mix, guideline(seed, mix))
    d.edit()
    return d


def expected_rows(d):
    return [row for e in d.edits for row in e["rows"]]


def write(folder, d, first_number=PREPARED):
    """Writes FOLDER/old.txt, FOLDER/new.txt and FOLDER/edits.json; returns their paths."""
    os.makedirs(folder, exist_ok=True)
    paths = [os.path.join(folder, name) for name in ("old.txt", "new.txt", "edits.json")]
    for g, path in zip((d.old, d.new), paths):
        with open(path, "wb") as f:
            f.write(make_real_pdfs.clean_text(g, first_number))
    with open(paths[2], "w", encoding="utf-8") as f:
        json.dump({"seed": d.seed, "mix": d.mix, "first_number": first_number,
                   "edits": d.edits, "hours": d.hours}, f, indent=1, ensure_ascii=False)
        f.write("\n")
    return paths


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("outdir", help="where to write old.txt, new.txt and edits.json")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--mix", choices=make_real_pdfs.MIXES, default="guideline")
    parser.add_argument("--first-number", type=int, default=PREPARED,
                        help="the first margin number (default %(default)s, the prepared form)")
    args = parser.parse_args()
    d = drafts(args.seed, args.mix)
    write(args.outdir, d, args.first_number)
    for e in d.edits:
        for row in e["rows"]:
            print(f"{e['kind']:<13} {row['CHANGE']:<14} {row['STR_KA']}/{row['STR_KU']} "
                  f"{row['COD_T']} {row['OLD_DESCRIPTION'] or row['NEW_DESCRIPTION']}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Reduces the Unicode emoji list and the CLDR annotations into the app's emoji resources.

Reads (Debian packages unicode-data and unicode-cldr-core; needed only to refresh the data):
  /usr/share/unicode/emoji/emoji-test.txt
  /usr/share/unicode/cldr/common/annotations/{en,zh}.xml
  /usr/share/unicode/cldr/common/annotationsDerived/{en,zh}.xml

Writes into Zerezozu/Interface/Resources/Emoji/ (committed; the build only embeds them):
  emoji-list.tsv    the picker's emoji: "@<group id>\t<English title>" starts a group, then
                    "<emoji>\t<English name>\t<Chinese name>\t<keywords joined by |>" per emoji;
                    fully-qualified emoji in the list's order, without skin-tone variants and
                    without the Component group.
  keywords-en.tsv   "<keyword>\t<emoji>": for each English keyword the emoji it fits best.
  keywords-zh.tsv   the same for Chinese.
"""

import argparse
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

UNICODE = "/usr/share/unicode"
SKIN_TONES = {chr(code) for code in range(0x1F3FB, 0x1F400)}
VARIATION_SELECTOR = "\ufe0f"


def group_id(title):
    return re.sub(r"[^a-z0-9]+", "_", title.lower()).strip("_")


def read_emoji_list(path):
    """[(group title, emoji)] of the fully-qualified emoji without skin tones."""
    entries = []
    group = None
    with open(path, encoding="utf-8") as source:
        for line in source:
            if line.startswith("# group:"):
                group = line.split(":", 1)[1].strip()
                continue
            if not line.strip() or line.startswith("#"):
                continue
            fields, _, _ = line.partition("#")
            codes, _, status = fields.partition(";")
            if status.strip() != "fully-qualified" or group == "Component":
                continue
            emoji = "".join(chr(int(code, 16)) for code in codes.split())
            if SKIN_TONES & set(emoji):
                continue
            entries.append((group, emoji))
    return entries


def read_annotations(paths):
    """{emoji without variation selectors: (name, [keywords])} from CLDR annotation files."""
    names = {}
    keywords = {}
    for path in paths:
        if not os.path.exists(path):
            continue
        root = ElementTree.parse(path).getroot()
        for annotation in root.iter("annotation"):
            key = annotation.get("cp", "").replace(VARIATION_SELECTOR, "")
            text = (annotation.text or "").strip()
            if not key or not text or text == "↑↑↑":
                continue
            if annotation.get("type") == "tts":
                names.setdefault(key, text)
            else:
                words = [word.strip() for word in text.split("|") if word.strip()]
                keywords.setdefault(key, words)
    return {key: (names.get(key, ""), keywords.get(key, [])) for key in set(names) | set(keywords)}


def annotation_paths(language):
    base = os.path.join(UNICODE, "cldr", "common")
    return [os.path.join(base, "annotations", language + ".xml"),
            os.path.join(base, "annotationsDerived", language + ".xml")]


def best_keywords(entries, annotations, single_words):
    """{keyword: emoji}: an emoji named exactly so wins, then one whose name has the word,
    then the one with the fewest keywords, then the first in list order; flags and symbols
    only when nothing else fits."""
    late_groups = {"Symbols", "Flags"}
    choices = {}
    for position, (group, emoji) in enumerate(entries):
        name, words = annotations.get(emoji.replace(VARIATION_SELECTOR, ""), ("", []))
        lowered_name = name.lower()
        for keyword in [lowered_name] + [word.lower() for word in words]:
            if not keyword or "\t" in keyword or "\n" in keyword:
                continue
            if single_words and " " in keyword:
                continue
            if keyword == lowered_name:
                rank = 0
            elif keyword in lowered_name.split():
                rank = 1
            else:
                rank = 2
            # A more specific emoji (a shorter name, fewer keywords) fits a word better.
            specificity = len(lowered_name) if rank == 1 else len(words)
            score = (group in late_groups, rank, specificity, position)
            if keyword not in choices or score < choices[keyword][0]:
                choices[keyword] = (score, emoji)
    return {keyword: emoji for keyword, (_, emoji) in choices.items()}


def write_lines(path, header, lines):
    with open(path, "w", encoding="utf-8", newline="\n") as target:
        target.write(header)
        for line in lines:
            target.write(line + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    default_out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Zerezozu",
                               "Resources", "Emoji")
    parser.add_argument("--out", default=default_out)
    arguments = parser.parse_args()

    test_file = os.path.join(UNICODE, "emoji", "emoji-test.txt")
    if not os.path.exists(test_file):
        sys.exit(test_file + " is missing: install the unicode-data and unicode-cldr-core packages")
    entries = read_emoji_list(test_file)
    english = read_annotations(annotation_paths("en"))
    chinese = read_annotations(annotation_paths("zh"))

    header = "# Made by scripts/make-emoji-data.py from Unicode emoji-test.txt and CLDR annotations.\n"
    lines = []
    current = None
    for group, emoji in entries:
        if group != current:
            lines.append("@" + group_id(group) + "\t" + group)
            current = group
        key = emoji.replace(VARIATION_SELECTOR, "")
        english_name, english_words = english.get(key, ("", []))
        chinese_name, chinese_words = chinese.get(key, ("", []))
        words = []
        for word in [w.lower() for w in english_words] + chinese_words:
            if word and word not in words and "|" not in word and "\t" not in word:
                words.append(word)
        lines.append("\t".join([emoji, english_name, chinese_name, "|".join(words)]))
    write_lines(os.path.join(arguments.out, "emoji-list.tsv"), header, lines)

    for language, annotations, single_words in (("en", english, True), ("zh", chinese, False)):
        chosen = best_keywords(entries, annotations, single_words)
        write_lines(os.path.join(arguments.out, "keywords-" + language + ".tsv"), header,
                    [keyword + "\t" + chosen[keyword] for keyword in sorted(chosen)])


if __name__ == "__main__":
    main()

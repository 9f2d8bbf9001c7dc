# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""The languages a program speaks, as the tests meet them: by the name a
program's texts table (description.py) gives each, an ISO 639 code as
Qt's translations are named (de, ja, pt_BR). From the name alone: how a
desktop asks for it (LANGUAGE, which Qt reads before the locale and which
needs no locale generated), tesseract's data for reading it (the package
tesseract-ocr-CODE holds CODE) and its direction. A program's description
may say otherwise for any language (ProgramDescription.language_settings):
another variable, or no reading."""

import collections
import re

# How the tests meet a language: the variables a desktop sets to ask for
# it, tesseract's name for it (None: its texts are not read back from the
# screen, only found by name), and whether it is written right to left.
Language = collections.namedtuple("Language", "env ocr right_to_left")

# tesseract's names of the languages its data is published for, by ISO
# 639-1 code, where the two differ by more than ISO 639-2/T's code.
TESSERACT_NAMES = {
    "ar": "ara", "bg": "bul", "ca": "cat", "cs": "ces", "cy": "cym", "da": "dan", "de": "deu", "el": "ell",
    "en": "eng", "es": "spa", "et": "est", "eu": "eus", "fa": "fas", "fi": "fin", "fr": "fra", "ga": "gle",
    "gl": "glg", "he": "heb", "hi": "hin", "hr": "hrv", "hu": "hun", "id": "ind", "is": "isl", "it": "ita",
    "ja": "jpn", "ko": "kor", "lt": "lit", "lv": "lav", "nb": "nor", "nl": "nld", "nn": "nor", "no": "nor",
    "pl": "pol", "pt": "por", "ro": "ron", "ru": "rus", "sk": "slk", "sl": "slv", "sq": "sqi", "sr": "srp",
    "sv": "swe", "th": "tha", "tr": "tur", "uk": "ukr", "ur": "urd", "vi": "vie", "zh_CN": "chi_sim",
    "zh_TW": "chi_tra", "zh": "chi_sim",
}

# The languages written right to left, by ISO 639-1 code.
RIGHT_TO_LEFT = {"ar", "dv", "fa", "he", "ks", "ps", "sd", "ug", "ur", "yi"}


def language(name):
    """How the tests meet the language name (a code such as de, pt_BR or
    zh_TW): asked for by LANGUAGE=name, read with tesseract's data for it
    (None where tesseract publishes none), in its direction."""
    base = re.split(r"[_@.-]", name, 1)[0]
    return Language(env={"LANGUAGE": name}, ocr=TESSERACT_NAMES.get(name, TESSERACT_NAMES.get(base)),
                    right_to_left=base in RIGHT_TO_LEFT)


def accessible_name(text):
    """What the toolkit tells screen readers text is called: without the
    mnemonic's "&"."""
    return text.replace("&", "")


def legible_part(text):
    """The part of text a reader can be held to: with a mnemonic, the longer
    run of letters beside the underlined one, which the underline makes
    another letter to the reader."""
    if "&" not in text:
        return text
    before, after = text.split("&", 1)
    runs = re.findall(r"\w+", before) + re.findall(r"\w+", after[1:])
    return max(runs, key=len, default="")

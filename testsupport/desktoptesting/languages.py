# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""The languages the programs speak besides English, as the tests meet
them: how a desktop asks for each (one of the variables Qt reads, a
different one for each language), tesseract's data for reading it (None:
not read: the package tesseract-ocr-CODE holds CODE), and its direction.
What each program shows in each is its own texts table (description.py)."""

import collections
import re

Language = collections.namedtuple("Language", "env ocr right_to_left")

LANGUAGES = {
    "de": Language(env={"LANG": "de_DE.UTF-8"}, ocr="deu", right_to_left=False),
    # Not read back: at these sizes tesseract's Arabic misreads whole words
    # (under the dark scheme "مرحبًا من C++!" came back as "عركا صن طق")
    # and reads short ones ("ملف", "٠ نقرة") as nothing.
    "ar": Language(env={"LC_MESSAGES": "ar_EG.UTF-8"}, ocr=None, right_to_left=True),
    "ja": Language(env={"LANGUAGE": "ja"}, ocr="jpn", right_to_left=False),
}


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

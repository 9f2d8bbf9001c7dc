# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""The languages the programs speak besides English, as the tests meet
them: how a desktop asks for each (one of the variables Qt reads, a
different one for each language), tesseract's data for reading it (None:
not read), its direction, and the texts the programs show in it, by their
English source texts, mnemonics marked with "&" as in the sources."""

import collections
import re

Language = collections.namedtuple("Language", "env ocr right_to_left texts")

# A left-to-right mark keeps the pluses of "C++" on its right in Arabic.
LRM = "\u200e"

LANGUAGES = {
    "de": Language(env={"LANG": "de_DE.UTF-8"}, ocr="deu", right_to_left=False, texts={
        "C++ Qt Example": "C++-Qt-Beispiel",
        "Click Me!": "Klicken!",
        "Message": "Nachricht",
        "Hello from C++!": "Hallo aus C++!",
        "OK": "OK",
        "&File": "&Datei",
        "&Open": "Ö&ffnen",
        "Clicked: 0": "Geklickt: 0",
        "Clicked: 1": "Geklickt: 1",
        "Custom Message": "Eigene Nachricht",
        "This is a custom, modern message box.": "Dies ist ein eigenes, modernes Meldungsfenster.",
        "Close": "Schließen",
    }),
    # Not read back: at these sizes tesseract's Arabic misreads whole words
    # (under the dark scheme "مرحبًا من C++!" came back as "عركا صن طق")
    # and reads short ones ("ملف", "٠ نقرة") as nothing.
    "ar": Language(env={"LC_MESSAGES": "ar_EG.UTF-8"}, ocr=None, right_to_left=True, texts={
        "C++ Qt Example": "مثال Qt بلغة C++" + LRM,
        "Click Me!": "انقر هنا!",
        "Message": "رسالة",
        "Hello from C++!": "مرحبًا من C++" + LRM + "!",
        "OK": "حسنًا",
        "&File": "&ملف",
        "&Open": "&فتح",
        "Clicked: 0": "٠ نقرة",
        "Clicked: 1": "نقرة واحدة",
        "Custom Message": "رسالة مخصصة",
        "This is a custom, modern message box.": "هذا مربع رسائل مخصص وحديث.",
        "Close": "إغلاق",
    }),
    "ja": Language(env={"LANGUAGE": "ja"}, ocr="jpn", right_to_left=False, texts={
        "C++ Qt Example": "C++ Qt サンプル",
        "Click Me!": "クリック！",
        "Message": "メッセージ",
        "Hello from C++!": "C++ からこんにちは！",
        "OK": "OK",
        "&File": "ファイル(&F)",
        "&Open": "開く(&O)",
        "Clicked: 0": "クリック数: 0",
        "Clicked: 1": "クリック数: 1",
        "Custom Message": "カスタムメッセージ",
        "This is a custom, modern message box.": "これはカスタムのモダンなメッセージボックスです。",
        "Close": "閉じる",
    }),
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

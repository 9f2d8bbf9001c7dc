# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""How the end-to-end tests meet a language from its name alone, as a
program's texts table names it, and where a description says otherwise."""

import unittest

from desktoptesting.description import ProgramDescription
from desktoptesting.languages import Language, language


class LanguageByNameTest(unittest.TestCase):
    def test_from_the_name(self):
        # name: (tesseract's name, right to left)
        cases = {"fr": ("fra", False), "de": ("deu", False), "ja": ("jpn", False), "he": ("heb", True),
                 "ar": ("ara", True), "pt_BR": ("por", False), "zh_TW": ("chi_tra", False),
                 "zh_CN": ("chi_sim", False), "sr@latin": ("srp", False), "fa_IR": ("fas", True),
                 "tok": (None, False)}
        for name, (ocr, right_to_left) in cases.items():
            with self.subTest(name):
                self.assertEqual(language(name), Language({"LANGUAGE": name}, ocr, right_to_left))

    def test_a_description_says_otherwise(self):
        german = Language({"LANG": "de_DE.UTF-8"}, "deu", False)
        program = ProgramDescription("p", "P", ready=None, language_settings={"de": german})
        self.assertEqual(program.language("de"), german)
        self.assertEqual(program.language("fr"), language("fr"))


if __name__ == "__main__":
    unittest.main()

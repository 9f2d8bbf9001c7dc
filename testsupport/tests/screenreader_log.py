# SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
# SPDX-License-Identifier: BSD-3-Clause

"""What the spoken tests read from Orca's debug log: each utterance whole,
in each form that Orca 43, 48 and 51 write it, and nothing else. An
utterance lost, cut or taken from another message is the fault looked
for."""

import unittest

from desktoptesting.screenreader import utterances

# As the releases write them, the timestamp and the lines around included.
ORCA_43 = """\
05:32:39.680034 - SPEECH OUTPUT: 'alert Message.'{'established': False}
05:32:39.680685 - SPEECH DISPATCHER: Speaking '<speak><mark name="0:5"/>alert <mark name="6:14"/>Message.</speak>'
                  ORCA rate 5.0, pitch 5.0, volume 5.0, language en, punctuation: MOST
                  SD rate 2, pitch 10, volume 100, language en-us
05:32:39.709996 - SPEECH OUTPUT: 'return ' {'established': False}
"""
ORCA_48 = """\
05:39:47.634708 - SPEECH OUTPUT: 'Custom Message dialog This is a custom, modern message box.' \
{'established': False, 'family': {'name': None, 'gender': None, 'lang': None, 'dialect': None, 'variant': None}}
05:39:47.666431 - EVENT MANAGER: object:state-changed:focused for [menu item: 'File'] in counter-demo (Qt 5.15.15) \
(0, 0, [menu item: 'File'])
"""
ORCA_51 = """\
05:40:45.551859 - SPEECH OUTPUT: 'Click Me! button'{'established': 'False', 'voice-type': 'system'}
05:40:45.593538 - SPEECH OUTPUT: 'Clicked: 1'{'established': 'False',
                   'family': "{'dialect': 'None', 'gender': 'None', 'lang': 'None', 'name': 'None', 'variant': 'None'}",
                   'voice-type': 'default'}
05:40:45.593563 - SPEECH DISPATCHER: Speaking 'Clicked: 1' as string
"""


class UtterancesTest(unittest.TestCase):
    def test_each_form_is_read(self):
        cases = {
            "Orca 43: the voice right after the text, other messages on several lines":
                (ORCA_43, ["alert Message.", "return "]),
            "Orca 48: a blank before the voice, a quote in another message": (
                ORCA_48, ["Custom Message dialog This is a custom, modern message box."]),
            "Orca 51: the voice on one line, or on several": (ORCA_51, ["Click Me! button", "Clicked: 1"]),
            "all three in one log": (ORCA_43 + ORCA_48 + ORCA_51, [
                "alert Message.", "return ", "Custom Message dialog This is a custom, modern message box.",
                "Click Me! button", "Clicked: 1"]),
            "a voice whose further lines are not written yet":
                ("05:40:45.593538 - SPEECH OUTPUT: 'Clicked: 1'{'established': 'False',\n", ["Clicked: 1"]),
            "no voice, as a say-all writes it": ("12:00:00.000000 - SPEECH OUTPUT: 'Hello from C++!'\n",
                                                 ["Hello from C++!"]),
            "quotes and braces in the text": (
                "12:00:00.000000 - SPEECH OUTPUT: 'it's {1} 'of' {2}' {'established': False}\n",
                ["it's {1} 'of' {2}"]),
            "a text on two lines, indented under the timestamp": (
                "12:00:00.000000 - SPEECH OUTPUT: 'Hello\n                  from C++!'{'established': 'False'}\n",
                ["Hello\nfrom C++!"]),
            "an empty text": ("12:00:00.000000 - SPEECH OUTPUT: ''{'established': 'False'}\n", [""]),
            "no utterance": ("12:00:00.000000 - SPEECH DISPATCHER: Speaking 'Clicked: 1' as string\n", []),
        }
        for name, (log, said) in cases.items():
            with self.subTest(name):
                self.assertEqual(utterances(log), said)


if __name__ == "__main__":
    unittest.main()

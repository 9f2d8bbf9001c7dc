// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

// A window of the widgets neither program has, for the tests of the
// end-to-end helpers themselves: a line edit holding a text, an empty one
// to type into, a spin box and a dial holding values (a dial's role has
// no name in the helpers), and a button.
#include <QApplication>
#include <QDial>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Widget fixture"));
    auto *layout = new QVBoxLayout(&window);

    auto *edit = new QLineEdit(QStringLiteral("Mixed Case, with punctuation: ok?!"));
    edit->setAccessibleName(QStringLiteral("Note"));
    layout->addWidget(edit);

    auto *typed = new QLineEdit;
    typed->setAccessibleName(QStringLiteral("Typed"));
    layout->addWidget(typed);

    auto *spin = new QSpinBox;
    spin->setRange(0, 100);
    spin->setValue(42);
    spin->setAccessibleName(QStringLiteral("Count"));
    layout->addWidget(spin);

    auto *dial = new QDial;
    dial->setRange(0, 10);
    dial->setValue(7);
    dial->setAccessibleName(QStringLiteral("Volume"));
    layout->addWidget(dial);

    layout->addWidget(new QPushButton(QStringLiteral("Apply")));
    window.show();
    return app.exec();
}

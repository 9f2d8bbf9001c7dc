// SPDX-FileCopyrightText: 2026 The Qt Widget Demos developers
// SPDX-License-Identifier: BSD-3-Clause

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The unit tests start through run-unit-test (DemoTests.cmake), which keeps
// the caller's settings from them. Each row is such a setting, which this
// test gives to the programs it starts: the probe (settingsprobe.cpp)
// started as it is shows its effect, so that the row tests something; the
// probe started through the launcher shows none; and the unit tests pass
// under it. DEMO_LAUNCHER, DEMO_PROBE and DEMO_UNIT_TESTS (joined by colons)
// name them.
class TestUnitEnvironment : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void keepsTheCallersSettingsOut_data();
    void keepsTheCallersSettingsOut();

private:
    QTemporaryDir callersHome;
};

namespace {

struct Run {
    int status;
    QString output;
};

// program, in this test's environment changed by settings
// (NAME=VALUE sets NAME, a NAME alone unsets it): as it is, or through the
// launcher as CTest starts a unit test. Standard output and error merged.
Run run(const QString &program, const QStringList &settings, bool launched)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &setting : settings) {
        const auto equals = setting.indexOf(QLatin1Char('='));
        if (equals < 0)
            environment.remove(setting);
        else
            environment.insert(setting.left(equals), setting.mid(equals + 1));
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (launched)
        process.start(qEnvironmentVariable("DEMO_LAUNCHER"),
                      {QStringLiteral("QT_QPA_PLATFORM=offscreen"), QStringLiteral("--"), program});
    else
        process.start(program, QStringList());
    if (!process.waitForFinished(-1))
        return {-1, process.errorString()};
    const int status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return {status, QString::fromUtf8(process.readAll())};
}

} // namespace

// A developer's own logging rules, in the home of a caller, turning every
// category's debug output on.
void TestUnitEnvironment::initTestCase()
{
    QVERIFY(callersHome.isValid());
    QVERIFY(QDir(callersHome.path()).mkpath(QStringLiteral(".config/QtProject")));
    QFile rules(callersHome.filePath(QStringLiteral(".config/QtProject/qtlogging.ini")));
    QVERIFY(rules.open(QIODevice::WriteOnly));
    QVERIFY(rules.write("[Rules]\n*.debug=true\n") > 0);
}

void TestUnitEnvironment::keepsTheCallersSettingsOut_data()
{
    QTest::addColumn<QStringList>("settings");

    QTest::newRow("Arabic digits") << QStringList{QStringLiteral("LANG=ar_EG.UTF-8"),
                                                  QStringLiteral("LC_ALL=ar_EG.UTF-8"),
                                                  QStringLiteral("LANGUAGE=ar")};
    QTest::newRow("a font DPI") << QStringList{QStringLiteral("QT_FONT_DPI=144")};
    QTest::newRow("a scale factor") << QStringList{QStringLiteral("QT_SCALE_FACTOR=2")};
    QTest::newRow("logging rules in the home")
            << QStringList{QStringLiteral("HOME=") + callersHome.path(), QStringLiteral("XDG_CONFIG_HOME")};
}

void TestUnitEnvironment::keepsTheCallersSettingsOut()
{
    QFETCH(QStringList, settings);
    const QString probe = qEnvironmentVariable("DEMO_PROBE");

    const Run plain = run(probe, {}, false);
    const Run set = run(probe, settings, false);
    QVERIFY2(plain.status == 0, qPrintable(plain.output));
    QVERIFY2(set.status == 0, qPrintable(set.output));
    QVERIFY2(set.output != plain.output,
             qPrintable(QStringLiteral("the setting changes nothing:\n") + plain.output));

    const Run launched = run(probe, {}, true);
    const Run launchedSet = run(probe, settings, true);
    QVERIFY2(launched.status == 0, qPrintable(launched.output));
    QCOMPARE(launchedSet.output, launched.output);

    const QStringList unitTests = qEnvironmentVariable("DEMO_UNIT_TESTS").split(QLatin1Char(':'));
    for (const QString &unitTest : unitTests) {
        const Run test = run(unitTest, settings, true);
        QVERIFY2(test.status == 0, qPrintable(unitTest + QStringLiteral(" fails:\n") + test.output));
    }
}

QTEST_GUILESS_MAIN(TestUnitEnvironment)
#include "tst_unitenvironment.moc"

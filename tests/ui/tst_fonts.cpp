#include "TestSupport.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QTest>

using namespace Qt::StringLiterals;

// The tests draw with the project's own font set-up, whatever fonts and font configuration the
// machine or its person has: text measures the same on every machine, and a configuration of
// theirs that fontconfig mishandles cannot fail a test.
class FontsTest : public QObject
{
    Q_OBJECT

private slots:
    void onlyTheProjectsFonts()
    {
        const QStringList families = QFontDatabase::families();
        QVERIFY(families.contains(u"DejaVu Sans"_s));
        // Qt names the generic families beside the fonts.
        const QStringList generic{u"Monospace"_s, u"Sans Serif"_s, u"Serif"_s};
        for (const QString &family : families)
            QVERIFY2(family.startsWith(u"DejaVu"_s) || generic.contains(family), qPrintable(family));
        QCOMPARE(QFontInfo(QGuiApplication::font()).family(), u"DejaVu Sans"_s);
    }

    // Each test's home holds a person's font configuration that names this family; read, it
    // would draw it in DejaVu Serif.
    void nothingOfThePersonsConfiguration()
    {
        QVERIFY(QFile::exists(qEnvironmentVariable("XDG_CONFIG_HOME") + u"/fontconfig/fonts.conf"_s));
        QCOMPARE(QFontInfo(QFont(u"Quelvora Probe"_s)).family(), u"DejaVu Sans"_s);
    }
};

QTEST_MAIN(FontsTest)
#include "tst_fonts.moc"

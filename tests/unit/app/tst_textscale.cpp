#include "TestSupport.h"

#include "app/TextScale.h"
#include "platform/PreferenceStore.h"

#include <QSettings>
#include <QTest>

using namespace Qt::StringLiterals;

// The steps of the text size from wherever it stands, the stored value included: one edited by
// hand between two steps goes on to the next step either way; the ends stay where they are.
class TextScaleTest : public QObject
{
    Q_OBJECT

private slots:
    void steps_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("larger");
        QTest::addColumn<int>("smaller");
        QTest::newRow("normal") << u"100"_s << 110 << 90;
        QTest::newRow("smallest") << u"80"_s << 90 << 80;
        QTest::newRow("largest") << u"200"_s << 200 << 175;
        QTest::newRow("between two steps") << u"120"_s << 125 << 110;
        QTest::newRow("blanks round it") << u" 150 "_s << 175 << 125;
        QTest::newRow("nothing stored") << QString() << 110 << 90;
    }
    void steps()
    {
        QFETCH(QString, stored);
        QFETCH(int, larger);
        QFETCH(int, smaller);
        TestSupport::IsolatedHome home;
        PreferenceStore::resetStandard();
        if (!stored.isNull())
            PreferenceStore::standard().setObject(stored, u"display/text_scale"_s);
        TextScale::reload();
        TextScale &scale = TextScale::shared();
        const int start = scale.percent();
        scale.enlarge();
        QCOMPARE(scale.percent(), larger);
        TextScale::reload();
        QCOMPARE(scale.percent(), larger);
        PreferenceStore::standard().setObject(stored.isNull() ? u"100"_s : stored, u"display/text_scale"_s);
        TextScale::reload();
        QCOMPARE(scale.percent(), start);
        scale.reduce();
        QCOMPARE(scale.percent(), smaller);
        // On disk, for the next start.
        QCOMPARE(QSettings(PreferenceStore::standardFilePath(), QSettings::IniFormat)
                     .value(u"display/text_scale"_s)
                     .toString(),
                 QString::number(smaller));
        scale.reset();
        QCOMPARE(scale.factor(), 1.0);
        PreferenceStore::resetStandard();
    }
};

QTEST_GUILESS_MAIN(TextScaleTest)
#include "tst_textscale.moc"

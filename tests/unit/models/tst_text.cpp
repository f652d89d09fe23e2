/*
 * Checks Text, which gives access to a text as UTF-8 and converts from and to QString. The tests
 * cover conversion both ways, equality, copying, moving and filling a Text field through Mapper.
 * The copy and move tests compare the address from utf8().data() to see whether the bytes were
 * duplicated or handed over.
 */
#include "models/Mapper.h"
#include "models/Text.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <utility>

using namespace Qt::StringLiterals;

class TestText : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void copyIsDeep();
    void moveLeavesSourceEmpty();
    void mapperReadsOnlyStrings_data();
    void mapperReadsOnlyStrings();
};

void TestText::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("utf8");

    const QString phrase = u"Señal de obra 🚧 año"_s;
    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("ASCII") << u"Golpes de calor en la obra"_s << "Golpes de calor en la obra"_ba;
    // Split after \x91 because the "a" that follows is a hex digit and would be taken into the
    // escape.
    QTest::newRow("Spanish accents") << u"Ñandú año"_s
                                     << "\xC3\x91"
                                        "and\xC3\xBA a\xC3\xB1o"_ba;
    QTest::newRow("emoji outside the BMP") << u"Casco 🦺"_s << "Casco \xF0\x9F\xA6\xBA"_ba;
    // The phrase has 20 UTF-16 units and 24 UTF-8 bytes: each ñ takes 2 bytes, and the emoji 2
    // units but 4 bytes. Repeated 500 times, that makes 10,000 units and 12,000 bytes, so a size
    // counted in the wrong unit shows.
    QTest::newRow("10,000 characters") << phrase.repeated(500) << phrase.toUtf8().repeated(500);
    // QString::fromUtf8 would drop the first as a byte-order mark; QString::toUtf8 writes the
    // second as '?'. The service's JSON can hold both.
    QTest::newRow("leading U+FEFF") << u"\uFEFFBoletines"_s
                                    << "\xEF\xBB\xBF"
                                       "Boletines"_ba;
    // Half a surrogate pair has no valid UTF-8 form. The three bytes ED A0 BD encode D83D by
    // itself, which lets toString() give back the same unit.
    QTest::newRow("unpaired surrogate") << u"a"_s + QChar(0xD83D) + u"b"_s
                                        << "a\xED\xA0\xBD"
                                           "b"_ba;
}

void TestText::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, utf8);

    const Text stored(text);
    QCOMPARE(stored.toString(), text);
    QCOMPARE(QString(stored), text);
    QCOMPARE(stored.utf8().toByteArray(), utf8);
    QCOMPARE(stored.utf8Size(), utf8.size());
    QCOMPARE(stored.isEmpty(), text.isEmpty());
    QCOMPARE(Text::fromUtf8(utf8), stored);
    QCOMPARE(Text(QStringView(text)), stored);

    // Equal as texts, so one UTF-16 unit more or less is another text, half an emoji included.
    QVERIFY(stored == text);
    QVERIFY(stored == QStringView(text));
    QVERIFY(stored != QString(text + u'x'));
    // An empty text has no last unit to remove. For the row "Casco 🦺" chopped(1) leaves half of
    // the emoji, which must still count as a different text.
    if (!text.isEmpty())
        QVERIFY(stored != text.chopped(1));
}

void TestText::copyIsDeep()
{
    Text original(u"Ñandú año"_s);
    const Text copy(original);
    Text assigned;
    assigned = original;
    QCOMPARE(copy, original);
    QCOMPARE(assigned, original);
    // Equal content would hold for shared bytes too; different addresses prove that each Text has
    // its own.
    QVERIFY(copy.utf8().data() != original.utf8().data());
    QVERIFY(assigned.utf8().data() != original.utf8().data());

    // Once the original's block is gone, the copies still read their own.
    original = Text(u"otro"_s);
    QCOMPARE(copy, u"Ñandú año"_s);
    QCOMPARE(assigned, u"Ñandú año"_s);
}

void TestText::moveLeavesSourceEmpty()
{
    Text source(u"Casco 🦺"_s);
    // Noted before the move, since afterwards the source no longer leads to this block.
    const char *const block = source.utf8().data();

    Text moved(std::move(source));
    QVERIFY(source.isEmpty());
    QCOMPARE(source.toString(), QString());
    // The block itself, not a copy of it.
    QVERIFY(moved.utf8().data() == block);

    // The target already holds a text, so move assignment has to replace it, not merely fill an
    // empty object.
    Text assigned(u"antes"_s);
    assigned = std::move(moved);
    QVERIFY(moved.isEmpty());
    QVERIFY(assigned.utf8().data() == block);
    QCOMPARE(assigned, u"Casco 🦺"_s);
}

void TestText::mapperReadsOnlyStrings_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<std::optional<QString>>("expected");

    QTest::newRow("string") << QJsonValue(u"Ñandú año"_s) << std::optional(u"Ñandú año"_s);
    // std::optional(QString()) holds an empty text, whereas std::optional<QString>() in the rows
    // below holds nothing.
    QTest::newRow("empty string is a text") << QJsonValue(u""_s) << std::optional(QString());
    QTest::newRow("number") << QJsonValue(7) << std::optional<QString>();
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << std::optional<QString>();
    QTest::newRow("array") << QJsonValue(QJsonArray{u"x"_s}) << std::optional<QString>();
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << std::optional<QString>();
}

void TestText::mapperReadsOnlyStrings()
{
    QFETCH(QJsonValue, value);
    QFETCH(std::optional<QString>, expected);

    QJsonObject object;
    // Undefined stands for a key that is not there at all, so the object is left empty for that
    // row.
    if (!value.isUndefined())
        object.insert(u"titulo"_s, value);
    std::optional<Text> field;
    Mapper(object).read(field, QLatin1StringView("titulo"));
    // Presence is compared first, so *expected is dereferenced only when it holds a text.
    QCOMPARE(field.has_value(), expected.has_value());
    if (field)
        QCOMPARE(*field, *expected);
}

QTEST_GUILESS_MAIN(TestText)
#include "tst_text.moc"

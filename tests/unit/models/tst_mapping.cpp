/*
 * Checks how JSON bytes become catalog records and how JSON values are written back as compact
 * bytes. Tests with a table come in pairs: a "_data" function names the columns and adds the rows,
 * and the function it is named after runs once per row. Bytes pass through Json::fromBytes to a
 * QJsonValue and from there through makeRecord or makeList to records. The helpers in the unnamed
 * namespace turn records into text, so a whole record or list compares in one step. "No list"
 * travels as std::nullopt, apart from an empty list.
 */
#include "models/Comunidad.h"
#include "models/Json.h"
#include "models/Provincia.h"
#include "models/Search.h"
#include "models/Sector.h"

#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Records are shown as one line of "field=value" with absent fields spelled out, so a failing
// row names the field that went wrong and tells an absent field from an empty text or a 0.
QString show(const std::optional<qint64> &value)
{
    return value ? QString::number(*value) : u"absent"_s;
}

QString show(const std::optional<QString> &value)
{
    return value ? u'"' + *value + u'"' : u"absent"_s;
}

// The text is compared literally with the expected column of the tables, so a changed label, field
// order or space here has to be changed in the rows as well. The overload is chosen by record
// type, which lets the list template below call describe for whichever record it holds.
QString describe(const Comunidad &record)
{
    return u"idComunidad="_s + show(record.idComunidad) + u" comunidad="_s + show(record.comunidad);
}

QString describe(const Provincia &record)
{
    return u"id_Provincia="_s + show(record.id_Provincia) + u" id_Comunidad="_s + show(record.id_Comunidad)
           + u" provincia="_s + show(record.provincia);
}

QString describe(const Sector &record)
{
    return u"idSector="_s + show(record.idSector) + u" sector="_s + show(record.sector);
}

QString describe(const Search &record)
{
    return u"row_id="_s + show(record.row_id) + u" row_name="_s + show(record.row_name);
}

// R cannot be deduced from the argument, so callers name it, and a describe overload for R must
// exist. No list gives std::nullopt, while an empty list gives an empty QStringList.
template<typename R>
std::optional<QStringList> describeList(const QJsonValue &value)
{
    const std::optional<RecordList<R>> list = makeList<R>(value);
    if (!list)
        return std::nullopt;
    QStringList lines;
    for (const std::shared_ptr<R> &record : *list)
        lines.append(describe(*record));
    return lines;
}

// Picks the record type at run time from a table's kind column, since a template argument cannot
// come from a row. An unknown kind ends the whole test program through qFatal, which does not
// return, so no value is needed after it. A new record type needs a branch here and its own
// describe overload.
std::optional<QStringList> describeList(const QString &kind, const QJsonValue &value)
{
    if (kind == "Comunidad"_L1)
        return describeList<Comunidad>(value);
    if (kind == "Provincia"_L1)
        return describeList<Provincia>(value);
    if (kind == "Sector"_L1)
        return describeList<Sector>(value);
    if (kind == "Search"_L1)
        return describeList<Search>(value);
    qFatal("unknown record kind");
}

QJsonObject objectFrom(const QByteArray &text)
{
    const QJsonValue value = Json::fromBytes(text);
    // toObject() gives an empty object for anything that is not an object, and its record has no
    // field set. Several rows expect just that, so without this stop a mistyped fixture could pass
    // unnoticed.
    if (!value.isObject())
        qFatal("test fixture is not a JSON object: %s", text.constData());
    return value.toObject();
}

} // namespace

// Qt Test finds the tests as private slots through the meta-object, hence Q_OBJECT, and runs them
// in the order they are declared here. It recognises initTestCase, cleanup and the "_data" suffix
// by name, so renaming one of these quietly drops its role.
class TestMapping : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::recordWarnings(); }
    // Called after each test function, and after each row where there is a table, so the check
    // belongs to the row that has just run.
    void cleanup() { QUELVORA_NO_WARNINGS(); }

    void recordFromObject_data();
    void recordFromObject();
    void listFromValue_data();
    void listFromValue();
    void searchMapsNoKey();
    void fromBytes_data();
    void fromBytes();
    void compactBytes_data();
    void compactBytes();
    void catalogRoundTrip_data();
    void catalogRoundTrip();
};

void TestMapping::recordFromObject_data()
{
    // Column names and types must match the QFETCH lines in recordFromObject, and each row streams
    // its values in this order.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expected");

    // These values must match the spellings compared in recordFromObject and describeList.
    const QString c = u"Comunidad"_s;
    const QString p = u"Provincia"_s;
    const QString s = u"Sector"_s;

    QTest::newRow("comunidad: both fields")
        << c << R"({"idComunidad": 7, "comunidad": "Aragón"})"_ba << u"idComunidad=7 comunidad=\"Aragón\""_s;
    QTest::newRow("comunidad: name missing")
        << c << R"({"idComunidad": 7})"_ba << u"idComunidad=7 comunidad=absent"_s;
    QTest::newRow("comunidad: empty object") << c << "{}"_ba << u"idComunidad=absent comunidad=absent"_s;
    // A 0 and an empty text are values like others; a field is left absent when its key is missing
    // or its value has the wrong kind.
    QTest::newRow("comunidad: empty name is a name")
        << c << R"({"idComunidad": 0, "comunidad": ""})"_ba << u"idComunidad=0 comunidad=\"\""_s;
    // Digits in a string are not converted to a number. The unusable id costs its own field alone:
    // the name in the same object is still read.
    QTest::newRow("comunidad: id as string of digits")
        << c << R"({"idComunidad": "7", "comunidad": "Aragón"})"_ba
        << u"idComunidad=absent comunidad=\"Aragón\""_s;
    QTest::newRow("comunidad: name as number")
        << c << R"({"idComunidad": 7, "comunidad": 12})"_ba << u"idComunidad=7 comunidad=absent"_s;
    QTest::newRow("comunidad: name null")
        << c << R"({"comunidad": null})"_ba << u"idComunidad=absent comunidad=absent"_s;
    QTest::newRow("comunidad: name as array")
        << c << R"({"comunidad": ["Aragón"]})"_ba << u"idComunidad=absent comunidad=absent"_s;
    QTest::newRow("comunidad: name as bool")
        << c << R"({"comunidad": true})"_ba << u"idComunidad=absent comunidad=absent"_s;
    QTest::newRow("comunidad: escaped name") << c << R"({"comunidad": "Regi\u00f3n de Murcia \"RM\""})"_ba
                                             << u"idComunidad=absent comunidad=\"Región de Murcia \"RM\"\""_s;
    QTest::newRow("comunidad: keys are case-sensitive")
        << c << R"({"IdComunidad": 7, "Comunidad": "Aragón"})"_ba << u"idComunidad=absent comunidad=absent"_s;
    // Near misses surround the right key: 9 sits in a nested object and 8 under id_Comunidad, the
    // spelling Provincia uses. The exact key at the top level counts, which gives 7.
    QTest::newRow("comunidad: extra keys ignored")
        << c
        << R"({"extra": {"idComunidad": 9}, "idComunidad": 7, "id_Comunidad": 8, "comunidad": "Aragón", "orden": 3})"_ba
        << u"idComunidad=7 comunidad=\"Aragón\""_s;

    // Integer field: a number with a fractional part is no identifier; a whole number is one,
    // however it is written.
    QTest::newRow("int: 7.5") << c << R"({"idComunidad": 7.5})"_ba
                              << u"idComunidad=absent comunidad=absent"_s;
    QTest::newRow("int: 7.0") << c << R"({"idComunidad": 7.0})"_ba << u"idComunidad=7 comunidad=absent"_s;
    QTest::newRow("int: 1e3") << c << R"({"idComunidad": 1e3})"_ba << u"idComunidad=1000 comunidad=absent"_s;
    QTest::newRow("int: 7E0") << c << R"({"idComunidad": 7E0})"_ba << u"idComunidad=7 comunidad=absent"_s;
    QTest::newRow("int: true") << c << R"({"idComunidad": true})"_ba
                               << u"idComunidad=absent comunidad=absent"_s;
    QTest::newRow("int: false") << c << R"({"idComunidad": false})"_ba
                                << u"idComunidad=absent comunidad=absent"_s;
    QTest::newRow("int: null") << c << R"({"idComunidad": null})"_ba
                               << u"idComunidad=absent comunidad=absent"_s;
    QTest::newRow("int: [7]") << c << R"({"idComunidad": [7]})"_ba
                              << u"idComunidad=absent comunidad=absent"_s;
    QTest::newRow("int: -1") << c << R"({"idComunidad": -1})"_ba << u"idComunidad=-1 comunidad=absent"_s;
    // 2^53 + 1 is the first positive whole number a double cannot hold; passing through one would
    // give 9007199254740992. The row shows that the id stays an integer all the way.
    QTest::newRow("int: 2^53 + 1 exact") << c << R"({"idComunidad": 9007199254740993})"_ba
                                         << u"idComunidad=9007199254740993 comunidad=absent"_s;
    QTest::newRow("int: largest qint64 exact") << c << R"({"idComunidad": 9223372036854775807})"_ba
                                               << u"idComunidad=9223372036854775807 comunidad=absent"_s;
    // Without the sign these digits are 2^63, one more than a qint64 can hold, so reading them as
    // a positive qint64 and negating afterwards would fail here.
    QTest::newRow("int: smallest qint64 exact") << c << R"({"idComunidad": -9223372036854775808})"_ba
                                                << u"idComunidad=-9223372036854775808 comunidad=absent"_s;
    // One above the largest qint64. The field must become absent, not be clamped to
    // 9223372036854775807 or wrap round to a negative id.
    QTest::newRow("int: 2^63 does not fit")
        << c << R"({"idComunidad": 9223372036854775808})"_ba << u"idComunidad=absent comunidad=absent"_s;

    QTest::newRow("provincia: all fields")
        << p << R"({"id_Provincia": 22, "id_Comunidad": 2, "provincia": "Huesca"})"_ba
        << u"id_Provincia=22 id_Comunidad=2 provincia=\"Huesca\""_s;
    // The community's id is keyed idComunidad in a Comunidad but id_Comunidad in a Provincia. This
    // row and the next two make sure that neither a missing underscore nor another letter case is
    // accepted.
    QTest::newRow("provincia: community key without underscore")
        << p << R"({"id_Provincia": 22, "idComunidad": 2, "provincia": "Huesca"})"_ba
        << u"id_Provincia=22 id_Comunidad=absent provincia=\"Huesca\""_s;
    QTest::newRow("provincia: province key without underscore")
        << p << R"({"idProvincia": 22, "id_Comunidad": 2})"_ba
        << u"id_Provincia=absent id_Comunidad=2 provincia=absent"_s;
    QTest::newRow("provincia: lower-case after underscore")
        << p << R"({"id_provincia": 22, "id_comunidad": 2})"_ba
        << u"id_Provincia=absent id_Comunidad=absent provincia=absent"_s;
    QTest::newRow("provincia: ids as strings")
        << p << R"({"id_Provincia": "22", "id_Comunidad": "2", "provincia": "Huesca"})"_ba
        << u"id_Provincia=absent id_Comunidad=absent provincia=\"Huesca\""_s;

    QTest::newRow("sector: both fields")
        << s << R"({"idSector": 5, "sector": "Construcción"})"_ba << u"idSector=5 sector=\"Construcción\""_s;
    QTest::newRow("sector: other catalogs' keys ignored")
        << s << R"({"idComunidad": 5, "sector_id": 5, "nombre": "x", "sector": "Pesca"})"_ba
        << u"idSector=absent sector=\"Pesca\""_s;
    QTest::newRow("sector: id with fraction")
        << s << R"({"idSector": 5.25, "sector": "Pesca"})"_ba << u"idSector=absent sector=\"Pesca\""_s;
}

void TestMapping::recordFromObject()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, json);
    QFETCH(QString, expected);

    // Through the list path as well as on its own: both must map an object the same way.
    const QJsonObject object = objectFrom(json);
    QString single;
    // The last branch takes whatever is not one of the first two kinds, so rows of a further kind
    // need a branch of their own.
    if (kind == "Comunidad"_L1)
        single = describe(*makeRecord<Comunidad>(object));
    else if (kind == "Provincia"_L1)
        single = describe(*makeRecord<Provincia>(object));
    else
        single = describe(*makeRecord<Sector>(object));
    QCOMPARE(single, expected);
    // An array of one object must give a list of exactly one line. A std::nullopt fails here too,
    // as it equals no QStringList.
    QCOMPARE(describeList(kind, QJsonArray{object}), QStringList{expected});
}

void TestMapping::listFromValue_data()
{
    QTest::addColumn<QByteArray>("json");
    // Needed beside the expected lines because "[]" and "{}" both have none: the flag alone tells
    // an empty list from no list.
    QTest::addColumn<bool>("isList");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("empty array is an empty list") << "[]"_ba << true << QStringList();
    QTest::newRow("two objects in order")
        << R"([{"idComunidad": 9, "comunidad": "Región de Murcia"}, {"idComunidad": 1, "comunidad": "Andalucía"}])"_ba
        << true
        << QStringList{u"idComunidad=9 comunidad=\"Región de Murcia\""_s,
                       u"idComunidad=1 comunidad=\"Andalucía\""_s};
    // The number of records follows the number of objects, whether or not a field was found, so
    // three empty objects give three records.
    QTest::newRow("empty objects still make records")
        << "[{}, {}, {}]"_ba << true << QStringList(3, u"idComunidad=absent comunidad=absent"_s);
    QTest::newRow("object") << R"({"idComunidad": 1})"_ba << false << QStringList();
    QTest::newRow("empty object") << "{}"_ba << false << QStringList();
    QTest::newRow("string") << R"("x")"_ba << false << QStringList();
    QTest::newRow("null") << "null"_ba << false << QStringList();
    QTest::newRow("number") << "12"_ba << false << QStringList();
    QTest::newRow("bool") << "true"_ba << false << QStringList();
    QTest::newRow("not JSON") << "[{"_ba << false << QStringList();
    // One element that is not an object voids the whole list, wherever it stands. The good records
    // are not returned as a shorter list.
    QTest::newRow("object then number") << R"([{"idComunidad": 1}, 1])"_ba << false << QStringList();
    QTest::newRow("number then object") << R"([1, {"idComunidad": 1}])"_ba << false << QStringList();
    QTest::newRow("null element") << R"([{"idComunidad": 1}, null])"_ba << false << QStringList();
    QTest::newRow("nested array") << "[[]]"_ba << false << QStringList();
}

void TestMapping::listFromValue()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, isList);
    QFETCH(QStringList, expected);

    const std::optional<QStringList> list = describeList(u"Comunidad"_s, Json::fromBytes(json));
    QCOMPARE(list.has_value(), isList);
    if (list)
        QCOMPARE(*list, expected);
}

// The keys in the first element are spelled just like the record's fields, yet both fields stay
// absent: mapping a Search takes nothing from JSON. The list still gets one record per object, and
// a value that is no array is still refused.
void TestMapping::searchMapsNoKey()
{
    const QJsonValue value = Json::fromBytes(R"([{"row_id": 3, "row_name": "Aragón"}, {}])"_ba);
    const std::optional<QStringList> rows = describeList(u"Search"_s, value);
    QVERIFY(rows);
    QCOMPARE(*rows, QStringList(2, u"row_id=absent row_name=absent"_s));
    QCOMPARE(describeList(u"Search"_s, Json::fromBytes("7"_ba)), std::nullopt);
}

void TestMapping::fromBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QJsonValue>("expected");

    // Marks bytes that are not JSON. Undefined is a type apart from Null, the proper result for
    // "null", so bad input and a JSON null stay distinguishable.
    const QJsonValue undefined(QJsonValue::Undefined);
    QTest::newRow("true") << "true"_ba << QJsonValue(true);
    QTest::newRow("false") << "false"_ba << QJsonValue(false);
    QTest::newRow("12") << "12"_ba << QJsonValue(12);
    QTest::newRow("-0.5") << "-0.5"_ba << QJsonValue(-0.5);
    QTest::newRow("string") << R"("x")"_ba << QJsonValue(u"x"_s);
    QTest::newRow("string with bracket") << R"("]")"_ba << QJsonValue(u"]"_s);
    QTest::newRow("null") << "null"_ba << QJsonValue(QJsonValue::Null);
    QTest::newRow("padded fragment") << " 12 "_ba << QJsonValue(12);
    QTest::newRow("fragment in line breaks") << "\r\n\ttrue\n"_ba << QJsonValue(true);
    QTest::newRow("padded array") << "\n [1] \n"_ba << QJsonValue(QJsonArray{1});
    QTest::newRow("object") << R"({"a": [null]})"_ba
                            << QJsonValue(QJsonObject{{u"a"_s, QJsonArray{QJsonValue::Null}}});
    QTest::newRow("empty") << ""_ba << undefined;
    QTest::newRow("blank") << " \n\t "_ba << undefined;
    QTest::newRow("two numbers") << "1 2"_ba << undefined;
    // Inside brackets "1,2" would be a valid array of two numbers. By itself it is no single JSON
    // value, so a fragment must not be accepted merely because an array around it would parse.
    QTest::newRow("comma list") << "1,2"_ba << undefined;
    QTest::newRow("trailing comma") << "1,"_ba << undefined;
    QTest::newRow("unclosed array") << "[1"_ba << undefined;
    QTest::newRow("closing bracket") << "1]"_ba << undefined;
    QTest::newRow("closes and reopens the wrap") << "1],[2"_ba << undefined;
    QTest::newRow("object then garbage") << R"({"a":1} x)"_ba << undefined;
    QTest::newRow("two arrays") << "[][]"_ba << undefined;
    QTest::newRow("bare word") << "nul"_ba << undefined;
    QTest::newRow("single quotes") << "'x'"_ba << undefined;
    QTest::newRow("HTML") << "<html><body>Error</body></html>"_ba << undefined;
    // One byte-order mark at the start is skipped, before an array and before a fragment alike.
    // With nothing after it the input counts as empty, and a second mark or one between tokens
    // makes the input invalid.
    QTest::newRow("byte-order mark, array") << "\xEF\xBB\xBF[1]"_ba << QJsonValue(QJsonArray{1});
    QTest::newRow("byte-order mark, fragment") << "\xEF\xBB\xBF 12"_ba << QJsonValue(12);
    QTest::newRow("byte-order mark alone") << "\xEF\xBB\xBF"_ba << undefined;
    QTest::newRow("two byte-order marks") << "\xEF\xBB\xBF\xEF\xBB\xBF[1]"_ba << undefined;
    // The literal is split because a hex escape swallows the hex digits that follow it: "\xBF1"
    // would be one escape, not a byte and the character 1.
    QTest::newRow("byte-order mark inside") << "[\xEF\xBB\xBF"
                                               "1]"_ba
                                            << undefined;
    // Within a string the same three bytes are content and must be kept, as the next row also asks
    // for the escaped form.
    QTest::newRow("U+FEFF alone in a string")
        << "[\"\xEF\xBB\xBF\"]"_ba << QJsonValue(QJsonArray{u"\uFEFF"_s});
    QTest::newRow("U+FEFF raw and escaped")
        << "[\"\xEF\xBB\xBFx\", \"\\ufeffy\"]"_ba << QJsonValue(QJsonArray{u"\uFEFFx"_s, u"\uFEFFy"_s});
}

void TestMapping::fromBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QJsonValue, expected);

    const QJsonValue value = Json::fromBytes(bytes);
    QCOMPARE(value.type(), expected.type());
    QCOMPARE(value, expected);
    // Written out compact and read again, the value is the same.
    if (const auto compact = Json::toCompactBytes(value))
        QCOMPARE(Json::fromBytes(*compact), value);
}

void TestMapping::compactBytes_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("true") << QJsonValue(true) << "true"_ba;
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "null"_ba;
    // The cast selects the constructor of QJsonValue that stores an integer. Held as a double, the
    // value would be written with a last digit of 2.
    QTest::newRow("64-bit integer") << QJsonValue(qint64(9007199254740993)) << "9007199254740993"_ba;
    QTest::newRow("string") << QJsonValue(u"a\"b"_s) << R"("a\"b")"_ba;
    // Raw, Qt's reader would drop it.
    QTest::newRow("zero-width no-break space")
        << QJsonValue(u"\uFEFFBoletines"_s) << R"("\ufeffBoletines")"_ba;
    QTest::newRow("nested") << QJsonValue(QJsonArray{QJsonObject{{u"a"_s, QJsonArray{1, 2}}}, QJsonObject{}})
                            << R"([{"a":[1,2]},{}])"_ba;
}

// Checks the exact bytes and also the way back, so a different spelling of the same value fails,
// and so does output that loses something when read again.
void TestMapping::compactBytes()
{
    QFETCH(QJsonValue, value);
    QFETCH(QByteArray, expected);

    const std::optional<QByteArray> bytes = Json::toCompactBytes(value);
    QVERIFY(bytes);
    QCOMPARE(*bytes, expected);
    QCOMPARE(Json::fromBytes(*bytes), value);
}

void TestMapping::catalogRoundTrip_data()
{
    // There is no expected column, as the reply mapped directly is the reference for its stored
    // form. Rows can therefore carry odd entries, such as an id given as text or a null name,
    // without spelling out their result.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("reply");

    // Written the way a service pretty-prints, so the stored form differs in spacing.
    QTest::newRow("comunidades") << u"Comunidad"_s << R"([
        {"idComunidad": 8, "comunidad": "Castilla-La Mancha"},
        {"idComunidad": 14, "comunidad": "Región de Murcia", "orden": 2.5},
        {"idComunidad": 9223372036854775807, "comunidad": "Ceuta"},
        {"comunidad": "Sin id"},
        {"idComunidad": "15", "comunidad": null}
    ])"_ba;
    QTest::newRow("provincias") << u"Provincia"_s << R"([
        {"id_Provincia": 1, "id_Comunidad": 16, "provincia": "Araba/Álava"},
        {"id_Provincia": 9007199254740993, "id_Comunidad": -1, "provincia": "A Coruña"},
        {"id_Provincia": 2, "idComunidad": 8, "provincia": "Albacete"}
    ])"_ba;
    QTest::newRow("sectores") << u"Sector"_s << R"([
        {"idSector": 1, "sector": "Agricultura, ganadería y pesca"},
        {"idSector": 2, "sector": "Construcción \u2014 obra civil"}
    ])"_ba;
    // The blank matters: the test wants the stored form to be shorter than the reply, and "[ ]"
    // can shrink from 3 bytes to 2, while "[]" could not shrink at all.
    QTest::newRow("empty catalog") << u"Sector"_s << "[ ]"_ba;
}

void TestMapping::catalogRoundTrip()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, reply);

    const QJsonValue received = Json::fromBytes(reply);
    const std::optional<QStringList> fromService = describeList(kind, received);
    // Two empty optionals compare equal, so without this check a reply that maps to no list would
    // pass the last comparison.
    QVERIFY(fromService);

    const std::optional<QByteArray> stored = Json::toCompactBytes(received);
    QVERIFY(stored);
    // JSON writes a line break inside a string as an escape, so a raw newline in the stored bytes
    // could come from layout alone.
    QVERIFY2(!stored->contains('\n'), stored->constData());
    QVERIFY(stored->size() < reply.size());

    QCOMPARE(describeList(kind, Json::fromBytes(*stored)), fromService);
}

// Supplies a main() with a QCoreApplication, so no window system is needed. The moc file is
// included afterwards because a Q_OBJECT class defined in a .cpp file needs its generated code in
// the same file.
QTEST_GUILESS_MAIN(TestMapping)
#include "tst_mapping.moc"

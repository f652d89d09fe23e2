/*
 * Holds the translation tables against the program's sources and against what the lookup really
 * shows. initTestCase() copies the committed tables and lets lupdate bring the copies up to date;
 * the table tests then run once for each language, on the copy or on the committed file, and read
 * it through readTable(). The last test needs no table: it searches the sources for texts that
 * lupdate would not see. Faults are gathered in a list and reported together, so one run names all
 * that a test found.
 */
#include "helpers/Localization.h"
#include "helpers/PreferenceKeys.h"
#include "platform/PreferenceStore.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

struct Message
{
    QString context;
    QString source;
    QString translation;
    QString type; // "unfinished", "vanished", "obsolete" or empty
};

struct Table
{
    QList<Message> messages;
    QString error;
};

// Walks the XML once and relies on the order in a TS file: the context name comes before its
// messages, and a source before its translation. A message is added when its translation is read,
// so one without that element does not appear in the list.
Table readTable(const QString &path)
{
    Table table;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        table.error = u"cannot read "_s + path;
        return table;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == "name"_L1) {
            context = xml.readElementText();
        } else if (xml.name() == "message"_L1) {
            message = Message{context, {}, {}, {}};
        } else if (xml.name() == "source"_L1) {
            message.source = xml.readElementText();
        } else if (xml.name() == "translation"_L1) {
            message.type = xml.attributes().value("type"_L1).toString();
            // readElementText() raises an error when it meets a child element. A plural entry,
            // whose forms are child elements, therefore ends the reading with table.error set.
            message.translation = xml.readElementText();
            table.messages.append(message);
        }
    }
    // An error also ends the loop, and the messages read up to then stay in the table. Callers
    // must look at error first, or they would take a part for the whole.
    if (xml.hasError())
        table.error = path + u": "_s + xml.errorString();
    return table;
}

QStringList committedTables()
{
    return QString::fromUtf8(QUELVORA_TS_FILES).split(u'|', Qt::SkipEmptyParts);
}

QString languageOf(const QString &tablePath)
{
    static const QRegularExpression name(u"quelvora_(.+)\\.ts$"_s);
    // A path ending in quelvora_en.ts gives en. A name of another shape gives an empty text.
    return name.match(tablePath).captured(1);
}

QStringList placeholders(const QString &text)
{
    // Takes both %1 and the localized form %L1. The list is sorted because a translation may use
    // the places in another order, while a place used twice must still appear twice.
    static const QRegularExpression placeholder(u"%L?\\d+"_s);
    QStringList found;
    for (auto match = placeholder.globalMatch(text); match.hasNext();)
        found.append(match.next().captured());
    found.sort();
    return found;
}

// Spanish opens questions and exclamations with ¿ and ¡; the other languages need not.
QString edgeMarks(const QString &text, bool leading)
{
    // Both patterns can match nothing, so a text without marks gives an empty result and not a
    // failed match. For "¿Seguro?" the leading part is empty once ¿ is removed, and the trailing
    // part is "?".
    static const QRegularExpression start(u"^[\\s*:.!?¿¡…]*"_s);
    static const QRegularExpression end(u"[\\s*:.!?…]*$"_s);
    QString marks = (leading ? start : end).match(text).captured();
    if (leading)
        marks.remove(u'¿').remove(u'¡');
    return marks;
}

} // namespace

// The tables against the sources, as the update target would leave them: lupdate runs over
// the library's own files into copies of the committed tables, so a text that was added,
// changed or dropped in a source shows here before anyone sees it untranslated.
class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void tablesFollowTheSources_data();
    void tablesFollowTheSources();
    void translationsKeepPlaceholdersAndMarks_data();
    void translationsKeepPlaceholdersAndMarks();
    void appShowsEveryTranslation_data();
    void appShowsEveryTranslation();
    void everyTextHandedToTheLookupIsMarked();

private:
    void addTableRows();

    // Kept as a member because the later tests read the updated copies; the directory is removed
    // with the test object.
    QTemporaryDir m_updated;
    std::unique_ptr<TestSupport::IsolatedHome> m_home;
};

void TestTranslations::initTestCase()
{
    TestSupport::recordWarnings();
    QVERIFY(m_updated.isValid());
    QVERIFY2(committedTables().size() >= 4, QUELVORA_TS_FILES);

    QStringList arguments = QString::fromUtf8(QUELVORA_LUPDATE_OPTIONS).split(u'|', Qt::SkipEmptyParts);
    // With @ in front, lupdate reads the names of the sources from that file, which keeps a long
    // list off the command line.
    arguments.append(u"@"_s + QStringLiteral(QUELVORA_LUPDATE_SOURCE_LIST));
    arguments.append(u"-ts"_s);
    for (const QString &table : committedTables()) {
        const QString copy = m_updated.filePath(QFileInfo(table).fileName());
        QVERIFY2(QFile::copy(table, copy), qPrintable(table));
        // The copy takes over the permissions of the original, which may be read-only, and lupdate
        // has to write to it.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        arguments.append(copy);
    }
    // Without -no-obsolete: a text no source has any more stays in the copy, marked vanished.
    QProcess lupdate;
    // Both output channels go into one, so the failure message below also holds what lupdate wrote
    // as errors.
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(QUELVORA_LUPDATE), arguments);
    QVERIFY2(lupdate.waitForFinished(120000), qPrintable(lupdate.errorString()));
    const QByteArray output = lupdate.readAll();
    // The exit code means something only after a normal exit, so a crash is asked about first.
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0, output.constData());
}

void TestTranslations::cleanup()
{
    PreferenceStore::resetStandard();
    // Only appShowsEveryTranslation() makes a home. After the other tests the pointer is null and
    // reset() does nothing.
    m_home.reset();
    QUELVORA_NO_WARNINGS();
}

void TestTranslations::addTableRows()
{
    // The table tests share these two columns, and each fetches only the one it needs.
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("updated");
    for (const QString &table : committedTables()) {
        QTest::newRow(qPrintable(languageOf(table)))
            << table << m_updated.filePath(QFileInfo(table).fileName());
    }
}

void TestTranslations::tablesFollowTheSources_data()
{
    addTableRows();
}

void TestTranslations::tablesFollowTheSources()
{
    QFETCH(QString, updated);
    const Table table = readTable(updated);
    QVERIFY2(table.error.isEmpty(), qPrintable(table.error));
    QVERIFY(!table.messages.isEmpty());

    QStringList faults;
    for (const Message &message : table.messages) {
        // The first fault that fits is the one reported, so a text in a wrong context or gone from
        // the sources is not also listed as untranslated.
        if (message.context != "Quelvora"_L1)
            faults.append(
                u"in context %1, which the app never reads (pass the text to localized() "
                u"marked QT_TRANSLATE_NOOP(\"Quelvora\", ...)): %2"_s.arg(message.context, message.source));
        else if (message.type == "vanished"_L1 || message.type == "obsolete"_L1)
            faults.append(u"no source has it any more (run the update_translations target): "_s
                          + message.source);
        else if (message.type == "unfinished"_L1 || message.translation.isEmpty())
            faults.append(u"not translated (run update_translations, then translate it): "_s
                          + message.source);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"\n  "_s).prepend(u"\n  "_s)));
}

void TestTranslations::translationsKeepPlaceholdersAndMarks_data()
{
    addTableRows();
}

void TestTranslations::translationsKeepPlaceholdersAndMarks()
{
    QFETCH(QString, committed);
    const Table table = readTable(committed);
    QVERIFY2(table.error.isEmpty(), qPrintable(table.error));

    QStringList faults;
    for (const Message &message : table.messages) {
        if (message.translation.isEmpty())
            continue; // tablesFollowTheSources names it
        if (placeholders(message.translation) != placeholders(message.source))
            faults.append(u"placeholders differ: "_s + message.source);
        // The two ends are compared apart, so that a message can report a fault at each.
        for (const bool leading : {true, false}) {
            if (edgeMarks(message.translation, leading) != edgeMarks(message.source, leading))
                faults.append(u"%1 spaces or punctuation differ: %2 → %3"_s.arg(
                    leading ? u"leading"_s : u"trailing"_s, message.source, message.translation));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"\n  "_s).prepend(u"\n  "_s)));
}

void TestTranslations::appShowsEveryTranslation_data()
{
    addTableRows();
}

// The embedded tables are built from the committed ones, and the lookup finds every entry,
// accents and all.
void TestTranslations::appShowsEveryTranslation()
{
    QFETCH(QString, committed);
    const Table table = readTable(committed);
    QVERIFY2(table.error.isEmpty(), qPrintable(table.error));

    m_home = std::make_unique<TestSupport::IsolatedHome>();
    // The order matters: the new home, then a new store, and only then the language, which would
    // be lost if the store were reset after it.
    PreferenceStore::resetStandard();
    PreferenceStore::standard().setObject(languageOf(committed), PreferenceKeys::language);
    QStringList faults;
    for (const Message &message : table.messages) {
        // The temporary UTF-8 bytes live until the end of this statement, so the pointer holds for
        // the whole call.
        const QString shown = localized(message.source.toUtf8().constData());
        if (shown != message.translation)
            faults.append(u"%1 shows as %2"_s.arg(message.source, shown));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"\n  "_s).prepend(u"\n  "_s)));
}

// A bare literal compiles but lupdate passes it by, so it would stay Spanish for good.
void TestTranslations::everyTextHandedToTheLookupIsMarked()
{
    QFile list(QStringLiteral(QUELVORA_LUPDATE_SOURCE_LIST));
    QVERIFY(list.open(QIODevice::ReadOnly | QIODevice::Text));
    // Matches a quote directly after the bracket, with or without a prefix. A marked text has the
    // macro's name there instead, so it passes. The blanks may include line breaks, because each
    // file is searched as one text.
    static const QRegularExpression bare(u"\\blocalized\\(\\s*(u8|u|L)?\""_s);
    QStringList faults;
    int files = 0;
    for (const QByteArray &line : list.readAll().split('\n')) {
        // Trimming removes a carriage return, and the empty piece after the last line break is
        // skipped below.
        const QString path = QString::fromUtf8(line.trimmed());
        if (path.isEmpty())
            continue;
        QFile source(path);
        QVERIFY2(source.open(QIODevice::ReadOnly), qPrintable(path));
        ++files;
        const QString text = QString::fromUtf8(source.readAll());
        for (auto match = bare.globalMatch(text); match.hasNext();) {
            const auto found = match.next();
            const int lineNumber = int(text.left(found.capturedStart()).count(u'\n')) + 1;
            faults.append(u"%1:%2"_s.arg(path).arg(lineNumber));
        }
    }
    // A list that is empty or cut short would let the test pass with hardly anything searched.
    QVERIFY(files > 10);
    QVERIFY2(faults.isEmpty(),
             qPrintable(u"unmarked text passed to localized() at\n  "_s + faults.join(u"\n  "_s)));
}

// These tests draw nothing, so they run with a core application and need no display.
QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"

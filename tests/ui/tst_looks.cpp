/*
 * Builds small QML documents on the Quelvora module and measures what comes out. For a news card,
 * showCard() puts a one-row list in a real window and the test compares the scene rectangles of
 * its labels and picture. For colours, themeValue() reads single Theme properties and the tests
 * compute contrast and blending from them. Both helpers use the one engine, whose import path
 * initTestCase() sets before any component is created.
 */
#include "AppTour.h"
#include "TestSupport.h"

#include <QColor>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

// A reference to the plugin's symbol, so that a statically linked QML module is not dropped by the
// linker and `import Quelvora` finds its types.
Q_IMPORT_QML_PLUGIN(QuelvoraPlugin)

using namespace Qt::StringLiterals;

namespace {

QString quoted(const QString &text)
{
    // Backslashes are doubled first. The other way round, the backslash put before a quote would
    // itself be doubled and the quote would end the QML string early.
    return u'"' + QString(text).replace(u'\\', u"\\\\"_s).replace(u'"', u"\\\""_s) + u'"';
}

QQuickItem *textItem(QQuickItem *root, const QString &text)
{
    // Matches the whole text, not a part of it. The type is tested by class name because
    // QQuickText has no public header; inherits() accepts derived types such as Label too.
    return TestSupport::findItem<QQuickItem>(root, [&text](QQuickItem *item) {
        return item->inherits("QQuickText") && item->property("text").toString() == text;
    });
}

} // namespace

// How the pieces look on their own: a news card in a list of a given size, and the theme's
// colours against each other.
class LooksTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestSupport::recordWarnings();
        engine.addImportPath(u"qrc:/"_s);
    }
    void cleanup() { QUELVORA_NO_WARNINGS(); }

    void newsCardLines_data();
    void newsCardLines();
    void placeholderContrast_data();
    void placeholderContrast();
    void backdropDarkens();

private:
    // A list of `size` with one news card of these texts; the window that shows it.
    std::unique_ptr<QQuickWindow> showCard(QSize size, const QString &date, const QString &source);
    QVariant themeValue(const char *name);

    // A member, so it outlives the windows and items the tests hold as locals.
    QQmlEngine engine;
};

std::unique_ptr<QQuickWindow> LooksTest::showCard(QSize size, const QString &date, const QString &source)
{
    QQmlComponent component(&engine);
    // Width and height fill %1 and %2 first. Date and source then go in with a single arg() call,
    // which replaces %3 and %4 in one pass, so a "%4" inside the date would stay as written.
    const QString qml =
        u"import QtQuick\nimport Quelvora\nListView {\n"
        "    width: %1; height: %2\n"
        "    model: ListModel { ListElement { title: \"Las bajas siguen creciendo\"; "
        "summary: \"Ansiedad y estr\u00e9s.\"; date: %3; source: %4; picture: \"\"; link: \"\" } }\n"
        "    delegate: NewDateCell { width: ListView.view.width }\n"
        "}\n"_s.arg(size.width())
            .arg(size.height())
            .arg(quoted(date), quoted(source));
    component.setData(qml.toUtf8(), QUrl(u"qrc:/Quelvora/card.qml"_s));
    auto window = std::make_unique<QQuickWindow>();
    window->resize(size);
    auto *list = qobject_cast<QQuickItem *>(component.create());
    if (!list) {
        qWarning("%s", qPrintable(component.errorString()));
        return nullptr;
    }
    // Two parents for two jobs: the QObject parent makes the window own the list, and the parent
    // item puts it in the scene to be laid out and drawn.
    list->setParent(window.get());
    list->setParentItem(window->contentItem());
    window->show();
    // On a timeout the window is destroyed together with its list, and the caller gets null.
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

QVariant LooksTest::themeValue(const char *name)
{
    // The name is pasted into the source as code, so it must be a plain property name of Theme. An
    // unknown one evaluates to undefined, which the callers see as an invalid QColor.
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport Quelvora\nQtObject { property var value: Theme."
                          + QByteArray(name) + " }\n",
                      QUrl(u"qrc:/Quelvora/theme.qml"_s));
    std::unique_ptr<QObject> object(component.create());
    return object ? object->property("value") : QVariant();
}

// The date on its line and the source on the next, whatever their length; a picture no taller
// than half the list, so the title still shows on a phone on its side.
void LooksTest::newsCardLines_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("source");
    const QString shortSource = u"fuente: BOE"_s;
    const QString longSource =
        u"fuente: Instituto Nacional de Seguridad y Salud en el Trabajo, Centro Nacional de Condiciones de Trabajo"_s;
    for (const QSize size : {QSize(400, 860), QSize(860, 400), QSize(320, 640), QSize(1280, 800)}) {
        QTest::addRow("%dx%d short source", size.width(), size.height()) << size << shortSource;
        QTest::addRow("%dx%d long source", size.width(), size.height()) << size << longSource;
    }
}

void LooksTest::newsCardLines()
{
    QFETCH(QSize, size);
    QFETCH(QString, source);
    const QString date = u"DIC 16, 2026"_s;
    const auto window = showCard(size, date, source);
    QVERIFY(window);
    QQuickItem *dateLabel = nullptr;
    QQuickItem *sourceLabel = nullptr;
    // The right side runs only once the date is found, and each retry looks up both labels afresh.
    QTRY_VERIFY((dateLabel = textItem(window->contentItem(), date))
                && (sourceLabel = textItem(window->contentItem(), source)));
    const QRectF dateRect = dateLabel->mapRectToScene(dateLabel->boundingRect());
    const QRectF sourceRect = sourceLabel->mapRectToScene(sourceLabel->boundingRect());
    QVERIFY2(sourceRect.top() >= dateRect.bottom(),
             qPrintable(u"source at %1, date down to %2"_s.arg(sourceRect.top()).arg(dateRect.bottom())));
    QCOMPARE(sourceRect.left(), dateRect.left());

    const auto *list = window->contentItem()->childItems().first();
    QQuickItem *frame = TestSupport::findItem<QQuickItem>(window->contentItem(), [](QQuickItem *item) {
        return item->inherits("QQuickRectangle") && item->property("clip").toBool();
    });
    QVERIFY(frame);
    // In a list 860x400 the limit is 200, with half a pixel for rounding. A frame as wide as that
    // list would need 483 for 16:9, so the ratio is not checked there; at 400x860 it needs 225 of
    // 430 and is.
    QVERIFY2(frame->height() <= list->height() / 2 + 0.5,
             qPrintable(u"a picture %1 high in a list %2 high"_s.arg(frame->height()).arg(list->height())));
    // Where there is room it keeps its 16:9.
    if (frame->width() * 9 / 16 <= list->height() / 2)
        QCOMPARE(frame->height(), qRound(frame->width() * 9 / 16));
}

// The search fields' placeholder text reads at 4.5:1 against its field, in either theme.
void LooksTest::placeholderContrast_data()
{
    // The columns hold names of Theme properties; the colours are looked up when the row runs.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("light") << QByteArray("placeholderTextLight") << QByteArray("searchFieldLight");
    QTest::newRow("dark") << QByteArray("placeholderTextDark") << QByteArray("searchFieldDark");
}

void LooksTest::placeholderContrast()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, field);
    const QColor textColor = themeValue(text.constData()).value<QColor>();
    const QColor fieldColor = themeValue(field.constData()).value<QColor>();
    QVERIFY(textColor.isValid() && fieldColor.isValid());
    const double ratio = TestSupport::contrast(textColor, fieldColor);
    QVERIFY2(ratio >= 4.5,
             qPrintable(u"%1 on %2: %3:1"_s.arg(textColor.name(), fieldColor.name()).arg(ratio)));
}

// Behind an alert the dark theme's background gets darker, not lighter.
void LooksTest::backdropDarkens()
{
    const QColor backdrop = themeValue("backdrop").value<QColor>();
    QVERIFY(backdrop.isValid() && backdrop.alphaF() > 0.3);
    // Material's dark background.
    const QColor background(0x30, 0x30, 0x30);
    const double a = backdrop.alphaF();
    // Ordinary source-over blending, channel by channel: black at an alpha of 0.5 turns 0x30 into
    // 0x18, while white would turn it into about 0x97 and fail the check below.
    const QColor seen = QColor::fromRgbF(backdrop.redF() * a + background.redF() * (1 - a),
                                         backdrop.greenF() * a + background.greenF() * (1 - a),
                                         backdrop.blueF() * a + background.blueF() * (1 - a));
    QVERIFY2(TestSupport::luminance(seen) < TestSupport::luminance(background) / 2, qPrintable(seen.name()));
}

QTEST_MAIN(LooksTest)
#include "tst_looks.moc"

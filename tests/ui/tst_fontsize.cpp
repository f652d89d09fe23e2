#include "AppTour.h"
#include "TestSupport.h"

#include "ui/ProgressOverlay.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

Q_IMPORT_QML_PLUGIN(QuelvoraPlugin)

using namespace Qt::StringLiterals;

namespace {

// How much larger than the platform's default the person set the font. QUELVORA_TEST_FONT_FACTOR
// changes it for a look at other sizes.
double fontFactor()
{
    bool ok = false;
    const double factor = qEnvironmentVariable("QUELVORA_TEST_FONT_FACTOR").toDouble(&ok);
    return ok && factor > 0 ? factor : 1.6;
}

bool inside(QQuickItem *item, const QString &className)
{
    for (QQuickItem *parent = item->parentItem(); parent; parent = parent->parentItem()) {
        if (parent->inherits(className.toLatin1().constData()))
            return true;
    }
    return false;
}

// The row of a list that `item` is drawn in, if any.
QQuickItem *rowOf(QQuickItem *item)
{
    for (QQuickItem *child = item; child->parentItem(); child = child->parentItem()) {
        QQuickItem *parent = child->parentItem();
        if (parent->parentItem() && parent->parentItem()->inherits("QQuickListView")
            && parent == parent->parentItem()->property("contentItem").value<QQuickItem *>())
            return child;
    }
    return nullptr;
}

QString describe(QQuickItem *item)
{
    const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return u"%1 \"%2\" at %3,%4 %5x%6"_s
        .arg(QString::fromLatin1(item->metaObject()->className()), item->property("text").toString().left(40))
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

bool takesInput(QQuickItem *item)
{
    return item->isEnabled()
           && (item->inherits("QQuickAbstractButton") || item->inherits("QQuickTextInput")
               || item->inherits("QQuickTextEdit"));
}

// What on screen is cut: a text that could wrap yet lost lines or spills from its box or its
// row, a text that may not wrap yet is elided outside a bar's title, an input whose line is
// taller than its field, and a control outside the window that scrolls nowhere.
QStringList cutOff(QQuickWindow *window)
{
    QList<QQuickItem *> items;
    TestSupport::collectItems(window->contentItem(), items);
    const QRectF windowRect(QPointF(), window->size());
    QStringList found;
    for (QQuickItem *item : std::as_const(items)) {
        const QString text = item->property("text").toString();
        // A text drawn in no colour is there for screen readers alone.
        if (item->inherits("QQuickText") && !text.trimmed().isEmpty()
            && item->property("color").value<QColor>().alpha() > 0) {
            const bool wraps = item->property("wrapMode").toInt() != 0;
            const qreal contentWidth = item->property("contentWidth").toReal();
            const qreal contentHeight = item->property("contentHeight").toReal();
            if (item->property("truncated").toBool() && (wraps || !inside(item, u"QQuickToolBar"_s)))
                found.append(u"elided: "_s + describe(item));
            else if (wraps && (contentWidth > item->width() + 1 || contentHeight > item->height() + 1))
                found.append(u"spills from its box (%1x%2): "_s.arg(contentWidth).arg(contentHeight)
                             + describe(item));
            if (QQuickItem *row = rowOf(item)) {
                const QRectF rect = item->mapRectToItem(row, QRectF(0, 0, item->width(), item->height()));
                if (rect.top() < -1 || rect.bottom() > row->height() + 1)
                    found.append(u"outside its row of %1: "_s.arg(row->height()) + describe(item));
            }
        }
        if (item->inherits("QQuickTextInput")
            && item->property("contentHeight").toReal() > item->height() + 1)
            found.append(u"taller than its field: "_s + describe(item));
        if (takesInput(item) && !inside(item, u"QQuickFlickable"_s)) {
            const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            if (!windowRect.adjusted(-1, -1, 1, 1).contains(rect))
                found.append(u"outside the window: "_s + describe(item));
        }
    }
    return found;
}

} // namespace

// The whole app with the application font larger than the platform's default, as a person who
// set a larger text size has it: on every screen the texts grow, wrap rather than lose words,
// and the controls stay on screen. QUELVORA_TEST_LANGUAGE runs it in another language.
class FontSizeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestSupport::recordWarnings();
        // Before the main window is made, as the platform sets it before the app starts.
        QFont font = QGuiApplication::font();
        font.setPointSizeF(font.pointSizeF() * fontFactor());
        QGuiApplication::setFont(font);
        AppTour::Options options;
        options.language = qEnvironmentVariable("QUELVORA_TEST_LANGUAGE");
        const auto failed = m_tour.start(options);
        QVERIFY2(!failed, qPrintable(failed.value_or(QString())));
    }
    void cleanupTestCase() { m_tour.stop(); }
    void cleanup()
    {
        ProgressOverlay::shared().hide();
        QUELVORA_NO_WARNINGS();
    }

    void nothingIsCutOff_data()
    {
        QTest::addColumn<QString>("screen");
        // The start screen comes first, while it is still the window's root.
        const QStringList screens = AppTour::screens();
        for (const QString &screen : screens)
            QTest::newRow(qPrintable(screen)) << screen;
    }
    void nothingIsCutOff()
    {
        QFETCH(QString, screen);
        QVERIFY2(m_tour.reach(screen), qPrintable(screen));
        m_tour.save(u"fonts"_s, screen);
        const QStringList found = cutOff(m_tour.view());
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }

    // The bar's title grows at half the rate of the person's factor, as titles do.
    void textsFollowTheApplicationFont()
    {
        QVERIFY(m_tour.reach(u"news"_s));
        QQuickItem *title =
            TestSupport::findItem<QQuickItem>(m_tour.view()->contentItem(), [](QQuickItem *item) {
                return item->inherits("QQuickLabel") && inside(item, u"QQuickToolBar"_s);
            });
        QVERIFY(title);
        const int expected = qRound(20 * (1 + (qBound(0.85, fontFactor(), 2.0) - 1) / 2));
        QVERIFY2(qAbs(title->property("font").value<QFont>().pixelSize() - expected) <= 1,
                 qPrintable(u"%1 px"_s.arg(title->property("font").value<QFont>().pixelSize())));
    }

private:
    AppTour m_tour;
};

QTEST_MAIN(FontSizeTest)
#include "tst_fontsize.moc"

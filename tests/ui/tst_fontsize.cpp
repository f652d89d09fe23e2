#include "AppTour.h"
#include "TestSupport.h"

#include "controllers/contact/ContactViewController.h"
#include "ui/ProgressOverlay.h"
#include "ui/TextField.h"
#include "ui/TextView.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <QTest>

#include <algorithm>
#include <tuple>

Q_IMPORT_QML_PLUGIN(QuelvoraPlugin)

using namespace Qt::StringLiterals;

namespace {

// How much larger than the platform's default the person set the font: twice, the largest the
// screens follow (a desktop at 192 dpi for its text). QUELVORA_TEST_FONT_FACTOR changes it for a
// look at other sizes.
double fontFactor()
{
    bool ok = false;
    const double factor = qEnvironmentVariable("QUELVORA_TEST_FONT_FACTOR").toDouble(&ok);
    return ok && factor > 0 ? factor : 2.0;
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

bool isText(QQuickItem *item)
{
    return item->inherits("QQuickText") || item->inherits("QQuickTextInput")
           || item->inherits("QQuickTextEdit");
}

// Where a text's lines are drawn in its item: its content placed by its padding and alignment.
// A single-line input scrolls sideways within its padding, so only its height counts.
QRectF paintedRect(QQuickItem *item)
{
    const qreal left = item->property("leftPadding").toReal();
    const qreal right = item->property("rightPadding").toReal();
    const qreal top = item->property("topPadding").toReal();
    const qreal bottom = item->property("bottomPadding").toReal();
    const qreal width = item->inherits("QQuickTextInput") ? item->width() - left - right
                                                          : item->property("contentWidth").toReal();
    const qreal height = item->property("contentHeight").toReal();
    const int horizontal = item->property("effectiveHorizontalAlignment").toInt();
    const int vertical = item->property("verticalAlignment").toInt();
    qreal x = left;
    if (horizontal & Qt::AlignRight)
        x = item->width() - right - width;
    else if (horizontal & Qt::AlignHCenter)
        x = left + (item->width() - left - right - width) / 2;
    qreal y = top;
    if (vertical & Qt::AlignBottom)
        y = item->height() - bottom - height;
    else if (vertical & Qt::AlignVCenter)
        y = top + (item->height() - top - bottom - height) / 2;
    return QRectF(x, y, width, height);
}

// The page or popup a text belongs to: texts of one of them must not lie over each other.
QQuickItem *surfaceOf(QQuickItem *item)
{
    for (QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
        if (up->inherits("QQuickPage") || up->inherits("QQuickPopupItem"))
            return up;
    }
    return nullptr;
}

// What on screen is cut: a text whose lines spill from its box (its padding and alignment
// counted) or from its row, a text that is elided outside a bar's title, a text whose lines a
// parent cuts (scrolling aside) or another text lies over, an input whose line is taller than
// its field or that is far taller than the text typed into it, and a control outside the window
// that scrolls nowhere.
QStringList cutOff(QQuickWindow *window)
{
    QList<QQuickItem *> items;
    TestSupport::collectItems(window->contentItem(), items);
    const QRectF windowRect(QPointF(), window->size());
    QStringList found;
    // Where each text is drawn in the window, clipping counted, with the surface it is drawn on.
    QList<std::tuple<QQuickItem *, QQuickItem *, QRectF>> drawn;
    for (QQuickItem *item : std::as_const(items)) {
        const QString text = item->property("text").toString();
        // A text drawn in no colour is there for screen readers alone.
        const bool shown =
            isText(item) && !text.trimmed().isEmpty() && item->property("color").value<QColor>().alpha() > 0;
        if (item->inherits("QQuickText") && shown) {
            const bool wraps = item->property("wrapMode").toInt() != 0;
            if (item->property("truncated").toBool() && (wraps || !inside(item, u"QQuickToolBar"_s)))
                found.append(u"elided: "_s + describe(item));
            if (QQuickItem *row = rowOf(item)) {
                const QRectF rect = item->mapRectToItem(row, QRectF(0, 0, item->width(), item->height()));
                if (rect.top() < -1 || rect.bottom() > row->height() + 1)
                    found.append(u"outside its row of %1: "_s.arg(row->height()) + describe(item));
            }
        }
        if (item->inherits("QQuickTextInput")) {
            const qreal line = item->property("contentHeight").toReal();
            const qreal padding =
                item->property("topPadding").toReal() + item->property("bottomPadding").toReal();
            if (line > item->height() - padding + 1)
                found.append(u"taller than its field: "_s + describe(item));
            // Once typed into, a field stands as tall as its line (and its name on the outline),
            // not as its placeholder did over three lines: margins take two lines' worth at most.
            else if (shown && item->height() > std::max<qreal>(52, line + padding + 2 * line) + 1)
                found.append(u"far taller than its text (%1): "_s.arg(line) + describe(item));
        }
        if (shown) {
            const QRectF painted = paintedRect(item);
            if (!QRectF(0, 0, item->width(), item->height()).adjusted(-1, -1, 1, 1).contains(painted))
                found.append(u"spills from its box (%1,%2 %3x%4): "_s.arg(painted.x())
                                 .arg(painted.y())
                                 .arg(painted.width())
                                 .arg(painted.height())
                             + describe(item));
            QRectF visible = item->mapRectToScene(painted);
            for (QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
                if (!up->clip())
                    continue;
                const QRectF box = up->mapRectToScene(QRectF(0, 0, up->width(), up->height()));
                // A list or a scrolling page cuts what is scrolled out of it, as it should.
                if (!up->inherits("QQuickFlickable") && !box.adjusted(-1, -1, 1, 1).contains(visible))
                    found.append(u"cut by its %1: "_s.arg(QString::fromLatin1(up->metaObject()->className()))
                                 + describe(item));
                visible &= box;
            }
            // Rows made ahead of the scrolling, below the window, are not on the glass.
            visible &= windowRect;
            if (!visible.isEmpty())
                drawn.append({item, surfaceOf(item), visible});
        }
        if (takesInput(item) && !inside(item, u"QQuickFlickable"_s)) {
            const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            if (!windowRect.adjusted(-1, -1, 1, 1).contains(rect))
                found.append(u"outside the window: "_s + describe(item));
        }
    }
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        const auto &[item, surface, rect] = drawn.at(i);
        for (qsizetype j = i + 1; j < drawn.size(); ++j) {
            const auto &[other, otherSurface, otherRect] = drawn.at(j);
            const QRectF both = rect & otherRect;
            // Lines' boxes hold a little space round the letters: a touch is no overlap.
            if (surface == otherSurface && both.width() > 2 && both.height() > 2)
                found.append(u"lies over another text: "_s + describe(item) + u" and "_s + describe(other));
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
        QTest::addColumn<QSize>("size");
        // The start screen comes first, while it is still the window's root. "contact filled" is
        // the form with every input answered, where the inputs' names have moved to the outline.
        const QStringList screens = AppTour::screens() + QStringList{u"chosen"_s, u"contact filled"_s};
        for (const QSize size : {QSize(400, 860), QSize(320, 640)}) {
            for (const QString &screen : screens) {
                if (screen != u"splash"_s || size == QSize(400, 860))
                    QTest::addRow("%s %dx%d", qPrintable(screen), size.width(), size.height())
                        << screen << size;
            }
        }
    }
    void nothingIsCutOff()
    {
        QFETCH(QString, screen);
        QFETCH(QSize, size);
        m_tour.view()->resize(size);
        // The platform tells the window of its new size a moment later.
        QTRY_COMPARE(m_tour.view()->contentItem()->size(), QSizeF(size));
        const bool filled = screen == u"contact filled"_s;
        QVERIFY2(m_tour.reach(filled ? u"contact"_s : screen), qPrintable(screen));
        if (filled) {
            auto *contact = m_tour.root<ContactViewController>(3);
            contact->emailTextField()->setText(
                u"responsable.de.prevencion@constructora-del-norte.example.org"_s);
            contact->numTextField()->setText(u"25"_s);
            contact->cnaeTextField()->setText(u"4121"_s);
            contact->comunidadTextField()->setText(u"Comunidad Foral de Navarra"_s);
            contact->consultaTextView()->setText(u"¿Quién evalúa los riesgos de la obra?"_s);
            QTRY_VERIFY(m_tour.settled());
        }
        m_tour.save(u"fonts"_s, QString::fromLatin1(QTest::currentDataTag()));
        const QStringList found = cutOff(m_tour.view());
        if (filled) {
            auto *contact = m_tour.root<ContactViewController>(3);
            for (TextField *field : {contact->emailTextField(), contact->numTextField(),
                                     contact->cnaeTextField(), contact->comunidadTextField()})
                field->setText(QString());
            contact->consultaTextView()->setText(QString());
        }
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

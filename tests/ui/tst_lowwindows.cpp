#include "AppTour.h"
#include "TestSupport.h"

#include "controllers/contact/ContactViewController.h"
#include "ui/Button.h"

#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>

Q_IMPORT_QML_PLUGIN(QuelvoraPlugin)

using namespace Qt::StringLiterals;

namespace {

QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

void collect(QQuickItem *item, const std::function<bool(QQuickItem *)> &wanted, QList<QQuickItem *> &found)
{
    if (!item->isVisible() || item->opacity() == 0)
        return;
    if (wanted(item))
        found.append(item);
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        collect(child, wanted, found);
}

QList<QQuickItem *> itemsOf(QQuickItem *root, const char *className)
{
    QList<QQuickItem *> found;
    collect(
        root, [className](QQuickItem *item) { return item->inherits(className); }, found);
    return found;
}

bool holds(const QQuickItem *outer, const QQuickItem *item)
{
    return outer && item && (outer == item || outer->isAncestorOf(item));
}

// Drawn whole: inside the window, inside every list or scrolling column it sits in, and out from
// under the tab bar unless it is on it. Of a text area, which may be taller than the window, the
// line with the cursor.
bool shown(const QQuickItem *item, const QQuickItem *tabBar)
{
    const QRectF rect = item->inherits("QQuickTextEdit")
                            ? item->mapRectToScene(item->property("cursorRectangle").toRectF())
                            : sceneRect(item);
    // Within half a pixel: items sit at fractions of one.
    const auto inside = [&rect](const QRectF &area) {
        return area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(rect);
    };
    const QQuickWindow *window = item->window();
    if (!inside(QRectF(0, 0, window->width(), window->height())))
        return false;
    for (const QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
        if (up->inherits("QQuickFlickable") && !inside(sceneRect(up)))
            return false;
    }
    return !tabBar || holds(tabBar, item)
           || !sceneRect(tabBar).adjusted(0.5, 0.5, -0.5, -0.5).intersects(rect);
}

// Through the layer's fade too, which the tour's settling leaves out.
bool opaque(const QQuickItem *item)
{
    for (; item; item = item->parentItem()) {
        if (item->opacity() < 1)
            return false;
    }
    return true;
}

QQuickItem *largest(const QList<QQuickItem *> &items)
{
    QQuickItem *best = nullptr;
    for (QQuickItem *item : items) {
        if (!best || item->width() * item->height() > best->width() * best->height())
            best = item;
    }
    return best;
}

} // namespace

// Every main screen in a window as low as a phone on its side: compact bars, room for the
// content, lists and forms that scroll to their end, and the keyboard's place in view.
class LowWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::recordWarnings(); }
    void cleanup() { QUELVORA_NO_WARNINGS(); }
    void cleanupTestCase() { tour.reset(); }

    void everyScreenFits_data();
    void everyScreenFits();

private:
    bool startAt(QSize size);
    // The page on display: the top of the selected tab, or the screen presented over the tabs.
    QQuickItem *topPage();
    QQuickItem *tabBar();
    // Drags the list up, as a finger would, until it shows its end; false when it never does.
    bool scrollToEnd(QQuickItem *flickable);

    std::optional<AppTour> tour;
};

void LowWindowsTest::everyScreenFits_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("screen");
    // The screen's content is more than the window holds, so it has to scroll to its end.
    QTest::addColumn<bool>("scrolls");
    // A form, walked with Tab to its last control.
    QTest::addColumn<bool>("form");

    const QList<std::tuple<QString, bool, bool>> screens{
        {u"splash"_s, false, false},      {u"news"_s, true, false},
        {u"filter"_s, true, true},        {u"picker"_s, true, false},
        {u"publications"_s, true, false}, {u"publication list"_s, true, false},
        {u"browser"_s, false, false},     {u"faqs"_s, true, false},
        {u"faq unfolded"_s, true, false}, {u"photo viewer"_s, false, false},
        {u"contact"_s, true, true},       {u"alert"_s, false, false},
    };
    for (const QSize size : {QSize(860, 400), QSize(640, 360)}) {
        for (const auto &[screen, scrolls, form] : screens) {
            QTest::addRow("%dx%d %s", size.width(), size.height(), qPrintable(screen))
                << size << screen << scrolls << form;
        }
    }
}

void LowWindowsTest::everyScreenFits()
{
    QFETCH(QSize, size);
    QFETCH(QString, screen);
    QFETCH(bool, scrolls);
    QFETCH(bool, form);
    // The splash shows once, at the start of a tour.
    if (screen == u"splash"_s || !tour || tour->view()->size() != size)
        QVERIFY(startAt(size));
    QQuickWindow *window = tour->view();
    QVERIFY2(tour->reach(screen), qPrintable(screen));
    QTRY_VERIFY(tour->settled() && topPage() && opaque(topPage()));
    QQuickItem *page = topPage();
    QQuickItem *bar = tabBar();

    if (screen == u"splash"_s) {
        // The wheel comes right after the first frame, below the name, clear of every text.
        QQuickItem *wheel = nullptr;
        QTRY_VERIFY((wheel = largest(itemsOf(page, "QQuickBusyIndicator"))));
        for (const QQuickItem *text : itemsOf(page, "QQuickText"))
            QVERIFY2(!sceneRect(text).intersects(sceneRect(wheel)),
                     qPrintable(text->property("text").toString()));
        QVERIFY(shown(wheel, nullptr));
    }
    if (screen == u"alert"_s) {
        const auto objects = window->findChildren<QObject *>();
        const auto dialog = std::find_if(objects.begin(), objects.end(), [](QObject *object) {
            return object->inherits("QQuickDialog") && object->property("opened").toBool();
        });
        QVERIFY(dialog != objects.end());
        QVERIFY(shown((*dialog)->property("background").value<QQuickItem *>(), nullptr));
    }
    tour->save(u"low"_s, u"%1x%2 %3"_s.arg(size.width()).arg(size.height()).arg(screen));

    // The style's compact bars, as on a phone on its side.
    for (const QQuickItem *toolBar : itemsOf(page, "QQuickToolBar"))
        QCOMPARE_LE(toolBar->height(), 48);
    if (bar)
        QCOMPARE_LE(bar->height(), 48);

    // The screen's scrolling part gets the room the bars leave, and shows all it holds.
    if (QQuickItem *flickable = largest(itemsOf(page, "QQuickFlickable"))) {
        QVERIFY(shown(flickable, bar));
        QCOMPARE_GE(flickable->height(), size.height() / 2);
        if (scrolls) {
            QCOMPARE_GT(flickable->property("contentHeight").toReal(), flickable->height());
            QVERIFY(scrollToEnd(flickable));
            tour->save(u"low"_s, u"%1x%2 %3 end"_s.arg(size.width()).arg(size.height()).arg(screen));
        }
    } else {
        QVERIFY2(!scrolls, "nothing scrolls");
    }

    // Tab by Tab through the form, each control the keyboard reaches in view.
    if (form) {
        QQuickItem *send = nullptr;
        if (auto *contact = tour->root<ContactViewController>(3); contact && screen == u"contact"_s) {
            send = TestSupport::findItem<QQuickItem>(page, [contact](QQuickItem *item) {
                return item->inherits("QQuickAbstractButton")
                       && item->property("text").toString() == contact->sendButton()->title();
            });
            QVERIFY(send);
        }
        // Once round the window's Tab order, the tab bar's buttons and back to the start.
        QList<QQuickItem *> reached;
        QQuickItem *first = nullptr;
        for (int tabs = 0; tabs < 60; ++tabs) {
            QTest::keyClick(window, Qt::Key_Tab);
            QQuickItem *focused = window->activeFocusItem();
            if (!first)
                first = focused;
            else if (focused == first)
                break;
            if (!holds(page, focused))
                continue;
            reached.append(focused);
            QTRY_VERIFY2(tour->settled() && shown(focused, bar), focused->metaObject()->className());
        }
        QVERIFY(!reached.isEmpty());
        if (send)
            QVERIFY2(reached.contains(send), "the send button");
    }
}

bool LowWindowsTest::startAt(QSize size)
{
    tour.reset();
    tour.emplace();
    AppTour::Options options;
    options.size = size;
    const auto failed = tour->start(options);
    if (failed)
        qWarning("%s", qPrintable(*failed));
    return !failed;
}

QQuickItem *LowWindowsTest::topPage()
{
    ViewController *top = tour->window().topLayer();
    if (top == tour->tabbar()) {
        const int tab = tour->tabbar()->selectedIndex();
        top = tour->stack(tab)->topViewController();
    }
    return TestSupport::findPage(tour->view()->contentItem(), top);
}

QQuickItem *LowWindowsTest::tabBar()
{
    if (!tour->tabbar() || tour->window().topLayer() != tour->tabbar())
        return nullptr;
    return largest(itemsOf(tour->view()->contentItem(), "QQuickTabBar"));
}

bool LowWindowsTest::scrollToEnd(QQuickItem *flickable)
{
    QQuickWindow *window = flickable->window();
    const QRectF area = sceneRect(flickable);
    const QPoint from(int(area.center().x()), int(area.top() + area.height() * 0.8));
    const int distance = int(area.height() * 0.6);
    for (int drags = 0; drags < 60 && !flickable->property("atYEnd").toBool(); ++drags) {
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        for (int dy = 10; dy <= distance; dy += 10)
            QTest::mouseMove(window, from - QPoint(0, dy));
        QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(0, distance));
        if (!TestSupport::waitFor([flickable] { return !flickable->property("moving").toBool(); }))
            return false;
        // A row the drag let go of may have opened; the screen is left as it was.
        if (!holds(topPage(), flickable))
            return false;
    }
    return flickable->property("atYEnd").toBool();
}

QTEST_MAIN(LowWindowsTest)
#include "tst_lowwindows.moc"

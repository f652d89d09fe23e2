#include "AppTour.h"
#include "TestSupport.h"

#include "app/AboutViewController.h"
#include "app/KeyboardShortcuts.h"
#include "app/ShortcutsViewController.h"
#include "app/TextScale.h"
#include "controllers/faqs/BDFPostPhotoViewerController.h"
#include "controllers/news/NewsViewController.h"
#include "controllers/publications/PubliListViewController.h"
#include "platform/AppSettings.h"
#include "platform/PreferenceStore.h"
#include "ui/BrowserViewController.h"
#include "ui/ProgressOverlay.h"

#include <QAccessible>
#include <QFile>
#include <QFont>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTest>

Q_IMPORT_QML_PLUGIN(QuelvoraPlugin)

using namespace Qt::StringLiterals;

namespace {

// The largest text of the first row of the screen's list: a card's title.
int titlePixelSize(QQuickWindow *window, QObject *screen)
{
    QQuickItem *row = TestSupport::rowItem(TestSupport::visibleList(window, screen), 0);
    if (!row)
        return 0;
    QList<QQuickItem *> items;
    TestSupport::collectItems(row, items);
    int largest = 0;
    for (QQuickItem *item : std::as_const(items)) {
        if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty())
            largest = std::max(largest, item->property("font").value<QFont>().pixelSize());
    }
    return largest;
}

// The browser's web content (here its stand-in, which keeps what the page is told).
QQuickItem *webContent(QQuickWindow *window)
{
    return TestSupport::findItem<QQuickItem>(window->contentItem(), [](QQuickItem *item) {
        return item->property("zoomFactor").isValid() && item->property("reloads").isValid();
    });
}

// The screen of `controller` on top and drawn whole: its layer has faded in.
bool shownWhole(AppTour &tour, ViewController *controller)
{
    if (!controller || tour.window().topLayer() != controller || !tour.settled())
        return false;
    QQuickItem *page = TestSupport::findPage(tour.view()->contentItem(), controller);
    for (QQuickItem *item = page; item; item = item->parentItem()) {
        if (item->opacity() < 1)
            return false;
    }
    return page != nullptr;
}

QString preferenceText(const QString &key)
{
    QSettings file(PreferenceStore::standardFilePath(), QSettings::IniFormat);
    return file.value(key).toString();
}

// Every accessible object under `node` with `role`, depth first.
void collectAccessible(QAccessibleInterface *node, QAccessible::Role role,
                       QList<QAccessibleInterface *> &found, int depth = 0)
{
    if (!node || !node->isValid() || depth > 64)
        return;
    if (node->role() == role)
        found.append(node);
    for (int i = 0; i < node->childCount(); ++i)
        collectAccessible(node->child(i), role, found, depth + 1);
}

QStringList accessibleNames(QQuickWindow *window, QAccessible::Role role)
{
    QList<QAccessibleInterface *> found;
    collectAccessible(QAccessible::queryAccessibleInterface(window), role, found);
    QStringList names;
    for (QAccessibleInterface *node : std::as_const(found))
        names.append(node->text(QAccessible::Name));
    return names;
}

} // namespace

// The keys a desktop user tries first, pressed on the real window as a keyboard sends them, and
// the text size they choose, kept for the next start.
class ShortcutsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestSupport::recordWarnings();
        QVERIFY(start());
    }
    void cleanupTestCase() { m_tour.stop(); }
    void cleanup()
    {
        ProgressOverlay::shared().hide();
        m_tour.serviceReply = nullptr;
        QUELVORA_NO_WARNINGS();
    }

    // Each key of the table does what the table says on a screen where it makes sense.
    void eachShortcutDoesWhatItSays_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // What shows once the key is pressed: "tab N" (tab N at its root), "asked ENDPOINT" (the
        // screen asked the service again), "page reloaded", "search field" (the keyboard in the
        // screen's search field), "tab bar" (what was over it closed), "depth N" (the news
        // stack that deep), "shortcuts", "text N" (the text size in per cent).
        QTest::addColumn<QString>("expected");
        const int none = Qt::NoModifier;
        const int ctrl = Qt::ControlModifier;
        const int alt = Qt::AltModifier;
        QTest::newRow("F1") << u"news"_s << int(Qt::Key_F1) << none << u"shortcuts"_s;
        QTest::newRow("F1 in the browser") << u"browser"_s << int(Qt::Key_F1) << none << u"shortcuts"_s;
        QTest::newRow("F5 on news") << u"news"_s << int(Qt::Key_F5) << none << u"asked noticias"_s;
        QTest::newRow("F5 on a type's list")
            << u"publication list"_s << int(Qt::Key_F5) << none << u"asked publicaciones"_s;
        QTest::newRow("Ctrl+R on a type's list")
            << u"publication list"_s << int(Qt::Key_R) << ctrl << u"asked publicaciones"_s;
        QTest::newRow("F5 in the browser") << u"browser"_s << int(Qt::Key_F5) << none << u"page reloaded"_s;
        QTest::newRow("Ctrl+R in the browser")
            << u"browser"_s << int(Qt::Key_R) << ctrl << u"page reloaded"_s;
        QTest::newRow("Ctrl+F on the FAQ") << u"faqs"_s << int(Qt::Key_F) << ctrl << u"search field"_s;
        QTest::newRow("Ctrl+F in the picker") << u"picker"_s << int(Qt::Key_F) << ctrl << u"search field"_s;
        QTest::newRow("Ctrl+W in the browser") << u"browser"_s << int(Qt::Key_W) << ctrl << u"tab bar"_s;
        QTest::newRow("Ctrl+W in the photo viewer")
            << u"photo viewer"_s << int(Qt::Key_W) << ctrl << u"tab bar"_s;
        QTest::newRow("Escape in the browser") << u"browser"_s << int(Qt::Key_Escape) << none << u"tab bar"_s;
        QTest::newRow("Alt+Left in the browser") << u"browser"_s << int(Qt::Key_Left) << alt << u"tab bar"_s;
        QTest::newRow("Alt+Left in the photo viewer")
            << u"photo viewer"_s << int(Qt::Key_Left) << alt << u"tab bar"_s;
        QTest::newRow("Alt+Left on the framing screen")
            << u"filter"_s << int(Qt::Key_Left) << alt << u"depth 1"_s;
        QTest::newRow("Alt+Left in the picker") << u"picker"_s << int(Qt::Key_Left) << alt << u"depth 2"_s;
        QTest::newRow("Alt+1 from the framing screen") << u"filter"_s << int(Qt::Key_1) << alt << u"tab 0"_s;
        QTest::newRow("Alt+2 from a type's list")
            << u"publication list"_s << int(Qt::Key_2) << alt << u"tab 1"_s;
        QTest::newRow("Alt+3") << u"news"_s << int(Qt::Key_3) << alt << u"tab 2"_s;
        QTest::newRow("Alt+4") << u"publication list"_s << int(Qt::Key_4) << alt << u"tab 3"_s;
        QTest::newRow("Ctrl+Tab") << u"filter"_s << int(Qt::Key_Tab) << ctrl << u"tab 1"_s;
        QTest::newRow("Ctrl+Tab on the last tab") << u"contact"_s << int(Qt::Key_Tab) << ctrl << u"tab 0"_s;
        // Shift+Tab arrives as Backtab, as the platform sends it.
        QTest::newRow("Ctrl+Shift+Tab") << u"publication list"_s << int(Qt::Key_Backtab)
                                        << int(Qt::ControlModifier | Qt::ShiftModifier) << u"tab 0"_s;
        QTest::newRow("Ctrl+Shift+Tab on the first tab")
            << u"filter"_s << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier)
            << u"tab 3"_s;
        QTest::newRow("Ctrl+plus") << u"news"_s << int(Qt::Key_Plus) << ctrl << u"text 110"_s;
        QTest::newRow("Ctrl+= (plus without Shift)")
            << u"faqs"_s << int(Qt::Key_Equal) << ctrl << u"text 110"_s;
        QTest::newRow("Ctrl+minus") << u"contact"_s << int(Qt::Key_Minus) << ctrl << u"text 90"_s;
        QTest::newRow("Ctrl+0") << u"browser"_s << int(Qt::Key_0) << ctrl << u"text 100"_s;
    }
    void eachShortcutDoesWhatItSays()
    {
        QFETCH(QString, screen);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, expected);
        // From a size other than the normal one, so that Ctrl+0 has something to do.
        if (expected == u"text 100"_s)
            TextScale::shared().enlarge();
        else
            TextScale::shared().reset();
        QVERIFY2(m_tour.reach(screen), qPrintable(screen));
        QMap<QByteArray, int> asked;
        m_tour.serviceReply = [&asked](const QByteArray &name) -> std::optional<TestHttpServer::Reply> {
            ++asked[name];
            return std::nullopt;
        };
        QQuickItem *web = webContent(m_tour.view());
        const int reloadsBefore = web ? web->property("reloads").toInt() : 0;

        QTest::keyClick(m_tour.view(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        const QString what = expected.section(u' ', 0, 0);
        const QString value = expected.section(u' ', 1);
        if (expected == u"shortcuts"_s) {
            QTRY_VERIFY(qobject_cast<ShortcutsViewController *>(m_tour.window().topLayer()));
        } else if (what == u"asked"_s) {
            QTRY_COMPARE(asked.value(value.toLatin1()), 1);
        } else if (expected == u"page reloaded"_s) {
            QVERIFY(web);
            QTRY_COMPARE(web->property("reloads").toInt(), reloadsBefore + 1);
        } else if (expected == u"search field"_s) {
            QTRY_VERIFY(m_tour.view()->activeFocusItem()
                        && m_tour.view()->activeFocusItem()->inherits("QQuickTextField"));
        } else if (expected == u"tab bar"_s) {
            QTRY_COMPARE(m_tour.window().topLayer(), m_tour.tabbar());
        } else if (what == u"depth"_s) {
            QTRY_COMPARE(m_tour.stack(0)->viewControllers().size(), value.toInt());
        } else if (what == u"tab"_s) {
            QTRY_COMPARE(m_tour.tabbar()->selectedIndex(), value.toInt());
            for (int tab = 0; tab < 4; ++tab) {
                if (tab == value.toInt() || (screen != u"filter"_s && screen != u"publication list"_s))
                    QCOMPARE(m_tour.stack(tab)->viewControllers().size(), 1);
            }
        } else if (what == u"text"_s) {
            QTRY_COMPARE(TextScale::shared().percent(), value.toInt());
            QCOMPARE(preferenceText(u"display/text_scale"_s), value);
        } else {
            QFAIL(qPrintable(u"unknown expectation "_s + expected));
        }
        TextScale::shared().reset();
    }

    // Ctrl+plus makes a card's title and an article's text larger, and a new start, finding the
    // preference file as the run left it, draws them at that size, in a window of the size left.
    void textSizeSurvivesARestart()
    {
        TextScale::shared().reset();
        QVERIFY(m_tour.reach(u"news"_s));
        auto *news = m_tour.root<NewsViewController>(0);
        const int before = titlePixelSize(m_tour.view(), news);
        QVERIFY(before > 0);
        QTest::keyClick(m_tour.view(), Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(m_tour.view(), Qt::Key_Plus, Qt::ControlModifier);
        QTRY_COMPARE(TextScale::shared().percent(), 125);
        QTRY_VERIFY(m_tour.settled());
        const int larger = titlePixelSize(m_tour.view(), news);
        QVERIFY2(larger >= before * 1.2, qPrintable(u"%1 px, then %2 px"_s.arg(before).arg(larger)));

        QVERIFY(m_tour.reach(u"browser"_s));
        QQuickItem *web = webContent(m_tour.view());
        QVERIFY(web);
        QCOMPARE(web->property("zoomFactor").toReal(), 1.25);

        // The window as the person left it, closed with Ctrl+Q.
        QVERIFY(m_tour.showTab(0));
        const QSize size(620, 520);
        m_tour.view()->resize(size);
        QTRY_COMPARE(m_tour.view()->size(), size);
        QTest::keyClick(m_tour.view(), Qt::Key_Q, Qt::ControlModifier);
        QTRY_VERIFY(!m_tour.view()->isVisible());
        QFile file(PreferenceStore::standardFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray left = file.readAll();
        QVERIFY2(left.contains("[display]") && left.contains("text_scale=125")
                     && left.contains("window_size=620x520"),
                 left.constData());
        file.close();

        m_tour.stop();
        QVERIFY(start(left, QSize()));
        QCOMPARE(TextScale::shared().percent(), 125);
        QCOMPARE(m_tour.view()->size(), size);
        QVERIFY(m_tour.reach(u"news"_s));
        QCOMPARE(titlePixelSize(m_tour.view(), m_tour.root<NewsViewController>(0)), larger);
        QVERIFY(m_tour.reach(u"browser"_s));
        QCOMPARE(webContent(m_tour.view())->property("zoomFactor").toReal(), 1.25);
        TextScale::shared().reset();
        m_tour.stop();
        QVERIFY(start());
    }

    // Ctrl and the wheel change the size a step per notch, over the lists and the page alike,
    // and a wheel alone leaves it.
    void ctrlWheelChangesTheSize()
    {
        TextScale::shared().reset();
        QVERIFY(m_tour.reach(u"faqs"_s));
        const QPointF centre(m_tour.view()->width() / 2.0, m_tour.view()->height() / 2.0);
        const auto wheel = [&](int notches, Qt::KeyboardModifiers modifiers) {
            QWheelEvent event(centre, m_tour.view()->mapToGlobal(centre), QPoint(), QPoint(0, 120 * notches),
                              Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(m_tour.view(), &event);
        };
        wheel(2, Qt::ControlModifier);
        QCOMPARE(TextScale::shared().percent(), 125);
        wheel(-3, Qt::ControlModifier);
        QCOMPARE(TextScale::shared().percent(), 90);
        wheel(1, Qt::NoModifier);
        QCOMPARE(TextScale::shared().percent(), 90);
        TextScale::shared().reset();
    }

    // A text size the app cannot use is left aside for the normal one, and the file keeps its
    // other keys when the next size is written.
    void aWrongSizeIsIgnored_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("a word") << QByteArray("big");
        QTest::newRow("a fraction") << QByteArray("1.25");
        QTest::newRow("below the smallest") << QByteArray("79");
        QTest::newRow("above the largest") << QByteArray("201");
        QTest::newRow("negative") << QByteArray("-100");
        QTest::newRow("a list") << QByteArray("110, 125");
        QTest::newRow("empty") << QByteArray("");
    }
    void aWrongSizeIsIgnored()
    {
        QFETCH(QByteArray, value);
        m_tour.stop();
        const QByteArray file = "[display]\ntext_scale=" + value
                                + "\nwindow_size=banana\n\n[service]\nmailbox=oficina@example.org\n";
        QVERIFY(start(file));
        QCOMPARE(TextScale::shared().percent(), 100);
        QCOMPARE(m_tour.view()->size(), QSize(400, 860));
        QVERIFY(m_tour.reach(u"news"_s));
        QTest::keyClick(m_tour.view(), Qt::Key_Plus, Qt::ControlModifier);
        QTRY_COMPARE(preferenceText(u"display/text_scale"_s), u"110"_s);
        QCOMPARE(preferenceText(u"service/mailbox"_s), u"oficina@example.org"_s);
        TextScale::shared().reset();
        m_tour.stop();
        QVERIFY(start());
    }

    // F1 shows the table, named and read as a list, and from it "Acerca de", reached by the
    // keyboard, says the version, the licence and the service's address.
    void theListLeadsToAbout()
    {
        QVERIFY(m_tour.reach(u"publications"_s));
        QTest::keyClick(m_tour.view(), Qt::Key_F1);
        QTRY_VERIFY(shownWhole(m_tour, qobject_cast<ShortcutsViewController *>(m_tour.window().topLayer())));
        m_tour.save(u"keys"_s, u"shortcuts"_s);

        QAccessible::setActive(true);
        const QStringList lists = accessibleNames(m_tour.view(), QAccessible::List);
        QVERIFY2(lists.contains(u"Atajos de teclado"_s), qPrintable(lists.join(u", ")));
        const QStringList rows = accessibleNames(m_tour.view(), QAccessible::ListItem);
        for (const KeyboardShortcuts::Entry &entry : KeyboardShortcuts::table()) {
            const QString description = QString::fromUtf8(entry.description);
            QVERIFY2(std::any_of(rows.cbegin(), rows.cend(),
                                 [&](const QString &row) { return row.endsWith(u": "_s + description); }),
                     qPrintable(description + u"\nnot among:\n"_s + rows.join(u'\n')));
        }

        // Tab goes from the close button to "Acerca de"; Space presses it.
        const QString about = u"Acerca de"_s;
        for (int tries = 0; tries < 4; ++tries) {
            QQuickItem *focused = m_tour.view()->activeFocusItem();
            if (focused && focused->property("text").toString() == about)
                break;
            QTest::keyClick(m_tour.view(), Qt::Key_Tab);
        }
        QCOMPARE(m_tour.view()->activeFocusItem()->property("text").toString(), about);
        QTest::keyClick(m_tour.view(), Qt::Key_Space);
        QTRY_VERIFY(shownWhole(m_tour, qobject_cast<AboutViewController *>(m_tour.window().topLayer())));
        m_tour.save(u"keys"_s, u"about"_s);
        const QStringList texts = accessibleNames(m_tour.view(), QAccessible::StaticText);
        const QString address = AppSettings::current().baseUrl.toDisplayString();
        for (const QString &wanted :
             QStringList{u"Prevención Quelvora"_s, u"Versión "_s + QStringLiteral(QUELVORA_VERSION),
                         u"GPL-3.0-or-later"_s, address}) {
            QVERIFY2(std::any_of(texts.cbegin(), texts.cend(),
                                 [&](const QString &text) { return text.contains(wanted); }),
                     qPrintable(wanted + u"\nnot among:\n"_s + texts.join(u'\n')));
        }
        QAccessible::setActive(false);

        // Escape goes back a layer at a time: to the list, then to the screen it covered.
        QTest::keyClick(m_tour.view(), Qt::Key_Escape);
        QTRY_VERIFY(qobject_cast<ShortcutsViewController *>(m_tour.window().topLayer()));
        QTest::keyClick(m_tour.view(), Qt::Key_Escape);
        QTRY_COMPARE(m_tour.window().topLayer(), m_tour.tabbar());
        QCOMPARE(m_tour.tabbar()->selectedIndex(), 1);
    }

    // The list and "Acerca de" at every form, at the largest text size, for a person to look at.
    void screenshots_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("percent");
        QTest::newRow("phone") << QSize(400, 860) << 100;
        QTest::newRow("phone 200") << QSize(400, 860) << 200;
        QTest::newRow("desktop") << QSize(1280, 800) << 100;
        QTest::newRow("desktop 200") << QSize(1280, 800) << 200;
    }
    void screenshots()
    {
        QFETCH(QSize, size);
        QFETCH(int, percent);
        // The news loaded first: a list reloading while its rows grow would be another state.
        QVERIFY(m_tour.reach(u"news"_s));
        TextScale::shared().reset();
        while (TextScale::shared().percent() < percent)
            TextScale::shared().enlarge();
        m_tour.view()->resize(size);
        QTRY_COMPARE(m_tour.view()->contentItem()->size(), QSizeF(size));
        QTRY_VERIFY(m_tour.settled());
        m_tour.save(u"keys"_s, QString::fromLatin1(QTest::currentDataTag()) + u" news"_s);
        KeyboardShortcuts::create(nullptr, nullptr)->showList();
        QTRY_VERIFY(shownWhole(m_tour, qobject_cast<ShortcutsViewController *>(m_tour.window().topLayer())));
        m_tour.save(u"keys"_s, QString::fromLatin1(QTest::currentDataTag()) + u" shortcuts"_s);
        qobject_cast<ShortcutsViewController *>(m_tour.window().topLayer())->showAbout();
        QTRY_VERIFY(shownWhole(m_tour, qobject_cast<AboutViewController *>(m_tour.window().topLayer())));
        m_tour.save(u"keys"_s, QString::fromLatin1(QTest::currentDataTag()) + u" about"_s);
        TextScale::shared().reset();
        m_tour.view()->resize(400, 860);
    }

private:
    bool start(const QByteArray &preferences = {}, QSize size = QSize(400, 860))
    {
        AppTour::Options options;
        options.preferences = preferences;
        options.size = size;
        const auto failed = m_tour.start(options);
        if (failed)
            qWarning("%s", qPrintable(*failed));
        return !failed;
    }

    AppTour m_tour;
};

QTEST_MAIN(ShortcutsTest)
#include "tst_shortcuts.moc"

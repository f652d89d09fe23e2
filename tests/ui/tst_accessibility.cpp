/*
 * Drives the whole app offscreen and checks it as a screen reader and a keyboard would meet it.
 * The audit walks the window twice, once through the accessible objects and once through the
 * items, and reports the items that take input but have no named control around them or are too
 * small. The keyboard tests send keys to the window and then read the focus, the accessible state
 * and the app's controllers. One running app, held in m_tour, serves the tests in turn, so each
 * goes to the screen it needs before it presses anything.
 */
#include "AppTour.h"
#include "TestSupport.h"

#include "app/TabbarViewController.h"
#include "controllers/contact/ContactViewController.h"
#include "controllers/faqs/FaqsViewController.h"
#include "controllers/news/NewsViewController.h"
#include "controllers/news/SearchViewController.h"
#include "helpers/Alerts.h"
#include "ui/AlertController.h"
#include "ui/AppWindow.h"
#include "ui/BrowserViewController.h"
#include "ui/NavigationController.h"
#include "ui/ProgressOverlay.h"
#include "ui/TableView.h"

#include <QAccessible>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>

#include <functional>
#include <optional>

// The QML module is linked in statically; without this reference the linker could drop its plugin
// and the app's QML types would not be found.
Q_IMPORT_QML_PLUGIN(QuelvoraPlugin)

using namespace Qt::StringLiterals;

namespace {

// What people press: mouse areas, tap handlers, buttons, text inputs and the rows of lists.
bool takesInput(QQuickItem *item)
{
    // An item is also disabled when one of its parents is, so the controls of a disabled group are
    // left out as well.
    if (!item->isEnabled())
        return false;
    // The classes are matched by name because Qt keeps them in private headers; inherits() takes
    // in the types derived from them, QML ones included.
    if (item->inherits("QQuickMouseArea") || item->inherits("QQuickAbstractButton"))
        return true;
    // A read-only text is there to be read, so it needs neither a control's role nor a finger's
    // room.
    if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
        return !item->property("readOnly").toBool();
    // A tap handler is a QObject but not an item, so childItems() would not list it.
    const auto children = item->children();
    for (QObject *child : children) {
        if (child->inherits("QQuickTapHandler") && child->property("enabled").toBool())
            return true;
    }
    return false;
}

// A tap on a page's scrolling surface, beside every control, only puts the keyboard away.
bool isBackground(QQuickItem *item)
{
    // A flickable puts what is declared in it under a content item of its own. That content item
    // has the flickable as its parent and counts as background; a button on the page sits one
    // level deeper and does not.
    QQuickItem *parent = item->parentItem();
    return item->inherits("QQuickFlickable") || (parent && parent->inherits("QQuickFlickable"));
}

QString describe(QQuickItem *item)
{
    // Scene coordinates are those of the window, so the position in a failure can be found in a
    // picture of it.
    const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    QString text;
    // The placeholder comes second and replaces the text when both are there. A line reads like:
    // QQuickTextField "Buscar" at 16,80 343x44.
    for (const char *name : {"text", "placeholderText"}) {
        const QVariant value = item->property(name);
        if (value.isValid() && !value.toString().isEmpty())
            text = u" \""_s + value.toString().left(30) + u'"';
    }
    return QString::fromLatin1(item->metaObject()->className()) + text
           + u" at %1,%2 %3x%4"_s.arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

bool actsAsControl(QAccessible::Role role)
{
    // Graphic and Animation are here beside the plain controls: the overlay row of the test below
    // looks for "Cargando" among these controls with the role Animation.
    static const QSet<QAccessible::Role> roles{
        QAccessible::Button,      QAccessible::Link,     QAccessible::PageTab, QAccessible::EditableText,
        QAccessible::ListItem,    QAccessible::CheckBox, QAccessible::Graphic, QAccessible::Animation,
        QAccessible::RadioButton, QAccessible::ComboBox};
    return roles.contains(role);
}

// What a screen reader can reach: the tree of accessible objects from the window down, which
// leaves out whatever is ignored.
void collectExposed(QAccessibleInterface *iface, QHash<QObject *, QAccessibleInterface *> &exposed,
                    int depth = 0)
{
    // The depth limit ends the walk even if an object should turn up again among its own
    // descendants.
    if (!iface || !iface->isValid() || depth > 80)
        return;
    // An interface without an object cannot be looked up by item later, but its children are still
    // visited.
    if (QObject *object = iface->object())
        exposed.insert(object, iface);
    for (int i = 0; i < iface->childCount(); ++i)
        collectExposed(iface->child(i), exposed, depth + 1);
}

// What audit() found: the first two lists hold describe() lines ready for a failure message, and
// both are empty when the screen passes.
struct Audit
{
    QStringList unnamed;
    QStringList small;
    // The names a screen reader finds on controls, with their roles.
    QMultiHash<QString, QAccessible::Role> controls;
    // How many separate items were judged, backgrounds included.
    int inputs = 0;
};

// Takes the accessible tree first, as a map from object to interface, and then looks up in it the
// items that take input and their parents.
Audit audit(QQuickWindow *window)
{
    // Offscreen no screen reader turns accessibility on, so the controls made since the start
    // are told again that it is on, as a screen reader starting would tell them.
    QAccessible::setActive(true);
    QHash<QObject *, QAccessibleInterface *> exposed;
    collectExposed(QAccessible::queryAccessibleInterface(window), exposed);
    Audit result;
    for (QAccessibleInterface *iface : std::as_const(exposed)) {
        // Controls that report themselves invisible are left out, so an expected name cannot be
        // met by one that is not showing.
        if (actsAsControl(iface->role()) && !iface->state().invisible)
            result.controls.insert(iface->text(QAccessible::Name), iface->role());
    }

    QList<QQuickItem *> items;
    TestSupport::collectItems(window->contentItem(), items);
    // A set, since a row may be found both by its own tap handler and as a delegate of its list,
    // and should be reported once.
    QSet<QQuickItem *> inputs;
    for (QQuickItem *item : std::as_const(items)) {
        if (takesInput(item))
            inputs.insert(item);
        // A list's rows take the taps of their own handlers or of the list.
        if (item->inherits("QQuickListView")) {
            // Only the rows the view has built have an item; for the others itemAtIndex gives
            // null. It is called by name for the same reason that the classes are matched by name.
            for (int row = 0; row < item->property("count").toInt(); ++row) {
                QQuickItem *delegate = nullptr;
                QMetaObject::invokeMethod(item, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, delegate),
                                          Q_ARG(int, row));
                // A row folded to no height cannot be tapped and would fail the size check for
                // nothing.
                if (delegate && delegate->isVisible() && delegate->height() > 0)
                    inputs.insert(delegate);
            }
        }
    }
    result.inputs = int(inputs.size());
    for (QQuickItem *item : std::as_const(inputs)) {
        // The size is taken after any scaling, as it is on the window. 44 x 44 passes and 44 x 43
        // does not; backgrounds are measured too, since they are skipped only after this.
        const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        if (rect.width() < 44 || rect.height() < 44)
            result.small.append(describe(item));
        if (isBackground(item))
            continue;
        bool named = false;
        // The name may sit on a parent: a mouse area without a name inside a button called
        // "Enviar" is named by the button. The walk ends at the first parent that has both a
        // control's role and a name that is more than spaces, or at the top with none found.
        for (QQuickItem *owner = item; owner && !named; owner = owner->parentItem()) {
            // A page's own name is its title, which says nothing of a control on it.
            if (owner->inherits("QQuickPage"))
                continue;
            // A parent hidden from the screen reader is missing from the map and gives null, and
            // the walk goes on above it.
            QAccessibleInterface *iface = exposed.value(owner);
            named =
                iface && actsAsControl(iface->role()) && !iface->text(QAccessible::Name).trimmed().isEmpty();
        }
        if (!named)
            result.unnamed.append(describe(item));
    }
    return result;
}

// The focus is on the list or on one of its rows.
std::function<bool(QQuickItem *)> within(QQuickItem *list)
{
    // No focus at all gives false, so callers can pass activeFocusItem() as it comes.
    return
        [list](QQuickItem *focused) { return focused && (focused == list || list->isAncestorOf(focused)); };
}

// The list on screen that shows `table`.
QQuickItem *listOf(QQuickWindow *window, TableView *table)
{
    // Pages under the top one may have lists of their own, so the list is told by its model, which
    // is the table itself, and not by being the first one found.
    return TestSupport::findItem<QQuickItem>(window->contentItem(), [table](QQuickItem *item) {
        return item->inherits("QQuickListView") && item->property("model").value<QObject *>() == table;
    });
}

} // namespace

// The whole app offscreen against the demo service's data: every screen exposes a name and a
// role for each thing that takes a tap and gives it room for a finger, and the keyboard alone
// reads the news, unfolds a question and sends the contact form.
class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order they are declared, and each _data slot before the rows
    // of its test. That order matters for the splash row and for the last test.
    void initTestCase();
    void cleanupTestCase();
    // Runs after each row as well as after each plain test, so a warning is blamed on the row that
    // caused it and does not carry over to the next.
    void cleanup() { QUELVORA_NO_WARNINGS(); }

    void everyControlIsNamedAndLargeEnough_data();
    void everyControlIsNamedAndLargeEnough();
    void keyboardOpensANewsRowAndEscapeClosesTheBrowser();
    void keyboardUnfoldsAQuestionAndSaysSo();
    void keyboardFillsAndSendsTheContactForm();
    void escapeCloses_data();
    void escapeCloses();
    void alertAnswersTheKeys_data();
    void alertAnswersTheKeys();
    void tabBarKeys_data();
    void tabBarKeys();
    // Last: it starts the app anew.
    void startUpAlertTakesTheKeyboard();

private:
    QQuickWindow *view() const { return m_tour.view(); }
    NavigationController *stack(int tab) const { return m_tour.stack(tab); }
    template<typename Screen>
    Screen *root(int tab) const
    {
        return m_tour.root<Screen>(tab);
    }
    bool reach(const QString &screen) { return m_tour.reach(screen); }
    bool settled() const { return m_tour.settled(); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The key goes to the window, which hands it to the item with the focus, as a real key
        // press would.
        QTest::keyClick(view(), key, modifiers);
    }
    void type(const QString &text)
    {
        // Each character is sent as text with no key code, so that ¿ and ú, which have no ASCII
        // key, arrive like any other letter.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, view(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // Presses Tab until `wanted` holds of the focused item; false after a full round.
    bool tabUntil(const std::function<bool(QQuickItem *)> &wanted);
    void save(const QString &name) { m_tour.save(u"a11y"_s, name); }

    AppTour m_tour;
};

void AccessibilityTest::initTestCase()
{
    // Recording starts before the app does, so that warnings from its start are caught too.
    TestSupport::recordWarnings();
    QAccessible::setActive(true);
    // An error text when the start failed, nothing when it worked.
    const auto failed = m_tour.start({});
    QVERIFY2(!failed, qPrintable(failed.value_or(QString())));
}

void AccessibilityTest::cleanupTestCase()
{
    m_tour.stop();
}

bool AccessibilityTest::tabUntil(const std::function<bool(QQuickItem *)> &wanted)
{
    // The focus is tested before each Tab, so an item that already has it costs no press. Without
    // a focused item Tab is pressed all the same, and `wanted` is not asked about null. The limit
    // ends the search when the item is not among the tab stops.
    for (int presses = 0; presses < 40; ++presses) {
        if (QQuickItem *focused = view()->activeFocusItem(); focused && wanted(focused))
            return true;
        press(Qt::Key_Tab);
    }
    return false;
}

void AccessibilityTest::everyControlIsNamedAndLargeEnough_data()
{
    QTest::addColumn<QString>("screen");
    // Controls a screen reader must find by these names, each with this role.
    QTest::addColumn<QStringList>("names");
    // Paired with the names by position, so both lists need the same length. The roles travel as
    // ints and are turned back when compared.
    QTest::addColumn<QList<int>>("roles");
    // A row with empty lists still has its inputs checked for name and size; the lists only add
    // names that have to be there.
    const int button = QAccessible::Button;
    const int tab = QAccessible::PageTab;
    // The start screen comes first, while it is still the window's root.
    QTest::newRow("splash") << u"splash"_s << QStringList() << QList<int>();
    QTest::newRow("news") << u"news"_s << QStringList{u"Noticias"_s, u"Ajustes noticias"_s}
                          << QList<int>{tab, button};
    QTest::newRow("filter") << u"filter"_s << QStringList{u"Volver"_s, u"Resetear noticias"_s}
                            << QList<int>{button, button};
    QTest::newRow("picker") << u"picker"_s << QStringList{u"Volver"_s, u"Buscar"_s}
                            << QList<int>{button, int(QAccessible::EditableText)};
    QTest::newRow("publications") << u"publications"_s << QStringList{u"Publicaciones"_s} << QList<int>{tab};
    QTest::newRow("publication list")
        << u"publication list"_s << QStringList{u"Volver"_s} << QList<int>{button};
    QTest::newRow("browser") << u"browser"_s
                             << QStringList{u"Cerrar"_s, u"Abrir en el navegador"_s, u"Copiar enlace"_s}
                             << QList<int>{button, button, button};
    QTest::newRow("faqs") << u"faqs"_s << QStringList{u"Buscar"_s}
                          << QList<int>{int(QAccessible::EditableText)};
    QTest::newRow("faq unfolded") << u"faq unfolded"_s << QStringList{u"Ampliar imagen"_s}
                                  << QList<int>{button};
    QTest::newRow("photo viewer") << u"photo viewer"_s << QStringList{u"Cerrar"_s} << QList<int>{button};
    QTest::newRow("contact") << u"contact"_s
                             << QStringList{u"Correo electrónico"_s, u"CNAE"_s, u"Seleccione la comunidad"_s,
                                            u"Consulta"_s, u"Enviar"_s}
                             << QList<int>{int(QAccessible::EditableText), int(QAccessible::EditableText),
                                           button, int(QAccessible::EditableText), button};
    QTest::newRow("alert") << u"alert"_s << QStringList{u"OK"_s} << QList<int>{button};
    QTest::newRow("overlay") << u"overlay"_s << QStringList{u"Cargando"_s}
                             << QList<int>{int(QAccessible::Animation)};
}

void AccessibilityTest::everyControlIsNamedAndLargeEnough()
{
    QFETCH(QString, screen);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, roles);
    QVERIFY2(reach(screen), qPrintable(screen));
    save(screen);
    const Audit found = audit(view());
    // The audit holds its own copies by now. The overlay is shared by the whole app, and a failed
    // check returns at once, so it is hidden before the first of them or it would cover the next
    // rows.
    ProgressOverlay::shared().hide();
    QVERIFY2(found.unnamed.isEmpty(), qPrintable(u"without name or role:\n"_s + found.unnamed.join(u'\n')));
    QVERIFY2(found.small.isEmpty(), qPrintable(u"smaller than 44 x 44:\n"_s + found.small.join(u'\n')));
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Several controls can share one name, so it is enough that one of them has the role: a
        // label's "Buscar" beside the field's does no harm.
        QVERIFY2(found.controls.values(names.at(i)).contains(QAccessible::Role(roles.at(i))),
                 qPrintable(names.at(i)));
    }
}

void AccessibilityTest::keyboardOpensANewsRowAndEscapeClosesTheBrowser()
{
    QVERIFY(reach(u"news"_s));
    // The number is the tab's index: 0 is the news, 2 the questions and 3 the contact form, here
    // and in stack().
    auto *news = root<NewsViewController>(0);
    QQuickItem *list = listOf(view(), news->newsTableView());
    QVERIFY(list);
    QVERIFY(tabUntil(within(list)));
    // The list starts on row 0, so one press has to land on row 1, whose article is the one
    // compared below.
    press(Qt::Key_Down);
    QCOMPARE(list->property("currentIndex").toInt(), 1);
    save(u"news focused"_s);
    press(Qt::Key_Return);
    // Read straight after the key with no wait: the browser has to be the top layer as soon as
    // Return is handled.
    auto *browser = qobject_cast<BrowserViewController *>(m_tour.window().topLayer());
    QVERIFY(browser);
    // The address is dereferenced, so the second article of the demo data must have one.
    QCOMPARE(browser->url(), QUrl(*news->newArray().at(1)->urlNoticia));
    // Escape waits until the opening has come to rest, so that it does not fall in the middle of
    // it.
    QTRY_VERIFY(settled());
    save(u"browser focused"_s);
    press(Qt::Key_Escape);
    QTRY_COMPARE(m_tour.window().topLayer(), m_tour.tabbar());
    // Back on the row it left from.
    QTRY_VERIFY(within(list)(view()->activeFocusItem()));
    QCOMPARE(list->property("currentIndex").toInt(), 1);
}

void AccessibilityTest::keyboardUnfoldsAQuestionAndSaysSo()
{
    QVERIFY(reach(u"faqs"_s));
    TableView *table = root<FaqsViewController>(2)->faqsTableView();
    QQuickItem *list = listOf(view(), table);
    QVERIFY(list);
    QVERIFY(tabUntil(within(list)));
    // Looks the row up afresh at each call, since the list may replace its item while the row
    // unfolds. It gives nothing when the row or its interface is missing, which is why the waits
    // below test it before reading it.
    const auto rowState = [list] {
        QQuickItem *row = TestSupport::rowItem(list, 0);
        QAccessibleInterface *iface = row ? QAccessible::queryAccessibleInterface(row) : nullptr;
        return iface ? std::optional(std::pair(iface->state(), iface->text(QAccessible::Description)))
                     : std::nullopt;
    };
    QVERIFY(rowState());
    QVERIFY(rowState()->first.expandable);
    QVERIFY(!rowState()->first.expanded);
    // Expanded and collapsed are separate flags, so one being off does not prove that the other is
    // on.
    QVERIFY(rowState()->first.collapsed);
    QCOMPARE(rowState()->second, u"Plegada"_s);

    press(Qt::Key_Return);
    QTRY_VERIFY(rowState() && rowState()->first.expanded);
    // Row 0 of the list shows entry 0 of the filtered array, so this is the answer the description
    // should carry.
    const QString answer = *root<FaqsViewController>(2)->faqsFilterArray().at(0)->respuesta;
    QVERIFY(rowState()->second.startsWith(u"Desplegada"_s));
    // The start of the answer is enough to tell that it is read out, and a description that
    // shortens a long one still passes.
    QVERIFY(rowState()->second.contains(answer.left(40)));
    QVERIFY(within(list)(view()->activeFocusItem()));
    save(u"faq focused"_s);

    // Space folds what Return unfolded, so either key works as the switch.
    press(Qt::Key_Space);
    QTRY_VERIFY(rowState() && !rowState()->first.expanded);
}

void AccessibilityTest::keyboardFillsAndSendsTheContactForm()
{
    QVERIFY(reach(u"contact"_s));
    auto *contact = root<ContactViewController>(3);
    // Earlier rows may have opened links; emptied here, the list holds exactly one entry once this
    // form is sent.
    m_tour.composer().opened.clear();
    // The focused item is a QML one and the controller's field is not, so the two are matched by
    // the placeholder they share.
    const auto placeholderIs = [](const QString &text) {
        return
            [text](QQuickItem *focused) { return focused->property("placeholderText").toString() == text; };
    };
    QVERIFY(tabUntil(placeholderIs(contact->emailTextField()->placeholder())));
    type(u"ana@empresa.es"_s);
    // From here on single Tabs are pressed and checked, which fixes the order of the form: email,
    // number, CNAE, community, enquiry, send.
    press(Qt::Key_Tab);
    QVERIFY(placeholderIs(contact->numTextField()->placeholder())(view()->activeFocusItem()));
    type(u"12"_s);
    press(Qt::Key_Tab);
    QVERIFY(placeholderIs(contact->cnaeTextField()->placeholder())(view()->activeFocusItem()));
    type(u"4121"_s);
    press(Qt::Key_Tab);
    save(u"contact focused"_s);

    // The community comes from the picker, by keyboard too.
    press(Qt::Key_Return);
    auto *picker = qobject_cast<SearchViewController *>(stack(3)->topViewController());
    QVERIFY(picker);
    // The controller is on the stack before its page has to be on screen, and the list can be
    // found only once the page is there.
    QTRY_VERIFY(TestSupport::findPage(view()->contentItem(), picker) && settled());
    QQuickItem *rows = listOf(view(), picker->itemsTableView());
    QVERIFY(rows);
    QVERIFY(tabUntil(within(rows)));
    // Down moves off the first row and Return picks the row it lands on, which closes the picker
    // and fills in the community.
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    QTRY_COMPARE(stack(3)->topViewController(), contact);
    QVERIFY(!contact->comunidadTextField()->text().isEmpty());
    // The next Tab starts from wherever the focus is, so the return to the form has to be over
    // first.
    QTRY_VERIFY(settled());

    // Back on the community; the enquiry comes next, and Tab leaves it for the send button.
    press(Qt::Key_Tab);
    QVERIFY(placeholderIs(contact->consultaTextView()->placeholder())(view()->activeFocusItem()));
    type(u"¿Cuándo caduca el reconocimiento?"_s);
    press(Qt::Key_Tab);
    QCOMPARE(view()->activeFocusItem()->property("text").toString(), contact->sendButton()->title());
    press(Qt::Key_Space);
    // Sending hands a link to the composer, which keeps it in `opened` instead of the test needing
    // a mail program.
    QTRY_COMPARE(m_tour.composer().opened.size(), 1);
    // Decoded before the search, since in the encoded link an @ may be %40 and ¿ is %C2%BF.
    const QString link = QUrl::fromPercentEncoding(m_tour.composer().opened.first().toEncoded());
    QVERIFY2(link.contains(u"ana@empresa.es"_s) && link.contains(u"4121"_s)
                 && link.contains(u"reconocimiento"_s),
             qPrintable(link));
}

void AccessibilityTest::escapeCloses_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("browser") << u"browser"_s << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("photo viewer") << u"photo viewer"_s << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("picker") << u"picker"_s << int(Qt::Key_Escape) << int(Qt::NoModifier);
    // This screen is a page on the news stack and not a layer over the tabs, so it is left with
    // the key for going back.
    QTest::newRow("framing, Alt+Left") << u"filter"_s << int(Qt::Key_Left) << int(Qt::AltModifier);
    QTest::newRow("error alert") << u"alert"_s << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("alert of one button") << u"message alert"_s << int(Qt::Key_Escape) << int(Qt::NoModifier);
}

void AccessibilityTest::escapeCloses()
{
    QFETCH(QString, screen);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QVERIFY(reach(screen));
    // What is open is noted before the key, because it decides which of three things has to
    // happen: the alert goes, the layer over the tabs goes, or the stack loses a page.
    const bool alert = m_tour.window().currentAlert() != nullptr;
    NavigationController *news = stack(0);
    const int depth = int(news->viewControllers().size());
    ViewController *top = m_tour.window().topLayer();
    press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    if (alert) {
        QVERIFY(!m_tour.window().currentAlert());
    } else if (top != m_tour.tabbar()) {
        // A layer may take time to leave, so this one is waited for; the alert and the stack are
        // checked right after the key.
        QTRY_COMPARE(m_tour.window().topLayer(), m_tour.tabbar());
    } else {
        // Exactly one page goes: from a depth of 3 the stack must be at 2, neither still at 3 nor
        // back at its root.
        QCOMPARE(int(news->viewControllers().size()), depth - 1);
    }
}

// An alert has the keyboard as soon as it shows: Enter presses its default button, Escape its
// cancel one, whatever had the keyboard before.
void AccessibilityTest::alertAnswersTheKeys_data()
{
    QTest::addColumn<int>("key");
    // The buttons, by style, and the one the key presses.
    QTest::addColumn<QStringList>("styles");
    QTest::addColumn<int>("pressed");
    // The order gives the indexes that `pressed` uses: 0 is the cancel button and 1 the default
    // one.
    const QStringList choice{u"cancel"_s, u"default"_s};
    QTest::newRow("choice, Return") << int(Qt::Key_Return) << choice << 1;
    QTest::newRow("choice, keypad Enter") << int(Qt::Key_Enter) << choice << 1;
    QTest::newRow("choice, Escape") << int(Qt::Key_Escape) << choice << 0;
    // With a single button Return presses it whatever its style, so the answer is index 0 in this
    // row and the next.
    QTest::newRow("only a cancel button, Return") << int(Qt::Key_Return) << QStringList{u"cancel"_s} << 0;
    QTest::newRow("only a default button, Return") << int(Qt::Key_Return) << QStringList{u"default"_s} << 0;
}

void AccessibilityTest::alertAnswersTheKeys()
{
    QFETCH(int, key);
    QFETCH(QStringList, styles);
    QFETCH(int, pressed);
    QVERIFY(reach(u"news"_s));
    auto *news = root<NewsViewController>(0);
    // The keyboard was on the news list.
    QQuickItem *list = listOf(view(), news->newsTableView());
    QVERIFY(list);
    // Puts the focus on the list first; otherwise the last check, that it comes back there, would
    // prove nothing.
    QVERIFY(tabUntil(within(list)));

    // Stays -1 if no button is pressed, which differs from 0, the index of the first button.
    int answered = -1;
    auto *alert = new AlertController(u"Ups!"_s, u"Parece que ha habido algún problema"_s);
    for (int i = 0; i < styles.size(); ++i) {
        // The style word picks both the title and the style. Each action copies its own index but
        // writes to the one local variable above, so the alert must be answered before this
        // function returns.
        alert->addAction({styles.at(i) == u"cancel"_s ? u"Cancelar"_s : u"Reintentar"_s,
                          styles.at(i) == u"cancel"_s ? AlertController::ActionStyle::Cancel
                                                      : AlertController::ActionStyle::Default,
                          [&answered, i] { answered = i; }});
    }
    news->presentAlert(alert);
    QTRY_VERIFY(m_tour.window().currentAlert() && settled());
    QQuickItem *focused = view()->activeFocusItem();
    QVERIFY(focused && focused->inherits("QQuickAbstractButton"));
    // The focus has to start on the default button, and it is matched by its title, as the item
    // knows nothing of the action's index.
    QCOMPARE(focused->property("text").toString(), alert->actionTitles().at(alert->defaultActionIndex()));

    press(Qt::Key(key));
    QVERIFY(!m_tour.window().currentAlert());
    QCOMPARE(answered, pressed);
    // And the keyboard goes back to where it was.
    QTRY_VERIFY(within(list)(view()->activeFocusItem()));
}

// The arrows move the keyboard along the tabs and leave the selection alone; Enter or Space
// shows the tab that has the keyboard. The checked tab is always the one on display.
void AccessibilityTest::tabBarKeys_data()
{
    // The keys are pressed in turn from the first tab, which has both the focus and the selection;
    // the other columns say where each of the two ends.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("focused");
    QTest::addColumn<int>("selected");
    const int left = Qt::Key_Left;
    const int right = Qt::Key_Right;
    QTest::newRow("right") << QList<int>{right} << 1 << 0;
    QTest::newRow("right, Return") << QList<int>{right, Qt::Key_Return} << 1 << 1;
    QTest::newRow("right twice, Space") << QList<int>{right, right, Qt::Key_Space} << 2 << 2;
    QTest::newRow("right, keypad Enter") << QList<int>{right, Qt::Key_Enter} << 1 << 1;
    // The tabs do not wrap round: Left on the first one stays there, and Return then selects it
    // again.
    QTest::newRow("left past the first, Return") << QList<int>{left, Qt::Key_Return} << 0 << 0;
    // Five times right goes 1, 2, 3, 3, 3 and left then gives 2; if the tabs wrapped it would end
    // on 0. Without Return or Space the selection stays at 0.
    QTest::newRow("right past the last, left")
        << QList<int>{right, right, right, right, right, left} << 2 << 0;
}

void AccessibilityTest::tabBarKeys()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, focused);
    QFETCH(int, selected);
    // An earlier row may have left another tab selected, and the expected numbers count from tab
    // 0.
    QVERIFY(m_tour.showTab(0));
    const auto tabs = [this] {
        QList<QQuickItem *> items;
        TestSupport::collectItems(view()->contentItem(), items);
        QList<QQuickItem *> found;
        for (QQuickItem *item : std::as_const(items)) {
            if (item->inherits("QQuickTabButton"))
                found.append(item);
        }
        // The item tree need not follow the order on screen, so the buttons are sorted from left
        // to right to make their positions match the tab indexes.
        std::sort(found.begin(), found.end(),
                  [](QQuickItem *a, QQuickItem *b) { return a->mapToScene({}).x() < b->mapToScene({}).x(); });
        return found;
    };
    QCOMPARE(tabs().size(), 4);
    // The button is copied into the predicate, so the tabs are not gathered again at every Tab
    // press.
    QVERIFY(tabUntil([first = tabs().first()](QQuickItem *item) { return item == first; }));

    for (const int key : keys)
        press(Qt::Key(key));
    QTRY_VERIFY(settled());
    // Focus and selection are checked apart, since after a lone arrow key they must differ: for
    // "right" the focus is on 1 and the selection on 0.
    QCOMPARE(view()->activeFocusItem(), tabs().at(focused));
    QCOMPARE(m_tour.tabbar()->selectedIndex(), selected);
    // Asks about every tab, so it fails when the right one is not checked and also when a second
    // one is.
    const auto checkedIs = [&tabs](int index) {
        const QList<QQuickItem *> all = tabs();
        for (int i = 0; i < all.size(); ++i) {
            if (all.at(i)->property("checked").toBool() != (i == index))
                return false;
        }
        return true;
    };
    QTRY_VERIFY(checkedIs(selected));
    // The checked button alone does not prove that the content followed; the page of the selected
    // tab must be in the window as well.
    QVERIFY(TestSupport::findPage(view()->contentItem(), stack(selected)->rootViewController()));

    // A selection from the code checks its tab too.
    m_tour.tabbar()->selectItem(3);
    QTRY_VERIFY(checkedIs(3));
}

// The alert of a first load that failed comes with the window just up, before the tab bar has
// faded in: it still has the keyboard, and Enter answers it.
void AccessibilityTest::startUpAlertTakesTheKeyboard()
{
    // The running app has already loaded its news, so a failing first load needs a new start with
    // other replies.
    m_tour.stop();
    AppTour::Options options;
    // Only the news is broken, with an opening brace that is not complete JSON; the other replies
    // pass through unchanged.
    options.reply = [](const QByteArray &name, const QByteArray &body) {
        return name == "noticias" ? QByteArray("{") : body;
    };
    const auto failed = m_tour.start(options);
    QVERIFY2(!failed, qPrintable(failed.value_or(QString())));
    // As the start screen's timer does.
    m_tour.splash()->setupView();
    // The alert comes only after the bad reply has been read, so it is waited for, and the focus
    // is read once the window is at rest.
    QTRY_VERIFY_WITH_TIMEOUT(m_tour.window().currentAlert() && settled(), TestSupport::patience);
    QQuickItem *focused = view()->activeFocusItem();
    QVERIFY(focused);
    QCOMPARE(focused->property("text").toString(), u"OK"_s);
    press(Qt::Key_Return);
    QVERIFY(!m_tour.window().currentAlert());
}

// Makes the main function that runs the slots. The class is declared in a source and not in a
// header, so its generated moc code has to be included after it.
QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"

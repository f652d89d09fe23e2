#include "AppTour.h"
#include "DesktopRecorder.h"
#include "TestSupport.h"

#include "controllers/contact/ContactViewController.h"
#include "controllers/faqs/BDFPostPhotoViewerController.h"
#include "controllers/faqs/FaqsViewController.h"
#include "controllers/news/FilterViewController.h"
#include "controllers/news/NewsViewController.h"
#include "controllers/news/SearchViewController.h"
#include "controllers/publications/PubliListViewController.h"
#include "controllers/publications/PublicationViewController.h"
#include "helpers/PreferenceKeys.h"
#include "models/Faqs.h"
#include "models/New.h"
#include "models/PublicationDetail.h"
#include "platform/AppSettings.h"
#include "platform/CatalogStore.h"
#include "platform/PreferenceStore.h"
#include "platform/ReplyCache.h"
#include "ui/AlertController.h"
#include "ui/BrowserViewController.h"
#include "ui/LinkSharing.h"
#include "ui/ListStatus.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/ProgressOverlay.h"
#include "ui/TableView.h"

#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QPointingDevice>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyleHints>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <optional>

Q_IMPORT_QML_PLUGIN(QuelvoraPlugin)

using namespace Qt::StringLiterals;

namespace {

enum class Input { Mouse, Touch };

using TestSupport::rowItem;
using TestSupport::visibleList;

// What a finger aims at inside a row: a text it shows, its picture, or its button.
// Pictures not yet loaded are transparent over their placeholder, and still where a finger aims.
void collectShown(QQuickItem *item, QList<QQuickItem *> &items)
{
    if (!item->isVisible())
        return;
    items.append(item);
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        collectShown(child, items);
}

// The app's icons are TintedIcon's images, drawn by the "tinted" image provider; any other image
// is a picture.
bool isIcon(const QQuickItem *item)
{
    const QUrl source = item->property("source").toUrl();
    return item->inherits("QQuickImage") && source.scheme() == u"image"_s && source.host() == u"tinted"_s;
}

QQuickItem *partOf(QQuickItem *row, const QString &part, const QString &text)
{
    QList<QQuickItem *> items;
    collectShown(row, items);
    for (QQuickItem *item : std::as_const(items)) {
        if (item->width() <= 0 || item->height() <= 0)
            continue;
        if (part == u"picture"_s && item->inherits("QQuickImage") && !isIcon(item))
            return item;
        if (part == u"icon"_s && isIcon(item))
            return item;
        if (item->inherits("QQuickText") && !text.isEmpty() && item->property("text").toString() == text)
            return item;
    }
    return nullptr;
}

QString firstText(QQuickItem *row)
{
    QList<QQuickItem *> items;
    TestSupport::collectItems(row, items);
    for (QQuickItem *item : std::as_const(items)) {
        if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty())
            return item->property("text").toString();
    }
    return {};
}

// The card a row draws, in the window: its widest visible rectangle. The row itself spans the
// list's width and the gap to the next row.
std::optional<QRectF> cardOf(QQuickItem *row)
{
    std::optional<QRectF> card;
    for (QQuickItem *child : row->childItems()) {
        if (child->inherits("QQuickRectangle") && child->isVisible() && child->height() > 0
            && (!card || child->width() > card->width()))
            card = child->mapRectToScene(QRectF(0, 0, child->width(), child->height()));
    }
    return card;
}

QPointF centreOf(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

// The contact form filled in as a worker would, and Send scrolled to the middle of the window,
// where a press can reach it; null when there is no Send.
QQuickItem *filledFormSend(QQuickWindow *window, ContactViewController *contact, const QString &enquiry)
{
    contact->emailTextField()->setText(u"trabajadora@example.org"_s);
    contact->numTextField()->setText(u"25"_s);
    contact->cnaeTextField()->setText(u"4121"_s);
    contact->comunidadTextField()->setText(u"Aragón"_s);
    contact->consultaTextView()->setText(enquiry);
    QQuickItem *send = TestSupport::findItem<QQuickItem>(
        TestSupport::findPage(window->contentItem(), contact), [](QQuickItem *item) {
            return item->inherits("QQuickAbstractButton")
                   && item->property("text").toString().compare(u"Enviar"_s, Qt::CaseInsensitive) == 0;
        });
    for (QQuickItem *up = send ? send->parentItem() : nullptr; up; up = up->parentItem()) {
        if (up->inherits("QQuickFlickable")) {
            const qreal below = centreOf(send).y() - window->height() / 2;
            up->setProperty("contentY", up->property("contentY").toReal() + below);
            break;
        }
    }
    return send;
}

// A picture still on its way: once it comes, its frame takes the picture's proportions and
// what lies below moves.
bool pictureLoading(QQuickItem *item)
{
    if (item->isVisible() && item->inherits("QQuickImage")
        && item->property("status").toInt() == 2 /* Image.Loading */)
        return true;
    const auto children = item->childItems();
    return std::any_of(children.begin(), children.end(), pictureLoading);
}

// The popup (a menu) that `item` is in has come in whole: its fade-in is over.
bool popupIn(QQuickItem *item)
{
    for (QQuickItem *up = item; up; up = up->parentItem()) {
        if (up->inherits("QQuickPopupItem"))
            return qFuzzyCompare(up->opacity(), 1.0);
    }
    return false;
}

// The shown item of that class whose text is `text`, for a press at its middle.
QQuickItem *shownWithText(QQuickItem *root, const char *className, const QString &text)
{
    return TestSupport::findItem<QQuickItem>(root, [&](QQuickItem *item) {
        return item->inherits(className) && item->property("text").toString() == text && item->isEnabled();
    });
}

// Pictures fade in and scroll bars fade out, later on a busy machine: what ends in time is fine.
// What never ends leaves no two seconds without a frame. Empty when the window fell still. The
// waits here are the point: they check that nothing is drawn while nothing happens.
QString framesWhileStill(QQuickWindow *window)
{
    QSignalSpy frames(window, &QQuickWindow::frameSwapped);
    QStringList counts;
    for (int attempt = 0; attempt < 6; ++attempt) {
        frames.clear();
        QTest::qWait(2000);
        if (frames.isEmpty())
            return {};
        counts.append(QString::number(frames.size()));
    }
    return u"frames in each 2 s: "_s + counts.join(u", "_s);
}

QPointF middle(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

void press(QQuickWindow *window, QPointF at, Input input)
{
    const QPoint point = at.toPoint();
    if (input == Input::Mouse) {
        // A mouse comes to a place before it presses there.
        QTest::mouseMove(window, point);
        QTest::mouseClick(window, Qt::LeftButton, {}, point);
    } else {
        static QPointingDevice *device = QTest::createTouchDevice();
        QTest::touchEvent(window, device).press(0, point, window);
        QTest::touchEvent(window, device).release(0, point, window);
    }
}

// The line over what is shown from an earlier download, as it is on screen.
QQuickItem *keptLine(QQuickWindow *window)
{
    return TestSupport::findItem<QQuickItem>(window->contentItem(), [](QQuickItem *item) {
        return item->inherits("QQuickLabel")
               && item->property("text").toString().contains(u": lo descargado el "_s);
    });
}

// A screen reader reads the line as the text it is, from the item that draws its band.
bool lineIsRead(QQuickItem *label)
{
    for (QQuickItem *up = label; up; up = up->parentItem()) {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(up);
        if (node && node->role() == QAccessible::StaticText
            && node->text(QAccessible::Name) == label->property("text").toString())
            return true;
    }
    return false;
}

QRectF sceneRect(QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

} // namespace

Q_DECLARE_METATYPE(Input)

namespace {

// A row for each way of pressing.
void pressRows()
{
    QTest::addColumn<Input>("input");
    QTest::newRow("mouse") << Input::Mouse;
    QTest::newRow("touch") << Input::Touch;
}

} // namespace

// The app as a person meets it: presses at a place in the window rather than calls to a handler,
// and a still window that draws nothing.
class GlassTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestSupport::recordWarnings();
        // The blinking cursor of a focused field is the one thing that may draw when nothing
        // else happens; without it every still screen must swap no frame at all.
        QGuiApplication::styleHints()->setCursorFlashTime(0);
        // A press that a loaded machine takes long to release is still a tap, not the long
        // press that opens a row's menu; the test of that holds until the menu comes.
        QGuiApplication::styleHints()->setMousePressAndHoldInterval(3000);
        // Mesa keeps the cache folder it first saw for the whole process, and each tour's
        // home goes with the tour.
        QVERIFY(shaderCache.isValid());
        qputenv("MESA_SHADER_CACHE_DIR", QFile::encodeName(shaderCache.path()));
    }
    void cleanup() { QUELVORA_NO_WARNINGS(); }

    void pressOpensRow_data();
    void pressOpensRow();
    void unfoldingKeepsThePlace();
    void viewerClosesFromItsCorner_data();
    void viewerClosesFromItsCorner();
    void contactFramesTakeThePress_data();
    void contactFramesTakeThePress();
    void contactKeepsTypingAndCopies_data();
    void contactKeepsTypingAndCopies();
    void narrowTabBarTakesThePress_data();
    void narrowTabBarTakesThePress();
    void stillScreenDrawsNothing_data();
    void stillScreenDrawsNothing();
    void mailCheckKeepsWindowDrawing_data();
    void mailCheckKeepsWindowDrawing();
    void mailHandOverDecides_data();
    void mailHandOverDecides();
    void browserCopiesItsLink_data();
    void browserCopiesItsLink();
    void rowMenuSharesTheLink_data();
    void rowMenuSharesTheLink();
    void aHangingLoadLeavesTheTabsFree_data();
    void aHangingLoadLeavesTheTabsFree();
    void aFailedListOffersAWayForward_data();
    void aFailedListOffersAWayForward();
    void anEmptyKeptListOffersAWayForward_data();
    void anEmptyKeptListOffersAWayForward();
    void aSearchAfterAFailureShowsBelowIt_data();
    void aSearchAfterAFailureShowsBelowIt();
    void aHangingLoadCanBeCalledOff_data();
    void aHangingLoadCanBeCalledOff();
    void aPickerFetchesItsMissingCatalog();
    void secondaryTextReads_data();
    void secondaryTextReads();
    void theIllustrationTakesTheKeyboard_data();
    void theIllustrationTakesTheKeyboard();
    void downLeavesTheSearchForItsResults_data();
    void downLeavesTheSearchForItsResults();
    void aPushedScreenTakesTheKeyboard_data();
    void aPushedScreenTakesTheKeyboard();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void theFocusedRowIsInFullView_data();
    void theFocusedRowIsInFullView();
    void aLoadGivesTheKeyboardToTheFirstRow();
    void aPushedListTakesTheFirstTab_data();
    void aPushedListTakesTheFirstTab();
    void theHeaderNamesTheLevelsAskedFor_data();
    void theHeaderNamesTheLevelsAskedFor();

private:
    bool tourAt(QSize size)
    {
        if (tour && tourSize == size)
            return true;
        tour.reset();
        tour.emplace();
        tourSize = size;
        AppTour::Options options;
        options.size = size;
        const auto failed = tour->start(options);
        if (failed)
            qWarning("%s", qPrintable(*failed));
        return !failed;
    }
    ViewController *topScreen(int tab) const { return tour->stack(tab)->topViewController(); }
    // Where things are drawn is where they stay: nothing moving, laid out, every picture in.
    bool steady() const { return tour->settled() && !pictureLoading(tour->view()->contentItem()); }

    QTemporaryDir shaderCache;
    std::optional<AppTour> tour;
    QSize tourSize;
};

// A question far down the list, pressed where it shows, opens where it is: the list does not
// go back to its top, and the question stays under the finger.
void GlassTest::unfoldingKeepsThePlace()
{
    QVERIFY(tourAt({400, 860}));
    QVERIFY(tour->reach(u"faqs"_s));
    QQuickWindow *window = tour->view();
    auto *faqs = tour->root<FaqsViewController>(2);
    const int row = int(faqs->faqsFilterArray().size()) - 3;
    QVERIFY2(row >= 8, "too few questions to scroll");
    QVERIFY(!faqs->faqsFilterArray().at(row)->expand.value_or(false));
    QQuickItem *list = visibleList(window, faqs);
    QVERIFY(list);
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 0));
    QTRY_VERIFY(steady());
    const qreal contentY = list->property("contentY").toReal();
    QVERIFY(contentY > 500);
    // Watched, not trusted: a list that starts over destroys its rows.
    const QPointer<QQuickItem> item = rowItem(list, row);
    QVERIFY(item);
    const QString question = *faqs->faqsFilterArray().at(row)->pregunta;
    QQuickItem *title = partOf(item, u"title"_s, question.left(500));
    QVERIFY(title);
    const qreal top = item->mapToScene({}).y();

    press(window, centreOf(title), Input::Mouse);
    QTRY_VERIFY(faqs->faqsFilterArray().at(row)->expand.value_or(false));
    QTRY_VERIFY(steady());
    QVERIFY2(item && rowItem(list, row) == item, "the list made its rows anew");
    QCOMPARE(list->property("contentY").toReal(), contentY);
    QCOMPARE(item->mapToScene({}).y(), top);
    QVERIFY(item->height() > title->height() * 2);

    // And folds again in place.
    press(window, centreOf(title), Input::Touch);
    QTRY_VERIFY(!faqs->faqsFilterArray().at(row)->expand.value_or(false));
    QCOMPARE(item->mapToScene({}).y(), top);
}

// The viewer's close button is the whole 60 × 60 top-left square; a press beside it leaves the
// picture up.
void GlassTest::viewerClosesFromItsCorner_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<bool>("closes");
    for (const QSize size : {QSize(400, 860), QSize(1280, 800)}) {
        for (const char *input : {"mouse", "touch"}) {
            QTest::addRow("%dx%d corner %s", size.width(), size.height(), input)
                << size << QPointF(4, 4) << true;
            QTest::addRow("%dx%d inner edge %s", size.width(), size.height(), input)
                << size << QPointF(56, 56) << true;
            QTest::addRow("%dx%d beside %s", size.width(), size.height(), input)
                << size << QPointF(90, 30) << false;
        }
    }
}

void GlassTest::viewerClosesFromItsCorner()
{
    QFETCH(QSize, size);
    QFETCH(QPointF, at);
    QFETCH(bool, closes);
    const Input input =
        QString::fromLatin1(QTest::currentDataTag()).endsWith(u"touch"_s) ? Input::Touch : Input::Mouse;
    QVERIFY(tourAt(size));
    QVERIFY(tour->reach(u"photo viewer"_s));
    const auto viewerUp = [this] {
        return qobject_cast<BDFPostPhotoViewerController *>(tour->window().topLayer()) != nullptr;
    };
    QVERIFY(viewerUp());
    // Opening fades the page in; a press lands once it is there.
    QTRY_VERIFY(steady());
    press(tour->view(), at, input);
    if (closes) {
        QTRY_VERIFY(!viewerUp());
    } else {
        // Nothing to wait for: the viewer must stay, and this is the time it gets to go.
        QTest::qWait(400);
        QVERIFY(viewerUp());
        tour->window().topLayer()->dismissViewController(false);
        QTRY_VERIFY(!viewerUp());
    }
}

// Each framed input of the contact form, pressed where it shows, takes the keyboard; the
// community's frame, pressed, opens its picker.
void GlassTest::contactFramesTakeThePress_data()
{
    QTest::addColumn<QSize>("size");
    for (const QSize size : {QSize(400, 860), QSize(1280, 800)}) {
        for (const char *input : {"mouse", "touch"})
            QTest::addRow("%dx%d %s", size.width(), size.height(), input) << size;
    }
}

void GlassTest::contactFramesTakeThePress()
{
    QFETCH(QSize, size);
    const Input input =
        QString::fromLatin1(QTest::currentDataTag()).endsWith(u"touch"_s) ? Input::Touch : Input::Mouse;
    QVERIFY(tourAt(size));
    QVERIFY(tour->reach(u"contact"_s));
    auto *contact = tour->root<ContactViewController>(3);
    QQuickItem *page = TestSupport::findPage(tour->view()->contentItem(), contact);
    QVERIFY(page);
    const QRectF window(QPointF(), tour->view()->size());
    for (const QString &placeholder :
         {contact->emailTextField()->placeholder(), contact->numTextField()->placeholder(),
          contact->cnaeTextField()->placeholder(), contact->consultaTextView()->placeholder()}) {
        QQuickItem *field = TestSupport::findItem<QQuickItem>(page, [&placeholder](QQuickItem *item) {
            return item->property("placeholderText").toString() == placeholder;
        });
        QVERIFY2(field, qPrintable(placeholder));
        QVERIFY2(window.contains(centreOf(field)), qPrintable(placeholder));
        press(tour->view(), centreOf(field), input);
        QTRY_VERIFY2(field->hasActiveFocus(), qPrintable(placeholder));
    }
    QQuickItem *community = TestSupport::findItem<QQuickItem>(page, [](QQuickItem *item) {
        return item->inherits("QQuickAbstractButton") && item->property("field").isValid();
    });
    QVERIFY(community);
    QVERIFY(window.contains(centreOf(community)));
    press(tour->view(), centreOf(community), input);
    QTRY_VERIFY(topScreen(3) != contact);
    tour->stack(3)->popViewController(false);
    QTRY_COMPARE(topScreen(3), contact);
}

// What was typed survives a trip to another tab, both tab buttons pressed where they show; and
// with no mail program, the alert's "Copiar mensaje", pressed, puts the message on the clipboard
// and then reads "Mensaje copiado" until the alert's "OK".
void GlassTest::contactKeepsTypingAndCopies_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Input>("input");
    QTest::newRow("phone touch") << QSize(400, 860) << Input::Touch;
    QTest::newRow("desktop mouse") << QSize(1280, 800) << Input::Mouse;
}

void GlassTest::contactKeepsTypingAndCopies()
{
    QFETCH(QSize, size);
    QFETCH(Input, input);
    QVERIFY(tourAt(size));
    QVERIFY(tour->reach(u"contact"_s));
    QQuickWindow *window = tour->view();
    auto *contact = tour->root<ContactViewController>(3);
    const auto emptied = qScopeGuard([this, contact] {
        tour->composer().canSend = true;
        for (TextField *field : {contact->emailTextField(), contact->numTextField(), contact->cnaeTextField(),
                                 contact->comunidadTextField()})
            field->setText(QString());
        contact->consultaTextView()->setText(QString());
    });
    QQuickItem *page = TestSupport::findPage(window->contentItem(), contact);
    QVERIFY(page);
    const QString sizeName = contact->numTextField()->placeholder();
    QQuickItem *sizeField = TestSupport::findItem<QQuickItem>(page, [&sizeName](QQuickItem *item) {
        return item->property("placeholderText").toString() == sizeName;
    });
    QVERIFY(sizeField);
    press(window, centreOf(sizeField), input);
    QTRY_VERIFY(sizeField->hasActiveFocus());
    QTest::keyClick(window, Qt::Key_2);
    QTest::keyClick(window, Qt::Key_5);
    QCOMPARE(contact->numTextField()->text(), u"25"_s);

    const auto tabButton = [window](int tab) {
        return TestSupport::findItem<QQuickItem>(window->contentItem(), [tab](QQuickItem *item) {
            return item->inherits("QQuickTabButton") && item->property("index").toInt() == tab;
        });
    };
    QQuickItem *newsTab = tabButton(0);
    QVERIFY(newsTab);
    press(window, centreOf(newsTab), input);
    QTRY_COMPARE(tour->tabbar()->selectedIndex(), 0);
    QTRY_VERIFY(tour->settled());
    QQuickItem *contactTab = tabButton(3);
    QVERIFY(contactTab);
    press(window, centreOf(contactTab), input);
    QTRY_COMPARE(tour->tabbar()->selectedIndex(), 3);
    QTRY_VERIFY(tour->settled());
    QCOMPARE(contact->numTextField()->text(), u"25"_s);
    QCOMPARE(sizeField->property("text").toString(), u"25"_s);

    // The rest filled in, and no mail program to take it.
    contact->emailTextField()->setText(u"trabajadora@example.org"_s);
    contact->cnaeTextField()->setText(u"4121"_s);
    contact->comunidadTextField()->setText(u"Aragón"_s);
    contact->consultaTextView()->setText(u"¿Quién evalúa los riesgos de la obra?"_s);
    tour->composer().canSend = false;
    contact->send();
    QTRY_VERIFY(tour->window().currentAlert());
    QQuickItem *copy = nullptr;
    QTRY_VERIFY((copy = TestSupport::findItem<QQuickItem>(window->contentItem(), [](QQuickItem *item) {
                     return item->inherits("QQuickAbstractButton")
                            && item->property("text").toString() == u"Copiar mensaje"_s;
                 })));
    QTRY_VERIFY(steady());
    QGuiApplication::clipboard()->clear();
    AlertController *alert = tour->window().currentAlert();
    press(window, centreOf(copy), input);
    // The alert stays, the address still there to read, and its button says the copy is done.
    QQuickItem *copied = nullptr;
    QTRY_VERIFY(
        (copied = shownWithText(window->contentItem(), "QQuickAbstractButton", u"Mensaje copiado"_s)));
    QCOMPARE(tour->window().currentAlert(), alert);
    QVERIFY(!shownWithText(window->contentItem(), "QQuickAbstractButton", u"Copiar mensaje"_s));
    QCOMPARE(QAccessible::queryAccessibleInterface(copied)->text(QAccessible::Name), u"Mensaje copiado"_s);
    QTRY_VERIFY(steady());
    QQuickItem *ok = shownWithText(window->contentItem(), "QQuickAbstractButton", u"OK"_s);
    QVERIFY(ok);
    press(window, centreOf(ok), input);
    QTRY_VERIFY(!tour->window().currentAlert());
    QCOMPARE(QGuiApplication::clipboard()->text(),
             u"Para: "_s + AppSettings::current().mailbox
                 + u"\nAsunto: Formulario APP Prevención Quelvora\n\n"
                   u"Correo electrónico: trabajadora@example.org\nTamaño de la empresa: 25\nCNAE: 4121\n"
                   u"Comunidad: Aragón\n\nConsulta:\n¿Quién evalúa los riesgos de la obra?"_s);
    QCOMPARE(contact->numTextField()->text(), u"25"_s);
}

void GlassTest::pressOpensRow_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("screen");
    // "title", "text", "picture", "icon", "button", "gutter" (between the first two rows) or
    // "beside" (the empty space beside the column on a wide window).
    QTest::addColumn<QString>("part");
    QTest::addColumn<bool>("opens");

    const QSize phone(400, 860);
    const QSize desktop(1280, 800);
    const QList<std::pair<QString, QStringList>> screens{
        {u"news"_s, {u"title"_s, u"text"_s, u"picture"_s}},
        {u"publications"_s, {u"title"_s, u"icon"_s}},
        {u"publication list"_s, {u"title"_s, u"picture"_s, u"button"_s}},
        {u"faqs"_s, {u"title"_s}},
        // An open question: its answer folds it, its picture opens the viewer instead.
        {u"faq unfolded"_s, {u"text"_s, u"picture"_s}},
        {u"picker"_s, {u"title"_s}},
    };
    for (const auto &[screen, parts] : screens) {
        for (const QString &part : parts) {
            for (const char *input : {"mouse", "touch"}) {
                QTest::addRow("%s %s %s", qPrintable(screen), qPrintable(part), input)
                    << phone << screen << part << true;
            }
        }
        // A phone on its side: the title shows under the picture, in reach.
        if (screen == u"news"_s) {
            for (const char *input : {"mouse", "touch"})
                QTest::addRow("news landscape title %s", input)
                    << QSize(860, 400) << screen << u"title"_s << true;
        }
        // The picker's rows touch each other; there is no gutter to miss.
        if (screen != u"picker"_s && screen != u"faq unfolded"_s) {
            QTest::addRow("%s gutter", qPrintable(screen)) << phone << screen << u"gutter"_s << false;
            QTest::addRow("%s desktop title", qPrintable(screen)) << desktop << screen << u"title"_s << true;
            QTest::addRow("%s desktop beside", qPrintable(screen))
                << desktop << screen << u"beside"_s << false;
        }
    }
}

void GlassTest::pressOpensRow()
{
    QFETCH(QSize, size);
    QFETCH(QString, screen);
    QFETCH(QString, part);
    QFETCH(bool, opens);
    const Input input =
        QString::fromLatin1(QTest::currentDataTag()).endsWith(u"touch"_s) ? Input::Touch : Input::Mouse;
    QVERIFY(tourAt(size));
    QVERIFY2(tour->reach(screen), qPrintable(screen));
    QQuickWindow *window = tour->view();

    // The screen's first row (the open one of an unfolded list), what it shows and what opening
    // it does.
    int row = 0;
    QString title;
    QString text;
    std::function<bool()> opened;
    if (screen == u"news"_s) {
        const New &item = *tour->root<NewsViewController>(0)->newArray().at(row);
        title = *item.titulo;
        text = *item.detalle;
        const QUrl url = *BrowserViewController::webUrl(*item.urlNoticia);
        opened = [this, url] {
            auto *browser = qobject_cast<BrowserViewController *>(tour->window().topLayer());
            return browser && browser->url() == url;
        };
    } else if (screen == u"publications"_s) {
        title =
            tour->root<PublicationViewController>(1)->publicationArray().at(row)->detalle.value_or(QString());
        opened = [this] { return qobject_cast<PubliListViewController *>(topScreen(1)) != nullptr; };
    } else if (screen == u"publication list"_s) {
        const PublicationDetail &item =
            *qobject_cast<PubliListViewController *>(topScreen(1))->publicationArray().at(row);
        title = *item.titulo;
        text = u"Ir a la publicación"_s;
        const QUrl url = *BrowserViewController::webUrl(*item.urlPublicacion);
        opened = [this, url] {
            auto *browser = qobject_cast<BrowserViewController *>(tour->window().topLayer());
            return browser && browser->url() == url;
        };
    } else if (screen == u"faqs"_s) {
        auto *faqs = tour->root<FaqsViewController>(2);
        const std::shared_ptr<Faqs> item = faqs->faqsFilterArray().at(row);
        title = *item->pregunta;
        const bool wasOpen = item->expand.value_or(false);
        opened = [item, wasOpen] { return item->expand.value_or(false) != wasOpen; };
    } else if (screen == u"faq unfolded"_s) {
        const RecordList<Faqs> &faqs = tour->root<FaqsViewController>(2)->faqsFilterArray();
        while (row < faqs.size() && !faqs.at(row)->expand.value_or(false))
            ++row;
        QVERIFY(row < faqs.size());
        const std::shared_ptr<Faqs> item = faqs.at(row);
        text = *item->respuesta;
        if (part == u"picture"_s)
            opened = [this] {
                return qobject_cast<BDFPostPhotoViewerController *>(tour->window().topLayer());
            };
        else
            opened = [item] { return !item->expand.value_or(false); };
    } else if (screen == u"picker"_s) {
        auto *picker = topScreen(0);
        opened = [this, picker] { return topScreen(0) != picker; };
    }

    const int tab = screen == u"news"_s || screen == u"picker"_s                     ? 0
                    : screen == u"publications"_s || screen == u"publication list"_s ? 1
                                                                                     : 2;
    QQuickItem *list = visibleList(window, topScreen(tab));
    QVERIFY(list);
    // A row further down is scrolled to first, as a finger would.
    if (row > 0) {
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 0));
    }
    // Pictures that arrive give their frames the pictures' proportions, moving what is below:
    // a finger presses what it sees once they are in.
    QTRY_VERIFY(steady());
    QQuickItem *first = rowItem(list, row);
    QVERIFY(first);
    // A page pushed a moment ago may still be sliding in.
    QTRY_VERIFY(first->mapToScene({}).x() >= 0
                && first->mapToScene(QPointF(first->width(), 0)).x() <= window->width() + 0.5);
    if (screen == u"picker"_s)
        title = firstText(first);

    QPointF at;
    if (part == u"gutter"_s || part == u"beside"_s) {
        QQuickItem *second = rowItem(list, row + 1);
        QVERIFY(second);
        const std::optional<QRectF> card = cardOf(first);
        const std::optional<QRectF> next = cardOf(second);
        QVERIFY(card && next);
        if (part == u"gutter"_s) {
            QVERIFY2(next->top() - card->bottom() >= 2, "no gutter between the rows");
            at = QPointF(card->center().x(), (card->bottom() + next->top()) / 2);
        } else {
            QVERIFY2(card->left() > 40, "no room beside the column");
            at = QPointF(card->left() / 2, card->center().y());
        }
    } else {
        QQuickItem *target = nullptr;
        if (part == u"title"_s)
            target = partOf(first, part, title);
        else if (part == u"text"_s || part == u"button"_s)
            target = partOf(first, part, text);
        else
            target = partOf(first, part, {});
        QVERIFY2(target, qPrintable(u"no %1 in the first row"_s.arg(part)));
        // Below the list's bottom edge: scrolled up into view, as a finger would.
        const QRectF shown = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
        if (!shown.contains(centreOf(target))) {
            list->setProperty("contentY", list->property("contentY").toReal() + centreOf(target).y()
                                              - shown.center().y());
            QTRY_VERIFY(steady());
        }
        at = centreOf(target);
    }
    QVERIFY2(QRectF(QPointF(), window->size()).contains(at),
             qPrintable(u"%1,%2 in a row at %3,%4"_s.arg(at.x())
                            .arg(at.y())
                            .arg(first->mapToScene({}).x())
                            .arg(first->mapToScene({}).y())));

    press(window, at, input);
    if (opens) {
        QTRY_VERIFY2(opened(), qPrintable(u"a press at %1,%2 opened nothing"_s.arg(at.x()).arg(at.y())));
    } else {
        // Nothing to wait for: the row must stay shut, and this is the time it gets to open.
        QTest::qWait(300);
        QVERIFY2(!opened(), qPrintable(u"a press at %1,%2 opened the row"_s.arg(at.x()).arg(at.y())));
    }
}

// On the narrowest window each tab shows its whole title, and a press on it shows its tab.
void GlassTest::narrowTabBarTakesThePress_data()
{
    QTest::addColumn<int>("tab");
    for (int tab = 3; tab >= 0; --tab) {
        for (const char *input : {"mouse", "touch"})
            QTest::addRow("tab %d %s", tab, input) << tab;
    }
}

void GlassTest::narrowTabBarTakesThePress()
{
    QFETCH(int, tab);
    const Input input =
        QString::fromLatin1(QTest::currentDataTag()).endsWith(u"touch"_s) ? Input::Touch : Input::Mouse;
    QVERIFY(tourAt({320, 640}));
    QVERIFY(tour->showTab(tab == 0 ? 1 : 0));
    const QString title = tour->stack(tab)->tabBarItem()->title();
    QQuickItem *button =
        TestSupport::findItem<QQuickItem>(tour->view()->contentItem(), [&title](QQuickItem *item) {
            return item->inherits("QQuickTabButton") && item->property("text").toString() == title;
        });
    QVERIFY(button);
    QQuickItem *label = TestSupport::findItem<QQuickItem>(button, [&title](QQuickItem *item) {
        return item->inherits("QQuickText") && item->property("text").toString() == title;
    });
    QVERIFY(label);
    QVERIFY2(!label->property("truncated").toBool(), qPrintable(title));
    press(tour->view(), centreOf(button), input);
    QTRY_COMPARE(tour->tabbar()->selectedIndex(), tab);
    QVERIFY(button->property("checked").toBool());
    QTRY_VERIFY(TestSupport::findPage(tour->view()->contentItem(), tour->stack(tab)->rootViewController()));
}

void GlassTest::stillScreenDrawsNothing_data()
{
    QTest::addColumn<QString>("screen");
    for (const QString &screen : AppTour::screens()) {
        // The start screen's wheel turns while the catalogs load, and the box while a list does.
        if (screen != u"splash"_s && screen != u"overlay"_s)
            QTest::newRow(qPrintable(screen)) << screen;
    }
    for (int tab = 0; tab < 4; ++tab)
        QTest::addRow("tab %d again", tab) << u"tab %1"_s.arg(tab);
}

void GlassTest::stillScreenDrawsNothing()
{
    QFETCH(QString, screen);
    QVERIFY(tourAt({400, 860}));
    if (screen.startsWith(u"tab "_s)) {
        // Back to a tab already seen, after every other screen has been and gone.
        QVERIFY(tour->showTab(screen.mid(4).toInt()));
    } else {
        QVERIFY2(tour->reach(screen), qPrintable(screen));
    }
    QQuickWindow *window = tour->view();
    QVERIFY(tour->settled());
    const QString drawn = framesWhileStill(window);
    QVERIFY2(drawn.isEmpty(), qPrintable(drawn));
}

void GlassTest::mailCheckKeepsWindowDrawing_data()
{
    // handler: a mail program set as the handler of mailto: links in the person's own settings,
    // or none; slow: xdg-mime takes two seconds to say so.
    QTest::addColumn<bool>("slow");
    QTest::addColumn<bool>("handler");
    QTest::newRow("a mail program, named after 2 s") << true << true;
    QTest::newRow("none, said after 2 s") << true << false;
    QTest::newRow("a mail program") << false << true;
    QTest::newRow("none") << false << false;
}

void GlassTest::mailCheckKeepsWindowDrawing()
{
    QFETCH(bool, slow);
    QFETCH(bool, handler);
    // Without a display xdg-open does not look for a mailto: handler at all.
    if (handler && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        QSKIP("the hand-over to the mail program needs a display (tst_glass_x11 has one)");
    QVERIFY(tourAt({400, 860}));

    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    const QString received = bin.filePath(u"received"_s);
    const auto script = [&bin](const QString &name, const QByteArray &body) {
        QFile file(bin.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + body);
        file.close();
        QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
    };
    // The mail program notes the link it is given.
    script(u"quelvora-test-mail"_s, "printf '%s' \"$1\" > '" + QFile::encodeName(received) + "'\n");
    const QByteArray path = qgetenv("PATH");
    const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
    const QByteArray configDirs = qgetenv("XDG_CONFIG_DIRS");
    const QByteArray browser = qgetenv("BROWSER");
    const auto restore = qScopeGuard([path, dataDirs, configDirs, browser] {
        qputenv("PATH", path);
        qputenv("XDG_DATA_DIRS", dataDirs);
        qputenv("XDG_CONFIG_DIRS", configDirs);
        if (browser.isNull())
            qunsetenv("BROWSER");
        else
            qputenv("BROWSER", browser);
    });
    // With no mail program xdg-email and xdg-open try the web browsers they know: none here.
    // (Set, it is all xdg-open tries, so only where no mail program is.)
    if (!handler)
        qputenv("BROWSER", "false");
    // The person's mail settings go with the row.
    QStringList settingsWritten;
    const auto forget = qScopeGuard([&settingsWritten] {
        for (const QString &file : std::as_const(settingsWritten))
            QFile::remove(file);
    });
    // The real xdg-utils; the machine's own handlers stay out of it, only the person's
    // settings count.
    const QString realMime = QStandardPaths::findExecutable(u"xdg-mime"_s);
    QVERIFY2(!realMime.isEmpty() && !QStandardPaths::findExecutable(u"xdg-open"_s).isEmpty(),
             "xdg-utils is not installed");
    qputenv("XDG_DATA_DIRS", QFile::encodeName(bin.filePath(u"none"_s)));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(bin.filePath(u"none"_s)));
    if (handler) {
        const QString applications = qEnvironmentVariable("XDG_DATA_HOME") + u"/applications"_s;
        QVERIFY(QDir().mkpath(applications));
        QFile entry(applications + u"/quelvora-test-mail.desktop"_s);
        QFile defaults(qEnvironmentVariable("XDG_CONFIG_HOME") + u"/mimeapps.list"_s);
        settingsWritten = {entry.fileName(), defaults.fileName()};
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Correo de prueba\nExec="
                    + QFile::encodeName(bin.filePath(u"quelvora-test-mail"_s))
                    + " %u\nMimeType=x-scheme-handler/mailto;\n");
        entry.close();
        QVERIFY(defaults.open(QIODevice::WriteOnly));
        defaults.write("[Default Applications]\nx-scheme-handler/mailto=quelvora-test-mail.desktop\n");
        defaults.close();
    }
    if (slow) {
        // The same answer, two seconds late.
        script(u"xdg-mime"_s, "sleep 2\nexec '" + QFile::encodeName(realMime) + "' \"$@\"\n");
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
    }

    QVERIFY(tour->reach(u"contact"_s));
    auto *contact = tour->root<ContactViewController>(3);
    // The desktop's own, given all the time it takes: each row's programs end, sooner or later.
    const auto desktop = MailComposer::desktop(bin.filePath(u"no-sandbox"_s));
    desktop->setHandOverMs(TestSupport::patience);
    contact->setMailComposer(desktop.get());
    const auto fakeBack = qScopeGuard([this, contact] { contact->setMailComposer(&tour->composer()); });
    // Send, pressed where it is on screen once the form is scrolled to it.
    QQuickItem *sendButton =
        filledFormSend(tour->view(), contact, u"¿Quién evalúa los riesgos de la obra?"_s);
    QVERIFY(sendButton);
    QTRY_VERIFY(steady());
    QVERIFY(QRectF(QPointF(), tour->view()->size()).contains(centreOf(sendButton)));

    // While the desktop thinks, the window goes on drawing what it is asked to draw.
    QSignalSpy frames(tour->view(), &QQuickWindow::frameSwapped);
    QTimer redraw;
    QObject::connect(&redraw, &QTimer::timeout, tour->view(), [this] { tour->view()->update(); });
    redraw.start(50);
    const auto answered = [this, &received] {
        return tour->window().currentAlert() != nullptr || QFile::exists(received);
    };
    press(tour->view(), centreOf(sendButton), Input::Mouse);
    if (slow) {
        // A press that waited for the desktop would come back with its answer in, and the window
        // would have drawn nothing meanwhile: ten frames come before the answer does.
        QVERIFY2(!answered(), "the press waited for the desktop's answer");
        QTRY_VERIFY2_WITH_TIMEOUT(frames.size() >= 10 || answered(), "no frame and no answer",
                                  TestSupport::patience);
        QVERIFY2(frames.size() >= 10,
                 qPrintable(u"%1 frames while the desktop thought"_s.arg(frames.size())));
    }
    redraw.stop();

    if (!handler) {
        // No mail program: the form stays and says so.
        QTRY_VERIFY_WITH_TIMEOUT(tour->window().currentAlert(), TestSupport::patience);
        QCOMPARE(tour->window().currentAlert()->message(),
                 u"No se puede enviar el email\nEscribe a "_s + AppSettings::current().mailbox + u'.');
        QCOMPARE(contact->consultaTextView()->text(), u"¿Quién evalúa los riesgos de la obra?"_s);
        QVERIFY(!QFile::exists(received));
    } else {
        // The message reaches the mail program, addressed to the office.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(received), TestSupport::patience);
        QFile link(received);
        QVERIFY(link.open(QIODevice::ReadOnly));
        const QByteArray sent = link.readAll();
        QVERIFY2(
            sent.startsWith(QByteArray("mailto:" + AppSettings::current().mailbox.toUtf8() + "?subject=")),
            sent.constData());
        QVERIFY2(sent.contains("trabajadora%40example.org"), sent.constData());
    }
    // Either way the app answers the send with an alert, the mail program's a moment after the
    // link has reached it (and the form is cleared with it). Answered here, so that the next row
    // starts with no alert up and no form left to clear.
    QTRY_VERIFY_WITH_TIMEOUT(tour->window().currentAlert(), TestSupport::patience);
    tour->window().respondToAlert(tour->window().currentAlert()->escapeActionIndex());
    QTRY_VERIFY(!tour->window().currentAlert());
}

void GlassTest::mailHandOverDecides_data()
{
    QTest::addColumn<bool>("keepsRunning");
    QTest::newRow("the mail program gives up (exit 4)") << false;
    QTest::newRow("the mail program keeps running") << true;
}

// Send pressed, and the mail program the desktop starts fails: the form stays, with the alert
// that offers the message to copy. One still running after the hand-over time has the message:
// the form empties and says where it went.
void GlassTest::mailHandOverDecides()
{
    QFETCH(bool, keepsRunning);
    QVERIFY(tourAt({400, 860}));
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    const QByteArray hold = '\'' + QFile::encodeName(bin.filePath(u"hold"_s)) + '\'';
    const QByteArray ended = '\'' + QFile::encodeName(bin.filePath(u"ended"_s)) + '\'';
    {
        QFile file(bin.filePath(u"xdg-email"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A mailto: handler whose program is gone, or a mail program the person has open.
        file.write(keepsRunning ? "#!/bin/sh\n: > " + hold + "\nwhile [ -e " + hold
                                      + " ]; do sleep 0.05; done\n: > " + ended + "\n"
                                : "#!/bin/sh\nexit 4\n"_ba);
        file.close();
        QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
    }
    const QByteArray path = qgetenv("PATH");
    const auto restore = qScopeGuard([path] { qputenv("PATH", path); });
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
    const auto release = qScopeGuard([&bin] { QFile::remove(bin.filePath(u"hold"_s)); });

    QVERIFY(tour->reach(u"contact"_s));
    auto *contact = tour->root<ContactViewController>(3);
    const auto desktop = MailComposer::desktop(bin.filePath(u"no-sandbox"_s));
    // "Still running after the hand-over time" must hold however slowly the stand-in starts;
    // a program that gives up is given all the time it takes.
    desktop->setHandOverMs(keepsRunning ? 20 : TestSupport::patience);
    contact->setMailComposer(desktop.get());
    const auto fakeBack = qScopeGuard([this, contact] { contact->setMailComposer(&tour->composer()); });
    const QString enquiry = u"¿Quién evalúa los riesgos de la obra?"_s;
    QQuickItem *sendButton = filledFormSend(tour->view(), contact, enquiry);
    QVERIFY(sendButton);
    QTRY_VERIFY(steady());
    press(tour->view(), centreOf(sendButton), Input::Touch);
    QTRY_VERIFY(tour->window().currentAlert());
    AlertController *alert = tour->window().currentAlert();
    if (keepsRunning) {
        QCOMPARE(alert->title(), u"Mensaje preparado"_s);
        QTRY_COMPARE(contact->consultaTextView()->text(), QString());
        QVERIFY(QFile::exists(bin.filePath(u"hold"_s)));
        QFile::remove(bin.filePath(u"hold"_s));
        QTRY_VERIFY(QFile::exists(bin.filePath(u"ended"_s)));
    } else {
        QCOMPARE(alert->message(),
                 u"No se puede enviar el email\nEscribe a "_s + AppSettings::current().mailbox + u'.');
        QCOMPARE(contact->consultaTextView()->text(), enquiry);
        QCOMPARE(contact->emailTextField()->text(), u"trabajadora@example.org"_s);
        // Its copy button, pressed where it shows, copies and says so.
        QQuickItem *copy = nullptr;
        QTRY_VERIFY(
            (copy = shownWithText(tour->view()->contentItem(), "QQuickAbstractButton", u"Copiar mensaje"_s)));
        QTRY_VERIFY(steady());
        QGuiApplication::clipboard()->clear();
        press(tour->view(), centreOf(copy), Input::Touch);
        QTRY_VERIFY(shownWithText(tour->view()->contentItem(), "QQuickAbstractButton", u"Mensaje copiado"_s));
        QVERIFY(QGuiApplication::clipboard()->text().contains(enquiry));
        QCOMPARE(tour->window().currentAlert(), alert);
    }
    tour->window().respondToAlert(alert->escapeActionIndex());
    QTRY_VERIFY(!tour->window().currentAlert());
    QTRY_VERIFY(tour->settled());
    QCOMPARE(contact->consultaTextView()->text(), keepsRunning ? QString() : enquiry);
    if (!keepsRunning) {
        for (TextField *field : {contact->emailTextField(), contact->numTextField(), contact->cnaeTextField(),
                                 contact->comunidadTextField()})
            field->setText(QString());
        contact->consultaTextView()->setText(QString());
    }
}

void GlassTest::browserCopiesItsLink_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Input>("input");
    QTest::addColumn<bool>("overflows");
    QTest::newRow("phone touch") << QSize(400, 860) << Input::Touch << false;
    QTest::newRow("360 px touch") << QSize(360, 780) << Input::Touch << true;
    QTest::newRow("desktop mouse") << QSize(1280, 800) << Input::Mouse << false;
}

// "Copiar enlace", pressed where it shows (in the bar, or at 360 px in the bar's overflow menu,
// which also holds what else did not fit), leaves the page's address on the clipboard and says
// so for a while, to the eye and to screen readers; then the notice goes.
void GlassTest::browserCopiesItsLink()
{
    QFETCH(QSize, size);
    QFETCH(Input, input);
    QFETCH(bool, overflows);
    QVERIFY(tourAt(size));
    QVERIFY(tour->reach(u"browser"_s));
    auto *browser = qobject_cast<BrowserViewController *>(tour->window().topLayer());
    QVERIFY(browser);
    const auto closed = qScopeGuard([this, browser] {
        browser->close();
        QTRY_VERIFY(tour->settled());
        QTRY_VERIFY(LinkSharing::shared().notice().isEmpty());
    });
    QTRY_VERIFY(steady());
    QQuickWindow *window = tour->view();
    QQuickItem *root = window->contentItem();
    const char *button = "QQuickAbstractButton";

    QQuickItem *more = shownWithText(root, button, u"Más opciones"_s);
    QCOMPARE(more != nullptr, overflows);
    QQuickItem *copy = shownWithText(root, "QQuickToolButton", u"Copiar enlace"_s);
    QCOMPARE(copy == nullptr, overflows);
    if (overflows) {
        QCOMPARE(QAccessible::queryAccessibleInterface(more)->role(), QAccessible::Button);
        press(window, centreOf(more), input);
        QTRY_VERIFY((copy = shownWithText(root, "QQuickMenuItem", u"Copiar enlace"_s)));
        QVERIFY(shownWithText(root, "QQuickMenuItem", u"Abrir en el navegador"_s));
        QCOMPARE(QAccessible::queryAccessibleInterface(copy)->role(), QAccessible::MenuItem);
        QTRY_VERIFY(tour->settled() && popupIn(copy));
        tour->save(u"share"_s, u"browser-overflow-"_s + QString::fromLatin1(QTest::currentDataTag()));
    } else {
        // Everything in the bar, nothing left for an overflow.
        QVERIFY(shownWithText(root, "QQuickToolButton", u"Abrir en el navegador"_s));
        QCOMPARE(QAccessible::queryAccessibleInterface(copy)->text(QAccessible::Name), u"Copiar enlace"_s);
    }
    // The button is on the bar, inside the window, not under the host.
    QVERIFY(QRectF(QPointF(), window->size()).contains(centreOf(copy)));

    QGuiApplication::clipboard()->clear();
    QElapsedTimer shown;
    shown.start();
    press(window, centreOf(copy), input);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), browser->url().toString());
    // Said on screen, and as an alert for a screen reader to speak as it shows.
    QQuickItem *notice = nullptr;
    QTRY_VERIFY((notice = TestSupport::findItem<QQuickItem>(root, [](QQuickItem *item) {
                     QAccessibleInterface *face = QAccessible::queryAccessibleInterface(item);
                     return face && face->role() == QAccessible::AlertMessage
                            && face->text(QAccessible::Name) == u"Enlace copiado"_s;
                 })));
    QVERIFY(window->contentItem()
                ->mapRectFromItem(notice, notice->boundingRect())
                .intersects(QRectF(QPointF(), window->size())));
    QVERIFY(shownWithText(root, "QQuickLabel", u"Enlace copiado"_s));
    tour->save(u"share"_s, u"browser-copied-"_s + QString::fromLatin1(QTest::currentDataTag()));
    QTRY_VERIFY(!notice->isVisible());
    // Gone only after the time it is meant to stay (a slow machine only makes it longer).
    QVERIFY2(shown.elapsed() >= LinkSharing::kNoticeMs * 9 / 10,
             qPrintable(QString::number(shown.elapsed())));
    QVERIFY(!shownWithText(root, "QQuickLabel", u"Enlace copiado"_s));
    QCOMPARE(tour->window().topLayer(), browser);
}

void GlassTest::rowMenuSharesTheLink_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("copies");
    // Each way of opening the menu, and each of its items by finger, mouse and keyboard.
    const QList<std::pair<QString, bool>> ways{{u"right click"_s, true}, {u"right click"_s, false},
                                               {u"long press"_s, true},  {u"long press"_s, false},
                                               {u"menu key"_s, false},   {u"Shift+F10"_s, true}};
    for (const QString &screen : {u"news"_s, u"publication list"_s}) {
        for (const auto &[way, copies] : ways)
            QTest::addRow("%s, %s, %s", qPrintable(screen), qPrintable(way), copies ? "copy" : "open")
                << screen << way << copies;
    }
}

// A news card and a publication row offer, by a right click, a long press or the menu key, a
// menu to copy the row's address or open it in the system browser; neither opens the in-app
// browser.
void GlassTest::rowMenuSharesTheLink()
{
    QFETCH(QString, screen);
    QFETCH(QString, way);
    QFETCH(bool, copies);
    QVERIFY(tourAt({400, 860}));
    QVERIFY(tour->reach(screen));
    QQuickWindow *window = tour->view();
    QQuickItem *root = window->contentItem();
    ViewController *shown = screen == u"news"_s
                                ? static_cast<ViewController *>(tour->root<NewsViewController>(0))
                                : tour->stack(1)->topViewController();
    QQuickItem *list = visibleList(window, shown);
    QVERIFY(list);
    QTRY_VERIFY(steady());
    QQuickItem *row = rowItem(list, 0);
    QVERIFY(row);
    auto *model = qobject_cast<TableView *>(list->property("model").value<QObject *>());
    QVERIFY(model);
    const int linkRole = model->roleNames().key("link");
    const QUrl link = model->data(model->index(0), linkRole).toUrl();
    QVERIFY(link.isValid() && !link.isEmpty());
    const auto card = cardOf(row);
    QVERIFY(card);
    const QPoint at = card->center().toPoint();

    QQuickItem *copyItem = nullptr;
    const auto menuShown = [&copyItem, root] {
        return (copyItem = shownWithText(root, "QQuickMenuItem", u"Copiar enlace"_s)) != nullptr;
    };
    if (way == u"right click"_s) {
        QTest::mouseMove(window, at);
        QTest::mouseClick(window, Qt::RightButton, {}, at);
    } else if (way == u"long press"_s) {
        static QPointingDevice *device = QTest::createTouchDevice();
        QTest::touchEvent(window, device).press(0, at, window);
        // Held until the menu comes, however long the machine takes to say so.
        QTRY_VERIFY(menuShown());
        QTest::touchEvent(window, device).release(0, at, window);
    } else {
        list->forceActiveFocus(Qt::TabFocusReason);
        QTRY_VERIFY(list->hasActiveFocus());
        QCOMPARE(list->property("currentIndex").toInt(), 0);
        if (way == u"menu key"_s)
            QTest::keyClick(window, Qt::Key_Menu);
        else
            QTest::keyClick(window, Qt::Key_F10, Qt::ShiftModifier);
    }
    QTRY_VERIFY(menuShown());
    QTRY_VERIFY(tour->settled() && popupIn(copyItem));
    tour->save(u"share"_s, u"row-menu-"_s + QString::fromLatin1(QTest::currentDataTag()));
    // The whole menu in the window.
    QVERIFY(QRectF(QPointF(), window->size()).contains(copyItem->mapRectToScene(copyItem->boundingRect())));
    QQuickItem *openItem = shownWithText(root, "QQuickMenuItem", u"Abrir en el navegador"_s);
    QVERIFY(openItem);
    // The menu and its items, named, for screen readers.
    QCOMPARE(QAccessible::queryAccessibleInterface(copyItem)->role(), QAccessible::MenuItem);
    QCOMPARE(QAccessible::queryAccessibleInterface(openItem)->text(QAccessible::Name),
             u"Abrir en el navegador"_s);
    // Opening the menu opened nothing else.
    QVERIFY(!qobject_cast<BrowserViewController *>(tour->window().topLayer()));

    DesktopRecorder desktop({u"http"_s, u"https"_s});
    QGuiApplication::clipboard()->clear();
    QQuickItem *chosen = copies ? copyItem : openItem;
    if (way == u"long press"_s)
        press(window, centreOf(chosen), Input::Touch);
    else if (way == u"right click"_s)
        press(window, centreOf(chosen), Input::Mouse);
    else {
        // The keyboard moves down the menu to the item and takes it.
        if (!copies)
            QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Down);
        QTRY_VERIFY(chosen->hasActiveFocus() || chosen->property("highlighted").toBool());
        QTest::keyClick(window, Qt::Key_Return);
    }
    if (copies) {
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), link.toString());
        QTRY_VERIFY(shownWithText(root, "QQuickLabel", u"Enlace copiado"_s));
        QVERIFY(desktop.opened.isEmpty());
        // Its three seconds are the browser test's to see out; here it goes at once.
        LinkSharing::shared().setNoticeMs(0);
    } else {
        QTRY_COMPARE(desktop.opened, QStringList{link.toString()});
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
    }
    // The menu goes once an item is taken, and the card is no longer drawn pressed.
    QTRY_VERIFY(!shownWithText(root, "QQuickMenuItem", u"Copiar enlace"_s));
    QTRY_VERIFY(!row->property("pressed").toBool());
    QVERIFY(!qobject_cast<BrowserViewController *>(tour->window().topLayer()));
    QTRY_VERIFY(LinkSharing::shared().notice().isEmpty());
    LinkSharing::shared().setNoticeMs(LinkSharing::kNoticeMs);
    QTRY_VERIFY(tour->settled());
}

void GlassTest::aHangingLoadLeavesTheTabsFree_data()
{
    pressRows();
}

// A service that keeps silent: the screen that loads shows its box over its own content only,
// and another tab opens at the first press, with its own box, while the first load is out.
void GlassTest::aHangingLoadLeavesTheTabsFree()
{
    QFETCH(Input, input);
    tour.reset();
    QVERIFY(tourAt({400, 860}));
    QVERIFY(tour->reach(u"contact"_s));
    tour->serviceReply = [](const QByteArray &) {
        TestHttpServer::Reply reply;
        reply.hang = true;
        return std::optional(reply);
    };
    const auto titleOf = [this](int tab) {
        return tour->tabbar()->viewControllers().at(tab)->tabBarItem()->title();
    };
    QQuickItem *newsTab = shownWithText(tour->view()->contentItem(), "QQuickTabButton", titleOf(0));
    QVERIFY(newsTab);
    press(tour->view(), middle(newsTab), input);
    auto *news = tour->root<NewsViewController>(0);
    QTRY_VERIFY(news->hasAppeared() && news->showsProgress());
    QQuickItem *newsPage = TestSupport::findPage(tour->view()->contentItem(), news);
    QVERIFY(newsPage);
    // The box sits on the page: the bar above it and the tabs below are clear.
    const auto box = TestSupport::findItem<QQuickItem>(
        tour->view()->contentItem(), [](QQuickItem *item) { return item->objectName() == u"activityBox"_s; });
    QVERIFY(box);
    const QRectF pageRect = newsPage->mapRectToScene(QRectF(0, 0, newsPage->width(), newsPage->height()));
    QVERIFY(pageRect.contains(box->mapRectToScene(QRectF(0, 0, box->width(), box->height()))));
    // A load that outlasts the grace draws its box.
    QTRY_VERIFY(box->property("boxShown").toBool());
    tour->save(u"glass"_s, QString::fromLatin1(QTest::currentDataTag()) + u" news loading"_s);

    QQuickItem *faqsTab = shownWithText(tour->view()->contentItem(), "QQuickTabButton", titleOf(2));
    QVERIFY(faqsTab);
    press(tour->view(), middle(faqsTab), input);
    auto *faqs = tour->root<FaqsViewController>(2);
    QTRY_VERIFY(faqs->hasAppeared());
    QVERIFY(!news->hasAppeared());
    // The news load is still out: the tab did not wait for it to give up.
    QVERIFY2(news->showsProgress(), "the tab came only once the load had given up");
    QVERIFY(faqs->showsProgress());
    QCOMPARE(tour->window().pendingAlertCount(), 0);
    tour.reset();
}

void GlassTest::aFailedListOffersAWayForward_data()
{
    QTest::addColumn<Input>("input");
    QTest::addColumn<QSize>("size");
    QTest::newRow("phone, mouse") << Input::Mouse << QSize(400, 860);
    QTest::newRow("phone, touch") << Input::Touch << QSize(400, 860);
    QTest::newRow("desktop, mouse") << Input::Mouse << QSize(1280, 800);
}

// A news list that could not load says why and offers "Reintentar", which, pressed, loads it;
// once seen, it stays readable through the next failure, under the line that says why and since
// when, and with no alert over it.
void GlassTest::aFailedListOffersAWayForward()
{
    QFETCH(Input, input);
    QFETCH(QSize, size);
    const QString shot = QString::fromLatin1(QTest::currentDataTag()).replace(u", "_s, u"-"_s);
    tour.reset();
    QVERIFY(tourAt(size));
    QVERIFY(tour->reach(u"contact"_s));
    const auto failing = [](const QByteArray &name) -> std::optional<TestHttpServer::Reply> {
        if (name != "noticias")
            return std::nullopt;
        return TestHttpServer::json(503, {});
    };
    tour->serviceReply = failing;
    // Nothing kept of the news seen at the start.
    QVERIFY(QDir(ReplyCache::standardDirectory()).removeRecursively());
    QVERIFY(tour->showTab(0));
    QTRY_COMPARE(tour->window().pendingAlertCount(), 1);
    tour->window().respondToAlert(0);
    auto *news = tour->root<NewsViewController>(0);
    QVERIFY(news->listStatus()->isFailed());
    QQuickItem *retry = nullptr;
    QTRY_VERIFY((retry = shownWithText(tour->view()->contentItem(), "QQuickButton", u"Reintentar"_s)));
    QVERIFY(
        shownWithText(tour->view()->contentItem(), "QQuickLabel", u"El servicio ha devuelto un error."_s));
    QTRY_VERIFY(steady());
    tour->save(u"glass"_s, shot + u" news failed"_s);
    // Left alone, the failure and its button draw nothing.
    QString drawn = framesWhileStill(tour->view());
    QVERIFY2(drawn.isEmpty(), qPrintable(drawn));

    tour->serviceReply = {};
    QSignalSpy loaded(news, &NewsViewController::newsLoaded);
    press(tour->view(), middle(retry), input);
    QTRY_COMPARE(loaded.size(), 1);
    QCOMPARE(loaded.first().at(0).toBool(), true);
    QVERIFY(news->newsTableView()->count() > 0);
    QVERIFY(!news->listStatus()->isFailed());
    QVERIFY(!shownWithText(tour->view()->contentItem(), "QQuickButton", u"Reintentar"_s));

    // The service fails again: the rows seen, under the line that says it, and nothing over them.
    tour->serviceReply = failing;
    QVERIFY(tour->showTab(2));
    QVERIFY(tour->showTab(0));
    QTRY_COMPARE(loaded.size(), 2);
    QTRY_VERIFY(tour->settled());
    QCOMPARE(tour->window().pendingAlertCount(), 0);
    QVERIFY(news->newsTableView()->count() > 0);
    QVERIFY(news->listStatus()->isOffline());
    QQuickItem *line = keptLine(tour->view());
    QVERIFY(line);
    QVERIFY2(line->property("text").toString().startsWith(
                 u"El servicio ha devuelto un error: lo descargado el "_s),
             qPrintable(line->property("text").toString()));
    QVERIFY(lineIsRead(line));
    tour->save(u"glass"_s, shot + u" news kept"_s);
    drawn = framesWhileStill(tour->view());
    QVERIFY2(drawn.isEmpty(), qPrintable(drawn));
    tour->serviceReply = {};
}

void GlassTest::anEmptyKeptListOffersAWayForward_data()
{
    pressRows();
}

// The news last came as an empty list: when the service then fails, the line says so and
// "Reintentar" is there, not "No hay noticias disponibles" as if that were the news now.
void GlassTest::anEmptyKeptListOffersAWayForward()
{
    QFETCH(Input, input);
    tour.reset();
    QVERIFY(tourAt({400, 860}));
    QVERIFY(tour->reach(u"contact"_s));
    tour->serviceReply = [](const QByteArray &name) -> std::optional<TestHttpServer::Reply> {
        if (name != "noticias")
            return std::nullopt;
        return TestHttpServer::json(200, "[]");
    };
    auto *news = tour->root<NewsViewController>(0);
    QSignalSpy loaded(news, &NewsViewController::newsLoaded);
    QVERIFY(tour->showTab(0));
    QTRY_COMPARE(loaded.size(), 1);
    QTRY_VERIFY(shownWithText(tour->view()->contentItem(), "QQuickLabel", u"No hay noticias disponibles"_s));

    tour->serviceReply = [](const QByteArray &name) -> std::optional<TestHttpServer::Reply> {
        if (name != "noticias")
            return std::nullopt;
        return TestHttpServer::json(503, {});
    };
    QVERIFY(tour->showTab(2));
    QVERIFY(tour->showTab(0));
    QTRY_COMPARE(loaded.size(), 2);
    QTRY_VERIFY(steady());
    QCOMPARE(tour->window().pendingAlertCount(), 0);
    QQuickItem *line = keptLine(tour->view());
    QVERIFY(line);
    QVERIFY2(line->property("text").toString().startsWith(
                 u"El servicio ha devuelto un error: lo descargado el "_s),
             qPrintable(line->property("text").toString()));
    QVERIFY(!shownWithText(tour->view()->contentItem(), "QQuickLabel", u"No hay noticias disponibles"_s));
    QQuickItem *retry = shownWithText(tour->view()->contentItem(), "QQuickButton", u"Reintentar"_s);
    QVERIFY(retry);
    // The button sits below the line, clear of it.
    QVERIFY(sceneRect(retry).top() >= sceneRect(line).bottom());
    tour->save(u"glass"_s, QString::fromLatin1(QTest::currentDataTag()) + u" empty news kept"_s);
    const QString drawn = framesWhileStill(tour->view());
    QVERIFY2(drawn.isEmpty(), qPrintable(drawn));

    tour->serviceReply = {};
    press(tour->view(), middle(retry), input);
    QTRY_COMPARE(loaded.size(), 3);
    QCOMPARE(loaded.last().at(0).toBool(), true);
    QVERIFY(news->newsTableView()->count() > 0);
    QTRY_VERIFY(!keptLine(tour->view()));
    QVERIFY(!shownWithText(tour->view()->contentItem(), "QQuickButton", u"Reintentar"_s));
    tour.reset();
}

void GlassTest::aSearchAfterAFailureShowsBelowIt_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("phone") << QSize(400, 860);
    QTest::newRow("desktop") << QSize(1280, 800);
}

// The questions never came and nothing was kept: a search then finds nothing, and "Sin
// resultados" shows below the failure and its "Reintentar", not over them.
void GlassTest::aSearchAfterAFailureShowsBelowIt()
{
    QFETCH(QSize, size);
    tour.reset();
    QVERIFY(tourAt(size));
    QVERIFY(tour->reach(u"contact"_s));
    QVERIFY(QDir(ReplyCache::standardDirectory()).removeRecursively());
    tour->serviceReply = [](const QByteArray &name) -> std::optional<TestHttpServer::Reply> {
        if (name != "faq")
            return std::nullopt;
        return TestHttpServer::json(503, {});
    };
    auto *faqs = tour->root<FaqsViewController>(2);
    QVERIFY(tour->showTab(2));
    QTRY_COMPARE(tour->window().pendingAlertCount(), 1);
    tour->window().respondToAlert(0);
    QTRY_VERIFY(faqs->listStatus()->isFailed() && tour->settled());

    QQuickItem *field =
        TestSupport::findItem<QQuickItem>(TestSupport::findPage(tour->view()->contentItem(), faqs),
                                          [](QQuickItem *item) { return item->inherits("QQuickTextField"); });
    QVERIFY(field);
    press(tour->view(), middle(field), Input::Mouse);
    QTRY_VERIFY(field->hasActiveFocus());
    for (const char key : {'e', 'p', 'i'})
        QTest::keyClick(tour->view(), key);
    QTRY_VERIFY(!faqs->notResultLabel()->isHidden());
    QTRY_VERIFY(steady());

    QQuickItem *noResult = shownWithText(tour->view()->contentItem(), "QQuickLabel", u"Sin resultados"_s);
    QQuickItem *reason =
        shownWithText(tour->view()->contentItem(), "QQuickLabel", u"El servicio ha devuelto un error."_s);
    QQuickItem *retry = shownWithText(tour->view()->contentItem(), "QQuickButton", u"Reintentar"_s);
    QVERIFY(noResult && reason && retry);
    const QRectF below = sceneRect(noResult);
    for (QQuickItem *part : {reason, retry}) {
        QVERIFY2(!below.intersects(sceneRect(part)) && below.top() >= sceneRect(part).bottom(),
                 qPrintable(part->property("text").toString()));
    }
    // And within the window, where it can be read.
    QVERIFY(QRectF(QPointF(), tour->view()->size()).contains(below));
    tour->save(u"glass"_s, QString::fromLatin1(QTest::currentDataTag()) + u" faqs failed then searched"_s);
    tour->serviceReply = {};
    tour.reset();
}

void GlassTest::aHangingLoadCanBeCalledOff_data()
{
    QTest::addColumn<QString>("way"); // mouse, touch or keys
    QTest::newRow("mouse") << u"mouse"_s;
    QTest::newRow("touch") << u"touch"_s;
    QTest::newRow("keys") << u"keys"_s;
}

// A service that never answers: the box offers "Cancelar" (here at once, the offer's wait being
// the overlay's setting), which ends the load there and then with what a failed load shows, and
// no alert, since the person asked for it. While the screen loads, its search field says it is
// not usable; it is again once the load has ended.
void GlassTest::aHangingLoadCanBeCalledOff()
{
    QFETCH(QString, way);
    tour.reset();
    QVERIFY(tourAt({400, 860}));
    QVERIFY(tour->reach(u"contact"_s));
    const ProgressOverlay::Settings usual = ProgressOverlay::shared().settings();
    const auto restore = qScopeGuard([usual] { ProgressOverlay::shared().configure(usual); });
    ProgressOverlay::Settings prompt = usual;
    prompt.cancelInterval = std::chrono::milliseconds(0);
    ProgressOverlay::shared().configure(prompt);
    QVERIFY(QDir(ReplyCache::standardDirectory()).removeRecursively());
    tour->serviceReply = [](const QByteArray &name) -> std::optional<TestHttpServer::Reply> {
        if (name != "faq")
            return std::nullopt;
        TestHttpServer::Reply reply;
        reply.hang = true;
        return reply;
    };
    auto *faqs = tour->root<FaqsViewController>(2);
    QSignalSpy loaded(faqs, &FaqsViewController::faqsLoaded);
    const QString title = tour->tabbar()->viewControllers().at(2)->tabBarItem()->title();
    QQuickItem *faqsTab = shownWithText(tour->view()->contentItem(), "QQuickTabButton", title);
    QVERIFY(faqsTab);
    press(tour->view(), middle(faqsTab), Input::Mouse);
    QTRY_VERIFY(faqs->hasAppeared() && faqs->showsProgress());

    QQuickItem *page = TestSupport::findPage(tour->view()->contentItem(), faqs);
    QVERIFY(page);
    QQuickItem *field = TestSupport::findItem<QQuickItem>(
        page, [](QQuickItem *item) { return item->inherits("QQuickTextField"); });
    QVERIFY(field);
    QVERIFY(!field->isEnabled());
    QAccessibleInterface *fieldNode = QAccessible::queryAccessibleInterface(field);
    QVERIFY(fieldNode);
    QVERIFY(fieldNode->state().disabled);

    QQuickItem *box = TestSupport::findItem<QQuickItem>(
        tour->view()->contentItem(), [](QQuickItem *item) { return item->objectName() == u"activityBox"_s; });
    QVERIFY(box);
    QQuickItem *cancel = nullptr;
    QTRY_VERIFY((cancel = shownWithText(box, "QQuickButton", u"Cancelar"_s)));
    QAccessibleInterface *cancelNode = QAccessible::queryAccessibleInterface(cancel);
    QVERIFY(cancelNode);
    QCOMPARE(cancelNode->role(), QAccessible::Button);
    QCOMPARE(cancelNode->text(QAccessible::Name), u"Cancelar"_s);
    // It sits in the box, on the page: the tabs stay clear.
    QVERIFY(sceneRect(page).contains(sceneRect(cancel)));
    QTRY_VERIFY(TestSupport::windowSettled(tour->view()));
    tour->save(u"glass"_s, u"faqs loading, "_s + way);
    QCOMPARE(loaded.size(), 0);

    if (way == u"keys"_s) {
        // Tab reaches it, and Space presses it.
        for (int step = 0; step < 40 && tour->view()->activeFocusItem() != cancel; ++step)
            QTest::keyClick(tour->view(), Qt::Key_Tab);
        QCOMPARE(tour->view()->activeFocusItem(), cancel);
        QTest::keyClick(tour->view(), Qt::Key_Space);
    } else {
        press(tour->view(), middle(cancel), way == u"mouse"_s ? Input::Mouse : Input::Touch);
    }
    QTRY_COMPARE(loaded.size(), 1);
    QCOMPARE(loaded.first().at(0).toBool(), false);
    QTRY_VERIFY(steady());
    QCOMPARE(tour->window().pendingAlertCount(), 0);
    QVERIFY(!faqs->showsProgress());
    QVERIFY(faqs->listStatus()->isFailed());
    QVERIFY(shownWithText(tour->view()->contentItem(), "QQuickLabel", u"El servicio no responde."_s));
    QVERIFY(shownWithText(tour->view()->contentItem(), "QQuickButton", u"Reintentar"_s));
    QVERIFY(field->isEnabled());
    QVERIFY(!QAccessible::queryAccessibleInterface(field)->state().disabled);
    tour->save(u"glass"_s, u"faqs called off, "_s + way);
    const QString drawn = framesWhileStill(tour->view());
    QVERIFY2(drawn.isEmpty(), qPrintable(drawn));
    tour->serviceReply = {};
    tour.reset();
}

// A first start without network left no communities: the picker asks for them when it opens,
// says why it has none, and its "Reintentar", pressed once the service is back, lists them.
void GlassTest::aPickerFetchesItsMissingCatalog()
{
    tour.reset();
    QVERIFY(tourAt({400, 860}));
    QVERIFY(tour->reach(u"news"_s));
    CatalogStore::standard().store(PreferenceKeys::comunidad, {});
    tour->serviceReply = [](const QByteArray &name) -> std::optional<TestHttpServer::Reply> {
        if (name != "comunidades")
            return std::nullopt;
        return TestHttpServer::json(503, {});
    };
    QVERIFY(tour->reach(u"picker"_s));
    auto *picker = qobject_cast<SearchViewController *>(tour->stack(0)->topViewController());
    QVERIFY(picker);
    QTRY_VERIFY(picker->listStatus()->isFailed());
    QCOMPARE(picker->itemsTableView()->count(), 1);
    QQuickItem *retry = nullptr;
    QTRY_VERIFY((retry = shownWithText(tour->view()->contentItem(), "QQuickButton", u"Reintentar"_s)));
    QTRY_VERIFY(steady());
    tour->save(u"glass"_s, u"picker failed"_s);
    const QString drawn = framesWhileStill(tour->view());
    QVERIFY2(drawn.isEmpty(), qPrintable(drawn));

    tour->serviceReply = {};
    press(tour->view(), middle(retry), Input::Touch);
    QTRY_VERIFY(picker->itemsTableView()->count() > 1);
    QVERIFY(!picker->listStatus()->isFailed());
    QVERIFY(!CatalogStore::standard().bytes(PreferenceKeys::comunidad).isEmpty());
    QTRY_VERIFY(tour->settled());
    tour->save(u"glass"_s, u"picker fetched"_s);
    tour.reset();
}

void GlassTest::secondaryTextReads_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("which");
    QTest::newRow("framing screen's subtitle") << u"filter"_s << u"subtitle"_s;
    QTest::newRow("framing screen's reset explanation") << u"filter"_s << u"reset"_s;
    QTest::newRow("contact form's explanation") << u"contact"_s << u"info"_s;
    QTest::newRow("a news item's source") << u"news"_s << u"source"_s;
}

// The grey texts read at 4.5:1 at least, as drawn: the darkest pixel of their strokes against
// the surface beside them.
void GlassTest::secondaryTextReads()
{
    QFETCH(QString, screen);
    QFETCH(QString, which);
    QVERIFY(tourAt({400, 860}));
    QVERIFY(tour->reach(screen));
    QQuickWindow *window = tour->view();
    QString text;
    if (which == u"subtitle"_s)
        text = qobject_cast<FilterViewController *>(topScreen(0))->subtitleLabel()->text();
    else if (which == u"reset"_s)
        text = qobject_cast<FilterViewController *>(topScreen(0))->resetLabel()->text();
    else if (which == u"info"_s)
        text = tour->root<ContactViewController>(3)->infoLabel()->text();
    else
        text = *tour->root<NewsViewController>(0)->newArray().at(0)->fuente;
    QQuickItem *label = TestSupport::findItem<QQuickItem>(window->contentItem(), [&text](QQuickItem *item) {
        return item->inherits("QQuickText") && item->property("text").toString().endsWith(text);
    });
    QVERIFY2(label, qPrintable(text));
    QTRY_VERIFY(steady());
    const QImage shot = window->grabWindow();
    const qreal scale = shot.devicePixelRatio();
    const QRect area =
        QRectF(label->mapRectToScene(QRectF(0, 0, label->width(), label->height())).topLeft() * scale,
               QSizeF(label->width(), label->height()) * scale)
            .toRect()
            .intersected(shot.rect());
    QVERIFY(!area.isEmpty());
    QColor darkest = Qt::white;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            if (pixel.lightnessF() < darkest.lightnessF())
                darkest = pixel;
        }
    }
    const QColor surface = shot.pixelColor(area.left() - qRound(3 * scale), area.center().y());
    QVERIFY2(TestSupport::contrast(darkest, surface) >= 4.5,
             qPrintable(u"%1 on %2: %3:1"_s.arg(darkest.name(), surface.name())
                            .arg(TestSupport::contrast(darkest, surface))));
}

void GlassTest::theIllustrationTakesTheKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

// Tab goes from the list to the open question's illustration, which names itself and opens at
// Enter or Space.
void GlassTest::theIllustrationTakesTheKeyboard()
{
    QFETCH(int, key);
    QVERIFY(tourAt({400, 860}));
    QVERIFY(tour->reach(u"faq unfolded"_s));
    QTRY_VERIFY(steady());
    QQuickWindow *window = tour->view();
    auto *faqs = tour->root<FaqsViewController>(2);
    QQuickItem *list = visibleList(window, faqs);
    QVERIFY(list);
    // The keyboard on the open question's row, as the arrows leave it there.
    const RecordList<Faqs> &rows = faqs->faqsFilterArray();
    int open = 0;
    while (open < rows.size() && !rows.at(open)->expand.value_or(false))
        ++open;
    QVERIFY(open < rows.size());
    list->setProperty("currentIndex", open);
    QQuickItem *openRow = rowItem(list, open);
    QVERIFY(openRow);
    openRow->forceActiveFocus(Qt::TabFocusReason);
    QTRY_COMPARE(window->activeFocusItem(), openRow);
    QTest::keyClick(window, Qt::Key_Tab);
    QQuickItem *picture = window->activeFocusItem();
    QVERIFY(picture);
    QCOMPARE(QAccessible::queryAccessibleInterface(picture)->text(QAccessible::Name),
             faqs->imageButtonTitle());
    QTRY_VERIFY(steady());
    tour->save(u"glass"_s, u"illustration focused"_s);
    const QString drawn = framesWhileStill(window);
    QVERIFY2(drawn.isEmpty(), qPrintable(drawn));
    QTest::keyClick(window, Qt::Key(key));
    QTRY_VERIFY(qobject_cast<BDFPostPhotoViewerController *>(tour->window().topLayer()));
    tour->window().topLayer()->dismissViewController(false);
    QTRY_VERIFY(!qobject_cast<BDFPostPhotoViewerController *>(tour->window().topLayer()));
}

void GlassTest::downLeavesTheSearchForItsResults_data()
{
    QTest::addColumn<QString>("screen");
    QTest::newRow("FAQ") << u"faqs"_s;
    QTest::newRow("picker") << u"picker"_s;
}

// In a search field pressed where it shows, Down goes on to the first result, in full view.
void GlassTest::downLeavesTheSearchForItsResults()
{
    QFETCH(QString, screen);
    QVERIFY(tourAt({400, 860}));
    QVERIFY(tour->reach(screen));
    QTRY_VERIFY(steady());
    QQuickWindow *window = tour->view();
    ViewController *controller = topScreen(screen == u"faqs"_s ? 2 : 0);
    QQuickItem *page = TestSupport::findPage(window->contentItem(), controller);
    QVERIFY(page);
    QQuickItem *field = TestSupport::findItem<QQuickItem>(
        page, [](QQuickItem *item) { return item->inherits("QQuickTextField"); });
    QVERIFY(field);
    press(window, centreOf(field), Input::Mouse);
    QTRY_VERIFY(field->hasActiveFocus());
    QQuickItem *list = visibleList(window, controller);
    QVERIFY(list);

    QTest::keyClick(window, Qt::Key_Down);
    QTRY_VERIFY(list->hasActiveFocus());
    QCOMPARE(list->property("currentIndex").toInt(), 0);
    QTRY_VERIFY(steady());
    QQuickItem *first = rowItem(list, 0);
    QVERIFY(first);
    const QRectF shown = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
    const QRectF row = first->mapRectToScene(QRectF(0, 0, first->width(), first->height()));
    QVERIFY2(shown.contains(row), qPrintable(u"row at %1..%2, list %3..%4"_s.arg(row.top())
                                                 .arg(row.bottom())
                                                 .arg(shown.top())
                                                 .arg(shown.bottom())));
    // Right after the keystroke, left alone, the list draws nothing.
    const QString drawn = framesWhileStill(window);
    QVERIFY2(drawn.isEmpty(), qPrintable(drawn));
}

void GlassTest::aPushedScreenTakesTheKeyboard_data()
{
    pressRows();
}

// The framing screen, opened from its button, has the keyboard on its first control: one Tab
// reaches the community's box, and the reset button is a few Tabs away, not past the tab bar.
void GlassTest::aPushedScreenTakesTheKeyboard()
{
    QFETCH(Input, input);
    QVERIFY(tourAt({400, 860}));
    QVERIFY(tour->reach(u"news"_s));
    QTRY_VERIFY(steady());
    QQuickWindow *window = tour->view();
    const QString framing = tour->root<NewsViewController>(0)->navigationItem()->rightButton()->title();
    QQuickItem *button = shownWithText(window->contentItem(), "QQuickToolButton", framing);
    QVERIFY(button);
    press(window, centreOf(button), input);
    QTRY_VERIFY(qobject_cast<FilterViewController *>(topScreen(0)));
    QTRY_VERIFY(steady());
    auto *filter = qobject_cast<FilterViewController *>(topScreen(0));
    QQuickItem *page = TestSupport::findPage(window->contentItem(), filter);
    QVERIFY(page);
    QVERIFY2(page->isAncestorOf(window->activeFocusItem()),
             window->activeFocusItem() ? window->activeFocusItem()->metaObject()->className() : "nothing");
    const QString reset = filter->resetButton()->title();
    int tabs = 0;
    for (; tabs < 10 && window->activeFocusItem()->property("text").toString() != reset; ++tabs) {
        QTest::keyClick(window, Qt::Key_Tab);
        QVERIFY2(page->isAncestorOf(window->activeFocusItem()),
                 qPrintable(u"Tab %1 left the screen for %2"_s.arg(tabs + 1).arg(
                     QString::fromLatin1(window->activeFocusItem()->metaObject()->className()))));
    }
    QVERIFY2(tabs <= 4, qPrintable(u"%1 Tabs to the reset button"_s.arg(tabs)));
}

void GlassTest::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    for (const char *button : {"framing", "back", "reset", "send"}) {
        QTest::addRow("%s, Return", button) << QString::fromLatin1(button) << int(Qt::Key_Return);
        QTest::addRow("%s, keypad Enter", button) << QString::fromLatin1(button) << int(Qt::Key_Enter);
    }
}

// Reached with Tab alone, a button goes off at Enter, or the keypad's, as it does at Space.
void GlassTest::enterPressesTheFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QVERIFY(tourAt({400, 860}));
    const QString screen = button == u"framing"_s ? u"news"_s
                           : button == u"send"_s  ? u"contact"_s
                                                  : u"filter"_s;
    QVERIFY(tour->reach(screen));
    QTRY_VERIFY(steady());
    QQuickWindow *window = tour->view();
    auto *filter = qobject_cast<FilterViewController *>(topScreen(0));
    const QString text = button == u"framing"_s
                             ? tour->root<NewsViewController>(0)->navigationItem()->rightButton()->title()
                         : button == u"back"_s  ? tour->stack(0)->backTitle()
                         : button == u"reset"_s ? filter->resetButton()->title()
                                                : tour->root<ContactViewController>(3)->sendButton()->title();
    // The back button bears the title of the screen it goes back to, as that screen's tab does.
    const bool onTheBar = button == u"framing"_s || button == u"back"_s;
    QQuickItem *target =
        shownWithText(window->contentItem(), onTheBar ? "QQuickToolButton" : "QQuickAbstractButton", text);
    QVERIFY2(target, qPrintable(text));
    for (int tabs = 0; window->activeFocusItem() != target && tabs < 40; ++tabs)
        QTest::keyClick(window, Qt::Key_Tab);
    QCOMPARE(window->activeFocusItem(), target);
    if (onTheBar) {
        // On the green bar the ring shows: where it runs, 3 px in from the button's edge, the
        // pixel stands out from the bar beside the button (at least 3:1).
        QTRY_VERIFY(steady());
        const QImage shot = window->grabWindow();
        tour->save(u"glass"_s, u"focus ring "_s + button);
        const qreal scale = shot.devicePixelRatio();
        const QPointF edge = target->mapToScene(QPointF(3.5, target->height() / 2));
        const QPointF beside = target->mapToScene(QPointF(button == u"back"_s ? target->width() + 2 : -2, 4));
        const QColor ring = shot.pixelColor((edge * scale).toPoint());
        const QColor bar = shot.pixelColor((beside * scale).toPoint());
        QVERIFY2(TestSupport::contrast(ring, bar) >= 3,
                 qPrintable(u"ring %1 on bar %2"_s.arg(ring.name(), bar.name())));
    }

    QTest::keyClick(window, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    if (button == u"framing"_s)
        QTRY_VERIFY(qobject_cast<FilterViewController *>(topScreen(0)));
    else if (button == u"send"_s)
        // An empty form: the alert that says what is missing.
        QTRY_VERIFY(tour->window().currentAlert());
    else
        QTRY_COMPARE(topScreen(0), tour->root<NewsViewController>(0));
}

void GlassTest::theFocusedRowIsInFullView_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QSize>("size");
    for (const QSize size : {QSize(400, 860), QSize(1280, 520)}) {
        QTest::addRow("news %dx%d", size.width(), size.height()) << u"news"_s << 0 << size;
        QTest::addRow("publications %dx%d", size.width(), size.height()) << u"publications"_s << 1 << size;
        QTest::addRow("FAQ %dx%d", size.width(), size.height()) << u"faqs"_s << 2 << size;
    }
}

// Down after Down, the row with the keyboard is wholly in the list, never under the tab bar.
void GlassTest::theFocusedRowIsInFullView()
{
    QFETCH(QString, screen);
    QFETCH(int, tab);
    QFETCH(QSize, size);
    QVERIFY(tourAt(size));
    QVERIFY(tour->reach(screen));
    QTRY_VERIFY(steady());
    QQuickWindow *window = tour->view();
    QQuickItem *list = visibleList(window, topScreen(tab));
    QVERIFY(list);
    for (int tabs = 0; tabs < 12 && !list->hasActiveFocus(); ++tabs)
        QTest::keyClick(window, Qt::Key_Tab);
    QVERIFY(list->hasActiveFocus());
    const QRectF shown = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
    const int rows = std::min(8, list->property("count").toInt() - 1);
    for (int down = 1; down <= rows; ++down) {
        QTest::keyClick(window, Qt::Key_Down);
        QTRY_COMPARE(list->property("currentIndex").toInt(), down);
        QTRY_VERIFY(steady());
        QQuickItem *row = rowItem(list, down);
        QVERIFY(row);
        const QRectF rect = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
        QVERIFY2(shown.contains(rect), qPrintable(u"row %1 at %2..%3, list %4..%5"_s.arg(down)
                                                      .arg(rect.top())
                                                      .arg(rect.bottom())
                                                      .arg(shown.top())
                                                      .arg(shown.bottom())));
    }
}

// The keyboard down the news, the framing screen opened and left with Escape: the news loads
// anew from the top, and the keyboard is on the first row, in view, not on a row below the window.
void GlassTest::aLoadGivesTheKeyboardToTheFirstRow()
{
    QVERIFY(tourAt({400, 860}));
    QVERIFY(tour->reach(u"news"_s));
    QTRY_VERIFY(steady());
    QQuickWindow *window = tour->view();
    auto *news = tour->root<NewsViewController>(0);
    QQuickItem *list = visibleList(window, news);
    QVERIFY(list);
    for (int tabs = 0; tabs < 12 && !list->hasActiveFocus(); ++tabs)
        QTest::keyClick(window, Qt::Key_Tab);
    QVERIFY(list->hasActiveFocus());
    for (int down = 0; down < 4; ++down)
        QTest::keyClick(window, Qt::Key_Down);
    QTRY_COMPARE(list->property("currentIndex").toInt(), 4);
    QTRY_VERIFY(steady());

    const QString framing = news->navigationItem()->rightButton()->title();
    QQuickItem *button = shownWithText(window->contentItem(), "QQuickToolButton", framing);
    QVERIFY(button);
    press(window, centreOf(button), Input::Mouse);
    QTRY_VERIFY(qobject_cast<FilterViewController *>(topScreen(0)));
    QTRY_VERIFY(steady());
    QSignalSpy loaded(news, &NewsViewController::newsLoaded);
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_COMPARE(topScreen(0), news);
    QTRY_COMPARE(loaded.size(), 1);
    QTRY_VERIFY(steady());
    QTRY_VERIFY(list->hasActiveFocus());
    QCOMPARE(list->property("currentIndex").toInt(), 0);
    QQuickItem *first = rowItem(list, 0);
    QVERIFY(first);
    const QRectF shown = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
    QVERIFY(shown.contains(first->mapRectToScene(QRectF(0, 0, first->width(), first->height()))));
}

void GlassTest::aPushedListTakesTheFirstTab_data()
{
    pressRows();
}

// A type pressed opens its publications, a list; the first Tab goes to that list, not past the
// screen to the tab bar, nor from a row of the tab shown before.
void GlassTest::aPushedListTakesTheFirstTab()
{
    QFETCH(Input, input);
    QVERIFY(tourAt({400, 860}));
    QVERIFY(tour->showTab(1));
    QVERIFY(tour->reach(u"publications"_s));
    QTRY_VERIFY(steady());
    QQuickWindow *window = tour->view();
    QQuickItem *types = visibleList(window, topScreen(1));
    QVERIFY(types);
    QQuickItem *first = rowItem(types, 0);
    QVERIFY(first);
    press(window, centreOf(first), input);
    QTRY_VERIFY(topScreen(1) != tour->stack(1)->rootViewController());
    QTRY_VERIFY(steady());
    QQuickItem *list = visibleList(window, topScreen(1));
    QVERIFY(list);
    QTest::keyClick(window, Qt::Key_Tab);
    QTRY_VERIFY2(list->hasActiveFocus(), window->activeFocusItem()
                                             ? window->activeFocusItem()->metaObject()->className()
                                             : "nothing");
}

// The news header, as drawn and as read out, names what the news are asked for: a level left
// open names nothing, though the file may still hold the name chosen for it before.
void GlassTest::theHeaderNamesTheLevelsAskedFor_data()
{
    QTest::addColumn<QStringList>("ids");   // id_comunidad, id_provincia, id_sector
    QTest::addColumn<QStringList>("names"); // nombre_comunidad, nombre_provincia, nombre_sector
    QTest::addColumn<QString>("header");
    // "Comunidad de Madrid" and "Madrid" chosen, then all communities.
    QTest::newRow("all communities after a province")
        << QStringList{u""_s, u""_s, u""_s} << QStringList{u""_s, u"Madrid"_s, u""_s}
        << u"Todas las noticias"_s;
    QTest::newRow("open levels' names from an older save")
        << QStringList{u""_s, u""_s, u""_s}
        << QStringList{u"Comunidad de pruebas 64 bits"_s, u"Madrid"_s, u""_s} << u"Todas las noticias"_s;
    QTest::newRow("a community, its last province's name left behind")
        << QStringList{u"13"_s, u""_s, u""_s} << QStringList{u"Comunidad de Madrid"_s, u"Madrid"_s, u""_s}
        << u"Comunidad de Madrid"_s;
}

void GlassTest::theHeaderNamesTheLevelsAskedFor()
{
    QFETCH(QStringList, ids);
    QFETCH(QStringList, names);
    QFETCH(QString, header);
    tour.reset();
    QVERIFY(tourAt({400, 860}));
    // The file as this start finds it, read when the news screen first comes.
    const QStringList idKeys{PreferenceKeys::idComunidad, PreferenceKeys::idProvincia,
                             PreferenceKeys::idSector};
    const QStringList nameKeys{PreferenceKeys::nombreComunidad, PreferenceKeys::nombreProvincia,
                               PreferenceKeys::nombreSector};
    PreferenceStore &store = PreferenceStore::standard();
    for (int level = 0; level < 3; ++level) {
        store.setObject(ids.at(level), idKeys.at(level));
        store.setObject(names.at(level), nameKeys.at(level));
    }
    store.synchronize();
    QVERIFY(tour->reach(u"news"_s));
    QTRY_VERIFY(steady());
    QQuickItem *shown = shownWithText(tour->view()->contentItem(), "QQuickText", header);
    QVERIFY2(shown, qPrintable(tour->root<NewsViewController>(0)->framingLabel()->text()));
    QAccessibleInterface *readOut = QAccessible::queryAccessibleInterface(shown);
    QVERIFY(readOut);
    QCOMPARE(readOut->text(QAccessible::Name), header);
    tour->save(u"glass"_s, u"header "_s + QString::fromLatin1(QTest::currentDataTag()));
    tour.reset();
}

QTEST_MAIN(GlassTest)
#include "tst_glass.moc"

/*
 * Runs the small helpers against the real preference store, alert queue, label and progress
 * overlay, and compares what those objects then report. Many tests are driven by tables: a _data
 * function fills the rows and its partner fetches one row at a time. The store and the overlay are
 * shared by the whole process, so init() gives each row a new home and a new store with the
 * overlay down, and cleanup() takes them away again before it looks for warnings. A test can
 * therefore start from no stored language and no load under way.
 */
#include "helpers/Alerts.h"
#include "helpers/Colors.h"
#include "helpers/Images.h"
#include "helpers/LabelStyle.h"
#include "helpers/Localization.h"
#include "helpers/OverlaySettings.h"
#include "helpers/PreferenceKeys.h"
#include "helpers/ShownText.h"
#include "helpers/TextSearch.h"
#include "platform/PreferenceStore.h"
#include "ui/AlertController.h"
#include "ui/AppWindow.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/ProgressOverlay.h"
#include "ui/ViewController.h"

#include "TestSupport.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString kErrorMessage = u"Parece que ha habido algún problema. Vuelve a intentarlo en un rato"_s;

// Takes a QVariant rather than a QString so that rows can also store values of the wrong type,
// such as a number or a list.
void setLanguage(const QVariant &language)
{
    PreferenceStore::standard().setValue(language, PreferenceKeys::language);
}

// The overlay is one instance for the whole run; each case starts with it down.
void putOverlayDown()
{
    // Without a token, hide() ends every load at once, so one call is enough even when a failed
    // test left several open.
    ProgressOverlay::shared().hide();
}

} // namespace

class TestHelpers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::recordWarnings(); }
    void init()
    {
        // The home comes first: the store is dropped once the new home stands, so that the next
        // standard() opens inside it.
        m_home = std::make_unique<TestSupport::IsolatedHome>();
        PreferenceStore::resetStandard();
        putOverlayDown();
    }
    void cleanup()
    {
        // This goes in the reverse order of init(), so the store is gone before its home. The
        // warnings are looked at last, which makes those raised by the clearing up count as well.
        putOverlayDown();
        PreferenceStore::resetStandard();
        m_home.reset();
        QUELVORA_NO_WARNINGS();
    }

    void lookup_data();
    void lookup();
    void nullKeyIsTheNullText();
    void lookupFollowsALanguageChange();
    void interfaceLanguage_data();
    void interfaceLanguage();

    void colour_data();
    void colour();

    void solidImage_data();
    void solidImage();

    void paragraphStyle();

    void errorAlert_data();
    void errorAlert();
    void messageAlert();
    void alertsShowOneAtATime();
    void alertWithoutAWindowShowsNothing();

    void overlayShowAndHide();
    void overlayKeepsTheFirstText();
    void autorotationFollowsTheOverlay();
    void overlaySettings_data();
    void overlaySettings();

    void search_data();
    void search();

    void boundedText_data();
    void boundedText();

private:
    // Held by pointer so that init() can make a new home for each row and cleanup() can end it at
    // a chosen moment.
    std::unique_ptr<TestSupport::IsolatedHome> m_home;
};

void TestHelpers::lookup_data()
{
    QTest::addColumn<QVariant>("language"); // invalid: no preference
    QTest::addColumn<QByteArray>("key");    // UTF-8, as the sources mark it
    QTest::addColumn<QString>("expected");

    QTest::newRow("no language") << QVariant() << QByteArray("Cargando") << u"Cargando"_s;
    QTest::newRow("en") << QVariant(u"en"_s) << QByteArray("Cargando") << u"Loading"_s;
    QTest::newRow("en, non-ASCII key")
        << QVariant(u"en"_s) << kErrorMessage.toUtf8()
        << u"Something seems to have gone wrong. Please try again in a while"_s;
    // A text without an entry comes back as the key itself, which is the Spanish wording.
    QTest::newRow("en, no entry") << QVariant(u"en"_s) << QByteArray("Texto sin traducción")
                                  << u"Texto sin traducción"_s;
    QTest::newRow("en, empty key") << QVariant(u"en"_s) << QByteArray("") << QString();
    QTest::newRow("ca") << QVariant(u"ca"_s) << QByteArray("Cargando") << u"Carregant"_s;
    QTest::newRow("es, the source language") << QVariant(u"es"_s) << QByteArray("Cargando") << u"Cargando"_s;
    QTest::newRow("unknown language") << QVariant(u"xx"_s) << QByteArray("Cargando") << u"Cargando"_s;
    // The stored language picks a table by name, so this row and the next hold values shaped like
    // paths. They must count as unknown languages, even where the path ends in the name of a
    // language that has a table.
    QTest::newRow("path in the name") << QVariant(u"../etc"_s) << QByteArray("Cargando") << u"Cargando"_s;
    QTest::newRow("resource path") << QVariant(u":/i18n/quelvora_en"_s) << QByteArray("Cargando")
                                   << u"Cargando"_s;
    QTest::newRow("empty language") << QVariant(QString()) << QByteArray("Cargando") << u"Cargando"_s;
    // QVariant::toString() would turn these bytes, and the list of one text further down, into
    // "en". The expected Spanish shows that the stored type counts, not what the value could be
    // converted to.
    QTest::newRow("bytes, not a text")
        << QVariant(QByteArray("en")) << QByteArray("Cargando") << u"Cargando"_s;
    QTest::newRow("number, not a text") << QVariant(7) << QByteArray("Cargando") << u"Cargando"_s;
    QTest::newRow("list, not a text")
        << QVariant(QStringList{u"en"_s}) << QByteArray("Cargando") << u"Cargando"_s;
}

void TestHelpers::lookup()
{
    QFETCH(QVariant, language);
    QFETCH(QByteArray, key);
    QFETCH(QString, expected);

    // An invalid variant marks a row without a preference. Nothing is written then, which is not
    // the same as storing an empty value.
    if (language.isValid())
        setLanguage(language);
    QCOMPARE(localized(key.constData()), expected);
}

void TestHelpers::nullKeyIsTheNullText()
{
    setLanguage(u"en"_s);
    // QCOMPARE takes a null and an empty QString as equal, so isNull() is asked directly.
    QVERIFY(localized(nullptr).isNull());
}

void TestHelpers::lookupFollowsALanguageChange()
{
    // This lookup runs before a language is stored, so a helper that kept its first answer or its
    // first table would fail at the next comparison.
    QCOMPARE(localized("Cargando"), u"Cargando"_s);
    setLanguage(u"en"_s);
    QCOMPARE(localized("Cargando"), u"Loading"_s);
    // Going from a known language to an unknown one must drop the English table, not leave it in
    // use.
    setLanguage(u"xx"_s);
    QCOMPARE(localized("Cargando"), u"Cargando"_s);
    setLanguage(u"en"_s);
    QCOMPARE(localized("Cargando"), u"Loading"_s);

    // A store opened again from the file reads the language the last run left there.
    QVERIFY(PreferenceStore::standard().synchronize());
    PreferenceStore::resetStandard();
    // This key was not looked up earlier in the test, so the answer cannot be a remembered text:
    // it needs the language read back from the file.
    QCOMPARE(localized("Ups!"), u"Oops!"_s);
}

void TestHelpers::interfaceLanguage_data()
{
    QTest::addColumn<QVariant>("preference"); // invalid: none stored
    QTest::addColumn<QStringList>("desktop"); // as QLocale::uiLanguages() lists them
    QTest::addColumn<QString>("expected");

    const QStringList basque{u"eu"_s, u"eu-Latn-ES"_s, u"eu-ES"_s};
    QTest::newRow("Basque desktop") << QVariant() << basque << u"eu"_s;
    // The list is walked in order. The three French entries have no match, then gl-ES matches by
    // its language part, so the later eu is not reached.
    QTest::newRow("the first the app has, in the person's order")
        << QVariant() << QStringList{u"fr"_s, u"fr-Latn-FR"_s, u"fr-FR"_s, u"gl-ES"_s, u"gl"_s, u"eu"_s}
        << u"gl"_s;
    // Spanish counts as a language the app has, although it is the source language, so the Basque
    // behind it is not taken.
    QTest::newRow("Spanish first") << QVariant() << QStringList{u"es-ES"_s, u"es"_s, u"eu"_s} << u"es"_s;
    QTest::newRow("a region the tables do not name") << QVariant() << QStringList{u"en-AU"_s} << u"en"_s;
    // Neither capitals nor the kind of separator matter: CA_ES is read as ca.
    QTest::newRow("written with an underscore and capitals")
        << QVariant() << QStringList{u"CA_ES"_s} << u"ca"_s;
    QTest::newRow("none the app has: Spanish") << QVariant() << QStringList{u"fr-FR"_s, u"fr"_s} << u"es"_s;
    QTest::newRow("C locale: Spanish") << QVariant() << QStringList{u"C"_s} << u"es"_s;
    QTest::newRow("no desktop languages: Spanish") << QVariant() << QStringList{} << u"es"_s;
    QTest::newRow("a choice goes first") << QVariant(u"en"_s) << basque << u"en"_s;
    QTest::newRow("Spanish chosen on a Basque desktop") << QVariant(u"es"_s) << basque << u"es"_s;
    // A choice the app cannot serve does not lead straight to Spanish. The desktop list is asked
    // next, and here it gives eu.
    QTest::newRow("a choice without a table is none") << QVariant(u"fr"_s) << basque << u"eu"_s;
    QTest::newRow("an empty choice is none") << QVariant(QString()) << basque << u"eu"_s;
    QTest::newRow("a number is no choice") << QVariant(7) << basque << u"eu"_s;
}

void TestHelpers::interfaceLanguage()
{
    QFETCH(QVariant, preference);
    QFETCH(QStringList, desktop);
    QFETCH(QString, expected);
    // The leading :: is needed, because inside the class the plain name finds this test method and
    // hides the free function. overlaySettings() further down needs it for the same reason.
    QCOMPARE(::interfaceLanguage(preference, desktop), expected);
}

void TestHelpers::colour_data()
{
    QTest::addColumn<qint64>("number");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");

    QTest::newRow("placeholder grey") << qint64(0xEBEBEB) << 235 << 235 << 235;
    // Only the low 24 bits count: 0x1EBEBEB without bit 24 is 0xEBEBEB, the same grey as the row
    // above.
    QTest::newRow("bits above 24") << qint64(0x1EBEBEB) << 235 << 235 << 235;
    QTest::newRow("high bits only") << qint64(0x7F000000) << 0 << 0 << 0;
    // As a 64-bit number, -1 has every bit set, so its low 24 bits are 0xFFFFFF, which is white.
    QTest::newRow("all 64 bits") << qint64(-1) << 255 << 255 << 255;
    QTest::newRow("black") << qint64(0) << 0 << 0 << 0;
    QTest::newRow("red") << qint64(0xFF0000) << 255 << 0 << 0;
    // Three different bytes show up a swap of channels, which a grey with equal bytes would hide.
    QTest::newRow("channel order") << qint64(0x123456) << 0x12 << 0x34 << 0x56;
}

void TestHelpers::colour()
{
    QFETCH(qint64, number);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);

    const QColor colour = colorFromRGB(number);
    QVERIFY(colour.isValid());
    // redF() gives a float, so the quotient is narrowed to float and QCOMPARE can apply its
    // tolerance. For the placeholder grey this is 235 / 255, about 0.9216.
    QCOMPARE(colour.redF(), float(red / 255.0));
    QCOMPARE(colour.greenF(), float(green / 255.0));
    QCOMPARE(colour.blueF(), float(blue / 255.0));
    QCOMPARE(colour.alphaF(), 1.0f);
    // Masking the number beforehand must change nothing. For 0x7F000000 the mask leaves 0, so both
    // sides are black.
    QCOMPARE(colour, colorFromRGB(number & 0xFFFFFF));
}

void TestHelpers::solidImage_data()
{
    QTest::addColumn<QSizeF>("points");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QSize>("pixels"); // empty: null image

    QTest::newRow("1x1 at 2") << QSizeF(1, 1) << qreal(2) << QSize(2, 2);
    QTest::newRow("1x1 at 1") << QSizeF(1, 1) << qreal(1) << QSize(1, 1);
    QTest::newRow("3x2 at 3") << QSizeF(3, 2) << qreal(3) << QSize(9, 6);
    // A part of a pixel is rounded up: 1.5 points at 1 need 2 pixels, so the image is never
    // smaller than the area asked for.
    QTest::newRow("fraction of a pixel covers it") << QSizeF(1.5, 1) << qreal(1) << QSize(2, 1);
    const qreal screenScale = QGuiApplication::primaryScreen()->devicePixelRatio();
    // A scale of 0 asks for the scale of the primary screen, so the expected size is worked out at
    // run time and the row holds on different displays.
    QTest::newRow("screen scale") << QSizeF(1, 1) << qreal(0) << QSize(1, 1) * screenScale;
    // QSize() is -1 by -1, and isEmpty() is true for it, which sends this row and the two after it
    // to the null check. One side of zero or less is enough.
    QTest::newRow("empty") << QSizeF(0, 0) << qreal(2) << QSize();
    QTest::newRow("no width") << QSizeF(0, 5) << qreal(2) << QSize();
    QTest::newRow("negative") << QSizeF(-1, 1) << qreal(2) << QSize();
}

void TestHelpers::solidImage()
{
    QFETCH(QSizeF, points);
    QFETCH(qreal, scale);
    QFETCH(QSize, pixels);

    const QColor grey = colorFromRGB(0xEBEBEB);
    const QImage image = solidColorImage(grey, points, scale);
    if (pixels.isEmpty()) {
        QVERIFY(image.isNull());
        // A null image has no size or pixels to compare, so the row ends here.
        return;
    }
    QCOMPARE(image.size(), pixels);
    // A plain bitmap: its size in points is its size in pixels.
    QCOMPARE(image.devicePixelRatio(), 1.0);
    // Each pixel is read, so an edge left unfilled or blended would show. rgba() compares 8 bits a
    // channel, not the 16 bits that QColor holds.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(image.pixelColor(x, y).rgba(), grey.rgba());
    }
}

void TestHelpers::paragraphStyle()
{
    Label label;
    QSignalSpy changes(&label, &Label::paragraphStyleChanged);

    // A label without text takes no style. The count of 0 shows that the style was not set for a
    // moment and then taken back either.
    applyParagraphStyle(&label, Label::AlignCenter, 5, 0);
    QVERIFY(!label.hasParagraphStyle());
    QCOMPARE(changes.size(), 0);
    // A null label must simply be passed over; there is nothing to compare but that the call
    // returns.
    applyParagraphStyle(nullptr, Label::AlignCenter, 5, 0);

    label.setText(u"Restablecer filtros"_s);
    applyParagraphStyle(&label, Label::AlignCenter, 5, 0);
    QVERIFY(label.hasParagraphStyle());
    QCOMPARE(label.alignment(), int(Label::AlignCenter));
    QCOMPARE(label.lineSpacing(), 5.0);
    QCOMPARE(label.lineHeightMultiple(), 0.0);
    QCOMPARE(label.text(), u"Restablecer filtros"_s);

    applyParagraphStyle(&label, Label::AlignLeft, 3, 1.5);
    QCOMPARE(label.alignment(), int(Label::AlignLeft));
    QCOMPARE(label.lineSpacing(), 3.0);
    QCOMPARE(label.lineHeightMultiple(), 1.5);

    // Once the text is gone, a new style is not taken and the old one holds.
    label.setText(QString());
    // The count is taken after the text is cleared, because clearing it may emit the signal too.
    // Only signals from the next call matter here.
    const qsizetype before = changes.size();
    applyParagraphStyle(&label, Label::AlignCenter, 9, 2);
    QCOMPARE(changes.size(), before);
    QCOMPARE(label.alignment(), int(Label::AlignLeft));
    QCOMPARE(label.lineSpacing(), 3.0);
}

void TestHelpers::errorAlert_data()
{
    QTest::addColumn<QVariant>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");

    QTest::newRow("Spanish") << QVariant() << u"Ups!"_s << kErrorMessage;
    QTest::newRow("en") << QVariant(u"en"_s) << u"Oops!"_s
                        << u"Something seems to have gone wrong. Please try again in a while"_s;
}

void TestHelpers::errorAlert()
{
    QFETCH(QVariant, language);
    QFETCH(QString, title);
    QFETCH(QString, message);
    if (language.isValid())
        setLanguage(language);

    // The screen is never put into the window. That the window exists is enough for the alert to
    // reach its queue.
    AppWindow window;
    ViewController screen(u"TestPage"_s);
    showErrorAlert(&screen);

    QCOMPARE(window.pendingAlertCount(), 1);
    const AlertController *alert = window.currentAlert();
    QVERIFY(alert);
    QCOMPARE(alert->title(), title);
    QCOMPARE(alert->message(), message);
    // "OK" is never looked up.
    QCOMPARE(alert->actionTitles(), QStringList{u"OK"_s});
    // The only action has the cancel style and is also the default, so both indexes below are 0.
    // In the message alert the action has the plain style, and there the cancel index is -1.
    QCOMPARE(alert->actions().first().style, AlertController::ActionStyle::Cancel);
    QCOMPARE(alert->cancelActionIndex(), 0);
    QCOMPARE(alert->defaultActionIndex(), 0);
    // The same look as the message alert: the style's accent on its button.
    QVERIFY(!alert->hasTintColor());

    // The number is the place of the answered action in actions(), here the only one. The answer
    // takes the alert off the queue.
    window.respondToAlert(0);
    QCOMPARE(window.pendingAlertCount(), 0);
    QVERIFY(!window.currentAlert());
}

void TestHelpers::messageAlert()
{
    // The texts are shown as given, even with a language that would translate them.
    setLanguage(u"en"_s);
    AppWindow window;
    ViewController screen(u"TestPage"_s);
    showMessageAlert(&screen, u"Cargando"_s, u"Mensaje\ncon dos líneas"_s);

    const AlertController *alert = window.currentAlert();
    QVERIFY(alert);
    QCOMPARE(alert->title(), u"Cargando"_s);
    QCOMPARE(alert->message(), u"Mensaje\ncon dos líneas"_s);
    QCOMPARE(alert->actionTitles(), QStringList{u"OK"_s});
    QCOMPARE(alert->actions().first().style, AlertController::ActionStyle::Default);
    // -1 says that the alert has no cancel action. The default index is still 0, since the single
    // action is the one to preselect.
    QCOMPARE(alert->cancelActionIndex(), -1);
    QCOMPARE(alert->defaultActionIndex(), 0);
    QVERIFY(!alert->hasTintColor());
}

void TestHelpers::alertsShowOneAtATime()
{
    AppWindow window;
    ViewController screen(u"TestPage"_s);
    // The spy is set up before the first alert, so it counts that one as well: 1 when it comes up,
    // still 1 when the second joins the queue, and 2 when the answer brings the second forward.
    QSignalSpy changes(&window, &AppWindow::currentAlertChanged);

    showErrorAlert(&screen);
    AlertController *first = window.currentAlert();
    showMessageAlert(&screen, u"Título"_s, u"Mensaje"_s);
    QCOMPARE(window.pendingAlertCount(), 2);
    // The later alert waits behind the first and does not replace it, so the pointer must be the
    // same.
    QCOMPARE(window.currentAlert(), first);
    QCOMPARE(changes.size(), 1);

    window.respondToAlert(0);
    QCOMPARE(window.pendingAlertCount(), 1);
    QVERIFY(window.currentAlert());
    QCOMPARE(window.currentAlert()->title(), u"Título"_s);
    QCOMPARE(changes.size(), 2);

    window.respondToAlert(0);
    QCOMPARE(window.pendingAlertCount(), 0);
    QVERIFY(!window.currentAlert());
}

void TestHelpers::alertWithoutAWindowShowsNothing()
{
    {
        // The inner scope destroys the screen before the window below is made. An alert kept back
        // for later would then belong to a screen that is gone.
        ViewController screen(u"TestPage"_s);
        // A window left over from another test would take the alerts and make the rest of this
        // test meaningless.
        QVERIFY(!AppWindow::current());
        showErrorAlert(&screen);
        showMessageAlert(&screen, u"Título"_s, u"Mensaje"_s);
    }
    showErrorAlert(nullptr);
    showMessageAlert(nullptr, u"Título"_s, u"Mensaje"_s);

    // A window made afterwards has nothing left over to show.
    AppWindow window;
    QCOMPARE(window.pendingAlertCount(), 0);
}

void TestHelpers::overlayShowAndHide()
{
    ProgressOverlay &overlay = ProgressOverlay::shared();
    QSignalSpy changes(&overlay, &ProgressOverlay::shownChanged);
    ViewController news(u"TestPage"_s);
    ViewController faqs(u"TestPage"_s);

    // Hiding an overlay that is down is no change, so no signal may come from it.
    overlay.hide();
    QVERIFY(!overlay.isShown());
    QCOMPARE(changes.size(), 0);

    // Two loads of one screen, then one of another: the box is each screen's until its last
    // load ends.
    const auto first = overlay.show(u"Cargando"_s, &news);
    // Each show() gives a token of its own, even for the same screen and text, and hide() with
    // that token ends just that load.
    const auto second = overlay.show(u"Cargando"_s, &news);
    QVERIFY(overlay.isShown());
    QVERIFY(news.showsProgress());
    // The signal tells of the overlay going up or down, not of single loads. It stays at 1 through
    // all three shows and reaches 2 at the last hide.
    QCOMPARE(changes.size(), 1);
    const auto other = overlay.show(u"Cargando"_s, &faqs);
    QVERIFY(faqs.showsProgress());

    overlay.hide(first);
    QVERIFY(news.showsProgress());
    overlay.hide(second);
    // A token counts once. If the repeat were taken as the end of another load, the overlay would
    // go down while the other screen is still loading.
    overlay.hide(second);
    QVERIFY(!news.showsProgress());
    QVERIFY(faqs.showsProgress());
    QVERIFY(overlay.isShown());
    QCOMPARE(changes.size(), 1);
    overlay.hide(other);
    QVERIFY(!overlay.isShown());
    QVERIFY(!faqs.showsProgress());
    QCOMPARE(changes.size(), 2);

    // A screen gone while it loads shows nowhere; its load's end still takes the box away.
    auto *gone = new ViewController(u"TestPage"_s);
    // The load is known by its token and not by its screen, so it can still be ended after the
    // screen is deleted.
    const auto orphan = overlay.show(u"Cargando"_s, gone);
    delete gone;
    QVERIFY(overlay.isShown());
    overlay.hide(orphan);
    QVERIFY(!overlay.isShown());
}

void TestHelpers::overlayKeepsTheFirstText()
{
    ProgressOverlay &overlay = ProgressOverlay::shared();
    overlay.show(u"A"_s, nullptr);
    overlay.show(u"B"_s, nullptr);
    QCOMPARE(overlay.text(), u"A"_s);

    // Settings applied while it is up do not change the text on show either.
    ProgressOverlay::Settings settings = overlay.settings();
    settings.text = u"C"_s;
    overlay.configure(settings);
    QCOMPARE(overlay.text(), u"A"_s);

    // Both loads end here, and with them the hold on the first text. The next show() starts afresh
    // and its own text is taken.
    overlay.hide();
    overlay.show(u"B"_s, nullptr);
    QCOMPARE(overlay.text(), u"B"_s);
}

void TestHelpers::autorotationFollowsTheOverlay()
{
    NavigationController navigation(new ViewController(u"TestPage"_s));
    QVERIFY(navigation.shouldAutorotate());
    ProgressOverlay::shared().show(u"Cargando"_s, nullptr);
    QVERIFY(!navigation.shouldAutorotate());
    ProgressOverlay::shared().show(u"Cargando"_s, nullptr);
    // One hide() without a token undoes both shows, so rotation is allowed again at once and not
    // after a second call.
    ProgressOverlay::shared().hide();
    QVERIFY(navigation.shouldAutorotate());
}

void TestHelpers::overlaySettings_data()
{
    QTest::addColumn<QVariant>("language");
    QTest::addColumn<QString>("text");

    QTest::newRow("Spanish") << QVariant() << u"Cargando"_s;
    QTest::newRow("en") << QVariant(u"en"_s) << u"Loading"_s;
}

void TestHelpers::overlaySettings()
{
    QFETCH(QVariant, language);
    QFETCH(QString, text);
    if (language.isValid())
        setLanguage(language);

    // The overlay's words follow the language; configured while down, it takes them as its own.
    const ProgressOverlay::Settings settings = ::overlaySettings();
    QCOMPARE(settings.text, text);
    // An answer that comes at once draws no box.
    QVERIFY(settings.graceInterval >= std::chrono::milliseconds(100));
    ProgressOverlay::shared().configure(settings);
    QCOMPARE(ProgressOverlay::shared().text(), text);
}

void TestHelpers::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("found");

    const QString precomposed = u"Evaluación de riesgos en Ávila"_s;
    // Form D splits an accented letter into its base and a combining mark, so Á becomes A and
    // U+0301. The two texts look the same but differ unit by unit, and a plain comparison would
    // miss the match.
    const QString decomposed = precomposed.normalized(QString::NormalizationForm_D);
    QTest::newRow("case ignored") << precomposed << u"EVALUACIÓN"_s << true;
    // Case is folded but accents are not, so a plain a does not find Á.
    QTest::newRow("accents count") << precomposed << u"avila"_s << false;
    QTest::newRow("decomposed text") << decomposed << u"ávila"_s << true;
    QTest::newRow("decomposed query") << precomposed << u"a\u0301vila"_s << true;
    // Lowercasing İ gives two code points, i and U+0307, so a folded text can be longer than its
    // original. The query is already written in that form.
    QTest::newRow("lowercasing decomposes") << u"İZMİR"_s << u"i\u0307zmi\u0307r"_s << true;
    QTest::newRow("absent") << precomposed << u"ruido"_s << false;
    // Every text contains the empty one, so an empty query filters nothing out.
    QTest::newRow("empty query") << precomposed << QString() << true;
    QTest::newRow("empty text") << QString() << u"a"_s << false;
}

// Texts folded once when a list loads must find exactly what the rule finds in the originals.
void TestHelpers::search()
{
    QFETCH(QString, text);
    QFETCH(QString, query);
    QFETCH(bool, found);

    const SearchQuery search(query);
    // Three ways must give one answer: both texts handed over at once, a query prepared
    // beforehand, and that query on a text already folded. A rule changed in one of them alone
    // fails here.
    QCOMPARE(containsSearchText(text, query), found);
    QCOMPARE(search.matches(text), found);
    QCOMPARE(search.matchesFolded(SearchQuery::fold(text)), found);
}

// A bound of 10 units: 9 of text and the ellipsis.
void TestHelpers::boundedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    QTest::newRow("shorter") << u"Ruido"_s << u"Ruido"_s;
    QTest::newRow("exactly the bound") << u"0123456789"_s << u"0123456789"_s;
    // Eleven units are one too many: the first 9 are kept and the ellipsis makes 10.
    QTest::newRow("one over") << u"0123456789A"_s << u"012345678…"_s;
    QTest::newRow("no blank at all") << QString(100000, u'x') << QString(9, u'x') + u"…"_s;
    // The digits fill units 0 to 7, the e is unit 8 and its accent unit 9. A cut after 9 units
    // would leave the e without its accent, so the whole letter goes and 8 digits stay.
    QTest::newRow("an accent after the cut keeps its letter out")
        << u"01234567e\u0301xyz"_s << u"01234567…"_s;
    // Here é is a single unit, number 8, so it falls within the 9 that are kept.
    QTest::newRow("precomposed letter fits") << u"01234567éxyz"_s << u"01234567é…"_s;
    QTest::newRow("an emoji across the cut") << u"01234567\U0001F600xyz"_s << u"01234567…"_s;
    // The joined family takes 8 units, 4 to 11, and counts as one character. The cut at 9 falls
    // inside it, so all of it goes and only the 4 digits stay.
    QTest::newRow("a joined emoji across the cut")
        << u"0123\U0001F469\u200D\U0001F469\u200D\U0001F467xyz"_s << u"0123…"_s;
    // A flag is two letters of two units each, here units 7 to 10. The cut at 9 falls between them
    // and would leave half a flag, so both go.
    QTest::newRow("a flag across the cut") << u"0123456\U0001F1EA\U0001F1F8xyz"_s << u"0123456…"_s;
    // The first 9 units are the word and three blanks. The blanks are dropped too, so the ellipsis
    // follows the word directly.
    QTest::newRow("blanks before the cut") << u"Riesgo    laboral"_s << u"Riesgo…"_s;
    // The whole text is one character of 1001 units. Keeping characters whole would leave nothing
    // but the ellipsis, so here the cut goes inside: the letter and 8 accents make 9 units.
    QTest::newRow("one letter with a thousand accents")
        << u"a"_s + QString(1000, QChar(0x0301)) << u"a"_s + QString(8, QChar(0x0301)) + u"…"_s;
    // Again one long character, but each emoji with its joiner takes 3 units, so three of them
    // fill the 9 exactly.
    QTest::newRow("a thousand emoji joined") << QString(u"\U0001F469\u200D"_s).repeated(1000)
                                             << QString(u"\U0001F469\u200D"_s).repeated(3) + u"…"_s;
}

void TestHelpers::boundedText()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    // The bound counts UTF-16 units, as QString::size() does, and includes the ellipsis.
    const QString bounded = ShownText::bounded(text, 10);
    QCOMPARE(bounded, shown);
    QVERIFY(bounded.size() <= 10);
    // Never half a surrogate pair.
    QVERIFY(!bounded.isEmpty() && !bounded.at(bounded.size() - 1).isHighSurrogate());
    // When the text was cut the last unit is the ellipsis, so half a pair would stand just before
    // it. The size check keeps at() within the text.
    QVERIFY(bounded.size() < 2 || !bounded.at(bounded.size() - 2).isHighSurrogate());
}

// The GUI application that this macro makes is needed, since solidImage_data() asks for the
// primary screen.
QTEST_MAIN(TestHelpers)
#include "tst_helpers.moc"

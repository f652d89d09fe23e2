#include "FakeComposer.h"
#include "TestSupport.h"

#include "app/AppDelegate.h"
#include "app/MainStoryboard.h"
#include "controllers/contact/ContactViewController.h"
#include "controllers/contact/MailComposeViewController.h"
#include "controllers/news/SearchViewController.h"
#include "helpers/PreferenceKeys.h"
#include "platform/AppSettings.h"
#include "platform/CatalogStore.h"
#include "platform/MailComposer.h"
#include "platform/PreferenceStore.h"
#include "ui/AlertController.h"
#include "ui/AppWindow.h"
#include "ui/NavigationController.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString kMailbox = u"prevencion@quelvora.example"_s;
const QString kAttention = u"ATENCIÓN"_s;
const QString kCannotSend = u"No se puede enviar el email\nEscribe a prevencion@quelvora.example."_s;
const QString kPrepared =
    u"Mensaje preparado|Tu consulta está lista en tu programa de correo. Envíala desde allí."_s;
const QString kTooLong =
    u"El mensaje es demasiado largo para abrirlo en el programa de correo. Acorta la consulta "
    "e inténtalo de nuevo.\nEscribe a prevencion@quelvora.example."_s;
const QString kNoEmail = u"Debe introducir el correo electrónico"_s;
const QString kBadEmail = u"El formato del email no es correcto"_s;
const QString kNoSize = u"Debe introducir el tamaño de la empresa"_s;
const QString kNoCnae = u"Debe introducir el CNAE"_s;
const QString kNoComunidad = u"Debe introducir la comunidad"_s;
const QString kNoConsulta = u"Debe introducir el motivo de la consulta"_s;

// e-mail, size, CNAE, community, enquiry.
using Form = QStringList;
const Form kValidForm{u"ana@empresa.es"_s, u"12"_s, u"4121"_s, u"Canarias"_s,
                      u"¿Cuándo caduca el reconocimiento?"_s};

// The contact tab on a shown window, with the mail program pretended.
class Stage
{
public:
    Stage() : screen(new ContactViewController), navigation(new NavigationController(screen))
    {
        screen->setMailComposer(&composer);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
    }

    void fill(const Form &form)
    {
        screen->emailTextField()->userEdited(form.at(0));
        screen->numTextField()->userEdited(form.at(1));
        screen->cnaeTextField()->userEdited(form.at(2));
        screen->comunidadTextField()->setText(form.at(3));
        screen->consultaTextView()->userEdited(form.at(4));
    }
    Form shown() const
    {
        return {screen->emailTextField()->text(), screen->numTextField()->text(),
                screen->cnaeTextField()->text(), screen->comunidadTextField()->text(),
                screen->consultaTextView()->text()};
    }
    // Leaving the tab and coming back.
    void switchTabs()
    {
        navigation->beginDisappearance(false);
        navigation->beginAppearance(false);
    }
    // The alerts shown, as "title|message", each answered as Escape would.
    QStringList takeAlerts()
    {
        QStringList alerts;
        while (AlertController *alert = window.currentAlert()) {
            alerts.append(alert->title() + u'|' + alert->message());
            window.respondToAlert(alert->escapeActionIndex());
        }
        return alerts;
    }
    MailComposeViewController *presentedComposer() const
    {
        return qobject_cast<MailComposeViewController *>(window.topLayer());
    }
    // Lets a composer that is up finish and go.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    FakeComposer composer;
    AppWindow window;
    ContactViewController *screen;
    NavigationController *navigation;
};

} // namespace

class ContactViewControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestSupport::recordWarnings();
        MainStoryboard::install();
        AppSettings settings = AppSettings::defaults();
        settings.mailbox = kMailbox;
        AppSettings::setCurrent(settings);
    }
    void init()
    {
        m_home = std::make_unique<TestSupport::IsolatedHome>();
        PreferenceStore::resetStandard();
    }
    void cleanup()
    {
        PreferenceStore::resetStandard();
        m_home.reset();
        QUELVORA_NO_WARNINGS();
    }

    void setUp();
    void validateForm_data();
    void validateForm();
    void lengthLimit_data();
    void lengthLimit();
    void composedMessage();
    void formKeptOrCleared_data();
    void formKeptOrCleared();
    void cannotSendOffersTheMessage_data();
    void cannotSendOffersTheMessage();
    void pickerChoiceFillsOnlyTheCommunity();
    void nothingTypedReachesTheDisk();

private:
    std::unique_ptr<TestSupport::IsolatedHome> m_home;
};

void ContactViewControllerTest::setUp()
{
    Stage stage;
    ContactViewController *screen = stage.screen;
    QCOMPARE(screen->pageName(), u"ContactPage"_s);
    QCOMPARE(screen->title(), u"Contacto"_s);
    QCOMPARE(screen->formLabel()->text(), u"Formulario de contacto"_s);
    QCOMPARE(screen->sendButton()->title(), u"Enviar"_s);

    QVERIFY(!screen->infoLabel()->text().isEmpty());
    QVERIFY(screen->infoLabel()->hasParagraphStyle());
    QCOMPARE(screen->infoLabel()->alignment(), int(Label::AlignLeft));
    QCOMPARE(screen->infoLabel()->lineSpacing(), 5.0);
    QCOMPARE(screen->infoLabel()->lineHeightMultiple(), 0.0);

    QCOMPARE(QStringList({screen->emailTextField()->placeholder(), screen->numTextField()->placeholder(),
                          screen->cnaeTextField()->placeholder(), screen->comunidadTextField()->placeholder(),
                          screen->consultaTextView()->placeholder()}),
             QStringList({u"Correo electrónico"_s, u"Tamaño de la Empresa (nº trabajadores)"_s, u"CNAE"_s,
                          u"Seleccione la comunidad"_s, u"Consulta*"_s}));
    QCOMPARE(stage.shown(), Form({{}, {}, {}, {}, {}}));
}

void ContactViewControllerTest::validateForm_data()
{
    QTest::addColumn<Form>("form");
    // The one alert's message; empty when the form passes and the message opens.
    QTest::addColumn<QString>("expectedAlert");
    QTest::addColumn<Form>("expectedShown");

    auto with = [](int index, const QString &value) {
        Form form = kValidForm;
        form[index] = value;
        return form;
    };
    const Form empty{{}, {}, {}, {}, {}};

    QTest::newRow("all empty: only the first check speaks") << empty << kNoEmail << empty;
    QTest::newRow("e-mail of blanks only is emptied")
        << Form{u"   \t "_s, {}, {}, {}, {}} << kNoEmail << empty;
    QTest::newRow("trimmed e-mail shown back, next check runs")
        << Form{u"  ana@empresa.es \n"_s, {}, {}, {}, {}} << kNoSize
        << Form{u"ana@empresa.es"_s, {}, {}, {}, {}};
    QTest::newRow("no dot after the at sign")
        << with(0, u"ana@empresa"_s) << kBadEmail << with(0, u"ana@empresa"_s);
    QTest::newRow("one letter after the last dot")
        << with(0, u"ana@empresa.e"_s) << kBadEmail << with(0, u"ana@empresa.e"_s);
    QTest::newRow("no at sign") << with(0, u"ana.empresa.es"_s) << kBadEmail << with(0, u"ana.empresa.es"_s);
    QTest::newRow("capitals pass") << with(0, u"ANA.GIL@EMPRESA.ES"_s) << QString()
                                   << with(0, u"ANA.GIL@EMPRESA.ES"_s);
    QTest::newRow("an address among words passes")
        << with(0, u"escribid a ana@empresa.es, gracias"_s) << QString()
        << with(0, u"escribid a ana@empresa.es, gracias"_s);

    for (const QString &zero : {u"0"_s, u"000"_s, u"+0"_s, u"-0"_s, u"00000000000000000000000000"_s})
        QTest::addRow("size %s", qPrintable(zero)) << with(1, zero) << kNoSize << with(1, zero);
    QTest::newRow("size of blanks") << with(1, u"  "_s) << kNoSize << with(1, QString());
    QTest::newRow("size 12") << with(1, u"12"_s) << QString() << with(1, u"12"_s);
    QTest::newRow("size -3") << with(1, u"-3"_s) << QString() << with(1, u"-3"_s);
    QTest::newRow("size in words") << with(1, u"unos veinte"_s) << QString() << with(1, u"unos veinte"_s);
    QTest::newRow("size 0 with a word")
        << with(1, u"0 trabajadores"_s) << QString() << with(1, u"0 trabajadores"_s);
    QTest::newRow("size past 64 bits")
        << with(1, u"99999999999999999999"_s) << QString() << with(1, u"99999999999999999999"_s);

    QTest::newRow("CNAE of blanks") << with(2, u"  "_s) << kNoCnae << with(2, QString());
    QTest::newRow("no community") << with(3, QString()) << kNoComunidad << with(3, QString());
    QTest::newRow("enquiry of line breaks") << with(4, u"\n\n \n"_s) << kNoConsulta << with(4, QString());
    QTest::newRow("enquiry keeps its inner breaks")
        << with(4, u" \nHola,\n\n  ¿qué hago?\t\n"_s) << QString() << with(4, u"Hola,\n\n  ¿qué hago?"_s);
    QTest::newRow("a bad e-mail stops before the empty rest")
        << Form{u"ana"_s, {}, {}, {}, {}} << kBadEmail << Form{u"ana"_s, {}, {}, {}, {}};
    QTest::newRow("a zero size stops before the empty rest")
        << Form{u"ana@empresa.es"_s, u"0"_s, {}, {}, {}} << kNoSize
        << Form{u"ana@empresa.es"_s, u"0"_s, {}, {}, {}};
    QTest::newRow("a missing CNAE stops before the empty rest")
        << Form{u"ana@empresa.es"_s, u"3"_s, {}, {}, {}} << kNoCnae
        << Form{u"ana@empresa.es"_s, u"3"_s, {}, {}, {}};
    QTest::newRow("a missing community stops before the empty enquiry")
        << Form{u"ana@empresa.es"_s, u"3"_s, u"01"_s, {}, {}} << kNoComunidad
        << Form{u"ana@empresa.es"_s, u"3"_s, u"01"_s, {}, {}};
}

void ContactViewControllerTest::validateForm()
{
    QFETCH(Form, form);
    QFETCH(QString, expectedAlert);
    QFETCH(Form, expectedShown);

    Stage stage;
    stage.fill(form);
    stage.screen->sendButton()->tap();

    QCOMPARE(stage.takeAlerts(),
             expectedAlert.isEmpty() ? QStringList() : QStringList{kAttention + u'|' + expectedAlert});
    QCOMPARE(stage.shown(), expectedShown);
    QCOMPARE(stage.presentedComposer() != nullptr, expectedAlert.isEmpty());
    Stage::settle();
    QCOMPARE(stage.composer.opened.size(), expectedAlert.isEmpty() ? 1 : 0);
}

void ContactViewControllerTest::lengthLimit_data()
{
    QTest::addColumn<int>("input"); // 0 e-mail, 1 size, 2 CNAE, 3 community, 4 enquiry
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<bool>("taken");

    const QString a99(99, u'a');
    const QString a100(100, u'a');
    // One character each, as a person sees them.
    const QString family = u"👩‍👩‍👧‍👦"_s;
    const QString flag = u"🇪🇸"_s;
    const QString accented = u"e\u0301"_s;

    for (int input : {0, 1, 2}) {
        const QByteArray name = QByteArrayList{"e-mail", "size", "CNAE"}.at(input);
        QTest::addRow("%s: the 100th character", name.constData()) << input << a99 << a99 + u'b' << true;
        QTest::addRow("%s: the 101st character", name.constData()) << input << a100 << a100 + u'b' << false;
        QTest::addRow("%s: typed in the middle", name.constData())
            << input << a100 << a100.left(50) + u'b' + a100.mid(50) << false;
        QTest::addRow("%s: deleting at the limit", name.constData()) << input << a100 << a99 << true;
    }
    QTest::newRow("paste past the limit is refused whole")
        << 0 << QString(60, u'x') << QString(60, u'x') + QString(41, u'y') << false;
    QTest::newRow("paste up to the limit")
        << 0 << QString(60, u'x') << QString(60, u'x') + QString(40, u'y') << true;
    QTest::newRow("paste replacing a selection")
        << 0 << a100 << a100.left(10) + u"zz"_s + a100.mid(12) << true;
    QTest::newRow("a combined emoji is one character") << 2 << a99 << a99 + family << true;
    QTest::newRow("after 99 emoji one more fits") << 2 << family.repeated(99) << family.repeated(100) << true;
    QTest::newRow("after 100 emoji none fits")
        << 2 << family.repeated(100) << family.repeated(100) + u'a' << false;
    QTest::newRow("flags and combining accents count once")
        << 1 << flag.repeated(50) + accented.repeated(49) << flag.repeated(50) + accented.repeated(50)
        << true;
    QTest::newRow("the community has no limit") << 3 << a100 << a100 + u'b' << true;
    QTest::newRow("the enquiry has no limit") << 4 << QString(5000, u'c') << QString(5001, u'c') << true;
}

void ContactViewControllerTest::lengthLimit()
{
    QFETCH(int, input);
    QFETCH(QString, before);
    QFETCH(QString, proposed);
    QFETCH(bool, taken);

    Stage stage;
    ContactViewController *screen = stage.screen;
    const QList<TextField *> fields{screen->emailTextField(), screen->numTextField(), screen->cnaeTextField(),
                                    screen->comunidadTextField()};
    const QList<QValidator *> validators{screen->emailValidator(), screen->numValidator(),
                                         screen->cnaeValidator()};

    if (input < 4) {
        TextField *field = fields.at(input);
        field->setText(before);
        // The page's input asks first; the outlet asks again when told of the edit.
        if (input < 3) {
            QString text = proposed;
            int position = int(text.size());
            QCOMPARE(validators.at(input)->validate(text, position),
                     taken ? QValidator::Acceptable : QValidator::Invalid);
        }
        QSignalSpy shownAgain(field, &TextField::textChanged);
        QCOMPARE(field->userEdited(proposed), taken);
        QCOMPARE(field->text(), taken ? proposed : before);
        QCOMPARE(shownAgain.size(), 1);
    } else {
        screen->consultaTextView()->setText(before);
        QCOMPARE(screen->consultaTextView()->userEdited(proposed), taken);
        QCOMPARE(screen->consultaTextView()->text(), proposed);
    }
}

void ContactViewControllerTest::composedMessage()
{
    Stage stage;
    stage.fill({u" ana@empresa.es "_s, u"25"_s, u"4121"_s, u"Comunidad de Madrid"_s,
                u"Hola:\n\nTenemos una duda & otra? #1 a+b\n"_s});
    stage.screen->send();

    MailComposeViewController *mail = stage.presentedComposer();
    QVERIFY(mail);
    QCOMPARE(mail->message().toRecipients, QStringList{kMailbox});
    QCOMPARE(mail->message().subject, u"Formulario APP Prevención Quelvora"_s);
    QCOMPARE(mail->message().body, u"Correo electrónico: ana@empresa.es\n"
                                   u"Tamaño de la empresa: 25\n"
                                   u"CNAE: 4121\n"
                                   u"Comunidad: Comunidad de Madrid\n"
                                   u"\n"
                                   u"Consulta:\n"
                                   u"Hola:\n\nTenemos una duda & otra? #1 a+b"_s);
    QCOMPARE(stage.composer.opened.size(), 1);
    QCOMPARE(stage.composer.opened.first().toEncoded(), MailComposer::mailtoLink(mail->message()));
    // What "Copiar mensaje" would put on the clipboard, had the mail program been missing.
    QCOMPARE(mail->message().plainText(), u"Para: prevencion@quelvora.example\n"
                                          u"Asunto: Formulario APP Prevención Quelvora\n"
                                          u"\n"
                                          u"Correo electrónico: ana@empresa.es\n"
                                          u"Tamaño de la empresa: 25\n"
                                          u"CNAE: 4121\n"
                                          u"Comunidad: Comunidad de Madrid\n"
                                          u"\n"
                                          u"Consulta:\n"
                                          u"Hola:\n\nTenemos una duda & otra? #1 a+b"_s);
    QVERIFY(stage.takeAlerts().isEmpty());
}

namespace {

enum class Leave {
    TabSwitch,  // another tab, then back
    PickerBack, // the picker opened and closed by its back button
    CannotSend, // no mail program: the alert, then a tab switch
    Composed,   // the message went to the mail program
    OpenFailed, // the mail program would not take it
    TooLong,    // the message could not go whole
};

} // namespace

Q_DECLARE_METATYPE(Leave)

void ContactViewControllerTest::formKeptOrCleared_data()
{
    QTest::addColumn<Leave>("leave");
    QTest::addColumn<QStringList>("expectedAlerts");
    QTest::addColumn<bool>("kept");

    QTest::newRow("tab switch") << Leave::TabSwitch << QStringList() << true;
    QTest::newRow("picker, back") << Leave::PickerBack << QStringList() << true;
    QTest::newRow("cannot send") << Leave::CannotSend << QStringList{kAttention + u'|' + kCannotSend} << true;
    QTest::newRow("composed") << Leave::Composed << QStringList{kPrepared} << false;
    QTest::newRow("mail program failed")
        << Leave::OpenFailed << QStringList{kAttention + u'|' + kCannotSend} << true;
    QTest::newRow("too long for a link")
        << Leave::TooLong << QStringList{kAttention + u'|' + kTooLong} << true;
}

void ContactViewControllerTest::formKeptOrCleared()
{
    QFETCH(Leave, leave);
    QFETCH(QStringList, expectedAlerts);
    QFETCH(bool, kept);

    Stage stage;
    ContactViewController *screen = stage.screen;
    screen->scrollView()->userSetContentInset(3, 7, 0, 0);
    Form form = kValidForm;
    if (leave == Leave::TooLong)
        form[4] = QString(MailComposer::kMaxLinkBytes, u'x');
    stage.fill(form);
    screen->scrollView()->userScrolled(0, 400);
    QSignalSpy scrolls(screen->scrollView(), &ScrollView::scrollRequested);
    stage.composer.canSend = leave != Leave::CannotSend;
    stage.composer.opens = leave != Leave::OpenFailed;

    switch (leave) {
    case Leave::TabSwitch:
        stage.switchTabs();
        break;
    case Leave::PickerBack:
        screen->search();
        QVERIFY(qobject_cast<SearchViewController *>(stage.navigation->topViewController()));
        stage.navigation->goBack();
        break;
    case Leave::CannotSend:
        screen->send();
        QVERIFY(!stage.presentedComposer());
        stage.switchTabs();
        break;
    case Leave::Composed:
    case Leave::OpenFailed:
    case Leave::TooLong:
        screen->send();
        QVERIFY(stage.presentedComposer());
        QVERIFY(!screen->hasAppeared());
        // The composer finishes and is dismissed, and the form appears again.
        Stage::settle();
        QVERIFY(!stage.presentedComposer());
        QVERIFY(screen->hasAppeared());
        QCOMPARE(stage.composer.opened.size(), leave == Leave::TooLong ? 0 : 1);
        break;
    }
    QCOMPARE(stage.takeAlerts(), expectedAlerts);
    const Form empty{{}, {}, {}, {}, {}};
    QCOMPARE(stage.shown(), kept ? form : empty);
    QCOMPARE(screen->scrollView()->contentOffset(), kept ? QPointF(0, 400) : QPointF(-3, -7));
    QCOMPARE(scrolls.size(), kept ? 0 : 1);
    if (!kept)
        QCOMPARE(scrolls.first().at(2).toBool(), true);

    // Later appearances change nothing either way.
    stage.switchTabs();
    stage.switchTabs();
    QCOMPARE(stage.shown(), kept ? form : empty);
    QCOMPARE(screen->scrollView()->contentOffset(), kept ? QPointF(0, 400) : QPointF(-3, -7));
    QVERIFY(stage.takeAlerts().isEmpty());
}

// Without a mail program the message still has a way out: the alert names the office's address
// and offers the whole message to copy, and Escape answers "OK".
void ContactViewControllerTest::cannotSendOffersTheMessage_data()
{
    QTest::addColumn<bool>("hasMailProgram");
    QTest::addColumn<bool>("tooLong");
    QTest::newRow("no mail program") << false << false;
    QTest::newRow("the mail program refuses the link") << true << false;
    QTest::newRow("too long for a link") << true << true;
}

void ContactViewControllerTest::cannotSendOffersTheMessage()
{
    QFETCH(bool, hasMailProgram);
    QFETCH(bool, tooLong);
    Stage stage;
    stage.composer.canSend = hasMailProgram;
    stage.composer.opens = false;
    Form form = kValidForm;
    if (tooLong)
        form[4] = QString(MailComposer::kMaxLinkBytes, u'x');
    stage.fill(form);
    stage.screen->send();
    Stage::settle();

    AlertController *alert = stage.window.currentAlert();
    QVERIFY(alert);
    QCOMPARE(alert->message(), tooLong ? kTooLong : kCannotSend);
    QCOMPARE(alert->actionTitles(), QStringList({u"Copiar mensaje"_s, u"OK"_s}));
    QCOMPARE(alert->escapeActionIndex(), 1);
    // Copying leaves the alert up, saying it is done, and the form as it was: the person may
    // still want to read the address, or send from here.
    stage.window.respondToAlert(0);
    QCOMPARE(stage.window.currentAlert(), alert);
    QCOMPARE(alert->actionTitles(), QStringList({u"Mensaje copiado"_s, u"OK"_s}));
    stage.window.respondToAlert(alert->escapeActionIndex());
    QVERIFY(!stage.window.currentAlert());
    QCOMPARE(stage.shown(), form);
}

void ContactViewControllerTest::pickerChoiceFillsOnlyTheCommunity()
{
    CatalogStore::standard().store(
        PreferenceKeys::comunidad,
        QJsonDocument(
            QJsonArray{QJsonObject{{u"idComunidad"_s, 5}, {u"comunidad"_s, u"Canarias"_s}},
                       QJsonObject{{u"idComunidad"_s, 13}, {u"comunidad"_s, u"Comunidad de Madrid"_s}}})
            .toJson(QJsonDocument::Compact));
    Stage stage;
    Form form = kValidForm;
    form[3] = u"Aragón"_s;
    stage.fill(form);

    stage.screen->search();
    auto *picker = qobject_cast<SearchViewController *>(stage.navigation->topViewController());
    QVERIFY(picker);
    // No row for every community: the first row is the first community.
    TableView *rows = picker->itemsTableView();
    QCOMPARE(rows->rowCount(), 2);
    picker->tableViewDidSelectRow(rows, 1);

    QCOMPARE(stage.navigation->topViewController(), stage.screen);
    form[3] = u"Comunidad de Madrid"_s;
    QCOMPARE(stage.shown(), form);
}

// What a person types goes to the mail program and nowhere else: after a full send, no file of
// the app's config, data or cache folders holds any of it, and nothing printed does, with every
// debug category switched on.
void ContactViewControllerTest::nothingTypedReachesTheDisk()
{
    const Form form{u"marcador.privado@empresa.es"_s, u"4242"_s, u"9X9X"_s, u"Canarias"_s,
                    u"Consulta-marcador-privada con acentos: señal única"_s};
    TestSupport::OutputCapture output;
    QLoggingCategory::setFilterRules(u"*.debug=true"_s);
    AppDelegate().didFinishLaunching(); // the files a real start writes
    {
        Stage stage;
        stage.fill(form);
        stage.screen->send();
        Stage::settle();
        QCOMPARE(stage.composer.opened.size(), 1);
        PreferenceStore::standard().synchronize();
    }
    PreferenceStore::resetStandard();
    Stage::settle();
    QLoggingCategory::setFilterRules(QString());
    const QByteArray printed = output.take();

    QDirIterator files(m_home->path(), QDir::Files | QDir::Hidden | QDir::System,
                       QDirIterator::Subdirectories);
    int looked = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        ++looked;
        for (const QString &typed : {form.at(0), form.at(1), form.at(2), form.at(4)}) {
            QVERIFY2(!bytes.contains(typed.toUtf8()), qPrintable(file.fileName()));
            QVERIFY2(!bytes.contains(QUrl::toPercentEncoding(typed)), qPrintable(file.fileName()));
        }
    }
    QVERIFY(looked > 0); // the preference file, at least
    for (const QString &typed : {form.at(0), form.at(1), form.at(2), form.at(4)})
        QVERIFY2(!printed.contains(typed.toUtf8()) && !printed.contains(QUrl::toPercentEncoding(typed)),
                 printed.constData());
}

QTEST_GUILESS_MAIN(ContactViewControllerTest)
#include "tst_contactviewcontroller.moc"

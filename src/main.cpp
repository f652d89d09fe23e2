#include "app/AppDelegate.h"
#include "app/BenchmarkProbes.h"
#include "app/KeyboardShortcuts.h"
#include "app/MainStoryboard.h"
#include "app/QmlShell.h"
#include "app/SelfTest.h"
#include "app/SplashViewController.h"
#include "helpers/PreferenceKeys.h"
#include "platform/AppSettings.h"
#include "platform/ApplicationService.h"
#include "platform/CatalogStore.h"
#include "platform/DesktopAppearance.h"
#include "platform/PreferenceStore.h"
#include "ui/AppWindow.h"
#include "ui/Storyboard.h"

#include <QCommandLineParser>
#include <QDBusConnection>
#include <QGuiApplication>
#include <QIcon>
#include <QQmlExtensionPlugin>

#include <QQuickWindow>

#include <cstdio>
#include <memory>
#include <optional>

Q_IMPORT_QML_PLUGIN(QuelvoraPlugin)

namespace {

QStringList argumentList(int argc, char **argv)
{
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list.append(QString::fromLocal8Bit(argv[i]));
    return list;
}

int fail(const QString &line)
{
    std::fprintf(stderr, "quelvora-prl: %s\n", qUtf8Printable(line));
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Quelvora"));
    QCoreApplication::setApplicationName(QStringLiteral("quelvora-prl"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUELVORA_VERSION));

    // The command line and the settings are read before the GUI exists, so --help, --version
    // and a wrong setting answer on a machine without a display too.
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Prevención Quelvora: risk-prevention news, publications, FAQs and contact."));
    // Qt's own help option adds --help-all, which lists Qt's options through the application
    // object; none exists yet, and those options are not taken here.
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Displays help on commandline options."));
    parser.addOption(helpOption);
    const QCommandLineOption versionOption = parser.addVersionOption();
    AppSettings::addOptions(parser);
    const QCommandLineOption selfTestOption(
        QStringLiteral("self-test"),
        QStringLiteral("Start, wait for the tab bar and the catalogs, print what was seen and quit."));
    const QCommandLineOption screenshotOption(QStringLiteral("screenshot-dir"),
                                              QStringLiteral("With --self-test: save screenshots here."),
                                              QStringLiteral("dir"));
    parser.addOption(selfTestOption);
    parser.addOption(screenshotOption);

    if (!parser.parse(argumentList(argc, argv)))
        return fail(parser.errorText());
    if (parser.isSet(helpOption)) {
        // With no application object yet, Qt has no program name for the usage line.
        QString help = parser.helpText();
        help.replace(QStringLiteral("<executable_name>"), QStringLiteral("quelvora-prl"));
        help += QStringLiteral(
            "\nLight or dark: as the desktop says (the XDG desktop portal's colour scheme, followed\n"
            "while the app runs; without a portal, the light or dark of the desktop's palette).\n"
            "QT_QUICK_CONTROLS_MATERIAL_THEME=Light or Dark chooses instead.\n"
            "\nOne window: a start without options, while the app is open on the same session bus,\n"
            "brings that window forward and ends. A start with options runs on its own.\n");
        // The app's keys, in the language of the rest of the help.
        help += QLatin1Char('\n') + KeyboardShortcuts::helpText(QStringLiteral("en"));
        std::fputs(qUtf8Printable(help), stdout);
        return 0;
    }
    if (parser.isSet(versionOption)) {
        std::printf("quelvora-prl %s\n", QUELVORA_VERSION);
        return 0;
    }

    PreferenceStore &store = PreferenceStore::standard();
    const auto resolved =
        AppSettings::resolve(parser, QProcessEnvironment::systemEnvironment(),
                             [&store](const QString &key) { return store.value(key).toString(); });
    if (!resolved.settings)
        return fail(resolved.error);
    AppSettings::setCurrent(*resolved.settings);
    // Kept in the store, so the choice holds for every later start until changed; without a
    // choice the texts follow the desktop's language.
    if (const auto &language = resolved.settings->language) {
        if (language->isEmpty())
            store.removeObjectForKey(PreferenceKeys::language);
        else
            store.setObject(*language, PreferenceKeys::language);
        store.synchronize();
    }

    QmlShell::prepareEnvironment();
    QmlShell::prepareWebEngine();
    QGuiApplication application(argc, argv);
    // Counted from here: what the platform says about the machine before the app exists
    // (a missing runtime folder, say) is not the app's fault.
    if (parser.isSet(selfTestOption))
        SelfTest::installWarningCounter();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Prevención Quelvora"));
    // The desktop file's name lets the shell match the window to its menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("es.quelvora.prl"));

    // One window per session: a plain start while the app is open brings that window forward
    // and ends. A start with options (another service, the self-test) is asked for on purpose
    // and runs beside it, as does every start where there is no session bus.
    std::optional<ApplicationService> service;
    if (parser.optionNames().isEmpty()) {
        service.emplace(QDBusConnection::sessionBus());
        switch (service->start(ApplicationService::platformDataFromEnvironment())) {
        case ApplicationService::Start::ActivatedOther:
            return 0;
        case ApplicationService::Start::Owner:
            // Given back before the window goes, so that a start meanwhile opens a window of
            // its own rather than bringing forward one that is closing.
            QObject::connect(&application, &QCoreApplication::aboutToQuit, &application,
                             [&service] { service->release(); });
            break;
        case ApplicationService::Start::OwnerSilent:
            std::fprintf(stderr, "quelvora-prl: the open window did not answer; opening another\n");
            service.reset();
            break;
        case ApplicationService::Start::Alone:
            service.reset();
            break;
        }
    }
    // Asked now, so that the desktop's answer is usually in before the styled layers are drawn.
    DesktopAppearance::instance();

    AppDelegate delegate;
    delegate.didFinishLaunching();
    QObject::connect(&application, &QGuiApplication::applicationStateChanged, &delegate,
                     [&delegate](Qt::ApplicationState state) {
                         switch (state) {
                         case Qt::ApplicationActive:
                             delegate.applicationDidBecomeActive();
                             break;
                         case Qt::ApplicationInactive:
                             delegate.applicationWillResignActive();
                             break;
                         case Qt::ApplicationSuspended:
                         case Qt::ApplicationHidden:
                             delegate.applicationDidEnterBackground();
                             break;
                         }
                     });
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &delegate, [&delegate] {
        delegate.applicationWillTerminate();
        // A catalog that arrived just before the end is on disk before the process goes.
        CatalogStore::flushStandard();
    });

    MainStoryboard::install();
    AppWindow window;
    ViewController *initial = Storyboard::main().instantiateInitialViewController();
    window.setRootViewController(initial);

    QmlShell shell;
    const auto reportLoadFailure = [&shell] {
        std::fprintf(stderr, "quelvora-prl: the main window could not be loaded:\n%s\n",
                     qUtf8Printable(shell.errors().join(QLatin1Char('\n'))));
    };
    if (!shell.load(&window)) {
        reportLoadFailure();
        return 1;
    }
    if (service)
        service->setWindow(shell.quickWindow());
    // The icon, for shells that take the window's own, comes once the window is complete: an SVG
    // icon brings in Qt Svg and the image plugins, which the first frame has no use for.
    QObject::connect(&shell, &QmlShell::ready, &application, [] {
        QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/Quelvora/assets/mark.svg")));
    });
    // The part of the window made after its first frame fails as the whole window would.
    QObject::connect(&shell, &QmlShell::failed, &application, [reportLoadFailure] {
        reportLoadFailure();
        QCoreApplication::exit(1);
    });

    std::unique_ptr<SelfTest> selfTest;
    if (parser.isSet(selfTestOption)) {
        selfTest = std::make_unique<SelfTest>(&window, shell.quickWindow(),
                                              qobject_cast<SplashViewController *>(initial),
                                              parser.value(screenshotOption), 20000);
    }
    BenchmarkProbes::install(&window, &shell, qobject_cast<SplashViewController *>(initial));
    window.makeKeyAndVisible();
    return application.exec();
}

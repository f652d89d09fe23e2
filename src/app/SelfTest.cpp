/*
 * Walks the running app through a fixed tour and turns the result into one printed line and an
 * exit code. Signals from the splash, the window and the screens' loads set flags in the object,
 * while a 50 ms poll waits for the first queued step to be ready, lets the screen settle and runs
 * the step's action. Most actions take a screenshot, then open what a later step waits for.
 * finish() ends the run when the queue is empty, a load or screenshot fails, or the deadline
 * passes. installWarningCounter() has to come before the messages that are to count.
 */
#include "SelfTest.h"

#include "app/SplashViewController.h"
#include "app/TabbarViewController.h"
#include "controllers/contact/ContactViewController.h"
#include "controllers/faqs/BDFPostPhotoViewerController.h"
#include "controllers/faqs/FaqsViewController.h"
#include "controllers/news/FilterViewController.h"
#include "controllers/news/NewsViewController.h"
#include "controllers/news/SearchViewController.h"
#include "controllers/publications/PubliListViewController.h"
#include "controllers/publications/PublicationViewController.h"
#include "helpers/Logging.h"
#include "ui/AppWindow.h"
#include "ui/NavigationController.h"
#include "ui/ProgressOverlay.h"
#include "ui/TableView.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSize>

#include <atomic>
#include <cstdio>

namespace {

// Atomic because Qt calls a message handler on whichever thread logs.
std::atomic<int> warnings{0};
QtMessageHandler previousHandler = nullptr;

// The count goes up before the message is passed on, so a fatal one that ends the process in the
// previous handler is already counted.
void countingHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
        ++warnings;
    if (previousHandler)
        previousHandler(type, context, message);
}

// Long enough for a page to lay out, draw and finish its transition once its state is reached.
constexpr int kSettleMs = 600;

// value(0) gives null for an empty list and qobject_cast passes null through, so a break in the
// chain ends in null.
NavigationController *newsStack(AppWindow *window)
{
    auto *tabbar = window ? qobject_cast<TabbarViewController *>(window->topLayer()) : nullptr;
    return tabbar ? qobject_cast<NavigationController *>(tabbar->viewControllers().value(0)) : nullptr;
}

// Null while another layer, such as the splash or the illustration viewer, is on top, so a step
// that uses it must first wait for the tab bar.
TabbarViewController *tabbar(AppWindow *window)
{
    return window ? qobject_cast<TabbarViewController *>(window->topLayer()) : nullptr;
}

// The first screen of a tab's stack, whatever has been pushed over it; null when the tab is
// missing or its root is of another type.
template<typename Screen>
Screen *tabRoot(AppWindow *window, int tab)
{
    TabbarViewController *tabs = tabbar(window);
    auto *stack = tabs ? qobject_cast<NavigationController *>(tabs->viewControllers().value(tab)) : nullptr;
    return stack ? qobject_cast<Screen *>(stack->rootViewController()) : nullptr;
}

// The screen now on top of a tab's stack; null when it is not a Screen, so the type itself tells
// whether a push has happened.
template<typename Screen>
Screen *topOfTab(AppWindow *window, int tab)
{
    TabbarViewController *tabs = tabbar(window);
    auto *stack = tabs ? qobject_cast<NavigationController *>(tabs->viewControllers().value(tab)) : nullptr;
    return stack ? qobject_cast<Screen *>(stack->topViewController()) : nullptr;
}

template<typename Screen>
Screen *topOfNews(AppWindow *window)
{
    NavigationController *stack = newsStack(window);
    return stack ? qobject_cast<Screen *>(stack->topViewController()) : nullptr;
}

// QUELVORA_WINDOW_SIZE=400x860: the window size for screenshots of one form factor. Only the
// self-test honours it; a person's window is sized by the window manager.
QSize requestedWindowSize()
{
    const QString value = qEnvironmentVariable("QUELVORA_WINDOW_SIZE").trimmed();
    if (value.isEmpty())
        return {};
    // Each side has two to five digits and no leading zero, so 10 to 99999, which fits an int:
    // 400x860 gives QSize(400, 860), while 0x860 is refused.
    static const QRegularExpression pattern(QStringLiteral("^([1-9][0-9]{1,4})x([1-9][0-9]{1,4})$"));
    const QRegularExpressionMatch match = pattern.match(value);
    if (!match.hasMatch()) {
        // Counted as a warning, so the run fails instead of saving screenshots at the wrong size.
        qCWarning(lcQuelvora, "self-test: QUELVORA_WINDOW_SIZE=%s is not WIDTHxHEIGHT",
                  qUtf8Printable(value));
        return {};
    }
    return {match.captured(1).toInt(), match.captured(2).toInt()};
}

} // namespace

void SelfTest::installWarningCounter()
{
    // Call it once: a second call would get countingHandler back as the previous handler, and it
    // would then call itself without end.
    previousHandler = qInstallMessageHandler(countingHandler);
}

int SelfTest::warningCount()
{
    return warnings.load();
}

// The quick window and the splash are used at once, so neither may be null. Make the object before
// the first catalog reply and before the tab bar is up: a missed signal is not made up for, and
// the first step would wait until the deadline.
SelfTest::SelfTest(AppWindow *window, QQuickWindow *quickWindow, SplashViewController *splash,
                   const QString &screenshotDirectory, int deadlineMs, QObject *parent)
    : QObject(parent),
      m_window(window),
      m_quickWindow(quickWindow),
      m_screenshotDirectory(screenshotDirectory)
{
    m_clock.start();
    if (!m_screenshotDirectory.isEmpty())
        QDir().mkpath(m_screenshotDirectory);
    // A missing or refused size comes back as QSize(), which is not valid, so the window keeps the
    // size it has.
    if (const QSize size = requestedWindowSize(); size.isValid())
        quickWindow->resize(size);

    // A reply that could not be stored still counts as handled, so it does not hold up the tour.
    // The sets keep a repeated key from counting twice.
    connect(splash, &SplashViewController::catalogReplyHandled, this,
            [this](const QString &key, bool stored) {
                m_handled.insert(key);
                if (stored)
                    m_stored.insert(key);
            });
    // Connected the moment the tab bar is up, before the news list starts its first load.
    connect(window, &AppWindow::layersChanged, this, [this] {
        // The signal can come again for later layers; without this guard the time would be
        // overwritten and the loads connected twice.
        if (m_tabbarAtMs >= 0 || !qobject_cast<TabbarViewController *>(m_window->topLayer()))
            return;
        m_tabbarAtMs = m_clock.elapsed();
        if (auto *news = tabRoot<NewsViewController>(m_window, 0))
            connect(news, &NewsViewController::newsLoaded, this, loadWatch(m_newsLoaded, "the news load"));
        if (auto *types = tabRoot<PublicationViewController>(m_window, 1))
            connect(types, &PublicationViewController::publicationsLoaded, this,
                    loadWatch(m_typesLoaded, "the publication types' load"));
        if (auto *faqs = tabRoot<FaqsViewController>(m_window, 2))
            connect(faqs, &FaqsViewController::faqsLoaded, this, loadWatch(m_faqsLoaded, "the FAQ load"));
    });
    // This signal may come from the render thread; the context object brings the lambda to its own
    // thread. The first frame alone schedules the shot, 300 ms later, and it is dropped if the tab
    // bar is up by then.
    connect(quickWindow, &QQuickWindow::frameSwapped, this, [this] {
        if (m_splashSaved)
            return;
        m_splashSaved = true;
        QTimer::singleShot(kSettleMs / 2, this, [this] {
            if (m_tabbarAtMs < 0)
                save(QStringLiteral("splash.png"));
        });
    });

    addTour();
    connect(&m_poll, &QTimer::timeout, this, &SelfTest::poll);
    m_poll.start(50);
    m_deadline.setSingleShot(true);
    // The step being waited for stays first in the queue, so its name tells where the run got
    // stuck.
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        finish(false, QStringLiteral("timed out waiting for: ")
                          + (m_steps.isEmpty() ? QString() : m_steps.first().name));
    });
    m_deadline.start(deadlineMs);
}

// A load that failed is the run's end: nothing the walk waits for can come after it.
std::function<void(bool)> SelfTest::loadWatch(bool &loaded, const char *what)
{
    // The flag is captured by reference, so it must be a member: the connections use this object
    // as context and end with it.
    return [this, &loaded, what](bool ok) {
        loaded = ok;
        if (!ok)
            finish(false, QLatin1String(what) + QStringLiteral(" failed"));
    };
}

void SelfTest::addTour()
{
    // The order matters: actions rely on what their ready() has established and on the screen left
    // by the step before. Screenshots come before the move to the next screen, so that each shows
    // its own.
    m_steps = {
        {QStringLiteral("the tab bar and the three catalog replies"),
         [this] { return m_tabbarAtMs >= 0 && m_handled.size() == 3; },
         [this] { return save(QStringLiteral("tabs.png")); }},
        {QStringLiteral("the first news load"),
         [this] { return m_newsLoaded && !ProgressOverlay::shared().isShown(); },
         [this] {
             const bool saved = save(QStringLiteral("news.png"));
             topOfNews<NewsViewController>(m_window)->filter();
             return saved;
         }},
        {QStringLiteral("the framing screen"),
         [this] { return topOfNews<FilterViewController>(m_window) != nullptr; },
         [this] {
             const bool saved = save(QStringLiteral("filter.png"));
             topOfNews<FilterViewController>(m_window)->search(0);
             return saved;
         }},
        {QStringLiteral("the community picker"),
         [this] { return topOfNews<SearchViewController>(m_window) != nullptr; },
         [this] {
             const bool saved = save(QStringLiteral("picker.png"));
             tabbar(m_window)->selectItem(1);
             return saved;
         }},
        {QStringLiteral("the publication types"),
         [this] { return m_typesLoaded && !ProgressOverlay::shared().isShown(); },
         [this] {
             const bool saved = save(QStringLiteral("publications.png"));
             auto *types = tabRoot<PublicationViewController>(m_window, 1);
             // With no types there is no row to tap. Setting the flag by hand makes the next step
             // ready at once, and that step skips its screenshot because no list is on top.
             if (types->publicationTableView()->count() == 0) {
                 m_listLoaded = true; // nothing to open
                 return saved;
             }
             // The list is pushed, and its load sent, within the tap.
             types->publicationTableView()->selectRow(0);
             // The list screen exists only after the tap, so its signal cannot be connected
             // earlier.
             if (auto *list = topOfTab<PubliListViewController>(m_window, 1))
                 connect(list, &PubliListViewController::publicationsLoaded, this,
                         loadWatch(m_listLoaded, "the load of a type's publications"));
             return saved;
         }},
        {QStringLiteral("the publications of a type"),
         [this] { return m_listLoaded && !ProgressOverlay::shared().isShown(); },
         [this] {
             const bool saved = topOfTab<PubliListViewController>(m_window, 1)
                                    ? save(QStringLiteral("publication-list.png"))
                                    : true;
             tabbar(m_window)->selectItem(2);
             return saved;
         }},
        {QStringLiteral("the first FAQ load"),
         [this] { return m_faqsLoaded && !ProgressOverlay::shared().isShown(); },
         [this] {
             const bool saved = save(QStringLiteral("faqs.png"));
             // Unfold the first question that has an illustration.
             auto *faqs = tabRoot<FaqsViewController>(m_window, 2);
             const auto &rows = faqs->faqsFilterArray();
             for (qsizetype row = 0; row < rows.size(); ++row) {
                 // The pointer-like value is tested before it is read, and an empty address counts
                 // as no illustration. With addresses only in rows 2 and 5, m_expandedFaq becomes
                 // 2.
                 if (rows.at(row)->urlImagen && !rows.at(row)->urlImagen->isEmpty()) {
                     faqs->faqsTableView()->selectRow(int(row));
                     m_expandedFaq = int(row);
                     break;
                 }
             }
             // A service without illustrated questions leaves the viewer out of the walk.
             return saved;
         }},
        {QStringLiteral("an unfolded question"), [] { return true; },
         [this] {
             // Still -1 when no question was unfolded: this step and the viewer's then pass
             // without a screenshot.
             if (m_expandedFaq < 0)
                 return true;
             const bool saved = save(QStringLiteral("faq-expanded.png"));
             tabRoot<FaqsViewController>(m_window, 2)->showImageWithSender(m_expandedFaq);
             return saved;
         }},
        {QStringLiteral("the illustration viewer"),
         [this] {
             // Without an illustration no viewer will open, so waiting for one would run into the
             // deadline.
             return m_expandedFaq < 0
                    || qobject_cast<BDFPostPhotoViewerController *>(m_window->topLayer()) != nullptr;
         },
         [this] {
             if (m_expandedFaq < 0)
                 return true;
             const bool saved = save(QStringLiteral("photo-viewer.png"));
             m_window->topLayer()->dismissViewController(true);
             return saved;
         }},
        {QStringLiteral("the FAQ list again"),
         [this] { return qobject_cast<TabbarViewController *>(m_window->topLayer()); },
         [this] {
             // The dismissal has to be over by now, since tabbar() finds the tab bar only as the
             // top layer.
             tabbar(m_window)->selectItem(3);
             return true;
         }},
        {QStringLiteral("the contact form"),
         [this] { return tabRoot<ContactViewController>(m_window, 3)->hasAppeared(); },
         [this] { return save(QStringLiteral("contact.png")); }},
    };
}

void SelfTest::poll()
{
    // While a step settles, nothing new starts: at 50 ms a poll, 600 ms would otherwise set about
    // twelve timers for one step, each taking a step off the queue.
    if (m_settling || m_steps.isEmpty() || !m_steps.first().ready())
        return;
    m_settling = true;
    QTimer::singleShot(kSettleMs, this, [this] {
        m_settling = false;
        // Removed before it runs, so the next poll looks at the following step; the local copy
        // keeps its functions alive meanwhile.
        const Step step = m_steps.takeFirst();
        m_seen.append(step.name);
        if (!step.act())
            return finish(false, QStringLiteral("could not save the screenshot of ") + step.name);
        if (m_steps.isEmpty())
            finish(true, QString());
    });
}

bool SelfTest::save(const QString &name)
{
    // No directory means no screenshots were asked for, which counts as success.
    if (m_screenshotDirectory.isEmpty())
        return true;
    if (!m_quickWindow)
        return false;
    const QImage image = m_quickWindow->grabWindow();
    return !image.isNull() && image.save(QDir(m_screenshotDirectory).filePath(name));
}

void SelfTest::finish(bool ok, const QString &why)
{
    // The first outcome stands: a failed load and the deadline may both arrive before the event
    // loop has ended.
    if (m_finished)
        return;
    m_finished = true;
    m_poll.stop();
    m_deadline.stop();
    // QSet has no fixed order; sorting keeps the printed line comparable between runs.
    QStringList stored(m_stored.cbegin(), m_stored.cend());
    stored.sort();
    const int warningsSeen = warningCount();
    // One warning fails even a complete tour; the reason is then empty and the warning count in
    // the line explains the result.
    const bool passed = ok && warningsSeen == 0;
    // The screens seen are the steps taken, 11 for a complete tour, including those that had
    // nothing to show.
    std::printf(
        "self-test: %s; tab bar after %lld ms; catalogs handled %lld, stored [%s]; screens seen %lld; "
        "%d warnings%s%s\n",
        passed ? "passed" : "failed", static_cast<long long>(m_tabbarAtMs),
        static_cast<long long>(m_handled.size()), qUtf8Printable(stored.join(QLatin1Char(','))),
        static_cast<long long>(m_seen.size()), warningsSeen, why.isEmpty() ? "" : "; ", qUtf8Printable(why));
    std::fflush(stdout);
    // This only asks the event loop to end, so control still returns to the caller.
    QCoreApplication::exit(passed ? 0 : 1);
}

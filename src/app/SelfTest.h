#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>

#include <functional>

class AppWindow;
class QQuickWindow;
class SplashViewController;

// A start that checks itself and quits: it waits until the tab bar is up and the three catalog
// replies have been handled, then walks the screens (the news list, the framing screen, the
// community picker, the publication types and a type's list, the FAQs folded and unfolded, the illustration
// viewer, the contact form), saving a screenshot of each screen when asked, prints one line of what it saw
// and exits with 0 only when all of it happened without a single warning. Made for running the real app
// offscreen in CI. QUELVORA_WINDOW_SIZE=WIDTHxHEIGHT sizes the window, for screenshots of one form factor.
class SelfTest : public QObject
{
    Q_OBJECT

public:
    SelfTest(AppWindow *window, QQuickWindow *quickWindow, SplashViewController *splash,
             const QString &screenshotDirectory, int deadlineMs, QObject *parent = nullptr);

    // Counts every warning from here on; the message still reaches stderr.
    static void installWarningCounter();
    static int warningCount();

private:
    struct Step
    {
        QString name;
        std::function<bool()> ready; // polled until true
        std::function<bool()> act;   // after the screen has settled; false fails the run
    };

    void addTour();
    // Notes a load's outcome in `loaded`; a failed one ends the run, naming `what`.
    std::function<void(bool)> loadWatch(bool &loaded, const char *what);
    void poll();
    void finish(bool ok, const QString &why);
    bool save(const QString &name);

    QPointer<AppWindow> m_window;
    QPointer<QQuickWindow> m_quickWindow;
    QString m_screenshotDirectory;
    QElapsedTimer m_clock;
    QSet<QString> m_handled;
    QSet<QString> m_stored;
    qint64 m_tabbarAtMs = -1;
    bool m_splashSaved = false;
    bool m_newsLoaded = false;
    bool m_faqsLoaded = false;
    bool m_typesLoaded = false;
    bool m_listLoaded = false;
    int m_expandedFaq = -1;
    QList<Step> m_steps;
    QStringList m_seen;
    bool m_settling = false;
    bool m_finished = false;
    QTimer m_poll;
    QTimer m_deadline;
};

#include "SelfTest.h"

#include "app/SplashViewController.h"
#include "app/TabbarViewController.h"
#include "ui/AppWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QQuickWindow>

#include <atomic>
#include <cstdio>

namespace {

std::atomic<int> warnings{0};
QtMessageHandler previousHandler = nullptr;

void countingHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
        ++warnings;
    if (previousHandler)
        previousHandler(type, context, message);
}

// Long enough for the pages to lay out and draw after the state they show is reached.
constexpr int kSettleMs = 400;

} // namespace

void SelfTest::installWarningCounter()
{
    previousHandler = qInstallMessageHandler(countingHandler);
}

int SelfTest::warningCount()
{
    return warnings.load();
}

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

    connect(splash, &SplashViewController::catalogReplyHandled, this,
            [this](const QString &key, bool stored) {
                m_handled.insert(key);
                if (stored)
                    m_stored.insert(key);
                checkDone();
            });
    connect(window, &AppWindow::layersChanged, this, [this] {
        if (m_tabbarAtMs < 0 && qobject_cast<TabbarViewController *>(m_window->topLayer()))
            m_tabbarAtMs = m_clock.elapsed();
        checkDone();
    });
    connect(quickWindow, &QQuickWindow::frameSwapped, this, [this] {
        if (m_splashSaved)
            return;
        m_splashSaved = true;
        QTimer::singleShot(kSettleMs, this, [this] {
            if (m_tabbarAtMs < 0)
                save(QStringLiteral("splash.png"));
        });
    });

    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] { finish(false, QStringLiteral("timed out")); });
    m_deadline.start(deadlineMs);
}

void SelfTest::checkDone()
{
    if (m_finishing || m_tabbarAtMs < 0 || m_handled.size() < 3)
        return;
    m_finishing = true;
    QTimer::singleShot(kSettleMs, this, [this] {
        const bool saved = save(QStringLiteral("tabs.png"));
        finish(saved, saved ? QString() : QStringLiteral("the tab bar screenshot could not be saved"));
    });
}

bool SelfTest::save(const QString &name)
{
    if (m_screenshotDirectory.isEmpty())
        return true;
    if (!m_quickWindow)
        return false;
    const QImage image = m_quickWindow->grabWindow();
    return !image.isNull() && image.save(QDir(m_screenshotDirectory).filePath(name));
}

void SelfTest::finish(bool ok, const QString &why)
{
    m_deadline.stop();
    QStringList stored(m_stored.cbegin(), m_stored.cend());
    stored.sort();
    const int warningsSeen = warningCount();
    const bool passed = ok && m_tabbarAtMs >= 0 && warningsSeen == 0;
    std::printf("self-test: %s; tab bar after %lld ms; catalogs handled %lld, stored [%s]; %d warnings%s%s\n",
                passed ? "passed" : "failed", static_cast<long long>(m_tabbarAtMs),
                static_cast<long long>(m_handled.size()), qUtf8Printable(stored.join(QLatin1Char(','))),
                warningsSeen, why.isEmpty() ? "" : "; ", qUtf8Printable(why));
    std::fflush(stdout);
    QCoreApplication::exit(passed ? 0 : 1);
}

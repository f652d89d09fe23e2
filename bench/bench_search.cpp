// Typing in the FAQ screen's search field, in the real app window against the demo service
// with 10,000 questions: from the key event delivered to the window to the frame that shows the
// filtered list, for every prefix of a few words as typed and then erased. Baseline, measured
// back to back in alternating order: a plain `QString::contains` loop over the same questions
// and answers lowercased beforehand, plus one frame of the same window with nothing changed;
// that is, the filtering no search can skip and the frame no keystroke can skip.
//
// Frames are unpaced (QT_QPA_UPDATE_IDLE_TIME=0 unless set otherwise), so the figures are the
// work of a keystroke, not the platform's update timer.

#include "BenchData.h"
#include "ProcessRun.h"
#include "RealWindow.h"
#include "StartupProbe.h"

#include "controllers/faqs/FaqsViewController.h"

#include <QGuiApplication>
#include <QJsonObject>
#include <QKeyEvent>
#include <QQmlExtensionPlugin>
#include <QStyleHints>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(QuelvoraPlugin)

namespace {

constexpr int kFaqCount = 10'000;

// The demo data with the FAQ file grown to kFaqCount: the file's own questions first, then
// generated ones (a question, an answer of 100 to 400 characters) without illustration.
bool writeData(const QString &dir)
{
    SpanishText text;
    const auto faq = [&text](qsizetype i) {
        return QJsonObject{{u"idFaqPrl"_s, 100'000 + i},
                           {u"numeroFaq"_s, i + 1},
                           {u"pregunta"_s, text.question()},
                           {u"respuesta"_s, text.sentence(text.number(100, 400))}};
    };
    return writeGrownData(QStringLiteral(QUELVORA_DEMO_DATA_DIR), dir, {{u"faq.json"_s, kFaqCount, faq}});
}

// The first frame the window swaps after arm(), timed where it is swapped (the render thread,
// where there is one).
class FrameClock
{
public:
    explicit FrameClock(QQuickWindow *window)
    {
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [this] {
                qint64 armed = 0;
                m_swappedNs.compare_exchange_strong(armed, StartupProbe::monotonicNs());
            },
            Qt::DirectConnection);
    }

    void arm() { m_swappedNs = 0; }

    // Milliseconds from `startNs` to the frame; negative when none came.
    double msToFrame(qint64 startNs)
    {
        if (!RealWindow::waitFor([this] { return m_swappedNs != 0; }, 5000))
            return -1;
        return double(m_swappedNs - startNs) / 1e6;
    }

    // Until the window has drawn nothing for a while: what a frame draws is then what the
    // measured step changed, not the tail of the one before (a picture fading in, a scroll bar).
    void waitForRest()
    {
        for (int i = 0; i < 100; ++i) {
            arm();
            RealWindow::settle(30);
            if (m_swappedNs == 0)
                return;
        }
    }

private:
    std::atomic<qint64> m_swappedNs{1};
};

struct Keystroke
{
    int key;
    QString text;  // what the key types; empty for Backspace
    QString query; // the field's text after it
};

// Every prefix of a few words as typed, then erased a character at a time: common words that
// keep most rows, rarer ones that keep a few, and one the list does not have at all.
QList<Keystroke> keystrokes()
{
    QList<Keystroke> list;
    for (const QString &word : {u"riesgo"_s, u"evaluación"_s, u"mutua"_s, u"delegado"_s, u"andamio"_s}) {
        for (qsizetype length = 1; length <= word.size(); ++length) {
            const QChar typed = word.at(length - 1);
            // Qt's key codes for Latin-1 letters are their capitals' code points.
            list.append({typed.toUpper().unicode(), QString(typed), word.left(length)});
        }
        for (qsizetype length = word.size() - 1; length >= 0; --length)
            list.append({Qt::Key_Backspace, QString(), word.left(length)});
    }
    return list;
}

void sendKey(QQuickWindow *window, QEvent::Type type, const Keystroke &keystroke)
{
    QKeyEvent event(type, keystroke.key, Qt::NoModifier, keystroke.text);
    QCoreApplication::sendEvent(window, &event);
}

void sendClick(QQuickWindow *window, QPointF position)
{
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, position, window->mapToGlobal(position), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(window, &event);
    }
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

double msSince(qint64 startNs)
{
    return double(StartupProbe::monotonicNs() - startNs) / 1e6;
}

struct Screen
{
    FaqsViewController *faqs = nullptr;
    QQuickWindow *window = nullptr;
    QQuickItem *list = nullptr;
    // Question and answer of every loaded record, lowercased: the baseline's texts.
    QList<std::pair<QString, QString>> lowered;

    qsizetype plainPass(const QString &query) const
    {
        const QString loweredQuery = query.toLower();
        qsizetype found = 0;
        for (const auto &[question, answer] : lowered)
            found += question.contains(loweredQuery) || answer.contains(loweredQuery);
        return found;
    }
};

// The baseline's frame: one the window draws when asked, with nothing changed.
double idleFrameMs(QQuickWindow *window, FrameClock &clock)
{
    clock.waitForRest();
    clock.arm();
    const qint64 start = StartupProbe::monotonicNs();
    window->update();
    return clock.msToFrame(start);
}

// One iteration is one keystroke and its baseline, in alternating order. The iteration's time
// is the keystroke's; the figures are medians over all of them.
void keystroke(benchmark::State &state, Screen &screen)
{
    const QList<Keystroke> keys = keystrokes();
    FrameClock clock(screen.window);
    QList<double> keyMs, dispatchMs, baselineMs, containsMs, frameMs;
    qsizetype done = 0;
    for (auto _ : state) {
        const Keystroke &keystroke = keys.at(done % keys.size());
        const auto typeKey = [&] {
            clock.waitForRest();
            clock.arm();
            const qint64 start = StartupProbe::monotonicNs();
            sendKey(screen.window, QEvent::KeyPress, keystroke);
            dispatchMs.append(msSince(start));
            keyMs.append(clock.msToFrame(start));
            sendKey(screen.window, QEvent::KeyRelease, keystroke);
        };
        qsizetype plainFound = 0;
        const auto baseline = [&] {
            const qint64 start = StartupProbe::monotonicNs();
            plainFound = screen.plainPass(keystroke.query);
            containsMs.append(msSince(start));
            frameMs.append(idleFrameMs(screen.window, clock));
            baselineMs.append(containsMs.constLast() + frameMs.constLast());
        };
        if (done++ % 2 == 0) {
            typeKey();
            baseline();
        } else {
            baseline();
            typeKey();
        }
        // The frame timed must be the one that shows this query's rows.
        if (keyMs.constLast() < 0 || frameMs.constLast() < 0) {
            state.SkipWithError("a frame did not come");
            return;
        }
        if (screen.faqs->searchBar()->text() != keystroke.query
            || screen.faqs->faqsTableView()->count() != plainFound) {
            state.SkipWithError("the list does not show the rows the query finds");
            return;
        }
        state.SetIterationTime(keyMs.constLast() / 1e3);
    }
    state.counters["key_ms"] = median(keyMs);
    state.counters["dispatch_ms"] = median(dispatchMs);
    state.counters["baseline_ms"] = median(baselineMs);
    state.counters["contains_ms"] = median(containsMs);
    state.counters["frame_ms"] = median(frameMs);
    state.counters["ratio"] = median(keyMs) / median(baselineMs);
    state.counters["worst_key_ms"] = *std::max_element(keyMs.cbegin(), keyMs.cend());
}

// One tap on the first question unfolds it; the time to the frame that shows it open, against
// the same idle frame. For scale, what the list's own cost looks like: the same rows given to
// the list again in one reset, every row on screen made anew. Each iteration folds the question
// again afterwards, untimed.
void unfold(benchmark::State &state, Screen &screen)
{
    FrameClock clock(screen.window);
    QList<double> unfoldMs, frameMs, resetMs;
    const auto firstRow = [&screen] {
        QQuickItem *row = nullptr;
        QMetaObject::invokeMethod(screen.list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, 0));
        return row;
    };
    bool tapFirst = true;
    for (auto _ : state) {
        // At the top, where a reset leaves the list elsewhere; the rows there are made with the
        // next frame.
        screen.faqs->faqsTableView()->scrollToRow(0, false);
        clock.waitForRest();
        QQuickItem *row = firstRow();
        if (!row) {
            state.SkipWithError("the first question is not on screen");
            return;
        }
        // On the question, above what unfolds.
        const QPointF onQuestion = row->mapToScene(QPointF(row->width() / 2, 24));
        const auto tap = [&] {
            clock.waitForRest();
            clock.arm();
            const qint64 start = StartupProbe::monotonicNs();
            sendClick(screen.window, onQuestion);
            unfoldMs.append(clock.msToFrame(start));
        };
        const auto baseline = [&] { frameMs.append(idleFrameMs(screen.window, clock)); };
        if (std::exchange(tapFirst, !tapFirst)) {
            tap();
            baseline();
        } else {
            baseline();
            tap();
        }
        const auto &record = *screen.faqs->faqsFilterArray().constFirst();
        if (unfoldMs.constLast() < 0 || !record.expand.value_or(false)) {
            state.SkipWithError("the tap did not unfold the question");
            return;
        }
        state.SetIterationTime(unfoldMs.constLast() / 1e3);
        clock.waitForRest();
        sendClick(screen.window, onQuestion);

        clock.waitForRest();
        clock.arm();
        const qint64 start = StartupProbe::monotonicNs();
        screen.faqs->faqsTableView()->resetRows(screen.faqs->faqsFilterArray());
        resetMs.append(clock.msToFrame(start));
    }
    state.counters["unfold_ms"] = median(unfoldMs);
    state.counters["frame_ms"] = median(frameMs);
    state.counters["ratio"] = median(unfoldMs) / median(frameMs);
    state.counters["reset_ms"] = median(resetMs);
}

int fail(const char *what)
{
    std::fprintf(stderr, "bench_search: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    QmlShell::prepareEnvironment();
    // A home of its own, so the user's preferences and picture cache are untouched.
    QTemporaryDir home;
    const QProcessEnvironment environment = ProcessRun::childEnvironment(home.path());
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        qputenv(name, environment.value(QString::fromLatin1(name)).toLocal8Bit());
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // A blinking cursor would draw frames of its own between the measured ones.
    QGuiApplication::styleHints()->setCursorFlashTime(0);

    QTemporaryDir data;
    if (!home.isValid() || !data.isValid() || !writeData(data.path()))
        return fail("the FAQ data could not be written");
    ProcessRun::DemoService service;
    if (!service.start({QStringLiteral("--data"), data.path()}))
        return fail("the demo service did not start");

    RealWindow::App app;
    Screen screen;
    screen.faqs = app.openTab<FaqsViewController>(QUrl(service.baseUrl()), 2);
    if (!screen.faqs)
        return fail(app.error());
    screen.window = app.view();
    if (!RealWindow::waitFor([&] { return screen.faqs->faqsArray().size() >= kFaqCount; }, 60000))
        return fail("the questions did not arrive");
    RealWindow::waitFor(
        [&] { return (screen.list = RealWindow::findList(screen.window->contentItem(), u"FaqsPage"_s)); },
        10000);
    if (!screen.list)
        return fail("no FAQ list on screen");
    for (const auto &faq : screen.faqs->faqsArray())
        screen.lowered.append(
            {faq->pregunta.value_or(QString()).toLower(), faq->respuesta.value_or(QString()).toLower()});
    screen.faqs->searchBar()->becomeFirstResponder();
    const auto fieldFocused = [&screen] {
        const QQuickItem *focused = screen.window->activeFocusItem();
        return focused && focused->inherits("QQuickTextInput");
    };
    if (!RealWindow::waitFor(fieldFocused, 10000))
        return fail("the search field did not take the keyboard");
    RealWindow::settle(1000);

    const int keys = int(keystrokes().size());
    benchmark::RegisterBenchmark("Faq/keystroke_10000",
                                 [&screen](benchmark::State &state) { keystroke(state, screen); })
        ->Iterations(3 * keys)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Faq/unfold_10000",
                                 [&screen](benchmark::State &state) { unfold(state, screen); })
        ->Iterations(40)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

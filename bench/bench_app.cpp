// Whole programs: the app's start-up against a minimal Qt Quick window, its start screen's wait,
// the news list scrolled against a list of plain rectangles, and the memory that list costs.
// Every child runs offscreen (or on the display it finds, as under xvfb-run) with a home of its
// own, against the demo service with 1,000 generated news; the cases of big data against the
// service on that data (bench/ServedData.h).

#include "BenchMain.h"
#include "ProcessRun.h"
#include "ServedData.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

constexpr int kNewsCount = 1000;
constexpr double kSplashMs = 2000;

struct Setup
{
    QTemporaryDir home;
    ProcessRun::DemoService service;
    QProcessEnvironment environment;
    bool ready = false;
};

Setup &setup()
{
    static Setup instance;
    static bool started = false;
    if (!std::exchange(started, true)) {
        instance.ready =
            instance.home.isValid()
            && instance.service.start({QStringLiteral("--news-count"), QString::number(kNewsCount)});
        instance.environment = ProcessRun::childEnvironment(instance.home.path());
        instance.environment.insert(QStringLiteral("QUELVORA_BASE_URL"), instance.service.baseUrl());
    }
    return instance;
}

ProcessRun::Result runMinimal()
{
    return ProcessRun::run(ProcessRun::binary(QStringLiteral("quelvora-bench-minimal")), {},
                           setup().environment);
}

ProcessRun::Result runApp(const char *mode)
{
    QProcessEnvironment environment = setup().environment;
    environment.insert(QStringLiteral("QUELVORA_BENCH_EXIT_AFTER_FIRST_FRAME"), QString::fromLatin1(mode));
    return ProcessRun::run(ProcessRun::binary(QStringLiteral("quelvora-prl")), {}, environment);
}

// unpaced: frames follow each other as fast as they can be drawn, instead of waiting for the
// platform's update timer (5 ms offscreen), so the intervals are the work of one frame.
ProcessRun::Result runScroll(const char *list, bool unpaced, double rowHeight = 0)
{
    QProcessEnvironment environment = setup().environment;
    if (unpaced)
        environment.insert(QStringLiteral("QT_QPA_UPDATE_IDLE_TIME"), QStringLiteral("0"));
    QStringList arguments{QStringLiteral("--list"),  QString::fromLatin1(list), QStringLiteral("--base-url"),
                          setup().service.baseUrl(), QStringLiteral("--rows"),  QString::number(kNewsCount)};
    if (rowHeight > 0)
        arguments << QStringLiteral("--row-height") << QString::number(rowHeight);
    return ProcessRun::run(ProcessRun::binary(QStringLiteral("quelvora-bench-scroll")), arguments,
                           environment, 900000);
}

bool checkSetup(benchmark::State &state)
{
    if (setup().ready)
        return true;
    state.SkipWithError("the demo service did not start");
    return false;
}

bool check(benchmark::State &state, const ProcessRun::Result &result)
{
    if (result.ok())
        return true;
    state.SkipWithError(qPrintable(result.error));
    return false;
}

// Process start to first frame, the app against the minimal window, alternating which goes
// first. The first pair only warms the disk cache and the service.
void startup(benchmark::State &state)
{
    if (!checkSetup(state))
        return;
    runMinimal();
    runApp("1");
    double appTotal = 0;
    double minimalTotal = 0;
    bool appFirst = false;
    for (auto _ : state) {
        const auto [app, minimal] = runInTurn(
            appFirst, [] { return runApp("1"); }, runMinimal);
        if (!check(state, app) || !check(state, minimal))
            return;
        const double appMs = app.msSinceStart("first-frame");
        appTotal += appMs;
        minimalTotal += minimal.msSinceStart("first-frame");
        state.SetIterationTime(appMs / 1e3);
    }
    const double n = double(state.iterations());
    state.counters["ratio"] = appTotal / minimalTotal;
    state.counters["app_ms"] = appTotal / n;
    state.counters["minimal_ms"] = minimalTotal / n;
}

// First frame of the start screen to the first frame with the tab bar, against the 2.0 s the
// start screen is meant to stay.
void splashToTabbar(benchmark::State &state)
{
    if (!checkSetup(state))
        return;
    double total = 0;
    double worst = 0;
    for (auto _ : state) {
        const ProcessRun::Result app = runApp("tabbar");
        if (!check(state, app))
            return;
        const double ms = double(app.value("tabbar") - app.value("first-frame")) / 1e6;
        total += ms;
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1e3);
    }
    const double n = double(state.iterations());
    state.counters["ratio"] = total / n / kSplashMs;
    state.counters["splash_ms"] = total / n;
    state.counters["over_ms"] = total / n - kSplashMs;
    state.counters["worst_over_ms"] = worst - kSplashMs;
}

// The app in `home` against a service of big data: as the first frame benchmark runs it
// (`mode` for QUELVORA_BENCH_EXIT_AFTER_FIRST_FRAME), or, with an empty mode, through one load
// of the news list (QUELVORA_BENCH_GUI_GAPS=0) with its peak memory watched.
// `cache`, if given, stands for the home's cache folder.
ProcessRun::Result runAppOn(const ServedData::Served &service, const QString &home, const char *mode,
                            const QString &cache = {})
{
    QProcessEnvironment environment = ServedData::environment(home, service);
    if (!cache.isEmpty())
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
    const bool firstFrame = *mode != 0;
    environment.insert(firstFrame ? QStringLiteral("QUELVORA_BENCH_EXIT_AFTER_FIRST_FRAME")
                                  : QStringLiteral("QUELVORA_BENCH_GUI_GAPS"),
                       firstFrame ? QString::fromLatin1(mode) : QStringLiteral("0"));
    return ProcessRun::run(ProcessRun::binary(QStringLiteral("quelvora-prl")), {}, environment, 120000,
                           !firstFrame);
}

// Bytes of the files a run left in `home`'s catalog folder.
qint64 storedCatalogBytes(const QString &home)
{
    qint64 bytes = 0;
    const QDir catalogs(home + QStringLiteral("/data/Quelvora/catalogs"));
    for (const QFileInfo &file : catalogs.entryInfoList({QStringLiteral("*.json")}, QDir::Files))
        bytes += file.size();
    return bytes;
}

// Process start to first frame with three catalogs of 50,000 entries stored by a run before,
// against a first start (a fresh home, nothing stored), both against the service on those
// catalogs. The stored home is left by one whole run through the start screen's catalog
// replies (QUELVORA_BENCH_GUI_GAPS=catalogs), preference file and all, and every measured run
// is the next start in it. A fresh home is made for every run of the baseline, all but its
// cache folder, kept from the warm-up on: under X, Mesa keeps the shaders it compiled there,
// and compiling them again on every run (some 270 ms under Xvfb) would be a cost no catalog has.
void startupStoredCatalogs(benchmark::State &state)
{
    const ServedData::Served &service = ServedData::served(ServedData::Data::Catalogs);
    QTemporaryDir stored;
    QTemporaryDir freshCache;
    if (!service.ready || !stored.isValid() || !freshCache.isValid()) {
        state.SkipWithError("the demo service did not start");
        return;
    }
    QProcessEnvironment leave = ServedData::environment(stored.path(), service);
    leave.insert(QStringLiteral("QUELVORA_BENCH_GUI_GAPS"), QStringLiteral("catalogs"));
    if (!check(state, ProcessRun::run(ProcessRun::binary(QStringLiteral("quelvora-prl")), {}, leave)))
        return;
    const qint64 storedBytes = storedCatalogBytes(stored.path());
    if (storedBytes < 3 * ServedData::kCatalogCount * 20
        || !QFile::exists(stored.path() + QStringLiteral("/config/Quelvora/quelvora-prl.ini"))) {
        state.SkipWithError("the first run left no catalogs or no preference file");
        return;
    }
    const auto runFresh = [&service, &freshCache] {
        QTemporaryDir fresh;
        return runAppOn(service, fresh.path(), "1", freshCache.path());
    };
    runFresh();
    runAppOn(service, stored.path(), "1");
    QList<double> storedMs;
    QList<double> freshMs;
    bool storedFirst = false;
    for (auto _ : state) {
        const auto [withCatalogs, without] = runInTurn(
            storedFirst, [&] { return runAppOn(service, stored.path(), "1"); }, runFresh);
        if (!check(state, withCatalogs) || !check(state, without))
            return;
        storedMs.append(withCatalogs.msSinceStart("first-frame"));
        freshMs.append(without.msSinceStart("first-frame"));
        state.SetIterationTime(storedMs.constLast() / 1e3);
    }
    const Spread with(storedMs);
    const Spread fresh(freshMs);
    state.counters["ratio"] = with.median / fresh.median;
    state.counters["stored_ms"] = with.median;
    state.counters["stored_min_ms"] = with.min;
    state.counters["stored_max_ms"] = with.max;
    state.counters["fresh_ms"] = fresh.median;
    state.counters["fresh_min_ms"] = fresh.min;
    state.counters["fresh_max_ms"] = fresh.max;
    state.counters["stored_MB"] = double(storedCatalogBytes(stored.path())) / 1e6;
}

// The bytes of the news reply the app gets in a fresh home (no framing chosen), or -1.
qint64 newsReplyBytes(const ServedData::Served &service)
{
    QNetworkAccessManager network;
    QNetworkReply *reply = network.get(QNetworkRequest(QUrl(service.service.baseUrl() + u"prl/noticias"_s)));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const qint64 bytes = reply->error() == QNetworkReply::NoError ? reply->readAll().size() : -1;
    reply->deleteLater();
    return bytes;
}

// The app's peak resident memory through the load of 100,000 news, less its peak through the
// load of the demo's own 30, against the bytes of the 100,000 news reply: what a byte of reply
// costs in memory at its worst (the reply, its parsed value and the records at once), in
// alternating order, each run in a fresh home.
void memoryPerReplyByte(benchmark::State &state)
{
    const ServedData::Served &big = ServedData::served(ServedData::Data::News);
    const ServedData::Served &stock = ServedData::served(ServedData::Data::Stock);
    const qint64 bigBytes = big.ready ? newsReplyBytes(big) : -1;
    const qint64 stockBytes = stock.ready ? newsReplyBytes(stock) : -1;
    if (bigBytes <= 0 || stockBytes <= 0) {
        state.SkipWithError("the demo service did not start or did not answer");
        return;
    }
    const auto loadNews = [](const ServedData::Served &service) {
        QTemporaryDir home;
        return runAppOn(service, home.path(), "");
    };
    QList<double> bigMiB;
    QList<double> stockMiB;
    QList<double> perByte;
    bool bigFirst = false;
    for (auto _ : state) {
        const auto [bigRun, stockRun] = runInTurn(
            bigFirst, [&] { return loadNews(big); }, [&] { return loadNews(stock); });
        if (!check(state, bigRun) || !check(state, stockRun))
            return;
        const qint64 bigKiB = bigRun.value("peak-rss-kib");
        const qint64 stockKiB = stockRun.value("peak-rss-kib");
        bigMiB.append(double(bigKiB) / 1024);
        stockMiB.append(double(stockKiB) / 1024);
        perByte.append(double(bigKiB - stockKiB) * 1024 / double(bigBytes));
        state.SetIterationTime(double(bigRun.value("load-ms")) / 1e3);
    }
    const Spread ratio(perByte);
    const Spread withBig(bigMiB);
    const Spread withStock(stockMiB);
    state.counters["ratio"] = ratio.median;
    state.counters["min_ratio"] = ratio.min;
    state.counters["max_ratio"] = ratio.max;
    state.counters["news_MiB"] = withBig.median;
    state.counters["news_min_MiB"] = withBig.min;
    state.counters["news_max_MiB"] = withBig.max;
    state.counters["stock_MiB"] = withStock.median;
    state.counters["stock_min_MiB"] = withStock.min;
    state.counters["stock_max_MiB"] = withStock.max;
    state.counters["reply_MB"] = double(bigBytes) / 1e6;
    state.counters["stock_reply_kB"] = double(stockBytes) / 1e3;
}

struct ScrollFigures
{
    double frames = 0;
    double meanMs = 0;
    double medianMs = 0;
    double minMs = 0;
    double hitchMsPerS = 0; // per second of scrolling at the nominal 60 frames a second
    double maxMs = 0;
    double peakMiB = 0;
};

ScrollFigures figures(const ProcessRun::Result &run)
{
    ScrollFigures f;
    f.frames = double(run.value("frames"));
    f.meanMs = double(run.value("total-us")) / 1e3 / f.frames;
    f.medianMs = double(run.value("median-us")) / 1e3;
    f.minMs = double(run.value("min-us")) / 1e3;
    f.hitchMsPerS = double(run.value("hitch-us")) / 1e3 / (f.frames / 60.0);
    f.maxMs = double(run.value("max-us")) / 1e3;
    f.peakMiB = double(run.value("vmhwm-kib")) / 1024;
    return f;
}

std::optional<double> lastNewsPeakMiB;

// The news list top to bottom at 40 px a frame (2,400 px/s at 60 frames a second), against the
// same rows drawn as plain rectangles of the cards' mean height, with the news list's buffer and
// reuse of delegates.
// unpaced:1, the headline: frames follow each other as fast as they can be made, so the mean
// interval is the work of one frame, all of it; `ratio` compares that.
// unpaced:0: as the app runs, each frame waiting for the platform's update timer (offscreen) or
// the display; what a person would see of it is the longest frame and the hitches.
void scroll(benchmark::State &state)
{
    if (!checkSetup(state))
        return;
    const bool unpaced = state.range(0) == 1;
    ScrollFigures news;
    ScrollFigures plain;
    for (auto _ : state) {
        const ProcessRun::Result newsRun = runScroll("news", unpaced);
        if (!check(state, newsRun))
            return;
        const double rowHeight = double(newsRun.value("distance-px")) / double(newsRun.value("rows"));
        const ProcessRun::Result plainRun = runScroll("plain", unpaced, rowHeight);
        if (!check(state, plainRun))
            return;
        news = figures(newsRun);
        plain = figures(plainRun);
        if (!unpaced)
            lastNewsPeakMiB = news.peakMiB;
        state.SetIterationTime(double(newsRun.value("total-us")) / 1e6);
    }
    state.counters["frames"] = news.frames;
    if (unpaced) {
        state.counters["ratio"] = news.meanMs / plain.meanMs;
        state.counters["work_ms"] = news.meanMs;
        state.counters["plain_work_ms"] = plain.meanMs;
        state.counters["median_ms"] = news.medianMs;
        state.counters["plain_median_ms"] = plain.medianMs;
        state.counters["min_ms"] = news.minMs;
        state.counters["plain_min_ms"] = plain.minMs;
    } else {
        state.counters["interval_ratio"] = news.meanMs / plain.meanMs;
        state.counters["interval_ms"] = news.meanMs;
        state.counters["plain_interval_ms"] = plain.meanMs;
        state.counters["hitch_ms_s"] = news.hitchMsPerS;
        state.counters["plain_hitch_ms_s"] = plain.hitchMsPerS;
        state.counters["max_ms"] = news.maxMs;
        state.counters["plain_max_ms"] = plain.maxMs;
    }
}

// Peak resident memory after the news scroll against the minimal window's.
void memory(benchmark::State &state)
{
    if (!checkSetup(state))
        return;
    double minimalMiB = 0;
    for (auto _ : state) {
        if (!lastNewsPeakMiB) {
            const ProcessRun::Result newsRun = runScroll("news", false);
            if (!check(state, newsRun))
                return;
            lastNewsPeakMiB = figures(newsRun).peakMiB;
        }
        const ProcessRun::Result minimal = runMinimal();
        if (!check(state, minimal))
            return;
        minimalMiB = double(minimal.value("vmhwm-kib")) / 1024;
        state.SetIterationTime(0.001);
    }
    state.counters["ratio"] = *lastNewsPeakMiB / minimalMiB;
    state.counters["news_MiB"] = *lastNewsPeakMiB;
    state.counters["minimal_MiB"] = minimalMiB;
    state.counters["extra_MiB"] = *lastNewsPeakMiB - minimalMiB;
}

} // namespace

BENCHMARK(startup)
    ->Name("Startup/first_frame")
    ->Iterations(12)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(startupStoredCatalogs)
    ->Name("Startup/first_frame_stored_catalogs_3x50000")
    ->Iterations(12)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(splashToTabbar)
    ->Name("Startup/splash_to_tabbar")
    ->Iterations(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(scroll)
    ->Name("Scroll/news_1000")
    ->ArgName("unpaced")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(memory)->Name("Memory/news_1000")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(memoryPerReplyByte)
    ->Name("Memory/news_100000_per_reply_byte")
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}

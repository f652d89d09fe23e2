// The GUI thread's longest gap while big data loads, in the whole app: the app, started offscreen
// with a home of its own against the demo service, ticks a 5 ms timer on its GUI thread and
// reports the longest interval between two ticks less the 5 ms, from the start of one load to
// a quarter second after its rows are drawn (QUELVORA_BENCH_GUI_GAPS, src/main.cpp). A gap over
// 50 ms is one a person sees as a stall; `ratio` is the worst run's gap against those 50 ms.
// Beside each load, the same load of the demo's own data (the cost of making the screen, which
// no amount of data changes), and the minimal window's gaps over the same time (the machine's).

#include "BenchData.h"
#include "BenchMain.h"
#include "ProcessRun.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

constexpr qsizetype kNewsCount = 100'000;
constexpr qsizetype kFaqCount = 10'000;
constexpr qsizetype kCatalogCount = 50'000;
constexpr double kGoalMs = 50;

enum class Data { Stock, News, Faqs, Catalogs };

// The FAQ file grown as bench_search grows it; the catalogs with places of made-up names, the
// provinces spread over the real communities.
bool writeData(Data data, const QString &dir)
{
    SpanishText text;
    const auto name = [&text] { return text.sentence(text.number(8, 40)); };
    QList<GrownFile> grown;
    if (data == Data::Faqs) {
        grown.append({u"faq.json"_s, kFaqCount, [&text](qsizetype i) {
                          return QJsonObject{{u"idFaqPrl"_s, 100'000 + i},
                                             {u"numeroFaq"_s, i + 1},
                                             {u"pregunta"_s, text.question()},
                                             {u"respuesta"_s, text.sentence(text.number(100, 400))}};
                      }});
    } else {
        grown.append({u"comunidades.json"_s, kCatalogCount, [&name](qsizetype i) {
                          return QJsonObject{{u"idComunidad"_s, 1000 + i}, {u"comunidad"_s, name()}};
                      }});
        grown.append({u"provincias.json"_s, kCatalogCount, [&name](qsizetype i) {
                          return QJsonObject{{u"id_Provincia"_s, 1000 + i},
                                             {u"id_Comunidad"_s, 1 + i % 19},
                                             {u"provincia"_s, name()}};
                      }});
        grown.append({u"sectores.json"_s, kCatalogCount, [&name](qsizetype i) {
                          return QJsonObject{{u"idSector"_s, 1000 + i}, {u"sector"_s, name()}};
                      }});
    }
    return writeGrownData(QStringLiteral(QUELVORA_DEMO_DATA_DIR), dir, grown);
}

struct Served
{
    QTemporaryDir data;
    ProcessRun::DemoService service;
    bool ready = false;
};

// One demo service per data set, started on first use and kept for the run.
const Served &served(Data data)
{
    static std::map<Data, std::unique_ptr<Served>> services;
    std::unique_ptr<Served> &entry = services[data];
    if (!entry) {
        entry = std::make_unique<Served>();
        const bool grown = data == Data::Faqs || data == Data::Catalogs;
        QStringList arguments;
        if (data == Data::News)
            arguments = {QStringLiteral("--news-count"), QString::number(kNewsCount)};
        if (grown)
            arguments = {QStringLiteral("--data"), entry->data.path()};
        entry->ready = entry->data.isValid() && (!grown || writeData(data, entry->data.path()))
                       && entry->service.start(arguments);
    }
    return *entry;
}

// One run of `program` in a fresh home: nothing stored by an earlier run (catalogs, pictures).
ProcessRun::Result runGaps(const QString &program, const QString &mode, const Served &service)
{
    QTemporaryDir home;
    QProcessEnvironment environment = ProcessRun::childEnvironment(home.path());
    environment.insert(QStringLiteral("QUELVORA_BASE_URL"), service.service.baseUrl());
    environment.insert(QStringLiteral("QUELVORA_BENCH_GUI_GAPS"), mode);
    // 100,000 news are some 52 MiB of JSON, over the app's 32 MiB default limit.
    environment.insert(QStringLiteral("QUELVORA_REPLY_LIMIT"), QString::number(1LL << 30));
    return ProcessRun::run(ProcessRun::binary(program), {}, environment);
}

struct Gaps
{
    QList<double> maxGapMs;
    int over50ms = 0;
    QList<double> loadMs;

    bool add(benchmark::State &state, const ProcessRun::Result &run)
    {
        if (!run.ok() || run.value("max-gap-us") < 0) {
            state.SkipWithError(qPrintable(run.ok() ? QStringLiteral("no gap reported") : run.error));
            return false;
        }
        maxGapMs.append(double(run.value("max-gap-us")) / 1e3);
        over50ms = std::max(over50ms, int(run.value("gaps-over-50ms")));
        loadMs.append(double(run.value("load-ms")));
        return true;
    }
    static double median(QList<double> values)
    {
        std::sort(values.begin(), values.end());
        return values.isEmpty() ? 0 : values.at(values.size() / 2);
    }
    double worst() const { return *std::max_element(maxGapMs.begin(), maxGapMs.end()); }
    double best() const { return *std::min_element(maxGapMs.begin(), maxGapMs.end()); }
};

// Each iteration: the big load, then the same load of the demo's own data.
void load(benchmark::State &state, Data data, const QString &mode)
{
    const Served &big = served(data);
    const Served &stock = served(Data::Stock);
    if (!big.ready || !stock.ready) {
        state.SkipWithError("the demo service did not start");
        return;
    }
    const QString app = QStringLiteral("quelvora-prl");
    Gaps gaps;
    Gaps stockGaps;
    for (auto _ : state) {
        if (!gaps.add(state, runGaps(app, mode, big)) || !stockGaps.add(state, runGaps(app, mode, stock)))
            return;
        state.SetIterationTime(gaps.loadMs.constLast() / 1e3);
    }
    state.counters["ratio"] = gaps.worst() / kGoalMs;
    state.counters["gap_ms"] = Gaps::median(gaps.maxGapMs);
    state.counters["min_gap_ms"] = gaps.best();
    state.counters["max_gap_ms"] = gaps.worst();
    state.counters["over_50ms"] = gaps.over50ms;
    state.counters["load_ms"] = Gaps::median(gaps.loadMs);
    state.counters["stock_gap_ms"] = Gaps::median(stockGaps.maxGapMs);
    state.counters["stock_max_gap_ms"] = stockGaps.worst();
}

// The minimal window's gaps over 2 s, about the longest load above.
void minimal(benchmark::State &state)
{
    const Served &stock = served(Data::Stock);
    Gaps gaps;
    for (auto _ : state) {
        if (!gaps.add(state,
                      runGaps(QStringLiteral("quelvora-bench-minimal"), QStringLiteral("2000"), stock)))
            return;
        state.SetIterationTime(2);
    }
    state.counters["ratio"] = gaps.worst() / kGoalMs;
    state.counters["gap_ms"] = Gaps::median(gaps.maxGapMs);
    state.counters["min_gap_ms"] = gaps.best();
    state.counters["max_gap_ms"] = gaps.worst();
    state.counters["over_50ms"] = gaps.over50ms;
}

} // namespace

// The tab index or "catalogs", as QUELVORA_BENCH_GUI_GAPS takes it: news is tab 0, FAQs tab 2.
BENCHMARK_CAPTURE(load, news_100000, Data::News, u"0"_s)
    ->Name("GuiGaps/news_100000")
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(load, faqs_10000, Data::Faqs, u"2"_s)
    ->Name("GuiGaps/faqs_10000")
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(load, catalogs_3x50000, Data::Catalogs, u"catalogs"_s)
    ->Name("GuiGaps/catalogs_3x50000")
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(minimal)
    ->Name("GuiGaps/minimal_window")
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}

// The GUI thread's longest gap while big data loads, in the whole app: the app, started offscreen
// with a home of its own against the demo service, ticks a 5 ms timer on its GUI thread and
// reports the longest interval between two ticks less the 5 ms, from the start of one load to
// a quarter second after its rows are drawn (QUELVORA_BENCH_GUI_GAPS,
// src/app/BenchmarkProbes.cpp). A gap over 50 ms is one a person sees as a stall; `ratio` is the
// worst run's gap against those 50 ms. Beside each load, the same load of the demo's own data (the
// cost of making the screen, which no amount of data changes), and the minimal window's gaps over
// the same time (the machine's).

#include "BenchMain.h"
#include "ServedData.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using ServedData::Data;
using ServedData::served;
using ServedData::Served;

constexpr double kGoalMs = 50;

// One run of `program` in a fresh home: nothing stored by an earlier run (catalogs, pictures).
ProcessRun::Result runGaps(const QString &program, const QString &mode, const Served &service)
{
    QTemporaryDir home;
    QProcessEnvironment environment = ServedData::environment(home.path(), service);
    environment.insert(QStringLiteral("QUELVORA_BENCH_GUI_GAPS"), mode);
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

    // The longest gaps of the runs, the worst against the goal.
    void report(benchmark::State &state) const
    {
        const Spread gap(maxGapMs);
        state.counters["ratio"] = gap.max / kGoalMs;
        state.counters["gap_ms"] = gap.median;
        state.counters["min_gap_ms"] = gap.min;
        state.counters["max_gap_ms"] = gap.max;
        state.counters["over_50ms"] = over50ms;
    }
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
    gaps.report(state);
    state.counters["load_ms"] = Spread(gaps.loadMs).median;
    const Spread stockGap(stockGaps.maxGapMs);
    state.counters["stock_gap_ms"] = stockGap.median;
    state.counters["stock_max_gap_ms"] = stockGap.max;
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
    gaps.report(state);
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

#pragma once

#include <QCoreApplication>
#include <QList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <utility>

// The least, the median and the largest of a case's runs, as the figures are given.
struct Spread
{
    double min = 0;
    double median = 0;
    double max = 0;

    explicit Spread(QList<double> values)
    {
        if (values.isEmpty())
            return;
        std::sort(values.begin(), values.end());
        min = values.constFirst();
        median = values.at(values.size() / 2);
        max = values.constLast();
    }
};

// One run of each of two cases, the order turning from one call to the next (`firstGoesFirst`
// flips), so both see the same load on a shared machine. The first call runs `second` first.
template<typename First, typename Second>
auto runInTurn(bool &firstGoesFirst, First first, Second second)
{
    std::optional<decltype(first())> a;
    std::optional<decltype(second())> b;
    if (firstGoesFirst) {
        a = first();
        b = second();
    } else {
        b = second();
        a = first();
    }
    firstGoesFirst = !firstGoesFirst;
    return std::pair(std::move(*a), std::move(*b));
}

// main() of the benchmarks that start programs: QProcess and the binaries' folder want a Qt
// application object.
inline int runBenchmarks(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

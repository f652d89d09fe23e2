#pragma once

#include <QCoreApplication>
#include <QList>

#include <benchmark/benchmark.h>

#include <algorithm>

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

#pragma once

#include <QCoreApplication>

#include <benchmark/benchmark.h>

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

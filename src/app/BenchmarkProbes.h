#pragma once

class AppWindow;
class QmlShell;
class SplashViewController;

// What the benchmarks under bench/ read from a running app, each behind its own environment
// variable and doing nothing without it: the time of the first frames
// (QUELVORA_BENCH_EXIT_AFTER_FIRST_FRAME) and the GUI thread's longest gap over a load
// (QUELVORA_BENCH_GUI_GAPS). Each prints "name value" lines on standard output and quits.
namespace BenchmarkProbes {

void install(AppWindow *window, QmlShell *shell, SplashViewController *splash);

} // namespace BenchmarkProbes

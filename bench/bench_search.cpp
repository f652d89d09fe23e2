// The search rule, run over every row on each keystroke, against the cheapest loop that could
// stand in for it: `QString::contains` over texts lowercased beforehand.

#include "BenchData.h"
#include "helpers/TextSearch.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <map>

namespace {

// Names, questions and headlines, as the lists the search fields filter. One text in fifty
// arrives in decomposed form, so the rule's canonical form has work to do.
const QStringList &rows(int count)
{
    static std::map<int, QStringList> lists;
    auto found = lists.find(count);
    if (found == lists.end()) {
        SpanishText text;
        QStringList list;
        list.reserve(count);
        for (int i = 0; i < count; ++i) {
            QString row;
            switch (i % 3) {
            case 0:
                row = text.personName();
                break;
            case 1:
                row = text.question();
                break;
            default:
                row = text.sentence(text.number(40, 120));
            }
            if (i % 50 == 0)
                row = row.normalized(QString::NormalizationForm_D);
            list.append(row);
        }
        found = lists.emplace(count, list).first;
    }
    return found->second;
}

QStringList lowered(const QStringList &texts)
{
    QStringList result;
    result.reserve(texts.size());
    for (const QString &text : texts)
        result.append(text.toLower());
    return result;
}

// Every prefix of a few words as typed, capitals and accents included: one query per keystroke.
const QStringList &keystrokes()
{
    static const QStringList queries = [] {
        QStringList list;
        for (const QString &word :
             {u"riesgo"_s, u"Martínez"_s, u"evaluación"_s, u"mutua"_s, u"Ávila"_s, u"¿qué debo"_s}) {
            for (qsizetype length = 1; length <= word.size(); ++length)
                list.append(word.left(length));
        }
        return list;
    }();
    return queries;
}

using Clock = std::chrono::steady_clock;

double timePass(const std::function<qsizetype()> &pass)
{
    const auto start = Clock::now();
    const qsizetype found = pass();
    benchmark::DoNotOptimize(found);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

qsizetype plainPass(const QStringList &loweredTexts, const QString &query)
{
    const QString loweredQuery = query.toLower();
    qsizetype found = 0;
    for (const QString &text : loweredTexts)
        found += text.contains(loweredQuery);
    return found;
}

// The rule as the screens call it: the text is folded on every call.
qsizetype rulePass(const QStringList &texts, const QString &query)
{
    const SearchQuery search(query);
    qsizetype found = 0;
    for (const QString &text : texts)
        found += search.matches(text);
    return found;
}

// The rule over texts folded once, when the list was loaded.
qsizetype foldedPass(const QStringList &foldedTexts, const QString &query)
{
    const SearchQuery search(query);
    qsizetype found = 0;
    for (const QString &text : foldedTexts)
        found += search.matchesFolded(text);
    return found;
}

QStringList foldedAll(const QStringList &texts)
{
    QStringList result;
    result.reserve(texts.size());
    for (const QString &text : texts)
        result.append(SearchQuery::fold(text));
    return result;
}

// One iteration is one keystroke: the candidate and the plain loop each filter every row with
// the same query, back to back in alternating order. The iteration's time is the candidate's.
void compare(benchmark::State &state, const std::function<qsizetype(const QString &)> &candidate,
             const std::function<qsizetype(const QString &)> &plain)
{
    const QStringList &queries = keystrokes();
    double candidateTotal = 0;
    double plainTotal = 0;
    qsizetype keystroke = 0;
    for (auto _ : state) {
        const QString &query = queries.at(keystroke % queries.size());
        const bool candidateFirst = keystroke % 2 == 0;
        ++keystroke;
        double candidateTime = 0;
        double plainTime = 0;
        if (candidateFirst) {
            candidateTime = timePass([&] { return candidate(query); });
            plainTime = timePass([&] { return plain(query); });
        } else {
            plainTime = timePass([&] { return plain(query); });
            candidateTime = timePass([&] { return candidate(query); });
        }
        candidateTotal += candidateTime;
        plainTotal += plainTime;
        state.SetIterationTime(candidateTime);
    }
    const double iterations = double(state.iterations());
    state.counters["ratio"] = candidateTotal / plainTotal;
    state.counters["plain_ms"] = plainTotal * 1e3 / iterations;
    state.counters["rule_ms"] = candidateTotal * 1e3 / iterations;
}

// Before timing, both ways must find the same rows for every keystroke, or the figures compare
// different work.
bool sameRows(const std::function<qsizetype(const QString &)> &candidate,
              const std::function<qsizetype(const QString &)> &reference)
{
    for (const QString &query : keystrokes()) {
        if (candidate(query) != reference(query))
            return false;
    }
    return true;
}

void ruleEachCall(benchmark::State &state)
{
    const QStringList &texts = rows(int(state.range(0)));
    const QStringList loweredTexts = lowered(texts);
    compare(
        state, [&](const QString &query) { return rulePass(texts, query); },
        [&](const QString &query) { return plainPass(loweredTexts, query); });
}

void ruleFoldedOnce(benchmark::State &state)
{
    const QStringList &texts = rows(int(state.range(0)));
    const QStringList loweredTexts = lowered(texts);
    const QStringList foldedTexts = foldedAll(texts);
    const auto folded = [&](const QString &query) { return foldedPass(foldedTexts, query); };
    if (!sameRows(folded, [&](const QString &query) { return rulePass(texts, query); })) {
        state.SkipWithError("folded texts found other rows than the rule");
        return;
    }
    compare(state, folded, [&](const QString &query) { return plainPass(loweredTexts, query); });
}

// What folding costs once per load, against lowercasing the same texts.
void foldOnLoad(benchmark::State &state)
{
    const QStringList &texts = rows(int(state.range(0)));
    double foldTotal = 0;
    double lowerTotal = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        QStringList folded = foldedAll(texts);
        benchmark::DoNotOptimize(folded);
        const auto middle = Clock::now();
        QStringList lower = lowered(texts);
        benchmark::DoNotOptimize(lower);
        const auto end = Clock::now();
        const double foldTime = std::chrono::duration<double>(middle - start).count();
        foldTotal += foldTime;
        lowerTotal += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(foldTime);
    }
    const double iterations = double(state.iterations());
    state.counters["ratio"] = foldTotal / lowerTotal;
    state.counters["plain_ms"] = lowerTotal * 1e3 / iterations;
    state.counters["rule_ms"] = foldTotal * 1e3 / iterations;
}

void sizes(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Arg(1'000)->Arg(10'000)->Arg(100'000);
    benchmark->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);
}

} // namespace

BENCHMARK(ruleEachCall)->Name("Keystroke/matches")->Apply(sizes);
BENCHMARK(ruleFoldedOnce)->Name("Keystroke/matchesFolded")->Apply(sizes);
BENCHMARK(foldOnLoad)->Name("Load/fold")->Apply(sizes);

BENCHMARK_MAIN();

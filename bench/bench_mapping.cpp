// JSON to records: what mapping adds to the parse of the same bytes.

#include "BenchData.h"
#include "BenchMain.h"
#include "models/Json.h"
#include "models/New.h"
#include "models/Provincia.h"
#include "models/RecordReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>

namespace {

QJsonObject newsItem(SpanishText &text, int id)
{
    static const QStringList sources = {u"Agencia EFE"_s, u"Boletín Oficial del Estado"_s,
                                        u"Gabinete de Prevención"_s, u"Europa Press"_s};
    const QString page =
        QString(u"https://www.quelvora.es/prevencion/noticias/noticia-"_s) + QString::number(id);
    QJsonObject item{
        {u"urlImagen"_s, u"https://www.quelvora.es/imagenes/noticias/%1.jpg"_s.arg(id)},
        {u"titulo"_s, text.sentence(text.number(60, 140))},
        {u"fuente"_s, text.pick(sources)},
        {u"fechaPublicacion"_s, text.timestamp()},
        {u"idPrlNoticia"_s, id},
        {u"detalle"_s, text.sentence(text.number(100, 300))},
        {u"urlNoticia"_s, page},
    };
    // Most items never expire; the service then sends null.
    item.insert(u"fechaCaducidad"_s,
                text.number(0, 3) == 0 ? QJsonValue(text.timestamp()) : QJsonValue(QJsonValue::Null));
    return item;
}

QJsonObject provinceItem(SpanishText &, int index)
{
    const QStringList &names = SpanishText::provinces();
    return {
        {u"id_Provincia"_s, index + 1},
        {u"id_Comunidad"_s, index % 19 + 1},
        {u"provincia"_s, names.at(index % names.size())},
    };
}

struct NewsKind
{
    using Record = New;
    static QJsonObject item(SpanishText &text, int index) { return newsItem(text, index); }
};

struct ProvinceKind
{
    using Record = Provincia;
    static QJsonObject item(SpanishText &text, int index) { return provinceItem(text, index); }
};

// The reply body of `count` items, made once per size and kept for the whole run.
template<typename Kind>
const QByteArray &replyBody(int count)
{
    static std::map<int, QByteArray> bodies;
    auto found = bodies.find(count);
    if (found == bodies.end()) {
        SpanishText text;
        QJsonArray array;
        for (int i = 0; i < count; ++i)
            array.append(Kind::item(text, i));
        found = bodies.emplace(count, QJsonDocument(array).toJson(QJsonDocument::Compact)).first;
    }
    return found->second;
}

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// Each clock frees what its pass made before it stops, as a load does once its reply is read:
// the parse its document, the mapping the document and then its records. (The document of the
// mapping pass is freed as soon as the records are made, so leaving the freeing out of one clock
// only would count it against the mapping alone.)
double timeParse(const QByteArray &bytes)
{
    const auto start = Clock::now();
    {
        QJsonDocument document = QJsonDocument::fromJson(bytes);
        benchmark::DoNotOptimize(document);
    }
    return seconds(start, Clock::now());
}

template<typename Record>
double timeParseAndMap(const QByteArray &bytes, qsizetype expected)
{
    qsizetype made = -1;
    const auto start = Clock::now();
    {
        // As a load reads a status-200 body: straight from the bytes, the parsed value only for
        // what is no list.
        std::optional<RecordList<Record>> list = readRecordList<Record>(bytes);
        if (!list)
            list = makeList<Record>(Json::fromBytes(bytes));
        benchmark::DoNotOptimize(list);
        if (list)
            made = list->size();
    }
    const auto end = Clock::now();
    if (made != expected)
        return -1;
    return seconds(start, end);
}

// Each iteration times the bare parse and the parse with mapping back to back, in alternating
// order, so both see the same machine load; the iteration's time is that of parse + mapping.
template<typename Kind>
void parseAndMap(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QByteArray &bytes = replyBody<Kind>(count);
    double parseTotal = 0;
    double mappedTotal = 0;
    QList<double> ratios;
    bool parseFirst = true;
    for (auto _ : state) {
        double parse = 0;
        double mapped = 0;
        if (parseFirst) {
            parse = timeParse(bytes);
            mapped = timeParseAndMap<typename Kind::Record>(bytes, count);
        } else {
            mapped = timeParseAndMap<typename Kind::Record>(bytes, count);
            parse = timeParse(bytes);
        }
        parseFirst = !parseFirst;
        if (mapped < 0) {
            state.SkipWithError("the reply did not map to one record per item");
            break;
        }
        parseTotal += parse;
        mappedTotal += mapped;
        ratios.append(mapped / parse);
        state.SetIterationTime(mapped);
    }
    if (parseTotal <= 0)
        return;
    const double iterations = double(state.iterations());
    state.counters["ratio"] = mappedTotal / parseTotal;
    // Of the iterations one by one.
    const Spread spread(ratios);
    state.counters["min_ratio"] = spread.min;
    state.counters["median_ratio"] = spread.median;
    state.counters["max_ratio"] = spread.max;
    state.counters["parse_ms"] = parseTotal * 1e3 / iterations;
    state.counters["mapped_ms"] = mappedTotal * 1e3 / iterations;
    state.counters["MB"] = double(bytes.size()) / 1e6;
}

void sizes(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Arg(100)->Arg(10'000)->Arg(1'000'000);
    benchmark->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
}

} // namespace

BENCHMARK_TEMPLATE(parseAndMap, NewsKind)->Name("News")->Apply(sizes);
BENCHMARK_TEMPLATE(parseAndMap, ProvinceKind)->Name("Provinces")->Apply(sizes);

BENCHMARK_MAIN();

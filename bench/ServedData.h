#pragma once

#include "BenchData.h"
#include "ProcessRun.h"

#include <QTemporaryDir>

#include <map>
#include <memory>

// The demo service on big data, for the benchmarks that run the whole app on it: 100,000 news,
// the FAQ file grown to 10,000 questions as bench_search grows it, or the three catalogs grown
// to 50,000 entries each; Stock is the demo's own data.
namespace ServedData {

constexpr qsizetype kNewsCount = 100'000;
constexpr qsizetype kFaqCount = 10'000;
constexpr qsizetype kCatalogCount = 50'000;

enum class Data { Stock, News, Faqs, Catalogs };

inline bool writeData(Data data, const QString &dir)
{
    SpanishText text;
    QList<GrownFile> grown;
    if (data == Data::Faqs) {
        grown.append({u"faq.json"_s, kFaqCount, [&text](qsizetype i) {
                          return QJsonObject{{u"idFaqPrl"_s, 100'000 + i},
                                             {u"numeroFaq"_s, i + 1},
                                             {u"pregunta"_s, text.question()},
                                             {u"respuesta"_s, text.sentence(text.number(100, 400))}};
                      }});
    } else {
        grown = grownCatalogs(text, kCatalogCount);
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
inline const Served &served(Data data)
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

// A child's environment in `home` against `service`.
inline QProcessEnvironment environment(const QString &home, const Served &service)
{
    QProcessEnvironment environment = ProcessRun::childEnvironment(home);
    environment.insert(QStringLiteral("QUELVORA_BASE_URL"), service.service.baseUrl());
    // 100,000 news are some 52 MiB of JSON, over the app's 32 MiB default limit.
    environment.insert(QStringLiteral("QUELVORA_REPLY_LIMIT"), QString::number(1LL << 30));
    return environment;
}

} // namespace ServedData

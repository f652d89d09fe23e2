#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

#include "PictureFactory.h"

// Everything the demo service answers with, read and checked once at start-up: the
// catalogs and lists as the service sends them, plus the pictures and pages their records
// point at. URL fields that start with "/" are relative to the service's own origin; the
// server makes them absolute per request, so the data works on whatever port was picked.
class DemoData
{
public:
    // False when a file is missing, is not JSON or does not hold what the service needs;
    // errorText() then says which file and which item.
    bool load(const QString &dir);
    QString errorText() const { return m_errorText; }
    // Serves `count` news in place of the file's: the file's items again and again, each copy
    // with an id, a picture and a framing of its own (general at every level), so long lists
    // can be tried with pictures that are all different. After load().
    void setNewsCount(int count);

    QJsonArray comunidades() const { return m_comunidades; }
    QJsonArray provincias() const { return m_provincias; }
    QJsonArray sectores() const { return m_sectores; }
    QJsonArray tiposPublicacion() const { return m_tipos; }
    QJsonArray faqs() const { return m_faqs; }

    // An absent level puts no restriction on it; an item framed for no value at a level is
    // general there and matches any value asked for.
    QJsonArray noticias(std::optional<qint64> comunidad, std::optional<qint64> provincia,
                        std::optional<qint64> sector) const;
    QJsonArray publicaciones(std::optional<qint64> tipo) const;

    // Keyed by the origin-relative path ("/media/noticias/….png", "/paginas/….html").
    // Pictures are drawn on first request: encoding them all up front would make every
    // start wait for PNGs nobody may ask for.
    QByteArray picture(const QString &path) const;
    QByteArray page(const QString &path) const { return m_pages.value(path); }
    // PDF documents ("/documentos/….pdf"), for the publications the office issues as files.
    QByteArray document(const QString &path) const { return m_documents.value(path); }
    qsizetype pictureCount() const { return m_pictures.size(); }
    qsizetype pageCount() const { return m_pages.size(); }

private:
    struct NewsItem
    {
        QJsonObject record;
        QSet<qint64> comunidades; // a province framing brings its community along
        QSet<qint64> provincias;
        QSet<qint64> sectores;
    };

    enum class Kind { Integer, Text, Date, PictureUrl, PageUrl };
    struct Field
    {
        QString key;
        Kind kind;
        bool required = true;
    };
    struct PlannedPicture
    {
        QString pictogram;
        PictureFactory::Shape shape;
    };
    struct Item
    {
        QJsonObject raw;
        QJsonObject record; // only the record's own keys
        QString where;      // "noticias.json, item 4" for messages
    };

    std::optional<QList<Item>> readList(const QString &fileName, const QList<Field> &fields,
                                        const QStringList &extraKeys);
    bool checkField(const Item &item, const Field &field);
    bool checkUniqueIds(const QList<Item> &items, const QString &idKey);
    bool addPicture(const Item &item, PictureFactory::Shape shape);
    bool addPage(const Item &item, const QString &pageKey, const QString &section);
    bool fail(const QString &message);

    bool loadCatalogs();
    bool loadNews();
    bool loadPublications();
    bool loadFaqs();

    QString m_dir;
    QString m_errorText;
    QJsonArray m_comunidades;
    QJsonArray m_provincias;
    QJsonArray m_sectores;
    QJsonArray m_tipos;
    QJsonArray m_faqs;
    QList<NewsItem> m_news;
    QJsonArray m_publicaciones;
    QSet<qint64> m_comunidadIds;
    QHash<qint64, qint64> m_comunidadOfProvincia;
    QSet<qint64> m_sectorIds;
    QHash<qint64, QString> m_tipoNames;
    QHash<QString, PlannedPicture> m_pictures;
    mutable QHash<QString, QByteArray> m_drawnPictures;
    QHash<QString, QByteArray> m_pages;
    QHash<QString, QByteArray> m_documents;
};

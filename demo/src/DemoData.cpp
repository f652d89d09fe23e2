/*
 * Loads the demo service's catalogs, news, publications and questions from JSON files, checks them
 * strictly and answers queries over them. Loading runs from the catalogs down, because news
 * framing and publication types are checked against catalog ids. Each item is split into a record,
 * which is what queries return, and raw keys that only steer the loading. The first error stops
 * the load and leaves its text in m_errorText. Pages and PDFs are built while loading; pictures
 * are only planned then, and drawn when first asked for.
 */
#include "DemoData.h"

#include "DocumentWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>
#include <QUrl>

#include <algorithm>

#include "PageWriter.h"

using namespace Qt::StringLiterals;

namespace {

// The form in which the service sends every date, in UTC.
constexpr auto dateFormat = "yyyy-MM-dd'T'HH:mm:ss";

// Parses the text as local time and then relabels it as UTC, which keeps the clock figures:
// 10:00:00 in the file is 10:00:00 UTC, whatever the machine's zone. A text in another form gives
// an invalid date, which is what checkField tests for.
QDateTime parseDate(const QString &text)
{
    QDateTime date = QDateTime::fromString(text, QLatin1StringView(dateFormat));
    date.setTimeSpec(Qt::UTC);
    return date;
}

// toInteger() gives 0 for a number with a fraction or beyond its range, so the comparison fails
// for those: 2.5 is compared with 0. 3.0 passes, since JSON does not tell it from 3.
bool isInteger(const QJsonValue &value)
{
    return value.isDouble() && value.toDouble() == double(value.toInteger());
}

// The host test is needed because a relative path such as "/media/a.png" is a valid QUrl too, and
// so is "http:" with no server behind it.
bool isAbsoluteWebUrl(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty()
           && (url.scheme() == u"http"_s || url.scheme() == u"https"_s);
}

// An empty framing set means the item is for everybody, and an absent wanted id means the query
// does not filter on this level. Only when both are given must they meet: framing {1, 2} passes
// for 2 and fails for 3.
bool matchesLevel(const QSet<qint64> &framing, std::optional<qint64> wanted)
{
    return !wanted || framing.isEmpty() || framing.contains(*wanted);
}

} // namespace

// Meant for one call per object: the loaders add to the lists and maps without clearing them, so a
// second call would find its own picture and page paths already taken. After a failure, whatever
// was read before it stays in place.
bool DemoData::load(const QString &dir)
{
    m_dir = dir;
    return loadCatalogs() && loadNews() && loadPublications() && loadFaqs();
}

// Cuts the news list to count items or fills it up by repeating the loaded ones in turn. With 3
// items and a count of 7, places 3 to 6 repeat items 0, 1, 2 and 0. A negative count, or a list
// that is already empty, changes nothing; a count of 0 empties the list, and later calls then have
// nothing to repeat.
void DemoData::setNewsCount(int count)
{
    // Keeps the loaded items alive, since m_news is cleared and rebuilt from them below.
    const QList<NewsItem> file = m_news;
    if (file.isEmpty() || count < 0)
        return;
    // Copies are numbered upwards from one past the highest id in use. checkUniqueIds ran only at
    // load, so uniqueness has to be kept here: with a highest id of 12, the copies get 13, 14 and
    // so on.
    qint64 nextId = 0;
    for (const NewsItem &news : file)
        nextId = std::max(nextId, news.record.value(u"idPrlNoticia"_s).toInteger() + 1);
    m_news.clear();
    for (int i = 0; i < count; ++i) {
        const NewsItem &original = file.at(i % file.size());
        if (i < file.size()) {
            m_news << original;
            continue;
        }
        // Only the record is carried over. The framing sets stay empty, which matchesLevel takes
        // as open to every query.
        NewsItem copy;
        copy.record = original.record;
        copy.record.insert(u"idPrlNoticia"_s, nextId++);
        const QString picture = original.record.value(u"urlImagen"_s).toString();
        // Only pictures drawn here are in m_pictures. A copy of an item whose picture lies
        // elsewhere on the web keeps the same URL.
        const auto planned = m_pictures.constFind(picture);
        if (planned != m_pictures.cend()) {
            QString path = picture;
            // checkField lets a local picture through only if it ends in ".png", so the last four
            // characters can be relied on. At place 5, "/media/a.png" becomes "/media/a-5.png",
            // planned with the same pictogram and shape but drawn and cached as a picture of its
            // own.
            path.insert(path.size() - 4, u'-' + QString::number(i)); // before ".png"
            m_pictures.insert(path, *planned);
            copy.record.insert(u"urlImagen"_s, path);
        }
        m_news << copy;
    }
}

// Always returns false, so that a check can be written as "condition || fail(message)" and both
// record the error and pass it on.
bool DemoData::fail(const QString &message)
{
    m_errorText = message;
    return false;
}

// Reads one file whole or not at all: the first bad item drops the list, and the caller gets
// nullopt with the reason in m_errorText. An empty array is a valid, empty list. Keys named in
// extraKeys are allowed but stay in raw, so they never reach a served record, and their values are
// left for the loaders to check.
std::optional<QList<DemoData::Item>> DemoData::readList(const QString &fileName, const QList<Field> &fields,
                                                        const QStringList &extraKeys)
{
    const QString path = QDir(m_dir).filePath(fileName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(path + u": cannot read: "_s + file.errorString());
        return std::nullopt;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        fail(path + u": not valid JSON: "_s + error.errorString() + u" at offset "_s
             + QString::number(error.offset));
        return std::nullopt;
    }
    if (!document.isArray()) {
        fail(path + u": expected a JSON array of items"_s);
        return std::nullopt;
    }

    QList<Item> items;
    const QJsonArray array = document.array();
    for (qsizetype i = 0; i < array.size(); ++i) {
        Item item;
        // Items are counted from 1 in messages, so the first one in the array is "item 1".
        item.where = path + u": item "_s + QString::number(i + 1);
        if (!array.at(i).isObject()) {
            fail(item.where + u": not a JSON object"_s);
            return std::nullopt;
        }
        item.raw = array.at(i).toObject();
        for (auto it = item.raw.constBegin(); it != item.raw.constEnd(); ++it) {
            // Unknown keys are refused because a misspelt optional key would otherwise be dropped
            // without a word.
            const bool known = extraKeys.contains(it.key())
                               || std::any_of(fields.cbegin(), fields.cend(),
                                              [&](const Field &field) { return field.key == it.key(); });
            if (!known) {
                fail(item.where + u": unknown key \""_s + it.key() + u"\""_s);
                return std::nullopt;
            }
        }
        for (const Field &field : fields) {
            if (!checkField(item, field))
                return std::nullopt;
            // An optional field that is absent is left out of the record, not written as null.
            if (item.raw.contains(field.key))
                item.record.insert(field.key, item.raw.value(field.key));
        }
        items << item;
    }
    return items;
}

// A missing key reads as undefined and is an error only for a required field. A JSON null is not
// undefined, so it goes on to the check for its kind and fails there.
bool DemoData::checkField(const Item &item, const Field &field)
{
    const QJsonValue value = item.raw.value(field.key);
    const QString where = item.where + u": \""_s + field.key + u"\""_s;
    if (value.isUndefined())
        return !field.required || fail(where + u" is missing"_s);

    switch (field.kind) {
    case Kind::Integer:
        return isInteger(value) || fail(where + u" must be a whole number"_s);
    case Kind::Text:
        // toString() gives an empty text for anything that is not a string, so this one test also
        // catches numbers, lists and null.
        return !value.toString().isEmpty() || fail(where + u" must be a non-empty text"_s);
    case Kind::Date:
        return parseDate(value.toString()).isValid()
               || fail(where + u" must be a date written "_s + QLatin1StringView(dateFormat));
    case Kind::PictureUrl:
    case Kind::PageUrl: {
        if (!value.isString())
            return fail(where + u" must be a text"_s);
        const QString text = value.toString();
        // An optional address may be present but empty; it then stays in the record as an empty
        // text, and addPicture passes over it.
        if (text.isEmpty())
            return !field.required || fail(where + u" must not be empty"_s);
        if (isAbsoluteWebUrl(text))
            return true;
        const bool picture = field.kind == Kind::PictureUrl;
        // Local addresses serve as exact keys in the page, document and picture maps. A "?" or "#"
        // would begin a query or fragment, so the path a client requests would no longer equal the
        // key. PDFs are accepted for pages only, never for pictures.
        if (!picture && text.startsWith(u"/documentos/"_s) && text.endsWith(u".pdf"_s)
            && !text.contains(u".."_s) && !text.contains(u'?') && !text.contains(u'#'))
            return true;
        const QString prefix = picture ? u"/media/"_s : u"/paginas/"_s;
        const QString suffix = picture ? u".png"_s : u".html"_s;
        if (text.startsWith(prefix) && text.endsWith(suffix) && !text.contains(u".."_s)
            && !text.contains(u'?') && !text.contains(u'#'))
            return true;
        return fail(where + u" must be "_s + prefix + u"…"_s + suffix
                    + (picture ? QString() : u", /documentos/….pdf"_s) + u" or an absolute http(s) URL"_s);
    }
    }
    return false;
}

// Ids need to be unique within one file only. The key must be a required Integer field of that
// file, so that readList has already made sure each item has a whole number there.
bool DemoData::checkUniqueIds(const QList<Item> &items, const QString &idKey)
{
    QSet<qint64> seen;
    for (const Item &item : items) {
        const qint64 id = item.record.value(idKey).toInteger();
        if (seen.contains(id))
            return fail(item.where + u": \""_s + idKey + u"\" "_s + QString::number(id)
                        + u" is used twice"_s);
        seen.insert(id);
    }
    return true;
}

// Records how to draw the picture without drawing it. The pictogram and shape are kept by path, so
// two items cannot share a local picture. The pictogram is checked only for local paths, because
// pictures elsewhere are not drawn here.
bool DemoData::addPicture(const Item &item, PictureFactory::Shape shape)
{
    const QString path = item.record.value(u"urlImagen"_s).toString();
    if (!path.startsWith(u'/'))
        return true; // empty, or a picture somewhere else on the web
    if (m_pictures.contains(path))
        return fail(item.where + u": picture "_s + path + u" is already used by another item"_s);
    const QString pictogram = item.raw.value(u"pictograma"_s).toString();
    if (!PictureFactory::pictograms().contains(pictogram))
        return fail(item.where + u": \"pictograma\" must be one of "_s
                    + PictureFactory::pictograms().join(u", "_s));
    m_pictures.insert(path, {pictogram, shape});
    return true;
}

// Builds the page or PDF behind a local address at load time, from the item's record and its
// "cuerpo" paragraphs. An absolute web address needs no page, so "cuerpo" is then not looked at.
bool DemoData::addPage(const Item &item, const QString &pageKey, const QString &section)
{
    const QString path = item.record.value(pageKey).toString();
    if (!path.startsWith(u'/'))
        return true;
    if (m_pages.contains(path) || m_documents.contains(path))
        return fail(item.where + u": page "_s + path + u" is already used by another item"_s);

    PageWriter::Page page;
    // A missing "cuerpo", or one that is not a list, becomes an empty array here and is refused
    // below for having no paragraphs.
    const QJsonArray body = item.raw.value(u"cuerpo"_s).toArray();
    for (const QJsonValue &paragraph : body) {
        if (paragraph.toString().isEmpty())
            return fail(item.where + u": \"cuerpo\" must be a list of non-empty texts"_s);
        page.paragraphs << paragraph.toString();
    }
    if (page.paragraphs.isEmpty())
        return fail(item.where + u": a page of its own needs the paragraphs of \"cuerpo\""_s);

    // The locale is fixed so that month names are Spanish on any machine: 2024-03-05 is written "5
    // de marzo de 2024". The quotes in the format keep the "d" of "de" from being read as the day.
    const QLocale spanish(QLocale::Spanish, QLocale::Spain);
    page.section = section;
    page.title = item.record.value(u"titulo"_s).toString();
    page.meta << item.record.value(u"fuente"_s).toString()
              << spanish.toString(parseDate(item.record.value(u"fechaPublicacion"_s).toString()).date(),
                                  u"d 'de' MMMM 'de' yyyy"_s);
    const QString picture = item.record.value(u"urlImagen"_s).toString();
    if (picture.startsWith(u'/'))
        page.picture = picture;
    page.lead = item.record.value(u"detalle"_s).toString();
    // checkField has tied "/documentos/" to ".pdf" and other local pages to "/paginas/", so the
    // prefix alone decides the format. The PDF takes the same texts but no picture.
    if (path.startsWith(u"/documentos/"_s)) {
        m_documents.insert(
            path, DocumentWriter::pdf({page.section, page.title, page.meta, page.lead, page.paragraphs}));
        return true;
    }
    m_pages.insert(path, PageWriter::html(page));
    return true;
}

// Communities must be read before provinces, since each province has to name a known one. The id
// sets and maps filled here are what loadNews and loadPublications check against.
bool DemoData::loadCatalogs()
{
    const auto comunidades = readList(u"comunidades.json"_s,
                                      {{u"idComunidad"_s, Kind::Integer}, {u"comunidad"_s, Kind::Text}}, {});
    if (!comunidades || !checkUniqueIds(*comunidades, u"idComunidad"_s))
        return false;
    for (const Item &item : *comunidades) {
        m_comunidadIds.insert(item.record.value(u"idComunidad"_s).toInteger());
        m_comunidades << item.record;
    }

    const auto provincias = readList(u"provincias.json"_s,
                                     {{u"id_Provincia"_s, Kind::Integer},
                                      {u"id_Comunidad"_s, Kind::Integer},
                                      {u"provincia"_s, Kind::Text}},
                                     {});
    if (!provincias || !checkUniqueIds(*provincias, u"id_Provincia"_s))
        return false;
    for (const Item &item : *provincias) {
        const qint64 comunidad = item.record.value(u"id_Comunidad"_s).toInteger();
        if (!m_comunidadIds.contains(comunidad))
            return fail(item.where + u": \"id_Comunidad\" "_s + QString::number(comunidad)
                        + u" is not in comunidades.json"_s);
        // Lets loadNews find the community of a province as well as check that the province
        // exists.
        m_comunidadOfProvincia.insert(item.record.value(u"id_Provincia"_s).toInteger(), comunidad);
        m_provincias << item.record;
    }

    const auto sectores =
        readList(u"sectores.json"_s, {{u"idSector"_s, Kind::Integer}, {u"sector"_s, Kind::Text}}, {});
    if (!sectores || !checkUniqueIds(*sectores, u"idSector"_s))
        return false;
    for (const Item &item : *sectores) {
        m_sectorIds.insert(item.record.value(u"idSector"_s).toInteger());
        m_sectores << item.record;
    }

    const auto tipos = readList(u"tipospublicacion.json"_s,
                                {{u"idTipoPublicacion"_s, Kind::Integer}, {u"detalle"_s, Kind::Text}}, {});
    if (!tipos || !checkUniqueIds(*tipos, u"idTipoPublicacion"_s))
        return false;
    for (const Item &item : *tipos) {
        m_tipoNames.insert(item.record.value(u"idTipoPublicacion"_s).toInteger(),
                           item.record.value(u"detalle"_s).toString());
        m_tipos << item.record;
    }
    return true;
}

// Reads each news item with its framing, the ids of the readers it is meant for. An item joins
// m_news only after its framing, picture and page have all passed.
bool DemoData::loadNews()
{
    const auto items = readList(u"noticias.json"_s,
                                {{u"urlImagen"_s, Kind::PictureUrl},
                                 {u"titulo"_s, Kind::Text},
                                 {u"fuente"_s, Kind::Text},
                                 {u"fechaPublicacion"_s, Kind::Date},
                                 {u"idPrlNoticia"_s, Kind::Integer},
                                 {u"detalle"_s, Kind::Text},
                                 {u"urlNoticia"_s, Kind::PageUrl},
                                 {u"fechaCaducidad"_s, Kind::Date}},
                                {u"encuadre"_s, u"pictograma"_s, u"cuerpo"_s});
    if (!items || !checkUniqueIds(*items, u"idPrlNoticia"_s))
        return false;

    for (const Item &item : *items) {
        NewsItem news;
        news.record = item.record;

        const QJsonValue framingValue = item.raw.value(u"encuadre"_s);
        // No "encuadre" at all is allowed: the framing is then empty and the item is for
        // everybody. An empty list of ids for a level leaves that level open in the same way.
        if (!framingValue.isUndefined() && !framingValue.isObject())
            return fail(item.where + u": \"encuadre\" must be an object"_s);
        const QJsonObject framing = framingValue.toObject();
        for (auto it = framing.constBegin(); it != framing.constEnd(); ++it) {
            const QString level = it.key();
            QSet<qint64> *target = level == u"comunidades"_s  ? &news.comunidades
                                   : level == u"provincias"_s ? &news.provincias
                                   : level == u"sectores"_s   ? &news.sectores
                                                              : nullptr;
            if (!target)
                return fail(item.where
                            + u": \"encuadre\" knows comunidades, provincias and "
                              "sectores, not \""_s
                            + level + u"\""_s);
            if (!it.value().isArray())
                return fail(item.where + u": \"encuadre\": "_s + level + u" must be a list of ids"_s);
            const QJsonArray ids = it.value().toArray();
            for (const QJsonValue &idValue : ids) {
                // A value that is not a whole number becomes -1, which is the id the message then
                // shows. isInteger is still tested below, so such a value fails even if a catalog
                // had an id of -1.
                const qint64 id = idValue.toInteger(-1);
                const bool known = level == u"comunidades"_s  ? m_comunidadIds.contains(id)
                                   : level == u"provincias"_s ? m_comunidadOfProvincia.contains(id)
                                                              : m_sectorIds.contains(id);
                if (!isInteger(idValue) || !known)
                    return fail(item.where + u": \"encuadre\": no "_s + level + u" with id "_s
                                + QString::number(id));
                target->insert(id);
            }
        }
        // Framed for Sevilla means framed for Andalucía too: a reader who picked only the
        // community must still see it, and readers elsewhere must not.
        for (const qint64 provincia : std::as_const(news.provincias))
            news.comunidades.insert(m_comunidadOfProvincia.value(provincia));

        if (!addPicture(item, PictureFactory::Shape::Banner)
            || !addPage(item, u"urlNoticia"_s, u"Noticias"_s))
            return false;
        m_news << news;
    }
    return true;
}

bool DemoData::loadPublications()
{
    const auto items = readList(u"publicaciones.json"_s,
                                {{u"idPrlPublicacion"_s, Kind::Integer},
                                 {u"idTipoPublicacion"_s, Kind::Integer},
                                 {u"titulo"_s, Kind::Text},
                                 {u"detalle"_s, Kind::Text},
                                 {u"urlPublicacion"_s, Kind::PageUrl},
                                 {u"urlImagen"_s, Kind::PictureUrl},
                                 {u"fechaPublicacion"_s, Kind::Date},
                                 {u"fechaCaducidad"_s, Kind::Date},
                                 {u"fuente"_s, Kind::Text}},
                                {u"pictograma"_s, u"cuerpo"_s});
    if (!items || !checkUniqueIds(*items, u"idPrlPublicacion"_s))
        return false;
    for (const Item &item : *items) {
        // The type is checked before addPage uses its name as the page's section; an unknown id
        // would otherwise give an empty heading.
        const qint64 tipo = item.record.value(u"idTipoPublicacion"_s).toInteger();
        if (!m_tipoNames.contains(tipo))
            return fail(item.where + u": \"idTipoPublicacion\" "_s + QString::number(tipo)
                        + u" is not in tipospublicacion.json"_s);
        if (!addPicture(item, PictureFactory::Shape::Cover)
            || !addPage(item, u"urlPublicacion"_s, m_tipoNames.value(tipo)))
            return false;
        m_publicaciones << item.record;
    }
    return true;
}

// Questions have no page of their own, and their picture is the one optional field among all the
// files.
bool DemoData::loadFaqs()
{
    const auto items = readList(u"faq.json"_s,
                                {{u"idFaqPrl"_s, Kind::Integer},
                                 {u"numeroFaq"_s, Kind::Integer},
                                 {u"pregunta"_s, Kind::Text},
                                 {u"respuesta"_s, Kind::Text},
                                 {u"urlImagen"_s, Kind::PictureUrl, false}},
                                {u"pictograma"_s});
    if (!items || !checkUniqueIds(*items, u"idFaqPrl"_s))
        return false;
    for (const Item &item : *items) {
        if (!addPicture(item, PictureFactory::Shape::Illustration))
            return false;
        m_faqs << item.record;
    }
    return true;
}

// Draws a planned picture on its first request and keeps the PNG, so later requests cost only a
// lookup. A path that was never planned gives an empty array, and nothing is kept for it.
QByteArray DemoData::picture(const QString &path) const
{
    const auto drawn = m_drawnPictures.constFind(path);
    if (drawn != m_drawnPictures.cend())
        return *drawn;
    const auto planned = m_pictures.constFind(path);
    if (planned == m_pictures.cend())
        return {};
    const QByteArray png = PictureFactory::png(planned->pictogram, planned->shape, path);
    m_drawnPictures.insert(path, png);
    return png;
}

// An item must pass all three levels. One framed for a province also carries that province's
// community, so it is found when only that community is asked for and left out for another. The
// order of m_news is kept.
QJsonArray DemoData::noticias(std::optional<qint64> comunidad, std::optional<qint64> provincia,
                              std::optional<qint64> sector) const
{
    QJsonArray result;
    for (const NewsItem &news : m_news) {
        if (matchesLevel(news.comunidades, comunidad) && matchesLevel(news.provincias, provincia)
            && matchesLevel(news.sectores, sector))
            result << news.record;
    }
    return result;
}

// Without a type, gives the whole list; a type that no publication has gives an empty array, not
// an error.
QJsonArray DemoData::publicaciones(std::optional<qint64> tipo) const
{
    if (!tipo)
        return m_publicaciones;
    QJsonArray result;
    for (const QJsonValue &publication : m_publicaciones) {
        if (publication.toObject().value(u"idTipoPublicacion"_s).toInteger() == *tipo)
            result << publication;
    }
    return result;
}

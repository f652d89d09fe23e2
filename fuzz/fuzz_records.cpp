// Bytes as a service reply: parsed as one JSON value, then read as a list and as a record of
// every record type. Checks that parsing round-trips through the compact form, that a list is
// made exactly for an array of objects, and that every field is present exactly when its key
// holds a value of the field's kind, with that value.

#include "FuzzSupport.h"
#include "models/Comunidad.h"
#include "models/Faqs.h"
#include "models/Json.h"
#include "models/New.h"
#include "models/Provincia.h"
#include "models/Publication.h"
#include "models/PublicationDetail.h"
#include "models/RecordReader.h"
#include "models/Search.h"
#include "models/Sector.h"

#include <QVariant>

#include <cmath>

namespace {

using Key = QLatin1StringView;

void checkField(const std::optional<qint64> &field, const QJsonObject &object, Key key)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble()) {
        FUZZ_CHECK(!field);
        return;
    }
    // An integer literal the parser kept exact is read as it is.
    const QVariant exact = value.toVariant();
    if (exact.typeId() == QMetaType::LongLong) {
        FUZZ_CHECK(field == exact.toLongLong());
        return;
    }
    const double number = value.toDouble();
    // A whole number within 64 bits; 2^63 itself is the first one past the range.
    const bool whole =
        std::isfinite(number) && std::trunc(number) == number && number >= -0x1p63 && number < 0x1p63;
    FUZZ_CHECK(field.has_value() == whole);
    if (field)
        FUZZ_CHECK(double(*field) == number);
}

// Texts, whether a record keeps them as QString or as Text.
template<typename String>
requires std::same_as<String, QString> || std::same_as<String, Text>
void checkField(const std::optional<String> &field, const QJsonObject &object, Key key)
{
    const QJsonValue value = object.value(key);
    FUZZ_CHECK(field.has_value() == value.isString());
    if (field)
        FUZZ_CHECK(*field == value.toString());
}

template<typename R>
void checkRecord(const R &record, const QJsonObject &object);

template<>
void checkRecord(const Comunidad &r, const QJsonObject &o)
{
    checkField(r.idComunidad, o, Key("idComunidad"));
    checkField(r.comunidad, o, Key("comunidad"));
}

template<>
void checkRecord(const Faqs &r, const QJsonObject &o)
{
    checkField(r.idFaqPrl, o, Key("idFaqPrl"));
    checkField(r.numeroFaq, o, Key("numeroFaq"));
    checkField(r.pregunta, o, Key("pregunta"));
    checkField(r.respuesta, o, Key("respuesta"));
    checkField(r.urlImagen, o, Key("urlImagen"));
    // Screen state: no reply sets it.
    FUZZ_CHECK(!r.expand);
}

template<>
void checkRecord(const New &r, const QJsonObject &o)
{
    checkField(r.urlImagen, o, Key("urlImagen"));
    checkField(r.titulo, o, Key("titulo"));
    checkField(r.fuente, o, Key("fuente"));
    checkField(r.fechaPublicacion, o, Key("fechaPublicacion"));
    checkField(r.idPrlNoticia, o, Key("idPrlNoticia"));
    checkField(r.detalle, o, Key("detalle"));
    checkField(r.urlNoticia, o, Key("urlNoticia"));
    checkField(r.fechaCaducidad, o, Key("fechaCaducidad"));
}

template<>
void checkRecord(const Provincia &r, const QJsonObject &o)
{
    checkField(r.id_Provincia, o, Key("id_Provincia"));
    checkField(r.id_Comunidad, o, Key("id_Comunidad"));
    checkField(r.provincia, o, Key("provincia"));
}

template<>
void checkRecord(const Publication &r, const QJsonObject &o)
{
    checkField(r.idTipoPublicacion, o, Key("idTipoPublicacion"));
    checkField(r.detalle, o, Key("detalle"));
}

template<>
void checkRecord(const PublicationDetail &r, const QJsonObject &o)
{
    checkField(r.idPrlPublicacion, o, Key("idPrlPublicacion"));
    checkField(r.idTipoPublicacion, o, Key("idTipoPublicacion"));
    checkField(r.titulo, o, Key("titulo"));
    checkField(r.detalle, o, Key("detalle"));
    checkField(r.urlPublicacion, o, Key("urlPublicacion"));
    checkField(r.urlImagen, o, Key("urlImagen"));
    checkField(r.fechaPublicacion, o, Key("fechaPublicacion"));
    checkField(r.fechaCaducidad, o, Key("fechaCaducidad"));
    checkField(r.fuente, o, Key("fuente"));
}

template<>
void checkRecord(const Search &r, const QJsonObject &)
{
    // Rows are built in code; JSON fills nothing.
    FUZZ_CHECK(!r.row_id && !r.row_name);
}

template<>
void checkRecord(const Sector &r, const QJsonObject &o)
{
    checkField(r.idSector, o, Key("idSector"));
    checkField(r.sector, o, Key("sector"));
}

template<MappableRecord R>
void checkType(const QJsonValue &value)
{
    bool arrayOfObjects = value.isArray();
    if (arrayOfObjects) {
        for (const QJsonValue &element : value.toArray())
            arrayOfObjects = arrayOfObjects && element.isObject();
    }
    const std::optional<RecordList<R>> list = makeList<R>(value);
    FUZZ_CHECK(list.has_value() == arrayOfObjects);
    if (list) {
        const QJsonArray array = value.toArray();
        FUZZ_CHECK(list->size() == array.size());
        for (qsizetype i = 0; i < array.size(); ++i) {
            FUZZ_CHECK(list->at(i) != nullptr);
            checkRecord(*list->at(i), array.at(i).toObject());
        }
    }
    if (value.isObject()) {
        const std::shared_ptr<R> record = makeRecord<R>(value.toObject());
        FUZZ_CHECK(record != nullptr);
        checkRecord(*record, value.toObject());
    }
}

// The records read straight from the bytes, when that reading gives any, are those of the
// parsed value: the same elements, each field as the value has it.
template<MappableRecord R>
void checkDirect(const QByteArray &bytes, const QJsonValue &value)
{
    const std::optional<RecordList<R>> direct = readRecordList<R>(bytes);
    if (!direct)
        return;
    FUZZ_CHECK(value.isArray());
    const QJsonArray array = value.toArray();
    FUZZ_CHECK(direct->size() == array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        FUZZ_CHECK(array.at(i).isObject());
        checkRecord(*direct->at(i), array.at(i).toObject());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzSupport::bytes(data, size);
    const QJsonValue value = Json::fromBytes(bytes);

    const std::optional<QByteArray> compact = Json::toCompactBytes(value);
    FUZZ_CHECK(compact.has_value() == !value.isUndefined());
    if (compact)
        FUZZ_CHECK(Json::fromBytes(*compact) == value);

    checkType<Comunidad>(value);
    checkType<Faqs>(value);
    checkType<New>(value);
    checkType<Provincia>(value);
    checkType<Publication>(value);
    checkType<PublicationDetail>(value);
    checkType<Search>(value);
    checkType<Sector>(value);

    checkDirect<Faqs>(bytes, value);
    checkDirect<New>(bytes, value);
    checkDirect<Provincia>(bytes, value);
    return 0;
}

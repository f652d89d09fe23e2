/*
 * Builds repeatable made-up Spanish text and uses it to enlarge a folder of JSON data files for
 * the benchmarks. One random generator feeds every drawn text, so the output depends on the seed
 * and on the exact sequence of calls. A caller describes the files to enlarge, by hand or through
 * the ready-made catalog list, and passes them to the function that writes the folder. That
 * function calls the record makers while it runs, so the generator they refer to must still exist
 * then.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <random>

using namespace Qt::StringLiterals;

// Plausible Spanish text for the benchmarks, the same on every run (fixed seed), so that two
// runs measure the same work.
class SpanishText
{
public:
    explicit SpanishText(unsigned seed = 20261218) : m_random(seed) {}

    // Both ends are included and `low` must not exceed `high`. Each call advances the shared
    // generator, so adding or removing one draw changes the texts made after it.
    int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    // The list must have at least one entry, since an empty one would ask for a number between 0
    // and -1. The result refers into `list`, so it is valid only while that list lives and is
    // unchanged.
    const QString &pick(const QStringList &list) { return list.at(number(0, int(list.size()) - 1)); }

    // Words until the text is at least `length` characters long, capitalised, with a full stop.
    QString sentence(int length)
    {
        static const QStringList words = {
            u"prevención"_s,    u"riesgos"_s,     u"laborales"_s,   u"trabajadores"_s, u"evaluación"_s,
            u"empresa"_s,       u"seguridad"_s,   u"salud"_s,       u"delegados"_s,    u"convenio"_s,
            u"accidente"_s,     u"baja"_s,        u"mutua"_s,       u"inspección"_s,   u"ergonómicos"_s,
            u"psicosociales"_s, u"formación"_s,   u"protección"_s,  u"equipos"_s,      u"individual"_s,
            u"comité"_s,        u"jornada"_s,     u"según"_s,       u"también"_s,      u"después"_s,
            u"sindicato"_s,     u"obligación"_s,  u"médico"_s,      u"vigilancia"_s,   u"exposición"_s,
            u"químicos"_s,      u"ruido"_s,       u"calor"_s,       u"el"_s,           u"la"_s,
            u"los"_s,           u"las"_s,         u"de"_s,          u"del"_s,          u"en"_s,
            u"para"_s,          u"con"_s,         u"por"_s,         u"que"_s,          u"una"_s,
            u"sobre"_s,         u"más"_s,         u"año"_s,         u"España"_s,       u"Andalucía"_s,
            u"Castilla"_s,      u"León"_s,        u"Región"_s,      u"Ministerio"_s,   u"Trabajo"_s,
            u"nueva"_s,         u"guía"_s,        u"campaña"_s,     u"construcción"_s, u"hostelería"_s,
            u"limpieza"_s,      u"teletrabajo"_s, u"desconexión"_s, u"digital"_s,      u"pública"_s,
        };
        QString text;
        // The longest word has 13 letters, so the worst case is `length` - 1 characters plus a
        // space, that word and the full stop: `length` + 14, which fits without a second
        // allocation.
        text.reserve(length + 16);
        // The length is tested before the full stop is added: for 8, drawing "el" and then "ruido"
        // gives exactly 8 characters, and the result "El ruido." has 9.
        while (text.size() < length) {
            if (!text.isEmpty())
                text += u' ';
            text += pick(words);
        }
        // Needs a first character, so `length` must be at least 1; with 0 the loop would add no
        // word.
        text[0] = text.at(0).toUpper();
        text += u'.';
        return text;
    }

    // A timestamp as the service writes them: "yyyy-MM-ddTHH:mm:ss".
    QString timestamp()
    {
        // Days stop at 28 so that every month drawn gives a real date. Zero padding keeps the text
        // at 19 characters, so sorting as text is also sorting by time.
        return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d", number(2019, 2026), number(1, 12),
                                 number(1, 28), number(0, 23), number(0, 59), number(0, 59));
    }

    // A given name and two family names drawn independently, so the two can be equal; there are 18
    // x 20 x 20 = 7,200 combinations.
    QString personName()
    {
        static const QStringList given = {
            u"José"_s,  u"María"_s,  u"Ángel"_s,  u"Lucía"_s,  u"Raúl"_s,  u"Inés"_s,
            u"Jesús"_s, u"Begoña"_s, u"Álvaro"_s, u"Sofía"_s,  u"Óscar"_s, u"Marta"_s,
            u"Iñaki"_s, u"Ramón"_s,  u"Nuria"_s,  u"Adrián"_s, u"Elena"_s, u"Joaquín"_s,
        };
        static const QStringList family = {
            u"Martínez"_s, u"Núñez"_s, u"García"_s,    u"Fernández"_s, u"López"_s,
            u"Sánchez"_s,  u"Pérez"_s, u"Gómez"_s,     u"Ibáñez"_s,    u"Muñoz"_s,
            u"Álvarez"_s,  u"Díaz"_s,  u"Rodríguez"_s, u"Jiménez"_s,   u"Castaño"_s,
            u"Ortega"_s,   u"Peña"_s,  u"Gutiérrez"_s, u"Herrero"_s,   u"Suárez"_s,
        };
        return pick(given) + u' ' + pick(family) + u' ' + pick(family);
    }

    // Six openings and eight subjects give 48 different questions, so a large set repeats them and
    // needs another field to tell its records apart.
    QString question()
    {
        static const QStringList openings = {
            u"¿Qué debo hacer si"_s,           u"¿Puede la empresa obligarme a"_s,
            u"¿Cómo se reclama cuando"_s,      u"¿Quién paga los gastos si"_s,
            u"¿Tengo derecho a una baja si"_s, u"¿Es obligatorio informar cuando"_s,
        };
        static const QStringList subjects = {
            u"mi empresa no ha hecho la evaluación de riesgos psicosociales"_s,
            u"sufro un accidente in itinere al volver del trabajo"_s,
            u"la mutua rechaza el origen profesional de mi lesión"_s,
            u"trabajo con productos químicos sin equipos de protección"_s,
            u"el delegado de prevención no recibe la formación necesaria"_s,
            u"hace más de treinta grados en la nave durante la jornada"_s,
            u"teletrabajo desde casa y me lesiono la espalda"_s,
            u"la vigilancia de la salud incluye pruebas que no quiero hacerme"_s,
        };
        return pick(openings) + u' ' + pick(subjects) + u'?';
    }

    // Draws nothing from the generator, so calling it leaves the random sequence as it was. The
    // list is built once and the reference stays valid.
    static const QStringList &provinces()
    {
        static const QStringList names = {
            u"Álava"_s,
            u"Albacete"_s,
            u"Alicante"_s,
            u"Almería"_s,
            u"Asturias"_s,
            u"Ávila"_s,
            u"Badajoz"_s,
            u"Barcelona"_s,
            u"Burgos"_s,
            u"Cáceres"_s,
            u"Cádiz"_s,
            u"Cantabria"_s,
            u"Castellón"_s,
            u"Ciudad Real"_s,
            u"Córdoba"_s,
            u"A Coruña"_s,
            u"Cuenca"_s,
            u"Girona"_s,
            u"Granada"_s,
            u"Guadalajara"_s,
            u"Gipuzkoa"_s,
            u"Huelva"_s,
            u"Huesca"_s,
            u"Illes Balears"_s,
            u"Jaén"_s,
            u"León"_s,
            u"Lleida"_s,
            u"Lugo"_s,
            u"Madrid"_s,
            u"Málaga"_s,
            u"Murcia"_s,
            u"Navarra"_s,
            u"Ourense"_s,
            u"Palencia"_s,
            u"Las Palmas"_s,
            u"Pontevedra"_s,
            u"La Rioja"_s,
            u"Salamanca"_s,
            u"Segovia"_s,
            u"Sevilla"_s,
            u"Soria"_s,
            u"Tarragona"_s,
            u"Santa Cruz de Tenerife"_s,
            u"Teruel"_s,
            u"Toledo"_s,
            u"Valencia"_s,
            u"Valladolid"_s,
            u"Bizkaia"_s,
            u"Zamora"_s,
            u"Zaragoza"_s,
            u"Ceuta"_s,
            u"Melilla"_s,
        };
        return names;
    }

private:
    // The state behind every draw. A copy of the object would go on from the same point and repeat
    // the same texts, so share it by reference.
    std::mt19937 m_random;
};

// A data file of the demo service grown to `count` records: its own first, then make(i) for
// each index i after them.
struct GrownFile
{
    // Compared exactly with the bare file name, without a folder; an entry that matches no source
    // file has no effect.
    QString name;
    // The total wanted, not the number to add; a file that already has more records keeps them
    // all.
    qsizetype count;
    std::function<QJsonObject(qsizetype)> make;
};

// The demo service's data folder `source` copied to `dir`, with the files in `grown` grown.
inline bool writeGrownData(const QString &source, const QString &dir, const QList<GrownFile> &grown)
{
    const QDir from(source);
    // QDir lists by name by default, so makers that share one generator run in file name order,
    // whatever the order of `grown`.
    for (const QString &name : from.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        const auto file =
            std::find_if(grown.begin(), grown.end(), [&name](const GrownFile &f) { return f.name == name; });
        if (file == grown.end()) {
            // QFile::copy does not overwrite, so a file of that name already in `dir` makes the
            // whole call fail.
            if (!QFile::copy(from.filePath(name), dir + u'/' + name))
                return false;
            continue;
        }
        QFile original(from.filePath(name));
        if (!original.open(QIODevice::ReadOnly))
            return false;
        // Content that is not a JSON array yields an empty one, and the file is then generated
        // entirely from index 0.
        QJsonArray records = QJsonDocument::fromJson(original.readAll()).array();
        // With 30 records and a count of 100, the makers get 30 to 99.
        for (qsizetype i = records.size(); i < file->count; ++i)
            records.append(file->make(i));
        QFile out(dir + u'/' + name);
        // Even an empty array is written as brackets, so zero bytes also counts as failure. Files
        // written before a failure stay in `dir`.
        if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(records).toJson()) <= 0)
            return false;
    }
    return true;
}

// The three catalogs grown to `count` entries each, with places of made-up names, the provinces
// spread over the real communities. `text` must outlive the list.
inline QList<GrownFile> grownCatalogs(SpanishText &text, qsizetype count)
{
    // Each maker below copies this lambda, but the copies hold a reference to the same `text`, so
    // the three catalogs continue one sequence.
    const auto name = [&text] { return text.sentence(text.number(8, 40)); };
    return {
        {u"comunidades.json"_s, count,
         [name](qsizetype i) {
             return QJsonObject{{u"idComunidad"_s, 1000 + i}, {u"comunidad"_s, name()}};
         }},
        {u"provincias.json"_s, count,
         [name](qsizetype i) {
             // The remainder cycles the community through 1 to 19: index 18 gives 19 and index 19
             // gives 1 again. Generated communities, numbered from 1000 up, therefore get no
             // generated provinces.
             return QJsonObject{
                 {u"id_Provincia"_s, 1000 + i}, {u"id_Comunidad"_s, 1 + i % 19}, {u"provincia"_s, name()}};
         }},
        {u"sectores.json"_s, count,
         [name](qsizetype i) {
             return QJsonObject{{u"idSector"_s, 1000 + i}, {u"sector"_s, name()}};
         }},
    };
}

// Runs the real demo service binary and talks to it over HTTP, the way the app and the
// end-to-end tests will.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The outcome of one request. The network error is kept beside the status because a request that
// was cut off has no status to show.
struct Answer
{
    // Stays 0 when no HTTP status line arrived, which is what the hanging path is checked for.
    int status = 0;
    QByteArray contentType;
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;

    // A body that is not JSON, or is JSON but not an array, gives an empty array, so callers check
    // the size or the content of what they get.
    QJsonArray array() const { return QJsonDocument::fromJson(body).array(); }
};

// One running service process, stopped when the object goes away.
class Service
{
public:
    // Starts the service and returns once it is ready for requests. A failed check in here records
    // the failure and leaves just the constructor, so the creator has to ask whether the test has
    // failed before relying on the object.
    explicit Service(const QStringList &extraArguments = {})
    {
        QVERIFY(m_dir.isValid());
        const QString urlFile = m_dir.filePath(u"url"_s);
        m_process.setProgram(QStringLiteral(QUELVORA_DEMO_SERVICE));
        // Port 0 lets several services run side by side without a clash. The port that was picked
        // comes back through the URL file.
        m_process.setArguments(QStringList{u"--port"_s, u"0"_s, u"--url-file"_s, urlFile} + extraArguments);
        m_process.start();
        QVERIFY2(m_process.waitForStarted(), qPrintable(m_process.errorString()));
        // One read may bring just part of a line, so this waits until a whole line is there. If
        // the service ends early or stays silent for ten seconds, its stderr becomes the failure
        // message.
        while (!m_process.canReadLine())
            QVERIFY2(m_process.waitForReadyRead(10000), m_process.readAllStandardError().constData());
        const QString line = QString::fromUtf8(m_process.readLine()).trimmed();

        // The service commits this file before it prints its line, so the file must exist by now
        // and needs no polling.
        QFile file(urlFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        QVERIFY(written.endsWith('\n'));
        baseUrl = QUrl(QString::fromUtf8(written.trimmed()));
        QVERIFY(baseUrl.isValid());
        QCOMPARE(baseUrl.host(), u"127.0.0.1"_s);
        QCOMPARE(baseUrl.path(), u"/api/"_s);
        // The line is compared with the URL from the file, so the two announcements must agree
        // down to the port number.
        QVERIFY2(line.startsWith(u"quelvora-demo-service: serving "_s + baseUrl.toString() + u" from "_s),
                 qPrintable(line));
    }

    // Asks politely first and kills after five seconds. The last wait lets a killed process be
    // collected before QProcess is destroyed, and returns at once if the process has already
    // ended.
    ~Service()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished();
    }

    QUrl url(const QString &pathAndQuery) const { return QUrl(baseUrl.toString() + pathAndQuery); }

    QUrl baseUrl;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
};

// Collects one number per element, in the array's order and with duplicates kept, so callers can
// check order and uniqueness. A missing or non-integer value shows up as 0.
QList<qint64> ids(const QJsonArray &array, const QString &key)
{
    QList<qint64> result;
    for (const QJsonValue &value : array)
        result << value.toObject().value(key).toInteger();
    return result;
}

} // namespace

// The request tests share two services started once in initTestCase: m_service with default
// options and m_failing with faults switched on. brokenData starts its own process, because it
// expects the service to give up at startup. Slots ending in _data supply the rows for the slot of
// the same name.
class TestDemoService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void catalogs();
    void recordKeys_data();
    void recordKeys();
    void newsFilter_data();
    void newsFilter();
    void publicationTypeFilter();
    void picturesAndPages();
    void documents();
    void requestErrors_data();
    void requestErrors();
    void failureModes_data();
    void failureModes();
    void sectorKeyOption();
    void brokenData_data();
    void brokenData();

private:
    Answer get(const QUrl &url, int transferTimeoutMs = 10000,
               const QByteArray &verb = QByteArrayLiteral("GET"));

    QNetworkAccessManager m_network;
    std::unique_ptr<Service> m_service;
    // Slow and broken on purpose: --fail modes and --sector-key.
    std::unique_ptr<Service> m_failing;
};

// Sends one request and blocks until it is finished, running the event loop meanwhile. HTTP errors
// and time-outs are not test failures here; they come back in the Answer for the caller to judge.
Answer TestDemoService::get(const QUrl &url, int transferTimeoutMs, const QByteArray &verb)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(transferTimeoutMs);
    std::unique_ptr<QNetworkReply> reply(m_network.sendCustomRequest(request, verb));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    // A reply that has already finished will not emit the signal again, so it is not waited for.
    // The wait is five seconds longer than the transfer time-out (500 ms gives 5500 ms), so that
    // the time-out ends the request first and leaves its error in the reply.
    if (!reply->isFinished())
        finished.wait(transferTimeoutMs + 5000);
    Answer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    // A reply that was aborted may be closed, and reading a closed device gives nothing but a
    // warning.
    if (reply->isOpen())
        answer.body = reply->readAll();
    answer.error = reply->error();
    return answer;
}

void TestDemoService::initTestCase()
{
    m_service = std::make_unique<Service>();
    // A failed check in the Service constructor does not stop this function, so the failure is
    // asked for here, before a second process is started.
    QVERIFY(!QTest::currentTestFailed());
    // These arguments and the rows of failureModes_data belong together, and sectorKeyOption needs
    // the renamed key. prl/noticias must stay without a fault here, because that test reads it
    // from this instance.
    m_failing = std::make_unique<Service>(
        QStringList{u"--fail"_s, u"comunidades=503"_s, u"--fail"_s, u"prl/faq=bad"_s, u"--fail"_s,
                    u"prl/publicaciones=hang"_s, u"--sector-key"_s, u"sector"_s});
}

// Stops both processes before the test object itself goes away. Resetting an empty pointer does
// nothing, so this also works when initTestCase stopped halfway.
void TestDemoService::cleanupTestCase()
{
    m_service.reset();
    m_failing.reset();
}

void TestDemoService::catalogs()
{
    const Answer comunidades = get(m_service->url(u"comunidades?skip=0&limit=999999"_s));
    QCOMPARE(comunidades.status, 200);
    QCOMPARE(comunidades.contentType, QByteArrayLiteral("application/json; charset=utf-8"));
    const QList<qint64> comunidadIds = ids(comunidades.array(), u"idComunidad"_s);
    // Nineteen entries that contain each number from 1 to 19 leave no room for a duplicate or a
    // stray id.
    QCOMPARE(comunidadIds.size(), 19);
    const QSet<qint64> comunidadSet(comunidadIds.cbegin(), comunidadIds.cend());
    for (qint64 id = 1; id <= 19; ++id)
        QVERIFY2(comunidadSet.contains(id), qPrintable(QString::number(id)));

    const QJsonArray provincias = get(m_service->url(u"provincias?skip=0&limit=999999"_s)).array();
    QCOMPARE(provincias.size(), 52);
    QSet<qint64> provinciaIds;
    QSet<qint64> comunidadesWithProvince;
    for (const QJsonValue &value : provincias) {
        const QJsonObject provincia = value.toObject();
        provinciaIds.insert(provincia.value(u"id_Provincia"_s).toInteger());
        const qint64 comunidad = provincia.value(u"id_Comunidad"_s).toInteger();
        // Each province must point at a community that exists in the catalog fetched above.
        QVERIFY2(comunidadSet.contains(comunidad), qPrintable(provincia.value(u"provincia"_s).toString()));
        comunidadesWithProvince.insert(comunidad);
    }
    // The set drops duplicates, so 52 entries left from 52 provinces means that their ids are
    // unique.
    QCOMPARE(provinciaIds.size(), 52);
    // Equal sets mean that no community is left without a province.
    QCOMPARE(comunidadesWithProvince, comunidadSet);

    const QList<qint64> sectorIds =
        ids(get(m_service->url(u"sectores?skip=0&limit=999999"_s)).array(), u"idSector"_s);
    QVERIFY(sectorIds.size() >= 10);
    // Sector ids need not be consecutive, just distinct: the set must be as large as the list.
    QCOMPARE(QSet<qint64>(sectorIds.cbegin(), sectorIds.cend()).size(), sectorIds.size());

    // skip and limit page through the same order.
    QCOMPARE(ids(get(m_service->url(u"provincias?skip=10&limit=3"_s)).array(), u"id_Provincia"_s),
             ids(provincias, u"id_Provincia"_s).mid(10, 3));
}

// Each row names a path and the keys its records may carry, split by JSON type. A key that is in
// neither the integer nor the text list makes recordKeys fail, so a new field in the replies needs
// an entry here.
void TestDemoService::recordKeys_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("integerKeys");
    QTest::addColumn<QStringList>("textKeys");
    QTest::addColumn<QStringList>("optionalKeys");

    QTest::newRow("comunidades") << u"comunidades?skip=0&limit=999999"_s << QStringList{u"idComunidad"_s}
                                 << QStringList{u"comunidad"_s} << QStringList{};
    QTest::newRow("provincias") << u"provincias?skip=0&limit=999999"_s
                                << QStringList{u"id_Provincia"_s, u"id_Comunidad"_s}
                                << QStringList{u"provincia"_s} << QStringList{};
    QTest::newRow("sectores") << u"sectores?skip=0&limit=999999"_s << QStringList{u"idSector"_s}
                              << QStringList{u"sector"_s} << QStringList{};
    QTest::newRow("tipos") << u"tipospublicacion?skip=0&limit=99999"_s << QStringList{u"idTipoPublicacion"_s}
                           << QStringList{u"detalle"_s} << QStringList{};
    QTest::newRow("noticias") << u"prl/noticias"_s << QStringList{u"idPrlNoticia"_s}
                              << QStringList{u"urlImagen"_s,        u"titulo"_s,  u"fuente"_s,
                                             u"fechaPublicacion"_s, u"detalle"_s, u"urlNoticia"_s,
                                             u"fechaCaducidad"_s}
                              << QStringList{};
    QTest::newRow("publicaciones") << u"prl/publicaciones"_s
                                   << QStringList{u"idPrlPublicacion"_s, u"idTipoPublicacion"_s}
                                   << QStringList{u"titulo"_s,    u"detalle"_s,          u"urlPublicacion"_s,
                                                  u"urlImagen"_s, u"fechaPublicacion"_s, u"fechaCaducidad"_s,
                                                  u"fuente"_s}
                                   << QStringList{};
    // urlImagen stands in both lists on purpose: textKeys says which type it has when present,
    // optionalKeys that it may be absent.
    QTest::newRow("faq") << u"prl/faq"_s << QStringList{u"idFaqPrl"_s, u"numeroFaq"_s}
                         << QStringList{u"pregunta"_s, u"respuesta"_s, u"urlImagen"_s}
                         << QStringList{u"urlImagen"_s};
}

// Every reply carries exactly the record's keys with the record's JSON types: the framing
// and page text kept beside the items in the data files must not leak out.
void TestDemoService::recordKeys()
{
    QFETCH(QString, path);
    QFETCH(QStringList, integerKeys);
    QFETCH(QStringList, textKeys);
    QFETCH(QStringList, optionalKeys);

    const Answer answer = get(m_service->url(path));
    QCOMPARE(answer.status, 200);
    const QJsonArray items = answer.array();
    QVERIFY(!items.isEmpty());
    // The origin stops before "api/", because pictures and pages are served from outside that
    // path.
    const QString origin = u"http://127.0.0.1:"_s + QString::number(m_service->baseUrl.port()) + u"/"_s;
    const QRegularExpression date(u"^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$"_s);
    // Starts out true for rows without optional keys, so the closing check asks something just of
    // rows that have one.
    bool someOptionalAbsent = optionalKeys.isEmpty();

    for (const QJsonValue &value : items) {
        const QJsonObject item = value.toObject();
        // Looks for keys too many; the two loops below look for keys missing or of the wrong type.
        for (const QString &key : item.keys())
            QVERIFY2(integerKeys.contains(key) || textKeys.contains(key), qPrintable(key));
        for (const QString &key : integerKeys) {
            const QJsonValue field = item.value(key);
            // JSON has one number type, so whole numbers are told by comparison: 3.5 has no
            // integer form, toInteger gives 0, and 3.5 == 0 fails.
            QVERIFY2(field.isDouble() && field.toDouble() == double(field.toInteger()), qPrintable(key));
        }
        for (const QString &key : textKeys) {
            // Only a listed optional key may be missing. For any other key, value() gives an
            // undefined value and the isString check below fails.
            if (!item.contains(key) && optionalKeys.contains(key)) {
                someOptionalAbsent = true;
                continue;
            }
            QVERIFY2(item.value(key).isString(), qPrintable(key));
            const QString text = item.value(key).toString();
            // An empty address is accepted, but one that is filled in must lead back to this very
            // service and port, not to some outside host.
            if (key.startsWith(u"url"_s) && !text.isEmpty())
                QVERIFY2(text.startsWith(origin), qPrintable(text));
            // Checks the form alone, such as 2024-05-01T00:00:00, with no fraction or time zone.
            // Unlike an address, a date may not be empty.
            if (key.startsWith(u"fecha"_s))
                QVERIFY2(date.match(text).hasMatch(), qPrintable(text));
        }
    }
    QVERIFY2(someOptionalAbsent, "the data should show an item without its optional key");
}

void TestDemoService::newsFilter_data()
{
    QTest::addColumn<QString>("query");
    // Both lists are samples: an id that is in neither is not checked, so the data can grow
    // without a change here.
    QTest::addColumn<QList<qint64>>("present");
    QTest::addColumn<QList<qint64>>("absent");

    // 30 and 20 are national items for every sector; 8 is Andalucía-wide construction,
    // 10 Almería, 23 Málaga, 3 Madrid construction, 28 Cataluña health, 19 both Castillas.
    QTest::newRow("no framing") << QString() << QList<qint64>{30, 20, 10, 8, 3, 28} << QList<qint64>{};
    QTest::newRow("community") << u"icomu=1"_s << QList<qint64>{30, 20, 8, 10, 23}
                               << QList<qint64>{3, 28, 19};
    // Item 19 belongs to more than one community and must be found through this one as well.
    QTest::newRow("community tagged with another")
        << u"icomu=8"_s << QList<qint64>{19, 30} << QList<qint64>{8, 24};
    // Naming a province keeps what applies to its whole community: 8 stays beside 23, while 10,
    // which belongs to another province, goes.
    QTest::newRow("community and province")
        << u"icomu=1&iprov=29"_s << QList<qint64>{30, 8, 23} << QList<qint64>{10, 3};
    // Without a community the sector alone decides, so 3 and 8 both appear although they come from
    // different regions.
    QTest::newRow("sector") << u"isector=3"_s << QList<qint64>{30, 20, 5, 3, 8} << QList<qint64>{28, 22};
    // The filters must hold together. Item 3 is dropped for its sector, and 28, which sector 7
    // alone would let through, is dropped for its place.
    QTest::newRow("all three") << u"icomu=13&iprov=28&isector=7"_s << QList<qint64>{30, 20}
                               << QList<qint64>{3, 15, 28, 29};
}

void TestDemoService::newsFilter()
{
    QFETCH(QString, query);
    QFETCH(QList<qint64>, present);
    QFETCH(QList<qint64>, absent);

    // The unfiltered list serves as the reference for the order check at the end.
    const QList<qint64> all = ids(get(m_service->url(u"prl/noticias"_s)).array(), u"idPrlNoticia"_s);
    QVERIFY(all.size() >= 25);

    const Answer answer =
        get(m_service->url(query.isEmpty() ? u"prl/noticias"_s : u"prl/noticias?"_s + query));
    QCOMPARE(answer.status, 200);
    const QList<qint64> got = ids(answer.array(), u"idPrlNoticia"_s);
    for (const qint64 id : present)
        QVERIFY2(got.contains(id), qPrintable(QString::number(id)));
    for (const qint64 id : absent)
        QVERIFY2(!got.contains(id), qPrintable(QString::number(id)));

    // A filtered list keeps the service's order.
    qsizetype at = 0;
    for (const qint64 id : got) {
        // Each search starts where the last hit was, so an id that comes earlier in the full list
        // is not found. With 30, 20, 10 as the full list, a reply of 20, 30 finds 20 at 1 and then
        // gets -1 for 30.
        at = all.indexOf(id, at);
        QVERIFY2(at >= 0, qPrintable(QString::number(id)));
    }
}

void TestDemoService::publicationTypeFilter()
{
    const QJsonArray tipos = get(m_service->url(u"tipospublicacion?skip=0&limit=99999"_s)).array();
    QStringList names;
    for (const QJsonValue &tipo : tipos)
        names << tipo.toObject().value(u"detalle"_s).toString();
    // Compares the order as well as the names. The extra parentheses keep the commas inside the
    // braces from splitting the macro's arguments.
    QCOMPARE(names, (QStringList{u"Anuarios"_s, u"Boletines"_s, u"Fichas"_s, u"Folletos"_s,
                                 u"Guías sectoriales"_s, u"Guías y manuales"_s, u"Monográficos"_s}));

    const qsizetype total = get(m_service->url(u"prl/publicaciones"_s)).array().size();
    qsizetype sum = 0;
    for (const qint64 tipo : ids(tipos, u"idTipoPublicacion"_s)) {
        const QJsonArray publications =
            get(m_service->url(u"prl/publicaciones?itipoPublicacion="_s + QString::number(tipo))).array();
        QVERIFY2(publications.size() >= 3 && publications.size() <= 6, qPrintable(QString::number(tipo)));
        // The filter must not let in a publication of another type.
        for (const qint64 of : ids(publications, u"idTipoPublicacion"_s))
            QCOMPARE(of, tipo);
        sum += publications.size();
    }
    // As each reply held its own type alone, equal totals mean that no publication is lost and
    // none has a type outside the catalog.
    QCOMPARE(sum, total);
    QVERIFY(get(m_service->url(u"prl/publicaciones?itipoPublicacion=99"_s)).array().isEmpty());
}

void TestDemoService::picturesAndPages()
{
    // One row per list that has pictures. An empty pageKey marks a list whose items have no page
    // of their own.
    const struct
    {
        QString path;
        QString pageKey;
    } lists[] = {{u"prl/noticias"_s, u"urlNoticia"_s},
                 {u"prl/publicaciones"_s, u"urlPublicacion"_s},
                 {u"prl/faq"_s, QString()}};

    for (const auto &list : lists) {
        const QJsonArray items = get(m_service->url(list.path)).array();
        QVERIFY(!items.isEmpty());
        // Takes the first item with a picture, since an FAQ may come without one; a missing key
        // reads as an empty string here.
        const auto withPicture = std::find_if(items.begin(), items.end(), [](const QJsonValue &item) {
            return !item.toObject().value(u"urlImagen"_s).toString().isEmpty();
        });
        QVERIFY2(withPicture != items.end(), qPrintable(list.path));
        const QJsonObject item = withPicture->toObject();

        // Records carry absolute addresses, so these are fetched as they stand and not through
        // url().
        const Answer picture = get(QUrl(item.value(u"urlImagen"_s).toString()));
        QCOMPARE(picture.status, 200);
        QCOMPARE(picture.contentType, QByteArrayLiteral("image/png"));
        // Decoding the body shows that it really is a picture, which the content type alone would
        // not.
        const QImage image = QImage::fromData(picture.body, "PNG");
        QVERIFY(!image.isNull());
        QVERIFY(image.width() >= 200 && image.width() <= 800);

        if (list.pageKey.isEmpty())
            continue;
        const Answer page = get(QUrl(item.value(list.pageKey).toString()));
        QCOMPARE(page.status, 200);
        QCOMPARE(page.contentType, QByteArrayLiteral("text/html; charset=utf-8"));
        const QString html = QString::fromUtf8(page.body);
        QVERIFY(html.contains(u"name=\"viewport\""_s));
        // The title is escaped before the search because the page has to hold it as HTML: "A & B"
        // is looked for as "A &amp; B".
        QVERIFY(html.contains(item.value(u"titulo"_s).toString().toHtmlEscaped()));
    }

    // Two items never share a picture.
    const QJsonArray news = get(m_service->url(u"prl/noticias"_s)).array();
    // Compares the bytes of the first two news pictures, which must differ even if both items
    // share a topic.
    const QByteArray first = get(QUrl(news.at(0).toObject().value(u"urlImagen"_s).toString())).body;
    const QByteArray second = get(QUrl(news.at(1).toObject().value(u"urlImagen"_s).toString())).body;
    QVERIFY(first != second);
}

// Some publications are PDF files, small and whole: header, cross-reference table, end marker.
void TestDemoService::documents()
{
    const QJsonArray items = get(m_service->url(u"prl/publicaciones"_s)).array();
    // Counted so that the test cannot pass merely because no publication was a PDF file.
    int documents = 0;
    for (const QJsonValue &value : items) {
        const QJsonObject item = value.toObject();
        const QString url = item.value(u"urlPublicacion"_s).toString();
        if (!url.endsWith(u".pdf"_s))
            continue;
        ++documents;
        const Answer document = get(QUrl(url));
        QCOMPARE(document.status, 200);
        QCOMPARE(document.contentType, QByteArrayLiteral("application/pdf"));
        QVERIFY(document.body.startsWith("%PDF-1."));
        QVERIFY(document.body.endsWith("%%EOF\n"));
        QVERIFY(document.body.size() < 20000);
        // The title must be found as plain Latin-1 bytes, so this holds while the service writes
        // the text uncompressed and in one piece.
        QVERIFY(document.body.contains(item.value(u"titulo"_s).toString().toLatin1()));
        // The 10 is the length of "startxref" and its newline. The digits from there to the next
        // newline are the byte offset of the cross-reference table, and the check below looks for
        // "xref" at exactly that offset.
        const qsizetype start = document.body.lastIndexOf("startxref\n") + 10;
        const qsizetype xref =
            document.body.mid(start, document.body.indexOf('\n', start) - start).toLongLong();
        QVERIFY(document.body.mid(xref).startsWith("xref\n"));
    }
    QVERIFY(documents >= 2);
}

void TestDemoService::requestErrors_data()
{
    // The paths here start at the root of the server and so include "api/", because the picture
    // row lies outside it.
    QTest::addColumn<QByteArray>("verb");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");

    QTest::newRow("unknown path") << QByteArrayLiteral("GET") << u"api/prl/nada"_s << 404;
    QTest::newRow("unknown picture") << QByteArrayLiteral("GET") << u"media/nada.png"_s << 404;
    QTest::newRow("not GET") << QByteArrayLiteral("POST") << u"api/prl/faq"_s << 405;
    QTest::newRow("id not a number") << QByteArrayLiteral("GET") << u"api/prl/noticias?icomu=x"_s << 400;
}

void TestDemoService::requestErrors()
{
    QFETCH(QByteArray, verb);
    QFETCH(QString, path);
    QFETCH(int, status);

    const Answer answer = get(m_service->baseUrl.resolved(QUrl(u"/"_s + path)), 10000, verb);
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.contentType, QByteArrayLiteral("application/json; charset=utf-8"));
    // Errors too must be JSON, an object with a text under "error"; a body that does not parse
    // gives an empty string and fails.
    QVERIFY(!QJsonDocument::fromJson(answer.body).object().value(u"error"_s).toString().isEmpty());
}

void TestDemoService::failureModes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("json");
    QTest::addColumn<bool>("hangs");

    QTest::newRow("status") << u"comunidades?skip=0&limit=999999"_s << 503 << true << false;
    QTest::newRow("bad body") << u"prl/faq"_s << 200 << false << false;
    // The query shows that the fault is matched on the path alone. Status 0 stands for no answer
    // at all.
    QTest::newRow("hang") << u"prl/publicaciones?itipoPublicacion=2"_s << 0 << false << true;
    // Guards against a fault that spills over to paths no --fail has named.
    QTest::newRow("other paths unaffected") << u"provincias?skip=0&limit=999999"_s << 200 << true << false;
}

void TestDemoService::failureModes()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(bool, json);
    QFETCH(bool, hangs);

    // The hanging path gets half a second, so the run does not sit out the full ten seconds for an
    // answer that will not come.
    const Answer answer = get(m_failing->url(path), hangs ? 500 : 10000);
    if (hangs) {
        // Qt reports an expired transfer time-out as a cancellation.
        QVERIFY2(answer.error == QNetworkReply::OperationCanceledError
                     || answer.error == QNetworkReply::TimeoutError,
                 qPrintable(QString::number(answer.error)));
        QCOMPARE(answer.status, 0);
        return;
    }
    QCOMPARE(answer.status, status);
    QJsonParseError error;
    QJsonDocument::fromJson(answer.body, &error);
    // Works both ways: a reply marked as JSON must parse, and the bad body must not.
    QCOMPARE(error.error == QJsonParseError::NoError, json);
    // An empty body would fail to parse as well, so the bad body has to have some content to
    // count.
    QVERIFY(!answer.body.isEmpty());
}

void TestDemoService::sectorKeyOption()
{
    // The failing instance reads the sector from "sector"; "isector" means nothing to it.
    const auto newsIds = [this](const QString &query) {
        return ids(get(m_failing->url(u"prl/noticias?"_s + query)).array(), u"idPrlNoticia"_s);
    };
    // Sector 7 takes in item 28 and leaves out item 3. When the same number is sent under the old
    // key, 3 must be back, which shows that the key is ignored and not read as a second name.
    const QList<qint64> bySectorKey = newsIds(u"sector=7"_s);
    QVERIFY(bySectorKey.contains(28));
    QVERIFY(!bySectorKey.contains(3));
    QVERIFY(newsIds(u"isector=7"_s).contains(3));
}

void TestDemoService::brokenData_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content"); // empty: the file is missing

    QTest::newRow("missing file") << u"faq.json"_s << QByteArray();
    QTest::newRow("not JSON") << u"noticias.json"_s << QByteArrayLiteral("[{\"titulo\": ");
    // Valid JSON with a broken reference: the copied communities have ids 1 to 19, so 77 points at
    // nothing. This shows that loading checks across files, not just the syntax of each.
    QTest::newRow("dangling community")
        << u"provincias.json"_s
        << QByteArrayLiteral("[{\"id_Provincia\": 1, \"id_Comunidad\": 77, \"provincia\": \"X\"}]");
}

void TestDemoService::brokenData()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir source(QStringLiteral(QUELVORA_DEMO_DATA_DIR));
    // Works on a copy of the whole data folder, so that one file alone is at fault and the real
    // data stays untouched.
    for (const QString &name : source.entryList({u"*.json"_s}, QDir::Files))
        QVERIFY(QFile::copy(source.filePath(name), dir.filePath(name)));
    // Removed in each case, not just for the missing file row, so that the new content goes into a
    // fresh file and not into a copy that may have kept read-only permissions.
    QVERIFY(QFile::remove(dir.filePath(file)));
    if (!content.isEmpty()) {
        QFile broken(dir.filePath(file));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // The file is closed at the end of this block, which puts the content on disk before the
        // service starts reading.
        broken.write(content);
    }

    QProcess process;
    process.start(QStringLiteral(QUELVORA_DEMO_SERVICE), {u"--port"_s, u"0"_s, u"--data"_s, dir.path()});
    // A service that accepted the data would keep running, so the test then fails here after ten
    // seconds.
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // Exit code 1 means that the data was refused; a bad command line would give 2.
    QCOMPARE(process.exitCode(), 1);
    QVERIFY(process.readAllStandardOutput().isEmpty());
    const QString error = QString::fromUtf8(process.readAllStandardError());
    // The message must fit on one line and, as checked next, name the file at fault.
    QCOMPARE(error.count(u'\n'), 1);
    QVERIFY2(error.contains(file), qPrintable(error));
}

// Runs with a QCoreApplication and so needs no display; decoding with QImage works without a GUI
// application.
QTEST_GUILESS_MAIN(TestDemoService)

#include "tst_demoservice.moc"

// Every address a record carries (a news page, a publication, a cover, a news or FAQ picture)
// goes through the same gate before the browser or an image loader sees it, and the browser and
// the loaders check again on their own. One table of addresses for all of them.
#include "DesktopRecorder.h"
#include "FakeComposer.h"
#include "TestSupport.h"

#include "platform/MailComposer.h"
#include "platform/NetworkAccess.h"
#include "ui/BrowserViewController.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

class UrlPolicyTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QUELVORA_NO_WARNINGS(); }

    void addresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("web");
        QTest::newRow("https") << u"https://www.example.org/guia.pdf"_s << true;
        QTest::newRow("http, upper-case scheme") << u"HTTP://example.org/"_s << true;
        QTest::newRow("blanks around") << u"  https://example.org/a  "_s << true;
        QTest::newRow("javascript") << u"javascript:alert(1)"_s << false;
        QTest::newRow("javascript, mixed case") << u"JaVaScRiPt:alert(1)"_s << false;
        QTest::newRow("file") << u"file:///home/user/.ssh/id_rsa"_s << false;
        QTest::newRow("data") << u"data:text/html,<script>alert(1)</script>"_s << false;
        QTest::newRow("content") << u"content://com.android.contacts/contacts"_s << false;
        QTest::newRow("intent") << u"intent://scan/#Intent;scheme=zxing;end"_s << false;
        QTest::newRow("about") << u"about:blank"_s << false;
        QTest::newRow("qrc") << u"qrc:/Quelvora/Main.qml"_s << false;
        QTest::newRow("ftp") << u"ftp://example.org/doc.pdf"_s << false;
        QTest::newRow("mailto") << u"mailto:prl@example.org"_s << false;
        QTest::newRow("no host") << u"https:///ruta"_s << false;
        QTest::newRow("relative path") << u"/paginas/a.html"_s << false;
        QTest::newRow("relative, no slash") << u"documentos/guia.pdf"_s << false;
        QTest::newRow("scheme-relative") << u"//example.org/a"_s << false;
        QTest::newRow("words") << u"una noticia"_s << false;
        QTest::newRow("unparsable") << u"http://[::1"_s << false;
        QTest::newRow("empty") << QString() << false;
    }

    void addresses()
    {
        QFETCH(QString, text);
        QFETCH(bool, web);

        // The gate every record field passes through.
        QCOMPARE(BrowserViewController::webUrl(text).has_value(), web);

        // The browser's own check of every navigation, from a page's links as well.
        BrowserViewController browser(QUrl(u"https://example.org/"_s));
        QCOMPARE(browser.allowsNavigation(QUrl(text.trimmed())), web);
    }

    // The way out to the system browser or viewer hands over the web address alone: never a
    // name and password written into it, never anything but the web.
    void openExternallyHandsOverTheWebAddressOnly_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("handed");
        QTest::newRow("plain") << u"https://example.org/guia.pdf"_s << u"https://example.org/guia.pdf"_s;
        QTest::newRow("name and password")
            << u"https://ana:secreto@example.org/guia.pdf?p=1#2"_s << u"https://example.org/guia.pdf?p=1#2"_s;
        QTest::newRow("name only") << u"http://ana@example.org:8080/"_s << u"http://example.org:8080/"_s;
        QTest::newRow("a program's scheme") << u"x-custom:hello"_s << QString();
        QTest::newRow("a local file") << u"file:///etc/passwd"_s << QString();
    }
    void openExternallyHandsOverTheWebAddressOnly()
    {
        QFETCH(QString, address);
        QFETCH(QString, handed);
        DesktopRecorder recorder({u"http"_s, u"https"_s, u"x-custom"_s, u"file"_s});
        BrowserViewController browser{QUrl(address)};
        browser.openExternally();
        QCOMPARE(recorder.opened, handed.isEmpty() ? QStringList() : QStringList{handed});
    }

    // What the QML image loaders fetch through refuses anything but the web, even when handed
    // an address directly; here the addresses would otherwise read a real local file.
    void imageLoaderReadsNothingButTheWeb_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::newRow("file") << u"file"_s;
        QTest::newRow("qrc") << u"qrc"_s;
        QTest::newRow("data") << u"data"_s;
        QTest::newRow("content") << u"content"_s;
        QTest::newRow("about") << u"about"_s;
    }
    void imageLoaderReadsNothingButTheWeb()
    {
        QFETCH(QString, scheme);
        TestSupport::IsolatedHome home;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile secret(dir.filePath(u"secreto.png"_s));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("not for the network");
        secret.close();

        QUrl url;
        if (scheme == u"file")
            url = QUrl::fromLocalFile(secret.fileName());
        else if (scheme == u"qrc")
            url = QUrl(u"qrc:/Quelvora/Main.qml"_s);
        else if (scheme == u"data")
            url = QUrl(u"data:image/png;base64,bm90IGZvciB0aGUgbmV0d29yaw=="_s);
        else
            url = QUrl(scheme + u":"_s + secret.fileName());

        CachingNetworkAccessManagerFactory factory;
        std::unique_ptr<QNetworkAccessManager> manager(factory.create(nullptr));
        std::unique_ptr<QNetworkReply> reply(manager->get(QNetworkRequest(url)));
        if (!reply->isFinished()) {
            QSignalSpy finished(reply.get(), &QNetworkReply::finished);
            QVERIFY(finished.wait(5000));
        }
        QVERIFY(reply->error() != QNetworkReply::NoError);
        QVERIFY(reply->readAll().isEmpty());
    }

    // The composer hands the desktop only mailto: links, whatever the texts are.
    void composerOpensOnlyMailLinks_data()
    {
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QString>("subject");
        QTest::newRow("office") << u"oficina@quelvora.example"_s << u"Consulta"_s;
        QTest::newRow("a script for an address") << u"javascript:alert(1)"_s << u"x"_s;
        QTest::newRow("a web page for an address") << u"https://example.org/"_s << u"x"_s;
        QTest::newRow("a file in the subject") << u"a@b.example"_s << u"file:///etc/passwd"_s;
        QTest::newRow("a second link in the subject") << u"a@b.example"_s << u"x\r\nmailto:c@d.example"_s;
    }
    void composerOpensOnlyMailLinks()
    {
        QFETCH(QString, recipient);
        QFETCH(QString, subject);
        FakeComposer composer;
        std::optional<MailComposer::Result> result;
        composer.compose({{recipient}, subject, u"cuerpo"_s}, this,
                         [&result](MailComposer::Result r) { result = r; });
        QCOMPARE(result, MailComposer::Result::Opened);
        QCOMPARE(composer.opened.size(), 1);
        QCOMPARE(composer.opened.constFirst().scheme(), u"mailto"_s);
        QVERIFY(!composer.opened.constFirst().toEncoded().contains("\r"));
    }
};

QTEST_GUILESS_MAIN(UrlPolicyTest)
#include "tst_urlpolicy.moc"

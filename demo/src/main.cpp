/*
 * Runs the demo service: it reads the options, loads the data, listens, announces its address and
 * enters the event loop. Each step needs the one before it, and a failure ends the program with
 * one line on stderr. The exit code is 2 for a bad command line and 1 for data, port or URL file
 * trouble.
 */
#include <QCoreApplication>
#include <QHostAddress>
#include <QSaveFile>

#include <cstdio>

#include "DemoData.h"
#include "DemoHttpServer.h"
#include "ServiceOptions.h"

using namespace Qt::StringLiterals;

namespace {

// The flush matters when the stream is a pipe: the line would otherwise sit in the buffer while a
// parent process waits for it.
void printLine(FILE *stream, const QString &line)
{
    std::fputs(line.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"quelvora-demo-service"_s);
    const QString name = u"quelvora-demo-service: "_s;

    ServiceOptions options;
    switch (options.parse(QCoreApplication::arguments(), DemoHttpServer::servicePaths())) {
    case ServiceOptions::Outcome::ShowHelp:
        std::fputs(options.helpText().toLocal8Bit().constData(), stdout);
        return 0;
    case ServiceOptions::Outcome::UsageError:
        printLine(stderr, name + options.errorText());
        return 2;
    case ServiceOptions::Outcome::Run:
        break;
    }

    DemoData data;
    if (!data.load(options.dataDir)) {
        printLine(stderr, name + data.errorText());
        return 1;
    }
    // The default of -1 skips this, while 0 is passed on as a count.
    if (options.newsCount >= 0)
        data.setNewsCount(options.newsCount);

    DemoHttpServer server(data, options);
    // Loopback only: this is a stand-in for tests and demos, not something to expose.
    const quint16 port = server.listen(QHostAddress::LocalHost, options.port);
    if (port == 0) {
        printLine(stderr, name + u"cannot listen on 127.0.0.1:"_s + QString::number(options.port));
        return 1;
    }
    // Uses the port that listen returned, since options.port may be 0.
    const QString baseUrl = u"http://127.0.0.1:"_s + QString::number(port) + u"/api/"_s;

    if (!options.urlFile.isEmpty()) {
        // Written whole or not at all, so a script polling for the file never reads half a URL.
        QSaveFile file(options.urlFile);
        if (!file.open(QIODevice::WriteOnly) || file.write((baseUrl + u'\n').toUtf8()) < 0
            || !file.commit()) {
            printLine(stderr, name + u"cannot write "_s + options.urlFile + u": "_s + file.errorString());
            return 1;
        }
    }

    // Printed after the URL file is committed, so whoever sees this line can already read the
    // file.
    printLine(stdout, name + u"serving "_s + baseUrl + u" from "_s + options.dataDir);
    return app.exec();
}

/*
 * Asks a separate program what this process exposes on the accessibility bus and turns its JSON
 * into a View. read() passes the process id and the points as arguments, waits for the program to
 * end, then builds the tree and the per-point chains through nodeFrom(). The tree stays a flat
 * list in which depth alone carries the nesting, so the View queries return indices into it.
 */
#include "BusReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

namespace BusReader {

namespace {

Node nodeFrom(const QJsonObject &object)
{
    Node node;
    node.depth = object[u"depth"_s].toInt();
    node.role = object[u"role"_s].toString();
    node.name = object[u"name"_s].toString();
    node.description = object[u"description"_s].toString();
    const QJsonArray states = object[u"states"_s].toArray();
    for (const QJsonValue &state : states)
        node.states.append(state.toString());
    const QJsonArray rect = object[u"rect"_s].toArray();
    // A rect without exactly four entries leaves the node its default null QRect.
    if (rect.size() == 4)
        node.rect = QRect(rect[0].toInt(), rect[1].toInt(), rect[2].toInt(), rect[3].toInt());
    return node;
}

} // namespace

QString Node::describe() const
{
    return u"%1 \"%2\" at %3,%4 %5x%6 [%7]"_s.arg(role, name.left(40))
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height())
        .arg(states.join(u','));
}

QList<int> View::children(int index) const
{
    QList<int> found;
    // Descendants directly follow their parent, so the first node no deeper than tree[index] ends
    // the walk: with depths 0, 1, 2, 1, children(0) gives 1 and 3. The index must be valid.
    for (int i = index + 1; i < tree.size() && tree[i].depth > tree[index].depth; ++i) {
        if (tree[i].depth == tree[index].depth + 1)
            found.append(i);
    }
    return found;
}

QList<int> View::withRole(const QString &role) const
{
    QList<int> found;
    for (int i = 0; i < tree.size(); ++i) {
        if (tree[i].role == role)
            found.append(i);
    }
    return found;
}

std::optional<View> read(const QList<QPoint> &points)
{
    QProcess reader;
    QStringList arguments{QString::number(QCoreApplication::applicationPid())};
    for (const QPoint &point : points)
        arguments.append(u"%1,%2"_s.arg(point.x()).arg(point.y()));
    reader.start(QStringLiteral(QUELVORA_ATSPI_READER), arguments);
    if (!reader.waitForStarted())
        return std::nullopt;
    // The exit code means something only once the process has ended, so the wait comes first.
    if (!TestSupport::waitFor([&reader] { return reader.state() == QProcess::NotRunning; }, 180000)
        || reader.exitCode() != 0) {
        qWarning("the bus reader failed: %s", reader.readAllStandardError().constData());
        return std::nullopt;
    }
    const QByteArray output = reader.readAllStandardOutput();
    if (const QByteArray keep = qgetenv("QUELVORA_ATSPI_KEEP"); !keep.isEmpty()) {
        static int reads = 0;
        QFile file(QString::fromLocal8Bit(keep) + QString::number(++reads) + u".json"_s);
        if (file.open(QIODevice::WriteOnly))
            file.write(output);
    }
    // Output that is not a JSON object becomes an empty one here, so the caller gets a View
    // without nodes; nullopt is for a reader that did not start, end in time or exit with 0.
    const QJsonObject read = QJsonDocument::fromJson(output).object();
    View view;
    const QJsonArray tree = read[u"tree"_s].toArray();
    for (const QJsonValue &value : tree)
        view.tree.append(nodeFrom(value.toObject()));
    const QJsonArray at = read[u"at"_s].toArray();
    for (const QJsonValue &chain : at) {
        QList<Node> nodes;
        const QJsonArray array = chain.toArray();
        for (const QJsonValue &value : array)
            nodes.append(nodeFrom(value.toObject()));
        view.at.append(nodes);
    }
    return view;
}

} // namespace BusReader

#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

// What a screen reader reads of this process: its accessible objects as the AT-SPI registry
// hands them out, read by another process (support/atspi_tree.py, pyatspi) over the
// accessibility bus. Needs an X display, a session bus and QT_LINUX_ACCESSIBILITY_ALWAYS_ON.
namespace BusReader {

// One accessible object as the bus gives it.
struct Node
{
    int depth = 0;
    QString role;
    QString name;
    QString description;
    QStringList states;
    QRect rect;

    bool showing() const { return states.contains(QStringLiteral("showing")); }
    bool has(const QString &state) const { return states.contains(state); }
    QString describe() const;
};

struct View
{
    QList<Node> tree;
    // Per point asked about, the objects found there, from the window down.
    QList<QList<Node>> at;

    // The children of tree[index], in order.
    QList<int> children(int index) const;
    QList<int> withRole(const QString &role) const;
};

// The tree as it is now, and what is at each point (screen pixels). The event loop turns while
// the reader asks, since this thread answers its questions. QUELVORA_ATSPI_KEEP=<prefix> keeps
// each read as <prefix><n>.json.
std::optional<View> read(const QList<QPoint> &points = {});

} // namespace BusReader

import QtQuick

// The scrolling baseline: the news list's own model and list settings, with a plain
// rectangle of a card's height in place of each card.
ListView {
    id: list

    required property var rows
    required property real rowHeight

    model: rows
    cacheBuffer: rowHeight * 2
    reuseItems: false
    boundsBehavior: Flickable.StopAtBounds

    delegate: Rectangle {
        required property int index

        width: ListView.view.width
        // The cache buffer is two rows (above), and, unlike the root's own properties, in
        // reach of a delegate's checked bindings.
        height: ListView.view.cacheBuffer / 2
        color: index % 2 ? "#F2F2F2" : "#FFFFFF"
    }
}

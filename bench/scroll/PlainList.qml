import QtQuick

// The scrolling baseline: the news list's own model and list settings (buffer, reuse of
// delegates), with a plain rectangle of a card's mean height in place of each card.
ListView {
    id: list

    required property var rows
    required property real rowHeight

    model: rows
    boundsBehavior: Flickable.StopAtBounds

    delegate: Rectangle {
        required property int index

        width: ListView.view.width
        // Through the view's own type: the root's id is out of a delegate's checked reach.
        height: (ListView.view as PlainList).rowHeight
        color: index % 2 ? "#F2F2F2" : "#FFFFFF"
    }
}

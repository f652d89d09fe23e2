import QtQuick

// The least a Qt Quick app shows: the baseline of the start-up and memory figures.
Window {
    width: 400
    height: 860
    visible: true
    title: "Quelvora bench minimal"

    Rectangle {
        anchors.fill: parent
        anchors.margins: 24
        color: "#1B6E53"
    }
}

import QtQuick
import QtQuick.Controls
import Quelvora

// One button of an alert; the button box reports which one was pressed by its index.
Button {
    id: button

    required property string modelData
    required property int index

    text: modelData
    flat: true
    Accessible.name: text

    FocusFrame {
        anchors.fill: parent
        anchors.topMargin: button.topInset
        anchors.bottomMargin: button.bottomInset
        radius: 4
        shown: button.visualFocus
    }
}

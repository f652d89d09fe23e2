import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quelvora

// One row of the catalog picker: the item's name on one line, the whole row a tap target.
ItemDelegate {
    id: row

    required property int index
    required property string name
    required property real rowHeight

    // A name too long for the row's line wraps and the row grows.
    height: Math.max(rowHeight, implicitHeight)
    leftPadding: Theme.spacing
    rightPadding: Theme.spacing
    hoverEnabled: false
    focusPolicy: Qt.NoFocus

    Accessible.name: name

    onClicked: (ListView.view.model as TableOutlet).selectRow(index)

    contentItem: Label {
        text: row.name
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: Theme.fontRow
    }

    // No selection is kept: the row only lights up while the finger is on it.
    background: Rectangle {
        color: row.pressed ? row.Material.rippleColor : "transparent"

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: Theme.spacing
            height: 1
            color: row.Material.dividerColor
        }

        FocusFrame {
            anchors.fill: parent
            anchors.margins: 2
            radius: 4
            shown: row.ListView.isCurrentItem && row.ListView.view.activeFocus
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quelvora

// The frame every FAQ row shares: a card with the question and a chevron that points down
// while the row is folded and up once it is open; what an open row shows goes below. A tap
// anywhere on the card that nothing inside takes folds or unfolds it.
Item {
    id: row

    required property int index
    property string question
    property bool unfolded
    // The fold state in words, and what follows it once the row is open.
    property string foldState
    property string answer
    default property alias content: body.data

    readonly property bool dark: Material.theme === Material.Dark

    function toggle() {
        (ListView.view.model as TableOutlet).selectRow(index)
    }

    implicitHeight: card.height + Theme.compactSpacing

    // A toggle: screen readers say "pressed" of an open row, then the answer.
    Accessible.role: Accessible.Button
    Accessible.name: question
    Accessible.checkable: true
    Accessible.checked: unfolded
    Accessible.description: answer.length > 0 ? foldState + ". " + answer : foldState
    Accessible.onPressAction: toggle()
    Accessible.onToggleAction: toggle()

    Rectangle {
        id: card

        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(row.width - 2 * Theme.compactSpacing, Theme.readableWidth)
        height: layout.implicitHeight + 2 * 14
        radius: 8
        color: area.pressed || area.containsMouse ? (row.dark ? "#323634" : "#F3F7F5")
                                                   : (row.dark ? "#2A2D2C" : "#FFFFFF")
        border.width: 1
        border.color: row.unfolded ? (row.dark ? Theme.accent : Theme.brand) : row.Material.dividerColor

        FocusFrame {
            anchors.fill: parent
            anchors.margins: -3
            radius: 11
            shown: row.ListView.isCurrentItem && row.ListView.view.activeFocus
        }

        MouseArea {
            id: area

            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: row.toggle()
        }

        // Positioners rather than layouts: wrapped texts and pictures whose height follows their
        // width settle in one pass.
        Column {
            id: layout

            x: Theme.spacing
            y: 14
            width: card.width - Theme.spacing - 14
            spacing: 10

            Item {
                width: parent.width
                height: Math.max(questionLabel.implicitHeight, chevron.height)

                Label {
                    id: questionLabel

                    width: parent.width - chevron.width - 12
                    text: row.question
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.fontRow
                    font.weight: Font.DemiBold
                    color: row.unfolded && !row.dark ? Theme.brand : row.Material.foreground
                }

                TintedIcon {
                    id: chevron

                    anchors.right: parent.right
                    width: 20
                    height: 20
                    source: "assets/icons/chevron.svg"
                    sourceSize.width: 20
                    sourceSize.height: 20
                    rotation: row.unfolded ? -90 : 90
                    color: row.Material.hintTextColor
                }
            }

            Column {
                id: body

                width: parent.width
                visible: row.unfolded
                spacing: 12
            }
        }
    }
}

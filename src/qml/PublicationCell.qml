import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtQuick.Window
import Quelvora

// One publication type: its icon, its name as the service wrote it, and a chevron, on a framed
// background of the row's height.
Item {
    id: row

    required property int index
    required property string title
    required property url icon

    readonly property bool dark: Material.theme === Material.Dark
    readonly property color tint: dark ? Theme.accent : Theme.brand

    function open() {
        (ListView.view.model as TableOutlet).selectRow(index)
    }

    // Every row the same height, unless a name that takes more lines at a larger text size
    // needs a taller one.
    height: Math.max(85, titleLabel.implicitHeight + 8 + 24)

    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.onPressAction: open()

    Rectangle {
        id: frame

        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(row.width - 2 * Theme.compactSpacing, Theme.readableWidth)
        height: row.height - 8
        radius: 8
        color: tap.pressed || hover.hovered ? (row.dark ? "#323634" : "#F3F7F5") : (row.dark ? "#2A2D2C" : "#FFFFFF")
        border.color: "#C0C0C0"
        // A half-point hairline, but at least one device pixel, or it vanishes at scale 1.
        border.width: Math.max(0.5, 1 / Screen.devicePixelRatio)

        // On the card, not the row: the gutter beside and between cards opens nothing.
        HoverHandler {
            id: hover

            cursorShape: Qt.PointingHandCursor
        }

        TapHandler {
            id: tap

            onTapped: row.open()
        }

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 8
            spacing: 14

            // The slot keeps its width without an icon, so the names line up.
            Item {
                Layout.preferredWidth: 52
                Layout.preferredHeight: 52

                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    visible: iconImage.status === Image.Ready
                    color: row.tint
                    opacity: 0.12
                }

                TintedIcon {
                    id: iconImage

                    anchors.centerIn: parent
                    source: row.icon
                    sourceSize.width: 30
                    sourceSize.height: 30
                    color: row.tint
                }
            }

            Label {
                id: titleLabel

                Layout.fillWidth: true
                text: row.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.fontRow
                font.weight: Font.DemiBold
            }

            TintedIcon {
                source: "assets/icons/chevron.svg"
                sourceSize.width: 20
                sourceSize.height: 20
                color: row.Material.hintTextColor
            }
        }
    }

    FocusFrame {
        anchors.fill: frame
        anchors.margins: -3
        radius: 11
        shown: row.ListView.isCurrentItem && row.ListView.view.activeFocus
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelvora

// One news card: picture over the title, the description, then date and source.
Item {
    id: row

    required property int index
    required property url link
    required property string title
    required property string summary
    required property string date
    required property string source
    required property url picture

    readonly property real cardWidth: Math.min(width - 2 * Theme.compactSpacing, Theme.readableWidth)
    readonly property bool pressed: tap.pressed
    readonly property real viewHeight: ListView.view ? ListView.view.height : Infinity

    function open() {
        (ListView.view.model as TableOutlet).selectRow(index)
    }

    // Beside the press, so that the finger that held it lifts off the card, not off an item;
    // near the card's corner when the keyboard asks. A row without a page has nothing to offer.
    function openMenu(x: real, y: real) {
        if (String(link).length === 0)
            return
        menu.active = true
        const linkMenu = menu.item as LinkMenu
        linkMenu.popup(card, x + Theme.compactSpacing, y + Theme.compactSpacing)
    }

    implicitHeight: card.implicitHeight + Theme.compactSpacing

    Accessible.role: Accessible.Link
    Accessible.name: title
    Accessible.description: date + ". " + source
    Accessible.onPressAction: open()

    // A plain rectangle, not a control: a Pane would take the press meant for the card. The
    // handlers sit on the card itself, so the gutter beside and between cards opens nothing.
    Rectangle {
        id: card

        anchors.horizontalCenter: parent.horizontalCenter
        width: row.cardWidth
        implicitHeight: content.implicitHeight
        height: implicitHeight
        radius: 8
        color: row.Material.theme === Material.Dark ? "#2A2D2C" : "#FFFFFF"
        border.width: 1
        border.color: hover.hovered || row.pressed ? Theme.brand : row.Material.dividerColor

        HoverHandler {
            id: hover

            cursorShape: Qt.PointingHandCursor
        }

        TapHandler {
            id: tap

            // A touch also reaches the card under the row's menu: while the menu is up the card
            // takes no new press, so the tap that picks an item there, or closes it, opens
            // nothing. The finger whose long press opened the menu is still followed to its end,
            // and its release is no tap.
            enabled: !menu.shown || pressed
            onTapped: if (!menu.shown) row.open()
            onLongPressed: row.openMenu(tap.point.position.x, tap.point.position.y)
        }

        // A touch has no buttons and would pass for a right click: a finger's way is the long press.
        TapHandler {
            enabled: !menu.shown
            acceptedButtons: Qt.RightButton
            acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
            onTapped: (eventPoint, button) => row.openMenu(eventPoint.position.x, eventPoint.position.y)
        }

        // Made the first time it is asked for: most rows never are.
        Loader {
            id: menu

            readonly property bool shown: item !== null && (item as LinkMenu).visible

            active: false

            sourceComponent: LinkMenu {
                link: row.link
            }
        }

        ColumnLayout {
            id: content

            width: parent.width
            spacing: 0

            Rectangle {
                id: frame

                Layout.fillWidth: true
                // 16:9, but no more than half the list's height, so that a phone on its side
                // still shows the title under it.
                Layout.preferredHeight: Math.min(Math.round(width * 9 / 16),
                                                 Math.round(row.viewHeight / 2))
                color: Theme.placeholder
                radius: 8
                clip: true

                Image {
                    id: photo

                    anchors.fill: parent
                    source: row.picture
                    sourceSize.width: frame.width
                    sourceSize.height: frame.height
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                    cache: true
                    opacity: status === Image.Ready ? 1 : 0
                    Accessible.ignored: true

                    Behavior on opacity {
                        NumberAnimation { duration: 100 }
                    }
                }
            }

            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                Layout.topMargin: 12
                Layout.leftMargin: Theme.spacing
                Layout.rightMargin: Theme.spacing
                visible: text.length > 0
                text: row.title
                wrapMode: Text.Wrap
                font.pixelSize: Theme.fontTitle
                font.weight: Font.DemiBold
            }

            Label {
                Layout.fillWidth: true
                Layout.topMargin: 6
                Layout.leftMargin: Theme.spacing
                Layout.rightMargin: Theme.spacing
                visible: text.length > 0
                text: row.summary
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.fontBody
                lineHeight: 1.15
                opacity: 0.85
            }

            // The date on its line and the source on the next, whatever their length: the card
            // reads the same for a short source as for a long one.
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                Layout.topMargin: 10
                Layout.leftMargin: Theme.spacing
                Layout.rightMargin: Theme.spacing
                text: row.date
                visible: text.length > 0
                wrapMode: Text.Wrap
                font.pixelSize: Theme.fontCaption
                font.weight: Font.Medium
                color: row.Material.theme === Material.Dark ? Theme.accent : Theme.brand
            }

            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                Layout.topMargin: 4
                Layout.bottomMargin: 12
                Layout.leftMargin: Theme.spacing
                Layout.rightMargin: Theme.spacing
                text: row.source
                wrapMode: Text.Wrap
                font.pixelSize: Theme.fontCaption
                opacity: 0.7
            }
        }
    }

    FocusFrame {
        anchors.fill: card
        anchors.margins: -3
        radius: 11
        shown: row.ListView.isCurrentItem && row.ListView.view.activeFocus
    }
}

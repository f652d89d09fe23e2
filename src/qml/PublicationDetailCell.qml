import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelvora

// One publication: the cover over its grey placeholder, the title, and the button that says
// what a tap on the card does. The whole card is the tap target.
Item {
    id: row

    required property int index
    required property url link
    required property string title
    required property url cover
    required property string buttonTitle

    readonly property bool dark: Material.theme === Material.Dark
    readonly property bool pressed: tap.pressed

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

    implicitHeight: card.height + Theme.compactSpacing

    Accessible.role: Accessible.Link
    Accessible.name: title
    Accessible.description: buttonTitle
    Accessible.onPressAction: open()

    Rectangle {
        id: card

        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(row.width - 2 * Theme.compactSpacing, Theme.readableWidth)
        height: Math.max(coverFrame.height, column.implicitHeight) + 24
        radius: 8
        color: row.dark ? "#2A2D2C" : "#FFFFFF"
        border.width: 1
        border.color: hover.hovered || row.pressed ? Theme.brand : row.Material.dividerColor

        // On the card, not the row: the gutter beside and between cards opens nothing.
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

        Rectangle {
            id: coverFrame

            x: 12
            y: 12
            // Narrower with a larger text, which needs the room more than the picture.
            width: Math.round(Math.min(card.width * 0.3, 132) / Math.max(1, Theme.textScale))
            height: Math.round(width * 4 / 3)
            // Until a cover arrives, and for good without one.
            color: Theme.placeholder
            radius: 4
            clip: true

            Image {
                anchors.fill: parent
                source: row.cover
                sourceSize.width: coverFrame.width
                sourceSize.height: coverFrame.height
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

        ColumnLayout {
            id: column

            anchors.left: coverFrame.right
            anchors.leftMargin: 14
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            spacing: 14

            Label {
                Layout.fillWidth: true
                visible: text.length > 0
                text: row.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.fontRow
                font.weight: Font.DemiBold
                lineHeight: 1.1
            }

            // Looks like a button and reads as one; the card's tap handler does the opening.
            Rectangle {
                Layout.preferredWidth: Math.min(goLabel.implicitWidth + 28, column.width)
                Layout.preferredHeight: Math.max(36, goLabel.implicitHeight + 12)
                radius: 18
                color: row.pressed ? (row.dark ? Theme.accent : Theme.brandDark) : (row.dark ? "transparent" : Theme.brand)
                border.width: row.dark ? 1.5 : 0
                border.color: Theme.accent

                Label {
                    id: goLabel

                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 28)
                    text: row.buttonTitle
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: Theme.fontControl
                    font.weight: Font.Medium
                    color: row.dark ? (row.pressed ? "#1A1A1A" : Theme.accent) : Theme.textOnBrand
                }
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

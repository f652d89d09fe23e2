import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelvora

// The bar of a screen laid over the others (the list of shortcuts, "Acerca de"): the close
// button, then the screen's title over the start of its column.
ToolBar {
    id: bar

    required property string title
    required property string closeTitle

    signal closeRequested()

    Material.foreground: Theme.textOnBrand
    Accessible.name: bar.title

    background: Rectangle {
        implicitHeight: Theme.barHeight(bar.Window.height)
        color: bar.Material.theme === Material.Dark ? Theme.brandDark : Theme.brand
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        ToolButton {
            id: close

            icon.source: "assets/icons/close.svg"
            display: AbstractButton.IconOnly
            text: bar.closeTitle
            Accessible.name: text
            ToolTip.visible: hovered
            ToolTip.text: text
            onClicked: bar.closeRequested()

            FocusFrame {
                anchors.fill: parent
                anchors.margins: 2
                shown: close.visualFocus
                overBrand: true
            }
        }

        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.leftMargin: Math.max(0, Theme.columnStart(bar.width) - close.width)
            Layout.rightMargin: Theme.spacing
            text: bar.title
            elide: Text.ElideRight
            font.pixelSize: Theme.fontHeadline
            font.weight: Font.Medium
            verticalAlignment: Text.AlignVCenter
            Accessible.role: Accessible.Heading
        }
    }
}

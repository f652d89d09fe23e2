import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelvora

// The in-app browser over the whole window. The web view lives in a file of its own, loaded
// here, so the web engine is only brought up when a page is first opened.
Page {
    id: page

    required property BrowserViewController controller

    header: ToolBar {
        Material.foreground: Theme.textOnBrand

        background: Rectangle {
            implicitHeight: 56
            color: page.Material.theme === Material.Dark ? Theme.brandDark : Theme.brand
        }

        RowLayout {
            anchors.fill: parent
            spacing: 0

            ToolButton {
                icon.source: "assets/icons/close.svg"
                display: AbstractButton.IconOnly
                text: page.controller.closeTitle
                Accessible.name: text
                ToolTip.visible: hovered
                ToolTip.text: text
                onClicked: page.controller.close()
            }

            Label {
                Layout.fillWidth: true
                text: page.controller.host
                elide: Text.ElideMiddle
                font.pixelSize: 17
                font.weight: Font.Medium
                horizontalAlignment: Text.AlignHCenter
                Accessible.role: Accessible.Heading
            }

            ToolButton {
                icon.source: "assets/icons/open-external.svg"
                display: AbstractButton.IconOnly
                text: page.controller.openExternallyTitle
                Accessible.name: text
                ToolTip.visible: hovered
                ToolTip.text: text
                onClicked: page.controller.openExternally()
            }
        }
    }

    Loader {
        id: content

        anchors.fill: parent
        source: "WebContent.qml"
        onLoaded: (item as WebContent).controller = page.controller
    }

    ProgressBar {
        anchors.top: parent.top
        width: parent.width
        visible: content.item !== null && (content.item as WebContent).loading
        indeterminate: true
    }
}

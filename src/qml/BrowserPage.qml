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

    title: controller.title

    header: ToolBar {
        Material.foreground: Theme.textOnBrand
        Accessible.name: page.controller.host

        background: Rectangle {
            implicitHeight: Theme.barHeight(page.Window.height)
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
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: page.controller.host
                elide: Text.ElideMiddle
                font.pixelSize: Theme.fontRow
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

    // Escape, Alt+Left, Ctrl+W or a phone's Back key close the browser, as its close button does.
    Shortcut {
        sequences: KeyboardShortcuts.sequences(KeyboardShortcuts.Back, KeyboardShortcuts.Close)
        enabled: page.controller.appeared
        onActivated: page.controller.close()
    }
    Shortcut {
        sequences: KeyboardShortcuts.sequences(KeyboardShortcuts.Refresh)
        enabled: page.controller.appeared && content.item !== null
        onActivated: (content.item as WebContent).reload()
    }

    Loader {
        id: content

        anchors.fill: parent
        source: "WebContent.qml"
        onLoaded: (item as WebContent).controller = page.controller
    }

    // The page's text at the app's text size.
    Binding {
        target: content.item
        property: "zoomFactor"
        value: Theme.pageZoom
        when: content.item !== null
    }

    // In place of the blank page a document the view cannot show would leave.
    Rectangle {
        anchors.fill: parent
        visible: content.item !== null && (content.item as WebContent).failed
        color: page.Material.backgroundColor

        ColumnLayout {
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Theme.spacing, 420)
            spacing: Theme.spacing

            TintedIcon {
                Layout.alignment: Qt.AlignHCenter
                source: "assets/icons/open-external.svg"
                sourceSize.width: 48
                sourceSize.height: 48
                color: page.Material.foreground
                opacity: 0.5
            }

            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: page.controller.cannotShowText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.pixelSize: Theme.fontRow
            }

            Button {
                id: viewerButton

                Layout.alignment: Qt.AlignHCenter
                text: page.controller.openInViewerTitle
                flat: true
                font.capitalization: Font.MixedCase
                font.pixelSize: Theme.fontControl
                Material.foreground: Theme.textOnBrand
                Accessible.name: text
                onClicked: page.controller.openExternally()

                background: Rectangle {
                    implicitHeight: 44
                    radius: 22
                    color: viewerButton.pressed ? Theme.brandDark : Theme.brand
                }
            }
        }
    }

    ProgressBar {
        anchors.top: parent.top
        width: parent.width
        visible: content.item !== null && (content.item as WebContent).loading
        // Only while it shows: a hidden bar that kept moving would keep the window drawing.
        indeterminate: visible
    }
}

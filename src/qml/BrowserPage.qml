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
                id: closeButton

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

            // The actions that fit, in the order they stay; the others wait in the overflow.
            Repeater {
                model: page.shownActions

                ToolButton {
                    required property var modelData

                    icon.source: modelData.icon
                    display: AbstractButton.IconOnly
                    text: modelData.text
                    Accessible.name: text
                    ToolTip.visible: hovered
                    ToolTip.text: text
                    onClicked: page.runAction(modelData.key)
                }
            }

            ToolButton {
                id: overflowButton

                visible: page.overflowActions.length > 0
                icon.source: "assets/icons/more.svg"
                display: AbstractButton.IconOnly
                text: LinkSharing.moreTitle
                Accessible.name: text
                ToolTip.visible: hovered && !overflowMenu.visible
                ToolTip.text: text
                onClicked: overflowMenu.open()

                CardMenu {
                    id: overflowMenu

                    y: overflowButton.height
                    x: overflowButton.width - width

                    Repeater {
                        model: page.overflowActions

                        MenuItem {
                            required property var modelData

                            text: modelData.text
                            icon.source: modelData.icon
                            Accessible.name: text
                            onTriggered: page.runAction(modelData.key)
                        }
                    }
                }
            }
        }
    }

    // The bar's actions, the one that stays longest first: the host keeps room to be read, and
    // on a narrow phone what does not fit beside it goes into the overflow menu, the copy of the
    // address first.
    readonly property var actions: [
        {key: "open", text: page.controller.openExternallyTitle, icon: "assets/icons/open-external.svg"},
        {key: "copy", text: LinkSharing.copyTitle, icon: "assets/icons/copy-link.svg"}
    ]
    // The host is centred in the bar, so each side gets what the host leaves over, halved.
    readonly property real hostRoom: 180
    readonly property int sideSlots: Math.max(0, Math.floor((width - hostRoom) / 2 / closeButton.implicitWidth))
    readonly property int shownCount: sideSlots >= actions.length ? actions.length : Math.max(0, sideSlots - 1)
    readonly property var shownActions: actions.slice(0, shownCount)
    readonly property var overflowActions: actions.slice(shownCount)

    function runAction(key: string) {
        if (key === "open")
            page.controller.openExternally()
        else if (key === "copy")
            page.controller.copyLink()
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

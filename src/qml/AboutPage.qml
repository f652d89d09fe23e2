import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelvora

// "Acerca de": the app's name, its version, its licence and the service it talks to, read in
// that order. Escape, Alt+Left or Ctrl+W go back to the list of shortcuts.
Page {
    id: page

    required property AboutViewController controller

    title: controller.title

    header: SheetBar {
        title: page.title
        closeTitle: page.controller.closeTitle
        onCloseRequested: page.controller.close()
    }

    Shortcut {
        sequences: KeyboardShortcuts.sequences(KeyboardShortcuts.Back, KeyboardShortcuts.Close)
        enabled: page.controller.appeared
        onActivated: page.controller.close()
    }

    Flickable {
        id: flick

        anchors.fill: parent
        contentHeight: column.implicitHeight + 2 * Theme.spacing
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column

            x: Theme.columnStart(flick.width)
            y: Theme.spacing
            width: Math.min(flick.width, Theme.readableWidth) - 2 * Theme.spacing
            spacing: Theme.compactSpacing

            Image {
                Layout.alignment: Qt.AlignLeft
                Layout.bottomMargin: Theme.compactSpacing
                source: "assets/mark.svg"
                sourceSize.width: 72
                sourceSize.height: 72
                Accessible.ignored: true
            }

            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: page.controller.appName
                wrapMode: Text.Wrap
                font.pixelSize: Theme.fontDisplay
                font.weight: Font.Medium
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            Repeater {
                model: [page.controller.versionText, page.controller.licenceText, page.controller.serviceText]

                Label {
                    required property string modelData

                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: modelData
                    // An address has no blanks to break at.
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    font.pixelSize: Theme.fontBody
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }
}

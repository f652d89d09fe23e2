import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelvora

// The keyboard shortcuts, a line each (the keys, then what they do), and below them the way to
// "Acerca de". Escape, Alt+Left or Ctrl+W close it, as its close button does.
Page {
    id: page

    required property ShortcutsViewController controller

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
            spacing: Theme.spacing

            Column {
                id: rows

                // The keys take the same column on every line, as wide as the widest needs, up to
                // half the line so that a description keeps its room on a phone.
                readonly property real keysWidth: Math.min(width / 2, keysMetrics.advanceWidth + Theme.spacing)

                Layout.fillWidth: true
                spacing: Theme.compactSpacing
                Accessible.role: Accessible.List
                Accessible.name: page.title

                Repeater {
                    id: lines

                    model: page.controller.shortcutsTableView

                    RowLayout {
                        id: line

                        required property string keys
                        required property string description

                        width: rows.width
                        spacing: 0
                        Accessible.role: Accessible.ListItem
                        Accessible.name: keys + ": " + description

                        Label {
                            textFormat: Text.PlainText
                            Layout.preferredWidth: rows.keysWidth
                            Layout.alignment: Qt.AlignTop
                            text: line.keys
                            wrapMode: Text.Wrap
                            font.pixelSize: Theme.fontBody
                            font.weight: Font.DemiBold
                            color: page.Material.theme === Material.Dark ? Theme.accent : Theme.brand
                            Accessible.ignored: true
                        }

                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop
                            text: line.description
                            wrapMode: Text.Wrap
                            font.pixelSize: Theme.fontBody
                            Accessible.ignored: true
                        }
                    }
                }

                TextMetrics {
                    id: keysMetrics

                    text: page.controller.widestKeys
                    font.pixelSize: Theme.fontBody
                    font.weight: Font.DemiBold
                }
            }

            BrandButton {
                Layout.alignment: Qt.AlignLeft
                text: page.controller.aboutTitle
                font.capitalization: Font.MixedCase
                font.pixelSize: Theme.fontControl
                onClicked: page.controller.showAbout()
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelvora

// The framing form: one row per level showing what is chosen, each opening the catalog picker,
// and below them the button that saves the framing.
Page {
    id: page

    required property FilterViewController controller

    title: controller.title

    // A level of the framing: its caption over a field that shows the choice. The field only
    // displays; tapping it (or the caption) asks for the picker.
    component ChoiceRow: ColumnLayout {
        id: row

        required property LabelOutlet caption
        required property TextFieldOutlet field

        signal activated()

        spacing: 6

        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: row.caption.text
            visible: !row.caption.hidden
            font.pixelSize: Theme.fontControl
            font.weight: Font.Medium
            color: row.Material.theme === Material.Dark ? row.Material.foreground : Theme.brand
            wrapMode: Text.Wrap
            // The box below says it, and takes the tap.
            Accessible.ignored: true
        }

        AbstractButton {
            id: box

            Layout.fillWidth: true
            implicitHeight: Math.max(implicitBackgroundHeight, implicitContentHeight + topPadding + bottomPadding)
            leftPadding: 16
            rightPadding: 8
            topPadding: 14
            bottomPadding: 14
            Accessible.role: Accessible.Button
            Accessible.name: row.caption.text + " " + row.field.text
            onClicked: row.activated()

            contentItem: RowLayout {
                spacing: 8

                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: row.field.text
                    font.pixelSize: Theme.fontRow
                    wrapMode: Text.Wrap
                    verticalAlignment: Text.AlignVCenter
                }

                TintedIcon {
                    Layout.alignment: Qt.AlignVCenter
                    source: "assets/icons/chevron.svg"
                    sourceSize.width: 24
                    sourceSize.height: 24
                    color: box.Material.foreground
                    opacity: 0.6
                }
            }

            background: Rectangle {
                implicitHeight: 56
                radius: 6
                color: "transparent"
                border.width: box.visualFocus || box.hovered ? 2 : 1
                border.color: box.visualFocus || box.hovered || box.down ? box.Material.accentColor
                                                                        : box.Material.hintTextColor

                PressHighlight {
                    anchors.fill: parent
                    radius: parent.radius
                    pressed: box.pressed
                    active: box.enabled && (box.down || box.visualFocus || box.hovered)
                    color: box.Material.rippleColor
                }
            }
        }
    }

    // A label that honours its outlet's paragraph style: alignment, and line spacing added to
    // the font's own line height (optionally scaled by the multiple).
    component ParagraphLabel: Label {
        id: styled

        textFormat: Text.PlainText
        required property LabelOutlet outlet
        readonly property real naturalLineHeight: metrics.lineSpacing
                                                  * (outlet.lineHeightMultiple > 0 ? outlet.lineHeightMultiple : 1)

        text: outlet.text
        visible: !outlet.hidden
        wrapMode: Text.Wrap
        horizontalAlignment: outlet.hasParagraphStyle && outlet.alignment === LabelOutlet.AlignCenter
                             ? Text.AlignHCenter : Text.AlignLeft
        lineHeightMode: outlet.hasParagraphStyle ? Text.FixedHeight : Text.ProportionalHeight
        lineHeight: outlet.hasParagraphStyle ? naturalLineHeight + outlet.lineSpacing : 1

        FontMetrics {
            id: metrics

            font: styled.font
        }
    }

    // The control the keyboard moves to scrolls into view: in a low window the choices and the
    // button are not all on screen at once.
    function revealFocused() {
        const focused = page.Window.activeFocusItem
        let inColumn = false
        for (let up = focused; up && !inColumn; up = up.parent)
            inColumn = up === column
        if (!inColumn)
            return
        const top = focused.mapToItem(scroller.contentItem, 0, 0).y - Theme.compactSpacing
        const bottom = top + focused.height + 2 * Theme.compactSpacing
        if (top < scroller.contentY)
            scroller.contentY = Math.max(0, top)
        else if (bottom > scroller.contentY + scroller.height)
            scroller.contentY = Math.min(Math.max(0, scroller.contentHeight - scroller.height),
                                         bottom - scroller.height)
    }

    Connections {
        target: page.Window.window

        function onActiveFocusItemChanged() {
            page.revealFocused()
        }
    }

    Flickable {
        id: scroller

        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * Theme.spacing
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollIndicator.vertical: ScrollIndicator {}

        ColumnLayout {
            id: column

            x: (scroller.width - width) / 2
            y: Theme.spacing
            width: Math.min(scroller.width - 2 * Theme.spacing, Theme.readableWidth)
            spacing: 20

            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                Layout.bottomMargin: 4
                text: page.controller.subtitleLabel.text
                visible: !page.controller.subtitleLabel.hidden
                font.pixelSize: Theme.fontRow
                color: Theme.secondaryText(page.Material.theme === Material.Dark, page.Material.secondaryTextColor)
                wrapMode: Text.Wrap
            }

            ChoiceRow {
                Layout.fillWidth: true
                caption: page.controller.comunidadLabel
                field: page.controller.comunidadTextField
                onActivated: page.controller.search(FilterViewController.ComunidadLevel)
            }

            ChoiceRow {
                Layout.fillWidth: true
                caption: page.controller.provinciaLabel
                field: page.controller.provinciaTextField
                onActivated: page.controller.search(FilterViewController.ProvinciaLevel)
            }

            ChoiceRow {
                Layout.fillWidth: true
                caption: page.controller.sectorLabel
                field: page.controller.sectorTextField
                onActivated: page.controller.search(FilterViewController.SectorLevel)
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: 12
                implicitHeight: 1
                color: page.Material.dividerColor
            }

            ParagraphLabel {
                Layout.fillWidth: true
                outlet: page.controller.resetLabel
                font.pixelSize: Theme.fontBody
                color: Theme.secondaryText(page.Material.theme === Material.Dark, page.Material.secondaryTextColor)
            }

            Button {
                id: resetButton

                Layout.alignment: Qt.AlignHCenter
                Layout.fillWidth: true
                Layout.maximumWidth: 420
                text: page.controller.resetButton.title
                visible: !page.controller.resetButton.hidden
                enabled: page.controller.resetButton.enabled
                highlighted: true
                font.pixelSize: Theme.fontField
                Material.accent: Theme.brand
                Accessible.name: text
                onClicked: page.controller.resetButton.tap()

                // The style's own text stays on one line and is cut; this one wraps.
                contentItem: Text {
                    textFormat: Text.PlainText
                    text: resetButton.text
                    font: resetButton.font
                    color: resetButton.enabled ? resetButton.Material.primaryHighlightedTextColor
                                               : resetButton.Material.hintTextColor
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }

                // The style draws its button through a shadow layer, which the software
                // renderer leaves out, and with it the whole button face.
                background: Rectangle {
                    implicitHeight: 48
                    radius: 4
                    color: resetButton.enabled ? Theme.brand : resetButton.Material.buttonDisabledColor

                    PressHighlight {
                        anchors.fill: parent
                        radius: parent.radius
                        pressed: resetButton.pressed
                        active: resetButton.enabled
                                && (resetButton.down || resetButton.visualFocus || resetButton.hovered)
                        color: resetButton.Material.highlightedRippleColor
                    }
                }
            }
        }
    }
}

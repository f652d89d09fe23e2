import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelvora

// The contact form: a short text about the office, then the five framed inputs and the send
// button, in a scrolling column that keeps the focused input clear of the on-screen keyboard.
Page {
    id: page

    required property ContactViewController controller

    title: controller.title

    readonly property bool dark: Material.theme === Material.Dark
    readonly property color focusColor: dark ? Theme.accent : Theme.brand
    readonly property color hintColor: dark ? Theme.placeholderTextDark : Theme.placeholderTextLight
    // The platform input method; untyped, as the tooling knows it only as a plain object.
    readonly property var inputMethod: Qt.inputMethod
    // How much of the page the on-screen keyboard covers.
    readonly property real keyboardOverlap: {
        if (!page.inputMethod.visible)
            return 0
        const keyboard = page.inputMethod.keyboardRectangle
        if (keyboard.height <= 0)
            return 0
        const top = page.mapFromItem(null, keyboard.x, keyboard.y).y
        return Math.max(0, Math.min(page.height, page.height - top))
    }

    // Scrolls so that `rect` of `item` is in the part of the page the keyboard leaves free.
    function reveal(item: Item, rect: rect) {
        const margin = 24
        const origin = item.mapToItem(scroller.contentItem, rect.x, rect.y)
        const visibleHeight = scroller.height - page.keyboardOverlap
        const top = origin.y - margin
        const bottom = origin.y + rect.height + margin
        const lowest = Math.max(0, scroller.contentHeight + scroller.bottomMargin - scroller.height)
        if (top < scroller.contentY)
            scroller.contentY = Math.max(0, top)
        else if (bottom > scroller.contentY + visibleHeight)
            scroller.contentY = Math.min(lowest, Math.min(top, bottom - visibleHeight))
    }

    // Whatever of the form takes the focus, by touch or by Tab, scrolls into view; focus
    // elsewhere in the window (another tab's search field) leaves the form where it is.
    function revealFocused() {
        const focused = page.Window.activeFocusItem
        if (!page.inForm(focused))
            return
        if (focused instanceof TextArea)
            page.reveal(focused, focused.cursorRectangle)
        else
            page.reveal(focused, Qt.rect(0, 0, focused.width, focused.height))
    }

    function inForm(item: Item): bool {
        for (let ancestor = item; ancestor; ancestor = ancestor.parent) {
            if (ancestor === column)
                return true
        }
        return false
    }

    onKeyboardOverlapChanged: {
        page.controller.scrollView.userSetContentInset(0, 0, 0, page.keyboardOverlap)
        page.revealFocused()
    }

    Connections {
        target: page.controller

        // Typing ends; a control the keyboard is on (the community, the send button) keeps it,
        // so Tab goes on from there.
        function onEndEditing() {
            page.inputMethod.commit()
            const focused = page.Window.activeFocusItem
            if (page.inForm(focused) && (focused instanceof TextField || focused instanceof TextArea))
                focusSink.forceActiveFocus()
            page.inputMethod.hide()
        }
    }

    Connections {
        target: page.controller.scrollView

        function onScrollRequested(x: real, y: real, animated: bool) {
            scrollAnimation.stop()
            scroller.contentX = x
            if (animated) {
                scrollAnimation.to = y
                scrollAnimation.start()
            } else {
                scroller.contentY = y
            }
        }
    }

    Connections {
        target: page.Window.window

        function onActiveFocusItemChanged() {
            page.revealFocused()
        }
    }

    // Holds the focus when no input does.
    Item {
        id: focusSink

        activeFocusOnTab: false
    }

    // An input's outline: a hairline at least one device pixel wide, in the focus colour while the
    // input has the focus.
    component Frame: Rectangle {
        id: frame

        required property ViewOutlet outlet
        property bool active: false
        // The input's name, set into the outline's top edge while the input holds something: the
        // placeholder has gone by then, and a bare "25" says nothing of what it answers.
        property string caption
        property bool filled: false
        // How far the name reaches into the frame: half its first line, which sits on the
        // outline, and every line a long name wraps to. What the input shows goes below it.
        readonly property real captionDepth: name.visible ? name.y + name.height : 0

        visible: !outlet.hidden
        radius: 4
        color: "transparent"
        border.width: active ? 2 : Math.max(Theme.inputFrameWidth, 1 / Screen.devicePixelRatio)
        border.color: active ? (Material.theme === Material.Dark ? Theme.accent : Theme.brand) : Theme.inputFrame

        Label {
            id: name

            // Over the input's own press highlight, which fills the frame.
            z: 1
            x: 10
            y: -nameMetrics.height / 2
            // As wide as the name on one line, or the frame's width: a wrapped text's own
            // natural width would follow the width it is given.
            width: Math.min(Math.ceil(nameWidth.advanceWidth) + leftPadding + rightPadding, frame.width - 20)
            visible: frame.filled && text.length > 0
            leftPadding: 4
            rightPadding: 4
            textFormat: Text.PlainText
            text: frame.caption
            // A long name wraps at a large text size: cut to "Tamaño de la Empresa (nº…", it
            // would not say what the number answers.
            wrapMode: Text.Wrap
            font.pixelSize: Theme.fontCaption
            color: frame.active ? page.focusColor
                                : Theme.secondaryText(frame.Material.theme === Material.Dark, frame.Material.secondaryTextColor)
            // The input says its own name.
            Accessible.ignored: true
            // Cuts the outline where the name sits.
            background: Rectangle {
                color: frame.Material.backgroundColor
            }

            FontMetrics {
                id: nameMetrics

                font: name.font
            }

            TextMetrics {
                id: nameWidth

                font: name.font
                text: name.text
            }
        }
    }

    component FormField: Frame {
        id: formField

        required property TextFieldOutlet field
        property alias validator: input.validator
        property alias inputMethodHints: input.inputMethodHints

        // Where the line of typed text starts: below the name on the outline, however many lines
        // that takes.
        readonly property real textTop: filled ? Math.max(12, captionDepth + 4) : 12

        Layout.fillWidth: true
        // As tall as what it shows: the placeholder, which may take more than a line, or once
        // typed into, the line of text under the name.
        implicitHeight: Math.max(52, (filled ? input.contentHeight : hint.implicitHeight) + textTop + 12)
        active: input.activeFocus
        caption: field.placeholder
        filled: input.length > 0 || input.preeditText.length > 0

        TextField {
            id: input

            anchors.fill: parent
            leftPadding: 14
            rightPadding: 14
            topPadding: formField.textTop - 12
            bottomPadding: 0
            verticalAlignment: TextInput.AlignVCenter
            font.pixelSize: Theme.fontField
            text: formField.field.text
            // Said to screen readers, and drawn by the label below: the field's own would be
            // cut at the end of its line.
            placeholderText: formField.field.placeholder
            placeholderTextColor: "transparent"
            selectByMouse: true
            Material.accent: formField.Material.theme === Material.Dark ? Theme.accent : Theme.brand
            Accessible.name: placeholderText
            ItemAccessibility.description: page.controller.requiredDescription
            background: Item {}

            onTextEdited: formField.field.userEdited(text)
        }

        Text {
            id: hint

            textFormat: Text.PlainText
            anchors.fill: parent
            leftPadding: 14
            rightPadding: 14
            visible: input.length === 0 && input.preeditText.length === 0
            text: input.placeholderText
            color: page.hintColor
            font: input.font
            wrapMode: Text.Wrap
            verticalAlignment: Text.AlignVCenter
            Accessible.ignored: true
        }
    }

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

    Flickable {
        id: scroller

        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * Theme.spacing
        bottomMargin: page.keyboardOverlap
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollIndicator.vertical: ScrollIndicator {}

        onContentYChanged: page.controller.scrollView.userScrolled(contentX, contentY)

        NumberAnimation {
            id: scrollAnimation

            target: scroller
            property: "contentY"
            duration: 250
            easing.type: Easing.OutCubic
        }

        // A tap beside the inputs puts the keyboard away. A finger's tap on the enquiry reaches
        // this handler too (a text area takes a touch without grabbing it), and is the enquiry's.
        TapHandler {
            onTapped: eventPoint => {
                if (consulta.contains(consulta.mapFromItem(scroller.contentItem, eventPoint.position)))
                    return
                page.inputMethod.commit()
                focusSink.forceActiveFocus()
            }
        }

        ColumnLayout {
            id: column

            x: (scroller.width - width) / 2
            y: Theme.spacing
            width: Math.min(scroller.width - 2 * Theme.spacing, Theme.readableWidth)
            spacing: 14

            ParagraphLabel {
                Layout.fillWidth: true
                Layout.bottomMargin: 8
                outlet: page.controller.infoLabel
                font.pixelSize: Theme.fontField
                color: Theme.secondaryText(page.Material.theme === Material.Dark, page.Material.secondaryTextColor)
            }

            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: page.controller.formLabel.text
                visible: !page.controller.formLabel.hidden
                font.pixelSize: Theme.fontHeadline
                font.weight: Font.Medium
                color: page.dark ? page.Material.foreground : Theme.brand
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
            }

            FormField {
                outlet: page.controller.emailView
                field: page.controller.emailTextField
                validator: page.controller.emailValidator
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            }

            FormField {
                outlet: page.controller.numView
                field: page.controller.numTextField
                validator: page.controller.numValidator
                inputMethodHints: Qt.ImhPreferNumbers
            }

            FormField {
                outlet: page.controller.cnaeView
                field: page.controller.cnaeTextField
                validator: page.controller.cnaeValidator
                inputMethodHints: Qt.ImhPreferNumbers | Qt.ImhNoPredictiveText
            }

            // The community comes from the picker: the whole frame is its button.
            Frame {
                id: comunidadFrame

                Layout.fillWidth: true
                implicitHeight: Math.max(52, comunidadButton.implicitContentHeight + comunidadButton.topPadding + 24)
                outlet: page.controller.comunidadView
                active: comunidadButton.visualFocus
                caption: page.controller.comunidadName
                filled: comunidadButton.field.text.length > 0

                AbstractButton {
                    id: comunidadButton

                    readonly property TextFieldOutlet field: page.controller.comunidadTextField

                    anchors.fill: parent
                    leftPadding: 14
                    rightPadding: 8
                    // The choice goes below the name on the outline.
                    topPadding: comunidadFrame.filled ? Math.max(0, comunidadFrame.captionDepth + 4 - 12) : 0
                    bottomPadding: 0
                    Accessible.role: Accessible.Button
                    // Once chosen, the choice is what the button is: "Comunidad autónoma: Aragón".
                    Accessible.name: field.text.length > 0 ? page.controller.comunidadName + ": " + field.text
                                                           : field.placeholder
                    ItemAccessibility.description: page.controller.requiredDescription
                    onClicked: page.controller.search()

                    contentItem: RowLayout {
                        spacing: 8

                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: comunidadButton.field.text.length > 0 ? comunidadButton.field.text
                                                                        : comunidadButton.field.placeholder
                            color: comunidadButton.field.text.length > 0 ? comunidadButton.Material.foreground
                                                                         : page.hintColor
                            font.pixelSize: Theme.fontField
                            wrapMode: Text.Wrap
                            verticalAlignment: Text.AlignVCenter
                        }

                        TintedIcon {
                            Layout.alignment: Qt.AlignVCenter
                            source: "assets/icons/chevron.svg"
                            sourceSize.width: 24
                            sourceSize.height: 24
                            color: comunidadButton.Material.foreground
                            opacity: 0.6
                        }
                    }

                    background: PressHighlight {
                        radius: 4
                        pressed: comunidadButton.pressed
                        active: comunidadButton.down || comunidadButton.visualFocus || comunidadButton.hovered
                        color: comunidadButton.Material.rippleColor
                    }
                }
            }

            Frame {
                id: consultaFrame

                Layout.fillWidth: true
                implicitHeight: Math.max(180, consulta.implicitHeight)
                outlet: page.controller.consultaView
                active: consulta.activeFocus
                caption: consulta.view.placeholder
                filled: consulta.length > 0 || consulta.preeditText.length > 0

                TextArea {
                    id: consulta

                    readonly property TextViewOutlet view: page.controller.consultaTextView

                    anchors.fill: parent
                    leftPadding: 14
                    rightPadding: 14
                    topPadding: Math.max(14, consultaFrame.captionDepth + 4)
                    bottomPadding: 14
                    font.pixelSize: Theme.fontField
                    wrapMode: TextEdit.Wrap
                    text: view.text
                    placeholderText: view.placeholder
                    placeholderTextColor: page.hintColor
                    selectByMouse: true
                    Material.accent: page.focusColor
                    // The asterisk marks the field as one to fill, which the description says.
                    Accessible.name: placeholderText.replace(/\s*\*$/, "")
                    ItemAccessibility.description: page.controller.requiredDescription
                    background: Item {}
                    // Tab leaves the enquiry for the send button instead of typing a tab.
                    KeyNavigation.priority: KeyNavigation.BeforeItem
                    KeyNavigation.tab: sendButton
                    KeyNavigation.backtab: comunidadButton

                    // A text area tells of no edit apart from its text changing; a change that
                    // came from the outlet is already its text.
                    onTextChanged: {
                        if (text !== view.text)
                            view.userEdited(text)
                    }
                    onCursorRectangleChanged: {
                        if (activeFocus)
                            page.reveal(consulta, cursorRectangle)
                    }
                }
            }

            BrandButton {
                id: sendButton

                // As wide as the inputs, at every width: the form ends square.
                Layout.fillWidth: true
                Layout.topMargin: 8
                text: page.controller.sendButton.title
                visible: !page.controller.sendButton.hidden
                enabled: page.controller.sendButton.enabled
                font.pixelSize: Theme.fontField
                onClicked: page.controller.sendButton.tap()
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quelvora

// The band with a screen's search field, across the top of its list. The field is white with
// black text and a black magnifier, as the app's search fields are; in dark mode it turns to a
// dark surface with light text so it stays readable. It tells its search bar what the user does
// and takes or gives up the keyboard as the bar asks. With a cancel title, a cancel button sits
// beside it while the bar shows one, and Escape in the field does what that button does; a field
// without one leaves Escape to the page (the picker's goes back a screen).
Rectangle {
    id: band

    required property SearchBarOutlet searchBar
    property string cancelTitle
    // The list of what the field finds: Down in the field goes on to its first row.
    property ListView results
    // Ctrl+F puts the keyboard in the field while its screen is the one in view.
    property bool active: false
    // False while its screen loads: the field then takes no press, no key and no Ctrl+F, and
    // says so, to the eye once the activity box shows (a quick load changes nothing on screen)
    // and to screen readers at once.
    property bool usable: true
    property bool dimmed: false

    readonly property bool dark: Material.theme === Material.Dark
    readonly property bool cancellable: cancelTitle.length > 0
    readonly property color fieldColor: dark ? Theme.searchFieldDark : Theme.searchFieldLight
    // The field and its cancel button; a page whose rows are narrower than its column gives their
    // width.
    property real columnWidth: Math.min(band.width, Theme.readableWidth) - 2 * Theme.compactSpacing
    readonly property color fieldTextColor: dark ? "#FFFFFF" : "#000000"

    // Puts the keyboard away, as a list does when it is dragged.
    function dismissKeyboard() {
        field.focus = false
    }

    function showFirstResponder() {
        if (band.searchBar.firstResponder)
            field.forceActiveFocus()
        else
            field.focus = false
    }

    height: field.implicitHeight + 2 * Theme.compactSpacing
    color: dark ? "#1C1F1E" : "#EEF0EF"

    Component.onCompleted: band.showFirstResponder()

    onUsableChanged: {
        if (band.usable)
            band.dimmed = false
    }

    Timer {
        interval: ProgressOverlay.graceInterval
        running: !band.usable && !band.dimmed
        onTriggered: band.dimmed = true
    }

    Connections {
        target: band.searchBar

        function onFirstResponderChanged() {
            band.showFirstResponder()
        }
    }

    Shortcut {
        sequences: KeyboardShortcuts.sequences(KeyboardShortcuts.Find)
        enabled: band.active && band.usable
        onActivated: field.forceActiveFocus(Qt.ShortcutFocusReason)
    }

    Row {
        anchors.centerIn: parent
        width: band.columnWidth
        spacing: Theme.compactSpacing
        opacity: band.dimmed ? 0.45 : 1

        TextField {
            id: field

            // Room for the magnifier, then the text starts 10 px further in.
            readonly property int iconArea: 36

            enabled: band.usable
            width: parent.width - (cancel.visible ? cancel.width + parent.spacing : 0)
            implicitHeight: 44
            leftPadding: iconArea + 10
            rightPadding: Theme.compactSpacing + 4
            topPadding: 0
            bottomPadding: 0
            verticalAlignment: TextInput.AlignVCenter
            font.pixelSize: Theme.fontRow
            color: band.fieldTextColor
            placeholderText: band.searchBar.placeholder
            placeholderTextColor: band.dark ? Theme.placeholderTextDark : Theme.placeholderTextLight
            selectionColor: Theme.brand
            selectedTextColor: Theme.textOnBrand
            Material.accent: band.dark ? Theme.accent : Theme.brand
            inputMethodHints: Qt.ImhNoPredictiveText
            text: band.searchBar.text
            Accessible.role: Accessible.EditableText
            Accessible.name: placeholderText

            background: Rectangle {
                radius: 10
                color: band.fieldColor
                border.width: field.activeFocus ? 2 : 1
                border.color: field.activeFocus ? field.Material.accent
                                                : (band.dark ? "#3D4341" : "#D5D9D7")

                // The magnifier, drawn in the field's text colour.
                Item {
                    x: (field.iconArea - width) / 2 + 4
                    anchors.verticalCenter: parent.verticalCenter
                    width: 18
                    height: 18

                    Rectangle {
                        width: 13
                        height: 13
                        radius: width / 2
                        color: "transparent"
                        border.width: 2
                        border.color: band.fieldTextColor
                    }

                    Rectangle {
                        x: 11
                        y: 10
                        width: 2.5
                        height: 8
                        radius: 1
                        rotation: -45
                        transformOrigin: Item.Top
                        color: band.fieldTextColor
                    }
                }
            }

            onTextChanged: band.searchBar.userEditedText(text)
            onActiveFocusChanged: band.searchBar.userFocusChanged(activeFocus)
            onAccepted: band.searchBar.userPressedSearch()
            Keys.onDownPressed: event => {
                if (!band.results || band.results.count === 0) {
                    event.accepted = false
                    return
                }
                band.results.currentIndex = 0
                band.results.positionViewAtBeginning()
                band.results.forceActiveFocus(Qt.TabFocusReason)
            }
            Keys.onEscapePressed: event => {
                if (band.cancellable)
                    band.searchBar.userPressedCancel()
                else
                    event.accepted = false
            }
        }

        AbstractButton {
            id: cancel

            visible: band.cancellable && band.searchBar.showsCancelButton
            height: field.height
            focusPolicy: Qt.NoFocus
            text: band.cancelTitle
            Accessible.role: Accessible.Button
            Accessible.name: text

            contentItem: Label {
                textFormat: Text.PlainText
                text: cancel.text
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: Theme.fontRow
                color: band.dark ? Theme.accent : Theme.brand
                opacity: cancel.pressed ? 0.6 : 1
            }
            background: null

            onClicked: band.searchBar.userPressedCancel()
        }
    }
}

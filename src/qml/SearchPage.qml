import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Qt.labs.qmlmodels
import Quelvora

// The catalog picker: a search field over the list of communities, provinces or sectors. The
// field is white with black text and a black magnifier as the app's search fields are; in dark
// mode it turns to a dark surface with light text so it stays readable.
Page {
    id: page

    required property SearchViewController controller

    readonly property bool dark: Material.theme === Material.Dark
    readonly property real columnWidth: Math.min(width, Theme.readableWidth)
    readonly property color fieldColor: dark ? "#2E3231" : "#FFFFFF"
    readonly property color fieldTextColor: dark ? "#FFFFFF" : "#000000"

    function showFirstResponder() {
        if (page.controller.searchBar.firstResponder)
            field.forceActiveFocus()
        else
            field.focus = false
    }

    Component.onCompleted: showFirstResponder()

    Connections {
        target: page.controller.searchBar

        function onFirstResponderChanged() {
            page.showFirstResponder()
        }
    }

    Rectangle {
        id: searchArea

        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: field.implicitHeight + 2 * Theme.compactSpacing
        color: page.dark ? "#1C1F1E" : "#EEF0EF"

        TextField {
            id: field

            // Room for the magnifier, then the text starts 10 px further in.
            readonly property int iconArea: 36

            anchors.centerIn: parent
            width: page.columnWidth - 2 * Theme.compactSpacing
            implicitHeight: 44
            leftPadding: iconArea + 10
            rightPadding: Theme.compactSpacing + 4
            topPadding: 0
            bottomPadding: 0
            verticalAlignment: TextInput.AlignVCenter
            font.pixelSize: Theme.fontRow
            color: page.fieldTextColor
            placeholderText: page.controller.searchBar.placeholder
            placeholderTextColor: page.dark ? "#9AA09E" : "#8A8A8E"
            selectionColor: Theme.brand
            selectedTextColor: Theme.textOnBrand
            Material.accent: page.dark ? Theme.accent : Theme.brand
            inputMethodHints: Qt.ImhNoPredictiveText
            text: page.controller.searchBar.text
            Accessible.role: Accessible.EditableText
            Accessible.name: placeholderText

            background: Rectangle {
                radius: 10
                color: page.fieldColor
                border.width: field.activeFocus ? 2 : 1
                border.color: field.activeFocus ? field.Material.accent
                                                : (page.dark ? "#3D4341" : "#D5D9D7")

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
                        border.color: page.fieldTextColor
                    }

                    Rectangle {
                        x: 11
                        y: 10
                        width: 2.5
                        height: 8
                        radius: 1
                        rotation: -45
                        transformOrigin: Item.Top
                        color: page.fieldTextColor
                    }
                }
            }

            onTextChanged: page.controller.searchBar.userEditedText(text)
            onActiveFocusChanged: page.controller.searchBar.userFocusChanged(activeFocus)
            onAccepted: page.controller.searchBar.userPressedSearch()
        }
    }

    TableListView {
        id: list

        anchors.top: searchArea.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: page.columnWidth
        clip: true
        model: page.controller.itemsTableView
        boundsBehavior: Flickable.StopAtBounds
        reuseItems: false
        ScrollBar.vertical: ScrollBar {}

        delegate: DelegateChooser {
            role: "reuseIdentifier"

            DelegateChoice {
                roleValue: "cell"

                ItemCellView {
                    width: ListView.view.width
                }
            }
        }

        onMovementStarted: {
            if (page.controller.itemsTableView.dismissesKeyboardOnDrag)
                field.focus = false
        }
    }

    Label {
        textFormat: Text.PlainText
        anchors.horizontalCenter: list.horizontalCenter
        anchors.verticalCenter: list.verticalCenter
        width: page.columnWidth - 2 * Theme.spacing
        visible: !page.controller.notDataView.hidden
        text: page.controller.notResultLabel.text
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.pixelSize: Theme.fontRow
        opacity: 0.7
    }
}

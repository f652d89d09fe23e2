import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Qt.labs.qmlmodels
import Quelvora

// The FAQ list: a search field over the questions, each an unfolding card. The field follows
// the app's search fields: white with black text, a dark surface in dark mode; while it has the
// keyboard a cancel button sits beside it.
Page {
    id: page

    required property FaqsViewController controller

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
        z: 1

        Row {
            anchors.centerIn: parent
            width: page.columnWidth - 2 * Theme.compactSpacing
            spacing: Theme.compactSpacing

            TextField {
                id: field

                // Room for the magnifier, then the text starts 10 px further in.
                readonly property int iconArea: 36

                width: parent.width - (cancel.visible ? cancel.width + parent.spacing : 0)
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
                Keys.onEscapePressed: page.controller.searchBar.userPressedCancel()
            }

            AbstractButton {
                id: cancel

                visible: page.controller.searchBar.showsCancelButton
                height: field.height
                focusPolicy: Qt.NoFocus
                text: page.controller.cancelTitle
                Accessible.role: Accessible.Button
                Accessible.name: text

                contentItem: Label {
                    textFormat: Text.PlainText
                    text: cancel.text
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: Theme.fontRow
                    color: page.dark ? Theme.accent : Theme.brand
                    opacity: cancel.pressed ? 0.6 : 1
                }
                background: null

                onClicked: page.controller.searchBar.userPressedCancel()
            }
        }
    }

    TableListView {
        id: list

        anchors.top: searchArea.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        model: page.controller.faqsTableView
        topMargin: page.controller.faqsTableView.contentInsetTop + refresher.holdHeight
        bottomMargin: Theme.spacing
        cacheBuffer: page.controller.faqsTableView.estimatedRowHeight * 2
        reuseItems: false
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}

        delegate: DelegateChooser {
            role: "reuseIdentifier"

            DelegateChoice {
                roleValue: "cell"

                FaqsCellView {
                    width: ListView.view.width
                }
            }

            DelegateChoice {
                roleValue: "cellExpand"

                FaqsExpandCellView {
                    width: ListView.view.width
                }
            }

            DelegateChoice {
                roleValue: "cellNotIImageExpand"

                FaqsNotImageExpandCellView {
                    width: ListView.view.width
                }
            }
        }

        onMovementStarted: {
            if (page.controller.faqsTableView.dismissesKeyboardOnDrag)
                field.focus = false
        }

        Connections {
            target: page.controller.faqsTableView

            function onScrollToRowRequested(row: int, animated: bool) {
                list.positionViewAtIndex(row, ListView.Beginning)
                list.contentY -= list.topMargin
            }
        }
    }

    PullToRefresh {
        id: refresher

        list: list
        control: page.controller.refreshControl
        active: page.controller.appeared
        onRefreshRequested: page.controller.refresh()
    }

    Label {
        id: notData

        textFormat: Text.PlainText
        anchors.horizontalCenter: list.horizontalCenter
        anchors.verticalCenter: list.verticalCenter
        width: page.columnWidth - 2 * Theme.spacing
        visible: !page.controller.notDataLabel.hidden
        text: page.controller.notDataLabel.text
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.pixelSize: Theme.fontRow
        opacity: 0.7
    }

    // Both can show at once (a search over an empty list); the search's message goes below.
    Label {
        textFormat: Text.PlainText
        anchors.horizontalCenter: list.horizontalCenter
        y: notData.visible ? notData.y + notData.height + Theme.spacing : list.y + (list.height - height) / 2
        width: page.columnWidth - 2 * Theme.spacing
        visible: !page.controller.notResultLabel.hidden
        text: page.controller.notResultLabel.text
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.pixelSize: Theme.fontRow
        opacity: 0.7
    }
}

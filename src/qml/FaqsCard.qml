import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quelvora

// A FAQ row: a card with the question and a chevron that points down while the row is folded
// and up once it is open; open, the answer below it and then, where the question has one, the
// picture over a grey placeholder, which a tap opens full screen. A tap anywhere on the card that
// nothing inside takes folds or unfolds it. One delegate for the three kinds of row, so a fold
// changes the row in place (a delegate chooser picks a delegate only when it makes one).
Item {
    id: row

    required property int index
    required property string question
    required property string answer
    required property url picture
    required property int kind
    required property FaqsViewController controller

    readonly property bool unfolded: kind !== FaqsViewController.FaqsCell
    readonly property bool showsPicture: kind === FaqsViewController.FaqsExpandCell
    // The fold state in words, and what follows it once the row is open.
    readonly property string foldState: controller.foldState(unfolded)

    readonly property bool dark: Material.theme === Material.Dark

    function toggle() {
        (ListView.view.model as TableOutlet).selectRow(index)
    }

    implicitHeight: card.height + Theme.compactSpacing

    // Screen readers say "expanded" of an open row, then the answer.
    Accessible.role: Accessible.Button
    Accessible.name: question
    ItemAccessibility.foldable: true
    ItemAccessibility.expanded: unfolded
    Accessible.description: unfolded && answer.length > 0 ? foldState + ". " + answer : foldState
    Accessible.onPressAction: toggle()
    Accessible.onToggleAction: toggle()

    Rectangle {
        id: card

        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(row.width - 2 * Theme.compactSpacing, Theme.readableWidth)
        height: layout.implicitHeight + 2 * 14
        radius: 8
        color: area.pressed || area.containsMouse ? (row.dark ? "#323634" : "#F3F7F5")
                                                   : (row.dark ? "#2A2D2C" : "#FFFFFF")
        border.width: 1
        border.color: row.unfolded ? (row.dark ? Theme.accent : Theme.brand) : row.Material.dividerColor

        FocusFrame {
            anchors.fill: parent
            anchors.margins: -3
            radius: 11
            // One ring at a time: the picture's, while the keyboard is on the picture.
            shown: row.ListView.isCurrentItem && row.ListView.view.activeFocus && !pictureFrame.activeFocus
        }

        MouseArea {
            id: area

            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: row.toggle()
        }

        // Positioners rather than layouts: wrapped texts and pictures whose height follows their
        // width settle in one pass.
        Column {
            id: layout

            x: Theme.spacing
            y: 14
            width: card.width - Theme.spacing - 14
            spacing: 10

            Item {
                width: parent.width
                height: Math.max(questionLabel.implicitHeight, chevron.height)

                Label {
                    id: questionLabel

                    width: parent.width - chevron.width - 12
                    text: row.question
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.fontRow
                    font.weight: Font.DemiBold
                    color: row.unfolded && !row.dark ? Theme.brand : row.Material.foreground
                }

                TintedIcon {
                    id: chevron

                    anchors.right: parent.right
                    width: 20
                    height: 20
                    source: "assets/icons/chevron.svg"
                    sourceSize.width: 20
                    sourceSize.height: 20
                    rotation: row.unfolded ? -90 : 90
                    color: row.Material.hintTextColor
                }
            }

            Column {
                id: body

                width: parent.width
                visible: row.unfolded
                spacing: 12

                Label {
                    width: parent ? parent.width : 0
                    visible: row.unfolded && text.length > 0
                    text: row.answer
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.fontBody
                    lineHeight: 1.2
                    opacity: 0.85
                }

                Rectangle {
                    id: pictureFrame

                    visible: row.showsPicture
                    width: parent ? parent.width : 0
                    // The picture's own proportions once it is here; a wide frame until then.
                    height: photo.status === Image.Ready && photo.implicitWidth > 0
                                            ? Math.round(width * photo.implicitHeight / photo.implicitWidth)
                                            : Math.round(width * 9 / 16)
                    color: Theme.placeholder
                    radius: 6
                    clip: true
                    // A Tab stop of its own after the open answer: Enter or Space opens it.
                    activeFocusOnTab: row.showsPicture
                    Keys.onReturnPressed: row.controller.showImageWithSender(row.index)
                    Keys.onEnterPressed: row.controller.showImageWithSender(row.index)
                    Keys.onSpacePressed: row.controller.showImageWithSender(row.index)
                    Accessible.role: Accessible.Button
                    Accessible.focusable: true
                    Accessible.name: row.controller.imageButtonTitle()
                    Accessible.description: row.question
                    Accessible.onPressAction: row.controller.showImageWithSender(row.index)

                    Image {
                        id: photo

                        anchors.fill: parent
                        // Fetched once the picture shows, not for every folded row.
                        source: row.showsPicture ? row.picture : ""
                        sourceSize.width: pictureFrame.width * 2
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                        cache: true
                        opacity: status === Image.Ready ? 1 : 0
                        Accessible.ignored: true

                        Behavior on opacity {
                            NumberAnimation { duration: 100 }
                        }
                    }

                    Rectangle {
                        anchors.fill: parent
                        radius: parent.radius
                        color: "transparent"
                        border.width: pictureArea.containsMouse ? 2 : 0
                        border.color: row.dark ? Theme.accent : Theme.brand
                    }

                    FocusFrame {
                        anchors.fill: parent
                        radius: parent.radius
                        shown: pictureFrame.activeFocus
                    }

                    // Takes the tap before the card does, so opening the picture does not fold the row.
                    MouseArea {
                        id: pictureArea

                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: row.controller.showImageWithSender(row.index)
                    }
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import Quelvora

// An open FAQ row with its illustration: the question, the answer, then the picture over a
// grey placeholder; a tap on the picture opens it full screen.
FaqsCard {
    id: row

    required property FaqsExpandCell cell

    question: cell.titleLabel.text
    unfolded: true
    foldState: cell.foldState
    answer: cell.answerLabel.text

    Label {
        width: parent ? parent.width : 0
        visible: text.length > 0
        text: row.cell.answerLabel.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.fontBody
        lineHeight: 1.2
        opacity: 0.85
    }

    Rectangle {
        id: pictureFrame

        width: parent ? parent.width : 0
        // The picture's own proportions once it is here; a wide frame until then.
        height: photo.status === Image.Ready && photo.implicitWidth > 0
                                ? Math.round(width * photo.implicitHeight / photo.implicitWidth)
                                : Math.round(width * 9 / 16)
        color: row.cell.photoImageView.placeholderColor
        radius: 6
        clip: true
        Accessible.role: Accessible.Button
        Accessible.name: row.cell.imageButton.title
        Accessible.description: row.cell.titleLabel.text
        Accessible.onPressAction: row.cell.imageButton.tap()

        Image {
            id: photo

            anchors.fill: parent
            source: row.cell.photoImageView.source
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

        // Takes the tap before the card does, so opening the picture does not fold the row.
        MouseArea {
            id: pictureArea

            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: row.cell.imageButton.tap()
        }
    }
}

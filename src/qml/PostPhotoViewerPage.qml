import QtQuick
import QtQuick.Controls
import Quelvora

// The FAQ illustration full screen: the photo viewer, the page's extra label over its top
// right corner, and the close button in the top left corner, whose × is drawn in code.
PhotoViewerPage {
    id: page

    readonly property BDFPostPhotoViewerController viewer: controller as BDFPostPhotoViewerController
    readonly property CustomPhotoCollectionViewCell customCell: photoCell as CustomPhotoCollectionViewCell
    readonly property ImageButton cancelButton: viewer ? viewer.cancelButton : null

    Label {
        readonly property OverlayLabel outlet: page.customCell ? page.customCell.extraLabel : null

        visible: outlet !== null && text.length > 0
        x: outlet ? outlet.frame.x : 0
        y: outlet ? outlet.frame.y : 0
        width: outlet ? outlet.frame.width : 0
        height: outlet ? outlet.frame.height : 0
        text: outlet ? outlet.text : ""
        textFormat: Text.PlainText
        color: outlet ? outlet.textColor : "#FFFFFF"
        font.pixelSize: Theme.scaled(outlet ? outlet.fontSize : 15)
        horizontalAlignment: outlet && outlet.textAlignment === OverlayLabel.TextAlignmentRight
                             ? Text.AlignRight
                             : (outlet && outlet.textAlignment === OverlayLabel.TextAlignmentCenter
                                ? Text.AlignHCenter : Text.AlignLeft)
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideLeft
    }

    AbstractButton {
        id: close

        visible: page.cancelButton !== null && !page.cancelButton.hidden
        x: page.cancelButton ? page.cancelButton.frame.x : 0
        y: page.cancelButton ? page.cancelButton.frame.y : 0
        width: page.cancelButton ? page.cancelButton.frame.width : 0
        height: page.cancelButton ? page.cancelButton.frame.height : 0
        focusPolicy: Qt.TabFocus
        Accessible.role: Accessible.Button
        Accessible.name: page.controller.closeTitle

        contentItem: ButtonImage {
            button: page.cancelButton
            opacity: close.pressed ? 0.5 : 1
        }
        background: FocusFrame {
            overBrand: true
            shown: close.visualFocus
        }

        onClicked: page.cancelButton.tap()
    }
}

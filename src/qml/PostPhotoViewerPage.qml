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
        // A 70 × 60 box, 20 in from the right edge.
        x: page.width - width - 20
        y: 0
        width: 70
        height: 60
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

        // The 60 × 60 corner, under the status bar too: the whole square closes.
        visible: page.cancelButton !== null && !page.cancelButton.hidden
        x: 0
        y: 0
        width: 60
        height: 60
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

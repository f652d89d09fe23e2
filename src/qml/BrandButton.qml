import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quelvora

// A button with the brand's face, drawn here: the style draws its button through a shadow layer,
// which the software renderer leaves out, and with it the whole face. The text wraps where the
// style's would be cut, and the focus ring stands clear of the face, so it reads against a face
// of the same green.
Button {
    id: button

    property real faceHeight: 48

    highlighted: true
    Material.accent: Theme.brand
    Accessible.name: text

    contentItem: Text {
        textFormat: Text.PlainText
        text: button.text
        font: button.font
        color: button.enabled ? button.Material.primaryHighlightedTextColor : button.Material.hintTextColor
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        implicitHeight: button.faceHeight
        radius: 4
        color: button.enabled ? Theme.brand : button.Material.buttonDisabledColor

        PressHighlight {
            anchors.fill: parent
            radius: parent.radius
            pressed: button.pressed
            active: button.enabled && (button.down || button.visualFocus || button.hovered)
            color: button.Material.highlightedRippleColor
        }
    }

    FocusFrame {
        anchors.fill: parent
        anchors.leftMargin: button.leftInset - 5
        anchors.rightMargin: button.rightInset - 5
        anchors.topMargin: button.topInset - 5
        anchors.bottomMargin: button.bottomInset - 5
        radius: 9
        shown: button.visualFocus
    }
}

import QtQuick

// The press, hover and keyboard feedback of the app's own buttons and fields, over the control's
// face in the style's ripple colour: a wash while the control is hovered, focused from the
// keyboard or held, and a second one over it while it is pressed, as the style's ripple looks
// once its wave has spread. Given the face's radius, the wash keeps to its corners. Plain
// rectangles, which every renderer draws.
Rectangle {
    id: highlight

    // Hovered, focused from the keyboard or held: the control's own condition for the wash.
    property bool active
    property bool pressed

    color: "transparent"
    opacity: active ? 1 : 0
    visible: opacity > 0

    Behavior on opacity {
        NumberAnimation { duration: 120 }
    }

    Rectangle {
        anchors.fill: parent
        radius: highlight.radius
        color: highlight.color
        opacity: highlight.pressed ? 1 : 0

        Behavior on opacity {
            NumberAnimation { duration: 250 }
        }
    }
}

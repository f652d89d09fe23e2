import QtQuick

// A monochrome SVG icon drawn in one colour (a chevron in the hint colour, a type's icon in the
// brand's), as sharp as the screen. The "tinted" image provider makes the coloured picture, so
// the scene draws a plain image and no renderer has to support an effect. Icons stand beside
// the text that says what they mean, so screen readers pass over them.
Item {
    id: icon

    // The SVG, relative to the pages as they write it ("assets/icons/chevron.svg"), or absolute.
    property url source
    // Its size in points; unset, the SVG's own.
    property alias sourceSize: image.sourceSize
    // What its shapes are filled with; transparent keeps the SVG's own colours.
    property color color: "transparent"
    readonly property alias status: image.status

    implicitWidth: image.implicitWidth
    implicitHeight: image.implicitHeight
    Accessible.ignored: true

    Image {
        id: image

        anchors.fill: parent
        // The colour goes as #RRGGBB or #AARRGGBB without its "#", which would end the URL.
        source: String(icon.source).length > 0
                ? "image://tinted/" + icon.color.toString().substring(1) + "/" + Qt.resolvedUrl(icon.source)
                : ""
        // Shown at its size when there is room, so it stays sharp; shrunk to fit where there is not.
        fillMode: implicitWidth > width || implicitHeight > height ? Image.PreserveAspectFit : Image.Pad
    }
}

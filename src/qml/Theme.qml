pragma Singleton

import QtQuick

// The app's colours and sizes, in one place.
QtObject {
    readonly property color brand: "#0B6E4F"
    readonly property color brandDark: "#07513A"
    readonly property color accent: "#F2A900"
    readonly property color textOnBrand: "#FFFFFF"
    readonly property color placeholder: "#EBEBEB"

    readonly property int spacing: 16
    readonly property int compactSpacing: 8
    // The widest a column of text gets on a desktop window, so lines stay readable.
    readonly property int readableWidth: 720

    // A tint that keeps its contrast against `background`: `tint` itself when it has enough,
    // otherwise `fallback`. Black buttons on a dark dialog would vanish.
    function legible(tint: color, background: color, fallback: color): color {
        return Math.abs(luminance(tint) - luminance(background)) > 0.4 ? tint : fallback
    }
    function luminance(c: color): real {
        return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b
    }
}

pragma Singleton

import QtQuick
import Quelvora

// The app's colours and sizes, in one place.
QtObject {
    readonly property color brand: "#0B6E4F"
    readonly property color brandDark: "#07513A"
    readonly property color accent: "#F2A900"
    readonly property color textOnBrand: "#FFFFFF"
    readonly property color placeholder: "#EBEBEB"
    // The hairline round the contact form's inputs.
    readonly property color inputFrame: "#AAAAAA"
    readonly property real inputFrameWidth: 0.5

    readonly property int spacing: 16
    // Below this a window is low, as a phone on its side is: its bars take the style's compact
    // heights, so the screen's own content keeps the room.
    readonly property int lowWindowHeight: 480
    function isLow(windowHeight: real): bool {
        return windowHeight > 0 && windowHeight < lowWindowHeight
    }
    // The height of a screen's top bar in a window that high.
    function barHeight(windowHeight: real): int {
        return isLow(windowHeight) ? 48 : 56
    }
    readonly property int compactSpacing: 8
    // The widest a column of text gets on a desktop window, so lines stay readable.
    readonly property int readableWidth: 720
    // Where a column's text starts in a window `width` wide: a margin in from the edge on a phone,
    // the same margin in from the centred column on a wide window. Titles over the column start
    // there too.
    function columnStart(width: real): real {
        return Math.max(spacing, (width - readableWidth) / 2 + spacing)
    }

    // The search fields and the placeholder text of every field (the search fields, the contact
    // form), which keeps 4.5:1 against the field and the page (5.1:1 in light, 4.9:1 in dark).
    readonly property color searchFieldLight: "#FFFFFF"
    readonly property color searchFieldDark: "#2E3231"
    readonly property color placeholderTextLight: "#6B6F6E"
    readonly property color placeholderTextDark: "#9AA09E"
    // Secondary text (a screen's subtitle, explanations, a field's caption). The style's own
    // grey reads at 4.48:1 on its light page; this one at 4.9:1 (5.1:1 on a white card). In the
    // dark theme the style's grey reads well and stays.
    readonly property color secondaryTextLight: "#6B6F6E"

    function secondaryText(dark: bool, styleColor: color): color {
        return dark ? styleColor : secondaryTextLight
    }

    // Behind an alert, in either theme: the screen goes darker.
    readonly property color backdrop: "#99000000"

    // How much larger than usual the person wants text: the application font (the desktop's font
    // setting, or a phone's text size) against Qt's own default of 9 pt at 96 dpi, 12 px, times
    // the app's own text size (Ctrl+plus, Ctrl+minus). The sizes below are the design's at that
    // default and follow the person's choice from there, within bounds where the screens still
    // hold together.
    readonly property int defaultFontPixelSize: 12
    readonly property real desktopTextScale: Math.min(2, Math.max(0.85, Application.font.pixelSize
                                                                         / defaultFontPixelSize))
    readonly property real textScale: Math.min(2, Math.max(0.8, desktopTextScale * TextScale.factor))
    // A web page's zoom: its text grows with the desktop's font and the app's text size alike. A
    // page reflows, so it has no bound of the screens' (the engine's own is 25 % to 500 %).
    readonly property real pageZoom: Math.min(5, Math.max(0.25, desktopTextScale * TextScale.factor))

    function scaled(pixels: real): int {
        return Math.round(pixels * textScale)
    }
    // Titles are large already: they grow at half the rate, so a long word still fits a line.
    function scaledTitle(pixels: real): int {
        return Math.round(pixels * (1 + (textScale - 1) / 2))
    }

    readonly property int fontTab: scaled(12)
    readonly property int fontCaption: scaled(13)
    // What the style's own controls use for their text.
    readonly property int fontControl: scaled(14)
    readonly property int fontBody: scaled(15)
    readonly property int fontField: scaled(16)
    readonly property int fontRow: scaled(17)
    readonly property int fontTitle: scaled(18)
    readonly property int fontHeadline: scaledTitle(20)
    readonly property int fontDisplay: scaledTitle(22)
    readonly property int fontSplash: scaledTitle(30)

    // A tint that keeps its contrast against `background`: `tint` itself when it has enough,
    // otherwise `fallback`. Black buttons on a dark dialog would vanish.
    function legible(tint: color, background: color, fallback: color): color {
        return Math.abs(luminance(tint) - luminance(background)) > 0.4 ? tint : fallback
    }
    function luminance(c: color): real {
        return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quelvora

// The start screen's activity wheel, in the colour of the text on the brand. It turns only while
// the start screen is on view: once the tab bar covers it, a turning wheel would keep the window
// drawing frames for nobody.
BusyIndicator {
    running: visible
    Material.accent: Theme.textOnBrand
    Accessible.ignored: true
}

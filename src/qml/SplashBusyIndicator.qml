import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quelvora

// The start screen's activity wheel, in the colour of the text on the brand.
BusyIndicator {
    Material.accent: Theme.textOnBrand
    Accessible.ignored: true
}

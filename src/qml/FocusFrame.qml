import QtQuick
import QtQuick.Controls.Material
import Quelvora

// Where the keyboard is: a ring just outside the control or row that has it, in the theme's
// focus colour (the brand green on light surfaces, the accent on dark ones), white over the
// brand colour or a picture.
Rectangle {
    property bool shown
    property bool overBrand: false

    visible: shown
    color: "transparent"
    radius: 8
    border.width: 3
    border.color: overBrand ? Theme.textOnBrand : (Material.theme === Material.Dark ? Theme.accent : Theme.brand)
}

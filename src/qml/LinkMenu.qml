import QtQuick
import QtQuick.Controls
import Quelvora

// What a row offers for the page it opens besides opening it: the address to pass on, or the
// page in the system browser. A long press, a right click or the menu key opens it.
CardMenu {
    id: menu

    required property url link

    MenuItem {
        text: LinkSharing.copyTitle
        icon.source: "assets/icons/copy-link.svg"
        Accessible.name: text
        onTriggered: LinkSharing.copy(menu.link)
    }

    MenuItem {
        text: LinkSharing.openTitle
        icon.source: "assets/icons/open-external.svg"
        Accessible.name: text
        onTriggered: LinkSharing.open(menu.link)
    }
}

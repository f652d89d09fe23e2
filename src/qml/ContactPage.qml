import QtQuick
import QtQuick.Controls
import Quelvora

Page {
    id: page

    required property ContactViewController controller

    TitlePlaceholder {
        anchors.fill: parent
        title: page.controller.title
        icon: "assets/icons/contact.svg"
    }
}

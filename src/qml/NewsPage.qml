import QtQuick
import QtQuick.Controls
import Quelvora

Page {
    id: page

    required property NewsViewController controller

    TitlePlaceholder {
        anchors.fill: parent
        title: page.controller.title
        icon: "assets/icons/news.svg"
    }
}

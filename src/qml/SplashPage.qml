import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material
import Quelvora

// The start screen: the mark and the name on the brand colour, the same in light and dark.
Page {
    id: page

    required property SplashViewController controller

    background: Rectangle {
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.brand }
            GradientStop { position: 1; color: Theme.brandDark }
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.spacing, Theme.readableWidth)
        spacing: Theme.spacing

        Image {
            Layout.alignment: Qt.AlignHCenter
            source: "assets/mark.svg"
            sourceSize.width: 144
            sourceSize.height: 144
            Accessible.ignored: true
        }

        Label {
            Layout.fillWidth: true
            text: page.controller.nameLabel.text
            color: Theme.textOnBrand
            font.pixelSize: Theme.fontSplash
            font.weight: Font.Bold
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
        }

        Label {
            Layout.fillWidth: true
            text: page.controller.taglineLabel.text
            color: Theme.textOnBrand
            opacity: 0.85
            font.pixelSize: Theme.fontRow
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }

    BusyIndicator {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 48
        Material.accent: Theme.textOnBrand
        Accessible.ignored: true
    }
}

import QtQuick
import Quelvora

// The start screen: the mark and the name on the brand colour, the same in light and dark.
// Plain Qt Quick items only, so the app's first frame waits for nothing more; the activity
// wheel, a styled control, comes right after that frame.
Rectangle {
    id: page

    required property SplashViewController controller

    function showBusy() {
        if (busy.status === Loader.Null)
            busy.source = "SplashBusyIndicator.qml"
    }

    gradient: Gradient {
        GradientStop { position: 0; color: Theme.brand }
        GradientStop { position: 1; color: Theme.brandDark }
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.spacing, Theme.readableWidth)
        spacing: Theme.spacing

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            // mark.svg drawn at 144 px (and 2× and 3×) when the app is built.
            source: "assets/splash-mark.png"
            Accessible.ignored: true
        }

        Text {
            width: parent.width
            text: page.controller.nameLabel.text
            color: Theme.textOnBrand
            font.pixelSize: Theme.fontSplash
            font.weight: Font.Bold
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
        }

        Text {
            width: parent.width
            text: page.controller.taglineLabel.text
            color: Theme.textOnBrand
            opacity: 0.85
            font.pixelSize: Theme.fontRow
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }

    Loader {
        id: busy

        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 48
        asynchronous: true
    }

    Connections {
        target: page.Window.window
        enabled: busy.status === Loader.Null

        function onFrameSwapped() {
            afterFirstFrame.start()
        }
    }

    Timer {
        id: afterFirstFrame

        interval: 0
        onTriggered: page.showBusy()
    }
}

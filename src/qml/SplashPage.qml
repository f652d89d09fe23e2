import QtQuick
import Quelvora

// The start screen: the mark and the name on the brand colour, the same in light and dark.
// Plain Qt Quick items only, so the app's first frame waits for nothing more; the activity
// wheel, a styled control, comes right after that frame.
Rectangle {
    id: page

    required property SplashViewController controller

    // Compiled in the background, then made at once, so the wheel turns from its first frame.
    property Component busyComponent: null
    // A low window (a phone on its side) has the mark smaller, so the wheel below keeps clear of
    // the name.
    readonly property bool low: Theme.isLow(page.height)

    function showBusy() {
        if (page.busyComponent === null)
            page.busyComponent = Qt.createComponent("SplashBusyIndicator.qml", Component.Asynchronous)
        page.makeBusy()
    }

    function makeBusy() {
        const component = page.busyComponent
        if (component === null || component.status === Component.Loading || busy.children.length > 0)
            return
        if (component.status === Component.Error)
            console.warn(component.errorString())
        else
            component.createObject(busy)
    }

    gradient: Gradient {
        GradientStop { position: 0; color: Theme.brand }
        GradientStop { position: 1; color: Theme.brandDark }
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.spacing, Theme.readableWidth)
        spacing: page.low ? Theme.compactSpacing : Theme.spacing

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: page.low ? 96 : implicitWidth
            height: page.low ? 96 : implicitHeight
            // mark.svg drawn at 144 px (and 2× and 3×) when the app is built.
            source: "assets/splash-mark.png"
            fillMode: Image.PreserveAspectFit
            Accessible.ignored: true
        }

        Text {
            textFormat: Text.PlainText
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
            textFormat: Text.PlainText
            width: parent.width
            text: page.controller.taglineLabel.text
            color: Theme.textOnBrand
            opacity: 0.85
            font.pixelSize: Theme.fontRow
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }

    Item {
        id: busy

        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: page.low ? Theme.spacing : 48
        implicitWidth: childrenRect.width
        implicitHeight: childrenRect.height
    }

    Connections {
        target: page.busyComponent

        function onStatusChanged() {
            page.makeBusy()
        }
    }

    Connections {
        target: page.Window.window
        enabled: page.busyComponent === null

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

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelvora

// The tab bar and the stack of the selected tab. A tab's page is made the first time the tab
// is shown and kept from then on, with its stack and scroll positions.
Page {
    id: page

    required property TabBarController controller

    StackLayout {
        anchors.fill: parent
        currentIndex: page.controller.selectedIndex

        Repeater {
            model: page.controller.viewControllers

            ControllerView {
                required property ViewController modelData
                required property int index
                readonly property bool current: index === page.controller.selectedIndex

                controller: modelData
                active: false
                Component.onCompleted: active = current
                onCurrentChanged: if (current) active = true
            }
        }
    }

    footer: TabBar {
        id: bar

        // A plain bar with a hairline on top: the style's shadow is a layer effect that not
        // every renderer draws, and without it the bar would let the list show through.
        background: Rectangle {
            color: bar.Material.theme === Material.Dark ? "#1F2120" : "#FFFFFF"

            Rectangle {
                width: parent.width
                height: 1
                color: bar.Material.dividerColor
            }
        }

        Binding on currentIndex {
            value: page.controller.selectedIndex
        }

        Repeater {
            model: page.controller.viewControllers

            TabButton {
                required property ViewController modelData
                required property int index

                text: modelData.tabBarItem.title
                icon.source: modelData.tabBarItem.icon
                display: AbstractButton.TextUnderIcon
                font.capitalization: Font.MixedCase
                font.pixelSize: 12
                leftPadding: 2
                rightPadding: 2
                Accessible.name: text
                onClicked: page.controller.selectItem(index)
            }
        }
    }
}

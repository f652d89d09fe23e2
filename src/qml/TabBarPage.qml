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

        Material.background: Material.theme === Material.Dark ? Material.color(Material.Grey, Material.Shade900)
                                                                : "#FFFFFF"
        Material.elevation: 8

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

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

        // The titles grow with the person's text size as far as the narrowest tab holds the
        // longest of them on its line, and never below the design's size.
        readonly property int labelPixelSize: {
            const controllers = page.controller.viewControllers
            const room = bar.width / Math.max(1, controllers.length) - 2 * 2 - 2
            let widest = 0
            for (let i = 0; i < controllers.length; ++i)
                widest = Math.max(widest, tabMetrics.advanceWidth(controllers[i].tabBarItem.title))
            const fitting = widest > 0 ? Math.floor(Theme.fontTab * room / widest) : Theme.fontTab
            return Math.min(Theme.fontTab, Math.max(12, fitting))
        }

        FontMetrics {
            id: tabMetrics

            font.pixelSize: Theme.fontTab
            font.weight: Font.Medium
        }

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
                font.pixelSize: bar.labelPixelSize
                leftPadding: 2
                rightPadding: 2
                Accessible.name: text
                onClicked: page.controller.selectItem(index)
            }
        }
    }
}

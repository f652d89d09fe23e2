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

    // The frame of the tabs' pages, named as the window is.
    title: Window.window ? Window.window.title : ""

    // The keyboard on a tab no longer shown would sit where nobody sees it, and Tab would go on
    // from there: it goes to the tab on display.
    function focusShownTab() {
        const shown = tabPages.itemAt(page.controller.selectedIndex)
        if (shown)
            shown.forceActiveFocus()
    }

    // Alt+1 … Alt+4, Ctrl+Tab and Ctrl+Shift+Tab choose a tab as a press on it does, while
    // nothing is laid over the tab bar.
    Repeater {
        model: page.controller.viewControllers

        Item {
            id: tabKey

            required property int index

            Shortcut {
                sequence: KeyboardShortcuts.tabSequence(tabKey.index)
                enabled: page.controller.appeared
                onActivated: page.controller.selectItem(tabKey.index)
            }
        }
    }
    Shortcut {
        sequences: KeyboardShortcuts.sequences(KeyboardShortcuts.NextTab)
        enabled: page.controller.appeared
        onActivated: page.controller.selectItem((page.controller.selectedIndex + 1)
                                                % page.controller.viewControllers.length)
    }
    Shortcut {
        sequences: KeyboardShortcuts.sequences(KeyboardShortcuts.PreviousTab)
        enabled: page.controller.appeared
        onActivated: {
            const count = page.controller.viewControllers.length
            page.controller.selectItem((page.controller.selectedIndex + count - 1) % count)
        }
    }

    StackLayout {
        anchors.fill: parent
        currentIndex: page.controller.selectedIndex

        Repeater {
            id: tabPages

            model: page.controller.viewControllers

            ControllerView {
                required property ViewController modelData
                required property int index
                readonly property bool current: index === page.controller.selectedIndex

                controller: modelData
                active: false
                Component.onCompleted: active = current
                onCurrentChanged: {
                    // A loader is a focus scope: it has the active focus while anything in it does.
                    if (current)
                        active = true
                    else if (activeFocus)
                        Qt.callLater(page.focusShownTab)
                }
            }
        }
    }

    footer: TabBar {
        id: bar

        // What each tab has for its title, and what the longest title takes at the design's size.
        readonly property real titleRoom: bar.width / Math.max(1, page.controller.viewControllers.length) - 2 * 2 - 2
        readonly property real widestTitle: {
            const controllers = page.controller.viewControllers
            // Measured again when the text size changes: the metrics' font is named so that the
            // binding follows it.
            if (tabMetrics.font.pixelSize <= 0)
                return 0
            let widest = 0
            for (let i = 0; i < controllers.length; ++i)
                widest = Math.max(widest, tabMetrics.advanceWidth(controllers[i].tabBarItem.title))
            return widest
        }
        // In a low window the titles go beside their icons (24 px and the style's 6 px between),
        // which makes the bar the style's compact height; only where they fit there at the
        // design's size, as a narrow window's smaller titles would be cut.
        readonly property real besideIcon: 24 + 6
        readonly property bool titlesBeside: Theme.isLow(page.Window.height)
                                             && bar.widestTitle + bar.besideIcon <= bar.titleRoom
        // The titles grow with the person's text size as far as the narrowest tab holds the
        // longest of them on its line. On the narrowest windows they go below the design's size
        // rather than be cut, down to the smallest size still read at a glance.
        readonly property int labelPixelSize: {
            const room = bar.titleRoom - (bar.titlesBeside ? bar.besideIcon : 0)
            const widest = bar.widestTitle
            const fitting = widest > 0 ? Math.floor(Theme.fontTab * room / widest) : Theme.fontTab
            return Math.min(Theme.fontTab, Math.max(bar.smallestLabelPixelSize, fitting))
        }

        readonly property int smallestLabelPixelSize: 9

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

        // The checked tab is the controller's, whoever moved it: a press checks its button before
        // the controller hears of it, and the style's list would check the next button on an arrow
        // key. Whatever is left checked once that is done goes back to the tab on display.
        function followController() {
            if (bar.currentIndex !== page.controller.selectedIndex)
                bar.setCurrentIndex(page.controller.selectedIndex)
        }
        // The arrows move the keyboard along the tabs, not the selection: Enter or Space then
        // shows the tab that has it.
        function focusTab(index: int) {
            const tab = bar.itemAt(index) as TabButton
            if (tab)
                tab.forceActiveFocus(Qt.TabFocusReason)
        }

        Binding on currentIndex {
            value: page.controller.selectedIndex
        }
        onCurrentIndexChanged: follow.restart()

        Timer {
            id: follow

            interval: 0
            onTriggered: bar.followController()
        }

        Repeater {
            model: page.controller.viewControllers

            TabButton {
                id: tab

                required property ViewController modelData
                required property int index

                text: modelData.tabBarItem.title
                icon.source: modelData.tabBarItem.icon
                display: bar.titlesBeside ? AbstractButton.TextBesideIcon : AbstractButton.TextUnderIcon
                font.capitalization: Font.MixedCase
                font.pixelSize: bar.labelPixelSize
                leftPadding: 2
                rightPadding: 2
                Accessible.name: text
                // Screen readers look for the tab shown as selected, not checked.
                Accessible.selectable: true
                Accessible.selected: checked
                onClicked: page.controller.selectItem(index)
                Keys.onLeftPressed: bar.focusTab(index - 1)
                Keys.onRightPressed: bar.focusTab(index + 1)
                Keys.onReturnPressed: page.controller.selectItem(index)
                Keys.onEnterPressed: page.controller.selectItem(index)

                FocusFrame {
                    anchors.fill: parent
                    anchors.margins: 2
                    shown: tab.visualFocus
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Templates as T
import QtQuick.Layouts
import Quelvora

// A navigation stack: the bar with the top screen's title and a back button, and a StackView
// that follows the controller's stack push for push and pop for pop.
Page {
    id: page

    required property NavigationController controller

    function transition(animated: bool, kind: int): int {
        return animated ? kind : StackView.Immediate
    }

    // A screen pushed or uncovered takes the keyboard when it was on this stack, so Tab goes on
    // from the screen on display; a screen popped back to gets the control it had.
    function focusTop(wasHere: bool) {
        const top = stack.currentItem
        if (!wasHere || !top)
            return
        top.forceActiveFocus()
        // A pushed screen has the keyboard on its first control, so that Tab goes on from there
        // rather than from the screen as a whole, past the tab bar. Not shown as keyboard focus
        // to whoever came by a press, which a control tells apart and a list's row does not: a
        // list waits for the first Tab.
        if (stack.depth > 1) {
            const first = top.nextItemInFocusChain(true)
            if (first && first instanceof T.Control && page.holds(top, first))
                first.forceActiveFocus(Qt.OtherFocusReason)
            else if (first && page.holds(top, first))
                page.waitingForTab = first
        }
    }

    // The first of a pushed screen that is not a control (a list), which the first Tab goes to:
    // from the screen as a whole, Tab would go on past it to the tab bar.
    property Item waitingForTab: null

    Keys.onTabPressed: event => {
        const first = page.waitingForTab
        page.waitingForTab = null
        const focused = page.Window.activeFocusItem
        if (first && first.visible && focused && page.holds(focused, first)) {
            first.forceActiveFocus(Qt.TabFocusReason)
            return
        }
        event.accepted = false
    }

    // Where a press on this stack's screen leaves the keyboard: on nothing yet but the layer
    // that holds the stack, or on the stack's tab, pressed to come here. A screen pushed from
    // such a press takes the keyboard from there, as from the stack itself.
    function keyboardAbove(focused: Item): bool {
        if (!focused || page.holds(focused, page))
            return true
        let bar = focused
        while (bar && !(bar instanceof T.TabBar))
            bar = bar.parent
        return bar !== null && bar.parent !== null && page.holds(bar.parent, page)
    }

    function holds(outer: Item, item: Item): bool {
        for (let up = item; up; up = up.parent) {
            if (up === outer)
                return true
        }
        return false
    }

    // The screen on top names the stack, its bar and the tab's page for assistive tools.
    title: controller.topViewController ? controller.topViewController.title : ""

    // A bar button's name while the pointer rests on it. A press takes it away at once, until the
    // pointer comes again: the screen the press leads to may have no such button, and the style's
    // half-second fade would leave an empty grey box over that screen.
    component BarToolTip: ToolTip {
        id: tip

        required property T.AbstractButton button
        property bool pressedSinceHover: false

        visible: button.hovered && !pressedSinceHover && text.length > 0
        text: button.text
        exit: null

        Connections {
            target: tip.button

            function onHoveredChanged() {
                tip.pressedSinceHover = false
            }
            function onPressedChanged() {
                if (tip.button.pressed)
                    tip.pressedSinceHover = true
            }
        }
    }

    header: ToolBar {
        Material.foreground: Theme.textOnBrand
        Accessible.name: page.title

        background: Rectangle {
            implicitHeight: Theme.barHeight(page.Window.height)
            color: page.Material.theme === Material.Dark ? Theme.brandDark : Theme.brand
        }

        RowLayout {
            anchors.fill: parent
            spacing: 0

            ToolButton {
                id: back

                visible: page.controller.canGoBack
                icon.source: "assets/icons/back.svg"
                display: AbstractButton.IconOnly
                text: page.controller.backTitle
                Accessible.name: page.controller.backButtonName
                Accessible.description: text
                onClicked: page.controller.goBack()

                BarToolTip {
                    button: back
                }

                // The style's own focus shade is dark on the dark green bar: a white ring shows it.
                FocusFrame {
                    anchors.fill: parent
                    anchors.margins: 2
                    shown: back.visualFocus
                    overBrand: true
                }
            }

            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                // Over the start of the screen's column, on a wide window too.
                Layout.leftMargin: Math.max(back.visible ? 0 : Theme.spacing,
                                            Theme.columnStart(page.width) - (back.visible ? back.width : 0))
                Layout.rightMargin: Theme.spacing
                text: page.title
                elide: Text.ElideRight
                font.pixelSize: Theme.fontHeadline
                font.weight: Font.Medium
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.Heading
            }

            ToolButton {
                id: barButton

                readonly property NavigationItem item: page.controller.topViewController
                                                       ? page.controller.topViewController.navigationItem : null

                visible: item !== null && item.rightButton !== null && !item.rightButton.hidden
                enabled: visible && item.rightButton.enabled
                icon.source: item ? item.rightButtonIcon : ""
                display: AbstractButton.IconOnly
                text: item && item.rightButton ? item.rightButton.title : ""
                Accessible.name: text
                onClicked: item.rightButton.tap()

                BarToolTip {
                    button: barButton
                }

                FocusFrame {
                    anchors.fill: parent
                    anchors.margins: 2
                    shown: barButton.visualFocus
                    overBrand: true
                }
            }
        }
    }

    // Alt+Left, Escape or a phone's Back key go back a screen, while this stack is the one on
    // display.
    Shortcut {
        sequences: KeyboardShortcuts.sequences(KeyboardShortcuts.Back)
        enabled: page.controller.canGoBack && page.controller.appeared
        onActivated: page.controller.goBack()
    }

    StackView {
        id: stack

        anchors.fill: parent
        focus: true

        Component.onCompleted: {
            const controllers = page.controller.viewControllers
            for (let i = 0; i < controllers.length; ++i)
                stack.push(screen, { controller: controllers[i] }, StackView.Immediate)
            page.controller.attachView()
        }
    }

    Connections {
        target: page.controller

        function onPushed(controller: ViewController, animated: bool) {
            const wasHere = page.activeFocus || page.keyboardAbove(page.Window.activeFocusItem)
            stack.push(screen, { controller: controller }, page.transition(animated, StackView.PushTransition))
            page.focusTop(wasHere)
        }
        function onPopped(to: ViewController, animated: bool) {
            const wasHere = page.activeFocus || page.Window.activeFocusItem === null
            const target = stack.find(item => item.controller === to)
            stack.pop(target, page.transition(animated, StackView.PopTransition))
            page.focusTop(wasHere)
        }
    }

    Component {
        id: screen

        ControllerView {
            id: screenView

            StackView.onRemoved: screenView.controller.releaseFromNavigation()
        }
    }
}

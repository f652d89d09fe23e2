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
        }
    }

    function holds(outer: Item, item: Item): bool {
        for (let up = item; up; up = up.parent) {
            if (up === outer)
                return true
        }
        return false
    }

    header: ToolBar {
        Material.foreground: Theme.textOnBrand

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
                ToolTip.visible: hovered && text.length > 0
                ToolTip.text: text
                onClicked: page.controller.goBack()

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
                text: page.controller.topViewController ? page.controller.topViewController.title : ""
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
                ToolTip.visible: hovered && text.length > 0
                ToolTip.text: text
                onClicked: item.rightButton.tap()

                FocusFrame {
                    anchors.fill: parent
                    anchors.margins: 2
                    shown: barButton.visualFocus
                    overBrand: true
                }
            }
        }
    }

    // Back, Alt+Left or Escape go back a screen, while this stack is the one on display.
    Shortcut {
        sequences: [StandardKey.Back, "Esc", "Back"]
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
            const wasHere = page.activeFocus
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

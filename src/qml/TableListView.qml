import QtQuick
import Quelvora

// A list of a table outlet's rows that the keyboard can work: the list is one Tab stop, the
// arrows move between rows, and Enter or Space opens the current row as a tap on it would.
ListView {
    id: list

    // The menu key or Shift+F10 on a row: the page opens the row's menu, if it has one.
    signal menuRequested(int row)

    function openCurrent(event: KeyEvent) {
        const row = list.currentIndex
        // The keypad's Enter comes with the keypad's modifier.
        if (row < 0 || row >= list.count || (event.modifiers & ~Qt.KeypadModifier) !== Qt.NoModifier) {
            event.accepted = false
            return
        }
        (list.model as TableOutlet).selectRow(row)
        // A reload starts the list over; the keyboard stays on the row it opened.
        if (list.count > 0)
            list.currentIndex = Math.min(row, list.count - 1)
    }

    activeFocusOnTab: true
    keyNavigationEnabled: true
    Accessible.role: Accessible.List

    // The row the keyboard moves to is in full view: left below the edge, under the tab bar, it
    // would be opened unseen. Only a move: coming back to the list scrolls nothing.
    function revealCurrent() {
        if (activeFocus && currentIndex >= 0)
            positionViewAtIndex(currentIndex, ListView.Contain)
    }

    // Tabbing in lands on a row, so there is always one to see and to open.
    onActiveFocusChanged: {
        if (activeFocus && currentIndex < 0 && count > 0)
            currentIndex = 0
    }
    onCurrentIndexChanged: revealCurrent()

    // A load starts the list over at its top, and the keyboard with it: the row it was on is
    // another row now, and likely out of sight. A search changes rows one by one and keeps it.
    Connections {
        target: list.model

        function onModelReset() {
            if (list.currentIndex > 0)
                list.currentIndex = 0
        }
    }

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && event.modifiers === Qt.ShiftModifier)) {
            if (list.currentIndex >= 0 && list.currentIndex < list.count) {
                list.menuRequested(list.currentIndex)
                event.accepted = true
            }
        }
    }
    Keys.onReturnPressed: event => list.openCurrent(event)
    Keys.onEnterPressed: event => list.openCurrent(event)
    Keys.onSpacePressed: event => list.openCurrent(event)
}

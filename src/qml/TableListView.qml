import QtQuick
import Quelvora

// A list of a table outlet's rows that the keyboard can work: the list is one Tab stop, the
// arrows move between rows, and Enter or Space opens the current row as a tap on it would.
ListView {
    id: list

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

    // Tabbing in lands on a row, so there is always one to see and to open.
    onActiveFocusChanged: {
        if (activeFocus && currentIndex < 0 && count > 0)
            currentIndex = 0
    }

    Keys.onReturnPressed: event => list.openCurrent(event)
    Keys.onEnterPressed: event => list.openCurrent(event)
    Keys.onSpacePressed: event => list.openCurrent(event)
}

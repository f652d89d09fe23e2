import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quelvora

// A menu on a plain card, as wide as its longest item: the style's shadow is a layer effect
// that not every renderer draws, which would leave the items floating over the screen.
Menu {
    id: menu

    // Kept inside the window, whatever row near its edge it opens from.
    margins: Theme.compactSpacing


    // Cut only where the window itself is narrower.
    width: {
        let widest = 0
        for (let i = 0; i < count; ++i) {
            const item = itemAt(i)
            if (item)
                widest = Math.max(widest, item.implicitWidth)
        }
        return Math.min(Math.max(widest, 160), (parent?.Window.width ?? 400) - 2 * Theme.spacing)
    }

    background: Rectangle {
        implicitWidth: 160
        implicitHeight: 48
        color: menu.Material.dialogColor
        radius: 4
        border.width: 1
        border.color: menu.Material.dividerColor
    }
}

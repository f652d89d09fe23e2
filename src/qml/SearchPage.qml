import QtQuick
import QtQuick.Controls
import Quelvora

// The catalog picker: a search field over the list of communities, provinces or sectors.
Page {
    id: page

    required property SearchViewController controller

    title: controller.title

    readonly property real columnWidth: Math.min(width, Theme.readableWidth)

    // No cancel title: no cancel button, and Escape in the field goes back a screen.
    SearchField {
        id: searchArea

        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        searchBar: page.controller.searchBar
        active: page.controller.appeared
        usable: !page.controller.showsProgress
        results: list
    }

    TableListView {
        id: list

        Accessible.name: page.controller.title

        anchors.top: searchArea.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: page.columnWidth
        clip: true
        model: page.controller.itemsTableView
        boundsBehavior: Flickable.StopAtBounds
        reuseItems: true
        ScrollBar.vertical: ScrollBar {}

        delegate: ItemCell {
            width: ListView.view.width
        }

        onMovementStarted: {
            if (page.controller.itemsTableView.dismissesKeyboardOnDrag)
                searchArea.dismissKeyboard()
        }
    }

    // Below the failure when both show (a search over a catalog that could not be fetched).
    Label {
        textFormat: Text.PlainText
        anchors.horizontalCenter: list.horizontalCenter
        y: failure.visible ? failure.y + failure.height + Theme.spacing : list.y + (list.height - height) / 2
        width: page.columnWidth - 2 * Theme.spacing
        visible: !page.controller.notDataView.hidden
        text: page.controller.notResultLabel.text
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.pixelSize: Theme.fontRow
        opacity: 0.7
    }

    LoadFailureView {
        id: failure

        anchors.horizontalCenter: list.horizontalCenter
        anchors.verticalCenter: list.verticalCenter
        width: page.columnWidth - 2 * Theme.spacing
        status: page.controller.listStatus
    }
}

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quelvora

// One type's publications: a card each, cover beside title, in the service's order.
Page {
    id: page

    required property PubliListViewController controller

    title: controller.title

    KeptRowsLine {
        id: kept

        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        z: 1
        status: page.controller.listStatus
    }

    TableListView {
        id: list

        Accessible.name: page.controller.title

        anchors.top: kept.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        model: page.controller.publicationTableView
        topMargin: Theme.compactSpacing + refresher.holdHeight
        bottomMargin: Theme.spacing
        // Rows size themselves; the estimate only sizes the scroll bar before they are laid out.
        cacheBuffer: page.controller.publicationTableView.estimatedRowHeight * 2
        reuseItems: true
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}

        delegate: PublicationDetailCell {
            width: ListView.view.width
        }

        onMenuRequested: row => (list.itemAtIndex(row) as PublicationDetailCell)?.openMenu(Theme.spacing, Theme.spacing)

        Connections {
            target: page.controller.publicationTableView

            function onScrollToRowRequested(row: int, animated: bool) {
                list.positionViewAtIndex(row, ListView.Beginning)
                list.contentY -= list.topMargin
            }
        }
    }

    PullToRefresh {
        id: refresher

        list: list
        control: page.controller.refreshControl
        active: page.controller.appeared
        onRefreshRequested: page.controller.refresh()
    }

    Label {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.spacing, Theme.readableWidth)
        visible: !page.controller.notDataLabel.hidden
        text: page.controller.notDataLabel.text
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.pixelSize: Theme.fontRow
        opacity: 0.7
    }

    LoadFailureView {
        anchors.centerIn: list
        width: Math.min(list.width - 2 * Theme.spacing, Theme.readableWidth)
        status: page.controller.listStatus
    }
}

import QtQuick
import QtQuick.Controls
import Quelvora

// The FAQ list: a search field over the questions, each an unfolding card. While the field has
// the keyboard a cancel button sits beside it, and Escape cancels the search as it does.
Page {
    id: page

    required property FaqsViewController controller

    title: controller.title

    readonly property real columnWidth: Math.min(width, Theme.readableWidth)

    SearchField {
        id: searchArea

        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        z: 1
        searchBar: page.controller.searchBar
        active: page.controller.appeared
        usable: !page.controller.showsProgress
        results: list
        cancelTitle: page.controller.cancelTitle
        // As wide as the cards below it.
        columnWidth: Math.min(width - 2 * Theme.compactSpacing, Theme.readableWidth)
    }

    KeptRowsLine {
        id: kept

        anchors.top: searchArea.bottom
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
        model: page.controller.faqsTableView
        topMargin: page.controller.faqsTableView.contentInsetTop + refresher.holdHeight
        bottomMargin: Theme.spacing
        cacheBuffer: page.controller.faqsTableView.estimatedRowHeight * 2
        reuseItems: true
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}

        delegate: FaqsCard {
            width: ListView.view.width
            controller: page.controller
        }

        onMovementStarted: {
            if (page.controller.faqsTableView.dismissesKeyboardOnDrag)
                searchArea.dismissKeyboard()
        }

        Connections {
            target: page.controller.faqsTableView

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
        id: notData

        textFormat: Text.PlainText
        anchors.horizontalCenter: list.horizontalCenter
        anchors.verticalCenter: list.verticalCenter
        width: page.columnWidth - 2 * Theme.spacing
        visible: !page.controller.notDataLabel.hidden
        text: page.controller.notDataLabel.text
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.pixelSize: Theme.fontRow
        opacity: 0.7
    }

    // Either can show with the search's message (a search over an empty list, or over none at
    // all after a failure); the search's message goes below it.
    Label {
        textFormat: Text.PlainText
        anchors.horizontalCenter: list.horizontalCenter
        y: failure.visible ? failure.y + failure.height + Theme.spacing
                           : notData.visible ? notData.y + notData.height + Theme.spacing
                                             : list.y + (list.height - height) / 2
        width: page.columnWidth - 2 * Theme.spacing
        visible: !page.controller.notResultLabel.hidden
        text: page.controller.notResultLabel.text
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.pixelSize: Theme.fontRow
        opacity: 0.7
    }

    LoadFailureView {
        id: failure

        anchors.centerIn: list
        width: page.columnWidth - 2 * Theme.spacing
        status: page.controller.listStatus
    }
}

import QtQuick
import QtQuick.Controls
import Quelvora

// An open FAQ row without illustration: the question and its answer.
FaqsCard {
    id: row

    required property FaqsNotImageExpandCell cell

    question: cell.titleLabel.text
    unfolded: true
    foldState: cell.foldState
    answer: cell.answerLabel.text

    Label {
        width: parent ? parent.width : 0
        visible: text.length > 0
        text: row.cell.answerLabel.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.fontBody
        lineHeight: 1.2
        opacity: 0.85
    }
}

import QtQuick
import Quelvora

// A folded FAQ row: the question alone.
FaqsCard {
    required property FaqsCell cell

    question: cell.titleLabel.text
    unfolded: false
    foldState: cell.foldState
}

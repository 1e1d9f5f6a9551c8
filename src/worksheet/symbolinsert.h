#pragma once

#include <QString>

#include <optional>

namespace tarvo {

// The symbol commands (menu S1, toolbar TBarSign): plain texts, bracket
// pairs and brackets around the editor's selection. Pure text rules; the
// window applies them to the open editor or to the current cell.
struct SymbolInsert {
    enum class Kind { Text, Pair, Wrap };

    Kind kind = Kind::Text;
    QString open;  // the text, or the opening bracket
    QString close; // the closing bracket (Pair and Wrap)

    // The symbol of a command by its name (MenXkhL ... MenT), if it is one.
    static std::optional<SymbolInsert> forCommand(const QString &name);

    // What goes to the clipboard and into an open editor in place of its
    // selected text.
    QString editorInsertion(const QString &selectedText) const;
    // How far the caret moves back after that insertion (1 for a pair:
    // between the brackets).
    int caretBack() const { return kind == Kind::Pair ? 1 : 0; }

    // The current cell's new text when no editor is open.
    QString cellText(const QString &oldText) const;
    // Whether the editor opens on the cell afterwards (caret at the end).
    bool opensEditor() const { return kind != Kind::Text; }
    // A wrap through the clipboard forgets the kept drag-sum.
    bool clearsDragSum() const { return kind == Kind::Wrap; }
};

} // namespace tarvo

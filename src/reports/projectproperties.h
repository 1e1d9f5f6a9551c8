#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace tarvo {

class Worksheet;

// What the project-properties dialog edits: the document-info record, the
// visibility of worksheet columns 1-10 and the number format of quantities.
struct ProjectProperties {
    static constexpr int kColumnCount = 10; // worksheet columns 1..10

    QString projectName;
    QString client;
    QString preparer;
    QString reportTitle;
    bool printClient = false;
    bool printPreparer = false;
    bool printDate = false;
    std::array<bool, kColumnCount> columnVisible{};
    QString numberFormat; // one of quantityFormats()

    // The dialog's choices of number format, in list order, and their
    // captions ("自动" stands for "0.######").
    static QStringList formatCaptions();
    // The list index of a format; empty, "0.######" and unknown texts give 0.
    static int formatIndex(const QString &format);

    // Reads the record, the column visibility and the record's number format.
    static ProjectProperties read(const Worksheet &sheet);

    // Applies everything to `sheet`: column visibility; a number format that
    // differs from the sheet's becomes its format and every row is
    // recalculated in it; then the record is written with the sheet's
    // format. A "|" typed into a text becomes a full-width "｜", since the
    // record has no quoting and a "|" would shift the fields that follow.
    // Marks the document modified when anything changed.
    void apply(Worksheet &sheet) const;
};

} // namespace tarvo

#pragma once

#include <QString>

namespace tarvo {

class IniFile;

// The page settings of the worksheet report: section "PageInfo" of the
// configuration file. Values are kept as read, so the page setup dialog shows
// what the file holds; the printing side decides what a value means (a
// ruling of 0 or less is ignored there). A missing key or one that is not an
// integer reads as its default.
struct PageInfo {
    static inline const QString kSection = QStringLiteral("PageInfo");

    int up = 10;     // margins in millimetres
    int down = 6;
    int left = 13;
    int right = 13;
    int header = 13; // height of the page header, millimetres
    int footer = 6;
    int centerHorzAlign = 0; // 1 centres the table horizontally
    int centerVertAlign = 0;
    int orientation = 0;     // 0 landscape, 1 portrait (the file's own order)
    int bordersLine = 1;     // 0 rules with hairlines, else with lineTwips
    int extendPrint = 1;     // 0 ends the ruled table with the last row
    int lineTwips = 4;       // ruling thickness in twips (1/1440 inch)

    static PageInfo read(const IniFile &ini);
    // Writes every key in the order the page setup dialog writes them.
    void write(IniFile &ini) const;
};

// The fonts and row heights of the worksheet report: section "ReportFormat".
// The three sizes are stored as the texts typed into the dialog; a text that
// is not an integer prints in the default size.
struct ReportFormat {
    static inline const QString kSection = QStringLiteral("ReportFormat");
    static constexpr int kDefaultCaptionSize = 14;
    static constexpr int kDefaultHeadSize = 10;
    static constexpr int kDefaultContentSize = 10;

    QString captionFont = QStringLiteral("黑体");
    QString captionSize = QStringLiteral("14");
    QString headFont = QStringLiteral("宋体");
    QString headSize = QStringLiteral("10");
    QString contentFont = QStringLiteral("宋体");
    QString contentSize = QStringLiteral("10");
    int headRowHeight = 21; // pixels
    int contentHeight = 20; // pixels

    // The sizes as printed: the integer of the text, else the default.
    int captionPoints() const;
    int headPoints() const;
    int contentPoints() const;

    static ReportFormat read(const IniFile &ini);
    void write(IniFile &ini) const;
};

} // namespace tarvo

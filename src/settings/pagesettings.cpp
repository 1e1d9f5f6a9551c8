/*
 * Reads and writes the page and report-format sections of the configuration file. PageInfo keeps
 * integers. ReportFormat keeps the size fields as typed texts and turns them into point sizes only
 * through the *Points methods, which fall back to the class defaults.
 */
#include "settings/pagesettings.h"

#include "platform/inifile.h"

namespace tarvo {

namespace {

// The text is trimmed before parsing, so " 12 " gives 12; any text that IniFile::parseInteger
// rejects gives fallback.
int points(const QString &text, int fallback)
{
    int value = 0;
    return IniFile::parseInteger(QStringView(text).trimmed(), &value) ? value : fallback;
}

} // namespace

PageInfo PageInfo::read(const IniFile &ini)
{
    PageInfo p;
    // Each key falls back to the field's current value; since p starts as a default PageInfo, a
    // missing or non-integer key leaves that default.
    auto get = [&](const char *key, int fallback) {
        return ini.integer(kSection, QString::fromLatin1(key), fallback);
    };
    // No range check is made: a negative margin or an orientation of 5 is kept as read.
    p.up = get("Up", p.up);
    p.down = get("Down", p.down);
    p.left = get("Left", p.left);
    p.right = get("Right", p.right);
    p.header = get("Header", p.header);
    p.footer = get("Footer", p.footer);
    p.centerHorzAlign = get("CenterHorzAlign", p.centerHorzAlign);
    p.centerVertAlign = get("CenterVertAlign", p.centerVertAlign);
    p.orientation = get("Orientation", p.orientation);
    p.bordersLine = get("BordersLine", p.bordersLine);
    p.extendPrint = get("ExtendPrint", p.extendPrint);
    p.lineTwips = get("LineTwips", p.lineTwips);
    return p;
}

void PageInfo::write(IniFile &ini) const
{
    auto put = [&](const char *key, int value) {
        ini.setInteger(kSection, QString::fromLatin1(key), value);
    };
    // Every field is written, including unchanged defaults, so after a write the section holds all
    // twelve keys.
    put("Up", up);
    put("Down", down);
    put("Left", left);
    put("Right", right);
    put("Header", header);
    put("Footer", footer);
    put("CenterHorzAlign", centerHorzAlign);
    put("CenterVertAlign", centerVertAlign);
    put("Orientation", orientation);
    put("BordersLine", bordersLine);
    put("ExtendPrint", extendPrint);
    put("LineTwips", lineTwips);
}

int ReportFormat::captionPoints() const
{
    // A size text such as "abc" prints at kDefaultCaptionSize, 14 points.
    return points(captionSize, kDefaultCaptionSize);
}

int ReportFormat::headPoints() const
{
    return points(headSize, kDefaultHeadSize);
}

int ReportFormat::contentPoints() const
{
    return points(contentSize, kDefaultContentSize);
}

ReportFormat ReportFormat::read(const IniFile &ini)
{
    ReportFormat f;
    auto text = [&](const char *key, const QString &fallback) {
        return ini.value(kSection, QString::fromLatin1(key), fallback);
    };
    // The size texts are stored as read, even when not integers, so the dialog can show them
    // unchanged.
    f.captionFont = text("CaptionFont", f.captionFont);
    f.captionSize = text("CaptionSize", f.captionSize);
    f.headFont = text("HeadFont", f.headFont);
    f.headSize = text("HeadSize", f.headSize);
    f.contentFont = text("ContentFont", f.contentFont);
    f.contentSize = text("ContentSize", f.contentSize);
    // The row heights, unlike the sizes, are read as integers with their defaults as fallback.
    f.headRowHeight = ini.integer(kSection, QStringLiteral("HeadRowHeight"), f.headRowHeight);
    f.contentHeight = ini.integer(kSection, QStringLiteral("ContentHeight"), f.contentHeight);
    return f;
}

void ReportFormat::write(IniFile &ini) const
{
    // The sizes are written back as the same texts that were read or typed.
    ini.setValue(kSection, QStringLiteral("CaptionFont"), captionFont);
    ini.setValue(kSection, QStringLiteral("CaptionSize"), captionSize);
    ini.setValue(kSection, QStringLiteral("HeadFont"), headFont);
    ini.setValue(kSection, QStringLiteral("HeadSize"), headSize);
    ini.setValue(kSection, QStringLiteral("ContentFont"), contentFont);
    ini.setValue(kSection, QStringLiteral("ContentSize"), contentSize);
    ini.setInteger(kSection, QStringLiteral("HeadRowHeight"), headRowHeight);
    ini.setInteger(kSection, QStringLiteral("ContentHeight"), contentHeight);
}

} // namespace tarvo

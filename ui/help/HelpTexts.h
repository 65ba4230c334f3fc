// The texts of the help window's pages, one line of the page per string.
#pragma once

#include <QStringList>

namespace HelpTexts {
QStringList Introduction();
QStringList OtherSets();
QStringList DesigningBoxes();
QStringList SelectingPolyominoes();
QStringList FindingSolutions();
QStringList FindingLegend();
QStringList LoadingAndSaving();
QStringList Programmer();
QStringList Reference();
QStringList Epilog();
} // namespace HelpTexts

#pragma once
// Server text shown on captions and titles appears exactly as sent: Qt would otherwise
// take "&" on a button as a shortcut marker and "[*]" in a title as the modified marker.
#include <QString>

class QAbstractButton;
class QLabel;
class QWidget;

// What a caption, title or list cell shows of a text: no screen shows more in one row, and
// Qt measures and lays out the whole text, which for megabytes takes seconds.
QString ShownCaption(const QString &text);

void SetCaption(QAbstractButton *button, const QString &text);
void SetCaption(QLabel *label, const QString &text);
// A window title that shows the text literally.
void SetLiteralWindowTitle(QWidget *window, const QString &text);

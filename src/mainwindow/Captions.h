#pragma once
// Server text shown on captions and titles appears exactly as sent: Qt would otherwise
// take "&" on a button as a shortcut marker and "[*]" in a title as the modified marker.
#include <QString>

class QAbstractButton;
class QLabel;
class QWidget;

void SetCaption(QAbstractButton *button, const QString &text);
void SetCaption(QLabel *label, const QString &text);
// A window title that shows the text literally.
void SetLiteralWindowTitle(QWidget *window, const QString &text);

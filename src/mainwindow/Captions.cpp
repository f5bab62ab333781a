#include "mainwindow/Captions.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

void SetCaption(QAbstractButton *button, const QString &text)
{
    QString literal = text;
    literal.replace(QLatin1Char('&'), QStringLiteral("&&"));
    button->setText(literal);
}

void SetCaption(QLabel *label, const QString &text)
{
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
}

void SetLiteralWindowTitle(QWidget *window, const QString &text)
{
    // Qt shows "[*][*]" as a literal "[*]".
    QString literal = text;
    literal.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    window->setWindowTitle(literal);
}

#include "mainwindow/Captions.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

QString ShownCaption(const QString &text)
{
    constexpr qsizetype kLongest = 4096;
    return text.size() > kLongest ? text.first(kLongest) : text;
}

void SetCaption(QAbstractButton *button, const QString &text)
{
    QString literal = ShownCaption(text);
    literal.replace(QLatin1Char('&'), QStringLiteral("&&"));
    button->setText(literal);
}

void SetCaption(QLabel *label, const QString &text)
{
    label->setTextFormat(Qt::PlainText);
    label->setText(ShownCaption(text));
}

void SetLiteralWindowTitle(QWidget *window, const QString &text)
{
    // Qt shows "[*][*]" as a literal "[*]".
    QString literal = ShownCaption(text);
    literal.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    window->setWindowTitle(literal);
}

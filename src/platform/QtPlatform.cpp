#include "platform/QtPlatform.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSoundEffect>
#include <QTextToSpeech>

QtSpeaker::QtSpeaker()
{
    engine = new QTextToSpeech(this);
    connect(engine, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
        if (state == QTextToSpeech::Ready)
            speakNext();
    });
}

void QtSpeaker::say(const QString &text)
{
    queue.append(text);
    if (engine->state() == QTextToSpeech::Ready)
        speakNext();
}

void QtSpeaker::speakNext()
{
    if (queue.isEmpty() || engine->state() != QTextToSpeech::Ready)
        return;
    engine->say(queue.takeFirst());
}

QtSoundPlayer::~QtSoundPlayer()
{
    qDeleteAll(effects);
}

void QtSoundPlayer::load(const QString &name, const QString &path)
{
    if (!QFileInfo::exists(path))
        return;
    auto *effect = effects.value(name);
    if (!effect) {
        effect = new QSoundEffect;
        effects.insert(name, effect);
    }
    effect->setSource(QUrl::fromLocalFile(path));
}

void QtSoundPlayer::play(const QString &name)
{
    if (auto *effect = effects.value(name))
        effect->play();
}

void QtUrlOpener::open(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}

void QtPrompts::message(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool QtPrompts::doDont(const QString &message, const QString &verb)
{
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), message);
    box.setTextFormat(Qt::PlainText);
    QPushButton *yes = box.addButton(verb, QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Don't ") + verb, QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.exec();
    return box.clickedButton() == yes;
}

std::optional<QColor> QtPrompts::pickColor(const QString &title, const QColor &initial)
{
    const QColor c = QColorDialog::getColor(initial, nullptr, title);
    if (!c.isValid())
        return std::nullopt;
    return c;
}

QString QtPrompts::saveFile(const QString &typeName, const QString &extension,
                            const QString &suggestedName)
{
    return QFileDialog::getSaveFileName(nullptr, QString(), suggestedName,
                                        typeName + QStringLiteral(" (*") + extension + QLatin1Char(')'));
}

bool QtKeyState::shiftDown() const
{
    return QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
}

bool QtKeyState::optionDown() const
{
    return QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier;
}

bool QtKeyState::controlDown() const
{
    return QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
}

QString ProgramFolder()
{
    const QString dir = QCoreApplication::applicationDirPath();
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        return QString();
    return QDir::toNativeSeparators(dir + QLatin1Char('/'));
}

Platform MakeQtPlatform()
{
    Platform p;
    p.speaker = std::make_shared<QtSpeaker>();
    p.sound = std::make_shared<QtSoundPlayer>();
    p.urls = std::make_shared<QtUrlOpener>();
    p.prompts = std::make_shared<QtPrompts>();
    p.keys = std::make_shared<QtKeyState>();
    p.clock = std::make_shared<QtClock>();
    p.supportPath = ProgramFolder();
    return p;
}

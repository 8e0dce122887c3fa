#include "checker.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>

namespace check {

namespace {

std::map<QString, QString>& values()
{
    static std::map<QString, QString> loaded;
    return loaded;
}

QString& exerciseName()
{
    static QString name;
    return name;
}

// A value the check needs and the file lacks is the exercise's fault, not the student's.
struct BrokenExercise {
    QString reason;
};

} // namespace

void Expected::load(const QString& path, const QString& exercise)
{
    exerciseName() = exercise;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw BrokenExercise{QStringLiteral("cannot read %1").arg(path)};
    QTextStream in(&file);
    QString block;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            block = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (block == exercise && equals > 0)
            values()[line.left(equals).trimmed()] = line.mid(equals + 1).trimmed();
    }
}

QString Expected::text(const char* key)
{
    const auto found = values().find(QString::fromLatin1(key));
    if (found == values().end())
        throw BrokenExercise{QStringLiteral("exercises/expected.txt has no %1 for %2")
                                 .arg(QString::fromLatin1(key), exerciseName())};
    return found->second;
}

QStringList Expected::numbers(const char* key)
{
    QStringList parts = text(key).split(QLatin1Char(','));
    for (QString& part : parts)
        part = part.trimmed();
    return parts;
}

QColor Expected::colour(const char* key)
{
    const QStringList parts = numbers(key);
    if (parts.size() != 3)
        throw BrokenExercise{QStringLiteral("%1 of %2 is not a colour").arg(key, exerciseName())};
    return QColor(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
}

QString describe(const QColor& colour)
{
    return QStringLiteral("%1, %2, %3").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

QString describe(const QStringList& numbers) { return numbers.join(QStringLiteral(", ")); }

QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

QString howOften(qsizetype times)
{
    switch (times) {
    case 0:
        return QStringLiteral("not at all");
    case 1:
        return QStringLiteral("once");
    case 2:
        return QStringLiteral("twice");
    default:
        return QStringLiteral("%1 times").arg(times);
    }
}

QWidget* window(const char* name)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String(name))
            return top;
    }
    throw NotYet{QStringLiteral("there is no window %1").arg(QString::fromLatin1(name))};
}

QColor shownColour(QWidget* control)
{
    QWidget* top = control->window();
    const QImage image = top->grab().toImage();
    return image.pixelColor(control->mapTo(top, control->rect().center()));
}

QStringList numberTexts(const QWidget* window)
{
    return {control<QLabel>(window, "rotLbl")->text(), control<QLabel>(window, "gruenLbl")->text(),
            control<QLabel>(window, "blauLbl")->text()};
}

QStringList editTexts(const QWidget* window)
{
    return {control<QLineEdit>(window, "rotEd")->text(),
            control<QLineEdit>(window, "gruenEd")->text(),
            control<QLineEdit>(window, "blauEd")->text()};
}

void apply(const QWidget* mixer, const QStringList& components)
{
    control<QLineEdit>(mixer, "rotEd")->setText(components.value(0));
    control<QLineEdit>(mixer, "gruenEd")->setText(components.value(1));
    control<QLineEdit>(mixer, "blauEd")->setText(components.value(2));
    click(mixer, "okBtn");
}

void stepLeft(QScrollBar* bar)
{
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QApplication::processEvents();
}

void click(const QWidget* window, const char* button)
{
    control<QAbstractButton>(window, button)->click();
    QApplication::processEvents();
}

BoxWatcher::BoxWatcher()
{
    connect(&timer_, &QTimer::timeout, this, &BoxWatcher::poll);
    timer_.start(10);
}

void BoxWatcher::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == seen_)
        return;
    seen_ = modal;
    if (auto* label = modal->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        texts << label->text();
    else
        texts << modal->windowTitle();
    modal->close();
}

int run(int argc, char* argv[], const std::map<QString, Check>& checks)
{
    // No display is needed, nor wanted: a check must run on a lab machine's console too.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() == 2 && args[1] == QLatin1String("--list")) {
        for (const auto& [name, check] : checks)
            std::printf("%s\n", qPrintable(name));
        return 0;
    }
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: %s EXPECTED_FILE EXERCISE | --list\n", argv[0]);
        return 2;
    }
    const QString exercise = args[2];
    const auto found = checks.find(exercise);
    if (found == checks.end()) {
        std::printf("no such exercise: %s\n", qPrintable(exercise));
        return 2;
    }
    try {
        Expected::load(args[1], exercise);
        found->second();
    } catch (const NotYet& notYet) {
        std::printf("not yet: %s\n", qPrintable(notYet.reason));
        return 1;
    } catch (const BrokenExercise& broken) {
        std::printf("cannot check: %s\n", qPrintable(broken.reason));
        return 2;
    }
    std::printf("done\n");
    return 0;
}

} // namespace check

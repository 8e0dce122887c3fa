/*
 * Runs one exercise's check and gives the checks their tools. run loads the expected values of the
 * chosen exercise, calls its function and turns the result into a line of output and an exit code:
 * a NotYet is the student's to solve, a BrokenExercise the exercise's. The values live in
 * function-local statics that load fills, so load must come before a check reads any. The tools
 * act on the windows through object names, as a user would through the controls, and judge colours
 * and labels by the pixels of a grabbed window.
 */
#include "checker.h"

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>

namespace check {

namespace {

// Created on first use, so it exists whenever load or text asks for it, whatever the order in
// which static objects are set up.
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
    // Printed after "cannot check:" by run, which then returns 2 and not the 1 of a NotYet.
    QString reason;
};

} // namespace

// Reads lines of the form key = value under headings such as [3.1] and keeps only those under the
// heading of the given exercise.
void Expected::load(const QString& path, const QString& exercise)
{
    // Set before anything can fail, because the messages of text and colour name the exercise.
    exerciseName() = exercise;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw BrokenExercise{QStringLiteral("cannot read %1").arg(path)};
    QTextStream in(&file);
    QString block;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Only a # at the start of a line makes a comment; a value such as #123456 is kept whole.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            block = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Splits at the first equals sign, so a value may contain more of them, and a line without
        // a key is skipped. If a key comes twice, the later value wins.
        if (block == exercise && equals > 0)
            values()[line.left(equals).trimmed()] = line.mid(equals + 1).trimmed();
    }
}

// A key with nothing after its equals sign is present and gives an empty string; only a key that
// is not there at all throws.
QString Expected::text(const char* key)
{
    const auto found = values().find(QString::fromLatin1(key));
    if (found == values().end())
        throw BrokenExercise{QStringLiteral("exercises/expected.txt has no %1 for %2")
                                 .arg(QString::fromLatin1(key), exerciseName())};
    return found->second;
}

// Trims each part, so that "18, 52,86" gives 18, 52 and 86 and compares equal to the texts of
// labels and edits. Neither the number of parts nor their digits are checked here.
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

// More than wording for messages: the check of 3.1 compares the result with an expected value, so
// a changed word here needs the same change there.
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

// Hidden windows are found too, so a check that needs the window on screen has to test its
// visibility itself.
QWidget* window(const char* name)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String(name))
            return top;
    }
    throw NotYet{QStringLiteral("there is no window %1: a window's name is its object name, "
                                "given with setObjectName(QStringLiteral(\"%1\"))")
                     .arg(QString::fromLatin1(name))};
}

// Both paths throw, so the caller does not get control back. The flag separates a name that is
// missing from one that belongs to a control of another type.
void noControl(const QWidget* window, const char* name, const QString& kind, bool otherKind)
{
    const QString wanted = QString::fromLatin1(name);
    if (otherKind)
        throw NotYet{QStringLiteral("the window %1 has a control %2, but it is no %3")
                         .arg(window->objectName(), wanted, kind)};
    throw NotYet{QStringLiteral("the window %1 has no %2 named %3: toolkit::place(control, \"%3\", "
                                "rect) gives it that name, as setObjectName does")
                     .arg(window->objectName(), kind, wanted)};
}

namespace {

QString describe(const QRect& r)
{
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The controls a student sees beside the label, in the window's coordinates.
QRect inWindow(const QWidget* widget)
{
    // Controls may have different parents, and their own positions can't be compared then; the
    // window's coordinates are common to all of them.
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

} // namespace

// Goes from simple to costly: visible, in place, large enough, free of neighbours, and at last
// really drawn. The first test to fail thus names the plainest cause.
void expectLabelShown(QLabel* label, const QPoint& place, bool sizedToText, const QString& when)
{
    const QString name = label->objectName();
    QWidget* top = label->window();
    expect(label->isVisible(), QStringLiteral("%1 %2 is not shown; the exercise expects it in the "
                                              "window")
                                   .arg(when, name));
    expect(label->pos() == place,
           QStringLiteral("%1 %2 stands at (%3, %4); the exercise expects it at (%5, %6)")
               .arg(when, name)
               .arg(label->x())
               .arg(label->y())
               .arg(place.x())
               .arg(place.y()));
    const QFontMetrics metrics(label->font());
    // Measures the text as a single line in the label's own font.
    const int needed = metrics.horizontalAdvance(label->text());
    expect(label->width() >= needed && label->height() >= metrics.height(),
           QStringLiteral("%1 %2 is %3 x %4 px and shows only part of %5, which needs %6 x %7; the "
                          "exercise expects all of it to show")
               .arg(when, name)
               .arg(label->width())
               .arg(label->height())
               .arg(quoted(label->text()))
               .arg(needed)
               .arg(metrics.height()));
    if (sizedToText) {
        // With sizedToText a label that is too large fails as well, since its size must equal the
        // hint exactly.
        const QSize fit = label->sizeHint();
        expect(label->size() == fit,
               QStringLiteral("%1 %2 is %3 x %4 px; the exercise expects it sized to its text %5, "
                              "%6 x %7 (setAutoSize(true), as HTMLLB)")
                   .arg(when, name)
                   .arg(label->width())
                   .arg(label->height())
                   .arg(quoted(label->text()))
                   .arg(fit.width())
                   .arg(fit.height()));
    }
    const QRect own = inWindow(label);
    for (QWidget* other : top->findChildren<QWidget*>()) {
        // Containers around the label and its own children overlap it by nature, and hidden
        // controls or separate windows cover nothing here.
        if (other == label || !other->isVisible() || other->isWindow() ||
            other->isAncestorOf(label) || label->isAncestorOf(other))
            continue;
        const QRect theirs = inWindow(other);
        expect(!own.intersects(theirs),
               QStringLiteral("%1 %2 at %3 overlaps %4 at %5; the exercise expects it to stand "
                              "free")
                   .arg(when, name, describe(own),
                        other->objectName().isEmpty()
                            ? QString::fromLatin1(other->metaObject()->className())
                            : other->objectName(),
                        describe(theirs)));
    }
    // What a student sees: the window's pixels change where the label stands, and only there.
    const QImage shown = top->grab().toImage();
    // Grabbing the window with and without the label leaves the label's own drawing as the
    // difference. Text in the colour of its background changes no pixel and counts as not shown.
    label->hide();
    const QImage without = top->grab().toImage();
    label->show();
    // Lets the window settle with the label back in place, since the check goes on using it.
    QApplication::processEvents();
    QRect changed;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            // Grows one rectangle around all changed pixels: differences at (20, 405) and (60,
            // 412) give 41 x 8 from (20, 405).
            if (shown.pixel(x, y) != without.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
        }
    }
    // An empty difference is tested on its own, because the message then has no rectangle to name.
    expect(!changed.isEmpty() && own.contains(changed),
           QStringLiteral("%1 the window draws %2 %3; the exercise expects its text to show there")
               .arg(when, name,
                    changed.isEmpty() ? QStringLiteral("nowhere")
                                      : QStringLiteral("over %1").arg(describe(changed))));
}

// Takes the colour from the grabbed window and not from a property, so what lies over the control
// counts as well. Only the centre pixel is read, and the control's coordinates serve as pixel
// coordinates, which holds at a device pixel ratio of 1.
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

// Puts the texts in unchanged, so 300 reaches the program as 300. A list that is too short leaves
// the remaining edits empty.
void apply(const QWidget* mixer, const QStringList& components)
{
    control<QLineEdit>(mixer, "rotEd")->setText(components.value(0));
    control<QLineEdit>(mixer, "gruenEd")->setText(components.value(1));
    control<QLineEdit>(mixer, "blauEd")->setText(components.value(2));
    click(mixer, "okBtn");
}

void stepLeft(QScrollBar* bar)
{
    // Goes through the same action as a click on the bar's arrow, so the bar's signals fire. At
    // its minimum the bar stays put and sends no change.
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QApplication::processEvents();
    progressed();
}

void click(const QWidget* window, const char* button)
{
    control<QAbstractButton>(window, button)->click();
    QApplication::processEvents();
    // Reached only when the handler and the waiting events have finished, so a handler that hangs
    // reports no progress.
    progressed();
}

// Message boxes run an event loop of their own and hold up the click that opened them. A timer
// still fires inside that loop, so the box can be read and closed from here.
BoxWatcher::BoxWatcher()
{
    connect(&timer_, &QTimer::timeout, this, &BoxWatcher::poll);
    timer_.start(10);
}

void BoxWatcher::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    // The same box may still be active at the next tick; comparing it with the last one seen keeps
    // its text from being recorded twice.
    if (!modal || modal == seen_)
        return;
    seen_ = modal;
    // QMessageBox gives its text label this object name. A dialog without such a label is recorded
    // by its title.
    if (auto* label = modal->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        texts << label->text();
    else
        texts << modal->windowTitle();
    // Comes after the reading; closing ends the box's loop and lets the waiting click return.
    modal->close();
    progressed();
}

// Returns 0 for a solved exercise or a list, 1 for one not yet solved, and 2 if the call, the
// exercise's name or its expected values are at fault.
int run(int argc, char* argv[], const std::map<QString, Check>& checks)
{
    // No display is needed, nor wanted: a check must run on a lab machine's console too.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform while this object is built, so the variable has to be set before.
    QApplication application(argc, argv);
    // A stalled check is cut and reported; LORVAN_CHECK_STALL shortens the wait for tests.
    const int stall = qEnvironmentVariableIntValue("LORVAN_CHECK_STALL");
    // An unset, unreadable, zero or negative setting falls back to 10.
    watchOver(stall > 0 ? stall : 10);
    const QStringList args = application.arguments();
    // Lists the names in the map's order, which is that of their text, so 2.10 would come before
    // 2.2.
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
    // The name is looked up before the file is opened, so a mistyped exercise is reported as such
    // and not as a missing value.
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
    // Reached only if the check returned without throwing, so a check passes by raising no
    // objection.
    std::printf("done\n");
    return 0;
}

} // namespace check

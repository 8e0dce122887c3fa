/*
 * Checks the exercises of stage 0 by working the window FarbForm like a user: each check starts
 * its own Program, enters colour components, applies them and compares the title, labels, boxes or
 * trace with what is expected. Expected supplies the values that belong to the exercise, and the
 * rows written here add more colours, so an answer that fits only the exercise's own example
 * fails. Every failure message names the input and what was shown instead. main ties the checks to
 * the exercise numbers.
 */
#include "checker.h"

#include <QImage>

using namespace check;

namespace {

using Lorvan0 = Program;

// The model of this stage keeps the low 8 bits of each component.
QColor reduced(const QStringList& typed)
{
    // Masking keeps the remainder modulo 256: 300 becomes 44 and -1 becomes 255. The list must
    // hold three entries; one that is no number counts as 0, as toInt returns.
    return QColor(typed[0].toInt() & 0xFF, typed[1].toInt() & 0xFF, typed[2].toInt() & 0xFF);
}

// The named control whose pixels differ between two pictures of the window, the smallest first.
QString changedControl(const QWidget* window, const QImage& before, const QImage& after)
{
    // This answer stands when no named, visible child differs. A container differs whenever
    // something inside it does, so the smallest differing area leads to the control itself.
    QString name = QStringLiteral("the window");
    qsizetype smallest = -1;
    for (const QWidget* child : window->findChildren<QWidget*>()) {
        if (!child->isVisible() || child->objectName().isEmpty())
            continue;
        // A child's position is relative to its parent, but the pictures are of the whole window,
        // so the corner is mapped to the window first.
        const QRect area(child->mapTo(window, QPoint(0, 0)), child->size());
        const qsizetype size = qsizetype(area.width()) * area.height();
        if (before.copy(area) != after.copy(area) && (smallest < 0 || size < smallest)) {
            name = child->objectName();
            smallest = size;
        }
    }
    return name;
}

// Two things must hold together for each colour: the trace shows the model being set, and the
// window's picture stays the same to the pixel.
void takeAnzeigenOut()
{
    const Lorvan0 p;
    QWidget* mixer = window("FarbForm");
    const QString setRGB = Expected::text("trace");
    for (const QStringList& typed :
         {Expected::numbers("typed"), QStringList{"18", "52", "86"}, QStringList{"0", "0", "0"}}) {
        control<QLineEdit>(mixer, "rotEd")->setText(typed[0]);
        control<QLineEdit>(mixer, "gruenEd")->setText(typed[1]);
        control<QLineEdit>(mixer, "blauEd")->setText(typed[2]);
        // Taken after the typing, so the new texts in the edits are in both pictures and only what
        // the click does can make a difference.
        const QImage before = mixer->grab().toImage();
        click(mixer, "okBtn");
        const QString change = QStringLiteral("modell.setRGB(%1)").arg(describe(typed));
        expect(p.trace().contains(change),
               QStringLiteral("after %1 and \"übernehmen\" the trace shows no %2: the model "
                              "must still get the colour")
                   .arg(describe(typed), change));
        const QImage after = mixer->grab().toImage();
        expect(after == before,
               QStringLiteral("after %1 and \"übernehmen\" %2 changed; the exercise expects "
                              "nothing to change, although the trace shows %3")
                   .arg(describe(typed), changedControl(mixer, before, after), change));
    }
    expect(p.trace().contains(setRGB), QStringLiteral("the trace shows no %1").arg(setRGB));
}

// The title must follow the model: a title set once, or to one constant, fails the other colours.
void htmlInTitle()
{
    const Lorvan0 p;
    QWidget* mixer = window("FarbForm");
    const QString start = Expected::text("start");
    expect(mixer->windowTitle() == start,
           QStringLiteral("at start the title is %1; the exercise expects %2")
               .arg(quoted(mixer->windowTitle()), quoted(start)));
    // The title is two hexadecimal digits per component: 18, 52, 86 gives #123456, and 300 is cut
    // to 44, so 300, 0, 10 gives #2C000A. White comes last and must bring back the title shown at
    // the start.
    const std::vector<std::pair<QStringList, QString>> rows{
        {Expected::numbers("typed"), Expected::text("title")},
        {{"18", "52", "86"}, "#123456"},
        {{"300", "0", "10"}, "#2C000A"},
        {{"255", "255", "255"}, start},
    };
    for (const auto& [typed, title] : rows) {
        apply(mixer, typed);
        expect(mixer->windowTitle() == title,
               QStringLiteral("after %1 the title is %2; the exercise expects %3")
                   .arg(describe(typed), quoted(mixer->windowTitle()), quoted(title)));
    }
}

// Every component's sign is kept, not only red's: a condition with one part taken out still
// refuses the others.
void acceptNegatives()
{
    const Lorvan0 p;
    QWidget* mixer = window("FarbForm");
    struct Row {
        QStringList typed;
        QColor box;
        QColor complement;
        QString html;
    };
    // The boxes fit the sum red + 256 times green + 65536 times blue: 255, -1, 255 gives 0xFEFFFF,
    // whose bytes are red 255, green 255, blue 254. The complement is 255 minus each of these. The
    // text writes each component in hexadecimal by itself, where -1 takes eight digits, hence the
    // twelve Fs.
    const std::vector<Row> rows{
        {Expected::numbers("typed"), Expected::colour("FarbBox"), Expected::colour("KFarbBox"),
         Expected::text("HTMLLB")},
        {{"255", "-1", "255"}, QColor(255, 255, 254), QColor(0, 0, 1), "#FFFFFFFFFFFF"},
        {{"0", "0", "-1"}, QColor(0, 0, 255), QColor(255, 255, 0), "#0000FFFFFFFF"},
        {{"-16", "0", "0"}, QColor(240, 255, 255), QColor(15, 0, 0), "#FFFFFFF00000"},
    };
    for (const Row& row : rows) {
        apply(mixer, row.typed);
        // The message is put together even when the check passes, so value(0) is used: on an empty
        // list it gives an empty string.
        expect(p.boxes.texts.isEmpty(),
               QStringLiteral("after %1 the box %2 came up; the exercise expects the colour to be "
                              "taken")
                   .arg(describe(row.typed), quoted(p.boxes.texts.value(0))));
        for (const auto& [box, expected] :
             {std::pair{"FarbBox", row.box}, std::pair{"KFarbBox", row.complement}}) {
            const QColor shown = shownColour(control(mixer, box));
            expect(shown == expected,
                   QStringLiteral("after %1 %2 shows %3; the exercise expects %4")
                       .arg(describe(row.typed), QString::fromLatin1(box), describe(shown),
                            describe(expected)));
        }
        auto* label = control<QLabel>(mixer, "HTMLLB");
        expect(label->text() == row.html,
               QStringLiteral("after %1 HTMLLB shows %2; the exercise expects %3")
                   .arg(describe(row.typed), quoted(label->text()), quoted(row.html)));
        expectLabelShown(label, label->pos(), true,
                         QStringLiteral("after %1").arg(describe(row.typed)));
    }
}

// The label is a view: it shows what the model holds, so 300 counts as 44, as the boxes show it.
void brightnessLabel()
{
    const Lorvan0 p;
    QWidget* mixer = window("FarbForm");
    const QString word = Expected::text("word");
    // The mean is an integer division that drops the remainder: 10, 20, 40 adds up to 70 and gives
    // 23. For 300, 255, 255 the caller reduces first, so 44 + 255 + 255 = 554 gives 184.
    auto brightness = [&](const QColor& c) {
        return QStringLiteral("%1 %2").arg(word).arg((c.red() + c.green() + c.blue()) / 3);
    };
    auto* label = control<QLabel>(mixer, "HellLbl");
    const QString start = Expected::text("start");
    expect(label->isVisible() && label->text() == start,
           QStringLiteral("at start HellLbl shows %1; the exercise expects %2")
               .arg(label->isVisible() ? quoted(label->text()) : QStringLiteral("nothing"),
                    quoted(start)));
    const std::vector<std::pair<QStringList, QString>> rows{
        {Expected::numbers("typed"), Expected::text("shown")},
        {{"10", "20", "40"}, brightness(QColor(10, 20, 40))},
        {{"300", "255", "255"}, brightness(reduced({"300", "255", "255"}))},
        {{"0", "0", "0"}, brightness(QColor(0, 0, 0))},
    };
    const QPoint place(120, 400);
    expectLabelShown(label, place, true, QStringLiteral("at start"));
    for (const auto& [typed, text] : rows) {
        apply(mixer, typed);
        expect(label->text() == text,
               QStringLiteral("after %1 HellLbl shows %2; the exercise expects %3")
                   .arg(describe(typed), quoted(label->text()), quoted(text)));
        expectLabelShown(label, place, true, QStringLiteral("after %1").arg(describe(typed)));
    }
    // Only the view fills it, from the model: a bad entry changes nothing there either.
    apply(mixer, {"x", "0", "0"});
    // The last row applied was black, so brightness 0 is what must remain. Changing the last row
    // changes what has to be expected here.
    expect(label->text() == brightness(QColor(0, 0, 0)),
           QStringLiteral("after a bad number HellLbl shows %1; the exercise expects %2, as before")
               .arg(quoted(label->text()), quoted(brightness(QColor(0, 0, 0)))));
}

} // namespace

// A new check needs its entry here, under its exercise number, to be run at all.
int main(int argc, char* argv[])
{
    return run(argc, argv,
               {{"0.1", takeAnzeigenOut},
                {"0.2", htmlInTitle},
                {"0.3", acceptNegatives},
                {"0.4", brightnessLabel}});
}

#include "Lorvan0.h"
#include "checker.h"

#include <QImage>

using namespace check;

namespace {

using Lorvan0 = Program<createForms>;

// The model of this stage keeps the low 8 bits of each component.
QColor reduced(const QStringList& typed)
{
    return QColor(typed[0].toInt() & 0xFF, typed[1].toInt() & 0xFF, typed[2].toInt() & 0xFF);
}

void takeAnzeigenOut()
{
    const Lorvan0 p;
    QWidget* mixer = window("FarbForm");
    const QStringList typed = Expected::numbers("typed");
    control<QLineEdit>(mixer, "rotEd")->setText(typed[0]);
    control<QLineEdit>(mixer, "gruenEd")->setText(typed[1]);
    control<QLineEdit>(mixer, "blauEd")->setText(typed[2]);
    const QImage before = mixer->grab().toImage();
    click(mixer, "okBtn");
    const QString setRGB = Expected::text("trace");
    expect(p.trace().contains(setRGB),
           QStringLiteral("after %1 and \"übernehmen\" the trace shows no %2: the model must still "
                          "get the colour")
               .arg(describe(typed), setRGB));
    const QColor shown = shownColour(control(mixer, "FarbBox"));
    expect(mixer->grab().toImage() == before,
           QStringLiteral("after %1 and \"übernehmen\" the window changed (the colour box shows "
                          "%2); the exercise expects nothing to change")
               .arg(describe(typed), describe(shown)));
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

void acceptNegatives()
{
    const Lorvan0 p;
    QWidget* mixer = window("FarbForm");
    const QStringList typed = Expected::numbers("typed");
    apply(mixer, typed);
    expect(
        p.boxes.texts.isEmpty(),
        QStringLiteral("after %1 the box %2 came up; the exercise expects the colour to be taken")
            .arg(describe(typed), quoted(p.boxes.texts.value(0))));
    for (const char* box : {"FarbBox", "KFarbBox"}) {
        const QColor shown = shownColour(control(mixer, box));
        const QColor expected = Expected::colour(box);
        expect(shown == expected, QStringLiteral("after %1 %2 shows %3; the exercise expects %4")
                                      .arg(describe(typed), QString::fromLatin1(box),
                                           describe(shown), describe(expected)));
    }
    const QString html = control<QLabel>(mixer, "HTMLLB")->text();
    const QString expected = Expected::text("HTMLLB");
    expect(html == expected, QStringLiteral("after %1 HTMLLB shows %2; the exercise expects %3")
                                 .arg(describe(typed), quoted(html), quoted(expected)));
}

// The label is a view: it shows what the model holds, so 300 counts as 44, as the boxes show it.
void brightnessLabel()
{
    const Lorvan0 p;
    QWidget* mixer = window("FarbForm");
    const QString word = Expected::text("word");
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
    for (const auto& [typed, text] : rows) {
        apply(mixer, typed);
        expect(label->text() == text,
               QStringLiteral("after %1 HellLbl shows %2; the exercise expects %3")
                   .arg(describe(typed), quoted(label->text()), quoted(text)));
    }
    // Only the view fills it, from the model: a bad entry changes nothing there either.
    apply(mixer, {"x", "0", "0"});
    expect(label->text() == brightness(QColor(0, 0, 0)),
           QStringLiteral("after a bad number HellLbl shows %1; the exercise expects %2, as before")
               .arg(quoted(label->text()), quoted(brightness(QColor(0, 0, 0)))));
}

} // namespace

int main(int argc, char* argv[])
{
    return run(argc, argv,
               {{"0.1", takeAnzeigenOut},
                {"0.2", htmlInTitle},
                {"0.3", acceptNegatives},
                {"0.4", brightnessLabel}});
}

/*
 * Builds the plain-Qt windows of a stage and keeps one colour the same in the controls that show
 * it. A change comes in through a button click or a bar's valueChanged, is read from all three
 * inputs together and ends in showColour(), which writes the dependent controls. Bars are written
 * there with their signals blocked, so one user step makes one pass. In stage 4 the mixer hands
 * its colour on to the adder, which never sends one back. Child widgets belong to their parents,
 * and createForms() gives the top-level windows to its caller.
 */
#include "plainwindows.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace plain {

namespace {

const QColor olive(128, 128, 0);

// The faces our windows end up with on these machines, named directly.
QFont sans(int pixelSize)
{
    QFont font(QStringLiteral("Liberation Sans"));
    // Pixels instead of points, so the size does not depend on the screen's dpi.
    font.setPixelSize(pixelSize);
    return font;
}

QFont serifBold(int pixelSize)
{
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

// Named as ours are, so that a benchmark finds the same control in both.
template <typename Control>
Control* place(Control* control, const char* name, const QRect& rect)
{
    control->setObjectName(QString::fromLatin1(name));
    // The rectangle is relative to the parent: controls in a group box count from the group's
    // corner, not the window's.
    control->setGeometry(rect);
    return control;
}

QLabel* colourLabel(QWidget* parent, const char* name, const QRect& rect, const QString& text,
                    const QFont& font, const QColor& background, const QColor& textColour)
{
    auto* label = place(new QLabel(text, parent), name, rect);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::WindowText, textColour);
    label->setPalette(pal);
    // Without this a child label lets its parent's background through, and the colour set above
    // would not show.
    label->setAutoFillBackground(true);
    return label;
}

QScrollBar* bar(QWidget* parent, const char* name, const QRect& rect)
{
    auto* bar = place(new QScrollBar(Qt::Horizontal, parent), name, rect);
    // The range comes before the value: a new bar ends at 99, and setValue(255) would be cut to
    // that.
    bar->setRange(0, 255);
    bar->setPageStep(1);
    bar->setValue(255);
    // Arrow keys reach a bar only while it has the focus, so it must accept it.
    bar->setFocusPolicy(Qt::StrongFocus);
    return bar;
}

void setUpWindow(QWidget* window, const char* name, const QString& title, const QRect& outer)
{
    window->setObjectName(QString::fromLatin1(name));
    window->setWindowTitle(title);
    // Children inherit this font and the palette below unless they set their own, as the coloured
    // labels do.
    window->setFont(sans(10));
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    window->setPalette(pal);
    window->setAutoFillBackground(true);
    window->move(outer.topLeft());
    window->resize(outer.size());
}

void setTabChain(std::initializer_list<QWidget*> chain)
{
    QWidget* previous = nullptr;
    for (QWidget* w : chain) {
        // Links neighbours pairwise: a, b, c gives a to b, then b to c. The first widget has no
        // predecessor and is only remembered.
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void setText(QLineEdit* edit, int value) { edit->setText(QString::number(value)); }
void setText(QLabel* label, int value) { label->setText(QString::number(value)); }

} // namespace

ColourBox::ColourBox(QWidget* parent) : QWidget(parent) {}

void ColourBox::setColour(const QColor& colour)
{
    // An unchanged colour asks for no paint, so applying the same entries twice paints the box
    // once.
    if (colour == colour_)
        return;
    colour_ = colour;
    update();
}

void ColourBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // One pixel less on each side leaves the black rim: a box of 145 by 185 gets 143 by 183 of
    // colour.
    painter.fillRect(rect().adjusted(1, 1, -1, -1), colour_);
}

CirclePanel::CirclePanel(QWidget* parent) : QWidget(parent) {}

void CirclePanel::setChannels(int r, int g, int b)
{
    if (r == r_ && g == g_ && b == b_)
        return;
    r_ = r;
    g_ = g;
    b_ = b;
    // update() only schedules a paint, so several changes before the next pass of the event loop
    // are painted together.
    update();
}

void CirclePanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(r, Qt::black);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    // Drawn after the light lines, so the two corners that both share, bottom left and top right,
    // end up dark.
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());

    // From here on colours are OR-ed, so the black ground must already be there. Red 255 over blue
    // 255 gives magenta, and all three at 255 give white. The order of the circles makes no
    // difference; the rims are OR-ed too, so olive on full red becomes 255, 128, 0.
    painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    painter.setPen(olive);
    painter.setBrush(QColor(r_ & 0xFF, 0, 0));
    painter.drawEllipse(30, 30, 149, 149);
    painter.setBrush(QColor(0, 0, b_ & 0xFF));
    // Blue lies 48 pixels right of red, green halfway between them and 32 lower, so there are
    // areas for each pair and for all three. Together they leave 30 pixels free on every side of a
    // panel of 257 by 241.
    painter.drawEllipse(78, 30, 149, 149);
    painter.setBrush(QColor(0, g_ & 0xFF, 0));
    painter.drawEllipse(54, 62, 149, 149);
}

Mixer::Mixer(int stage)
{
    // Indexed by stage, as are the titles; the empty second entries only keep the places, since
    // stage 1 has no mixer.
    const QRect outers[] = {
        {366, 163, 386, 461}, {}, {366, 163, 386, 461}, {206, 113, 386, 461}, {274, 189, 386, 457}};
    const char* titles[] = {"MVC_Lorvan0", "", "MVC_Lorvan_2", "MVC_Lorvanmischer",
                            "MVC_Lorvanmischer"};
    setUpWindow(this, stage < 3 ? "FarbForm" : "farbForm", QString::fromLatin1(titles[stage]),
                outers[stage]);
    // Must run before the tab chain below, which uses the edits made here.
    buildMixerGroup(stage);
    buildViewGroup();

    auto* end =
        place(new QPushButton(QStringLiteral("&beenden"), this), "endBtn", {288, 400, 75, 25});
    connect(end, &QPushButton::clicked, this, &QWidget::close);
    // html_ stays null in the other stages, and showColour() tests it for that reason.
    if (stage == 0) {
        html_ = place(new QLabel(QStringLiteral("#FFFFFF"), this), "HTMLLB", {16, 400, 43, 13});
        html_->adjustSize();
    }
    if (stage == 3 || stage == 4)
        place(new QPushButton(QStringLiteral("Addierer"), this),
              stage == 3 ? "addBtn" : "addFormBtn", {16, 400, 75, 25});
    if (stage == 4)
        place(new QPushButton(QStringLiteral("übergeben"), this), "uebergebBtn",
              {120, 400, 75, 25});
    setTabChain({edits_[0], edits_[1], edits_[2], end});
    edits_[0]->setFocus();
}

void Mixer::buildMixerGroup(int stage)
{
    auto* group = place(new QGroupBox(QStringLiteral("Farbmischer"), this), "Farbmischer",
                        {16, 16, 345, stage == 4 ? 113 : 105});
    struct Channel {
        const char* word;
        const char* edit;
        const char* bar;
        QString caption;
        QColor colour;
        int left;
    };
    const Channel channels[] = {
        {"Label1", "rotEd", "rotBar", QStringLiteral("&rot"), Qt::red, 28},
        {"Label2", "gruenEd", "gruenBar", QStringLiteral("&grün"), Qt::green, 124},
        {"Label3", "blauEd", "blauBar", QStringLiteral("&blau"), Qt::blue, 228},
    };
    for (int i = 0; i < 3; ++i) {
        const Channel& c = channels[i];
        colourLabel(group, c.word, {c.left, 20, 33, 20}, c.caption, sans(15), Qt::yellow, c.colour)
            ->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        edits_[i] =
            place(new QLineEdit(QStringLiteral("255"), group), c.edit, {c.left + 40, 20, 49, 21});
        // Outside stage 4 all three bars stay null. Here they stand 100 pixels apart, at 24, 124
        // and 224.
        if (stage == 4) {
            bars_[i] = bar(group, c.bar, {24 + 100 * i, 48, 90, 16});
            connect(bars_[i], &QScrollBar::valueChanged, this, &Mixer::barMoved);
        }
    }
    auto* ok = place(new QPushButton(QStringLiteral("übernehmen"), group), "okBtn",
                     stage == 4 ? QRect(24, 80, 73, 25) : QRect(32, 64, 73, 25));
    connect(ok, &QPushButton::clicked, this, &Mixer::apply);
}

void Mixer::buildViewGroup()
{
    auto* group =
        place(new QGroupBox(QStringLiteral("Ansicht"), this), "Ansicht", {16, 136, 345, 249});
    const QColor text = palette().color(QPalette::WindowText);
    colourLabel(group, "Label7", {18, 23, 143, 20}, QStringLiteral("eingestellte Farbe"), sans(15),
                Qt::cyan, text)
        ->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    colourLabel(group, "Label8", {185, 23, 144, 20}, QStringLiteral("Komplementärfarbe"), sans(15),
                Qt::cyan, text)
        ->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    colourBox_ = place(new ColourBox(group), "FarbBox", {16, 48, 145, 185});
    complementBox_ = place(new ColourBox(group), "KFarbBox", {184, 48, 145, 185});
}

void Mixer::apply()
{
    int values[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        // toInt() reports failure for empty text, for anything that is not a whole number and for
        // values beyond int. All three entries are read before any is shown, so "10", "x", "30"
        // brings the message and leaves the old colour standing.
        values[i] = edits_[i]->text().toInt(&ok);
        if (!ok) {
            QMessageBox::warning(this, windowTitle(), QStringLiteral("Falsche Eingabe!!!"));
            return;
        }
    }
    showColour(values[0], values[1], values[2]);
}

// The signal does not say which bar moved, so all three are read again.
void Mixer::barMoved() { showColour(bars_[0]->value(), bars_[1]->value(), bars_[2]->value()); }

void Mixer::showColour(int r, int g, int b)
{
    // Keeps the low byte, since apply() lets any int through: 300 becomes 44 and -1 becomes 255.
    r &= 0xFF;
    g &= 0xFF;
    b &= 0xFF;
    colourBox_->setColour(QColor(r, g, b));
    // 10, 20, 30 gives the complement 245, 235, 225.
    complementBox_->setColour(QColor(255 - r, 255 - g, 255 - b));
    if (html_) {
        // name() writes lower-case hex digits: 10, 20, 30 is "#0a141e" and is shown as "#0A141E".
        // The width changes with the text, hence the new size.
        html_->setText(QColor(r, g, b).name().toUpper());
        html_->adjustSize();
    }
    const int values[] = {r, g, b};
    // The bars are made together, so testing the first is enough. Without bars the entries are the
    // only input and stay as typed.
    if (bars_[0]) {
        for (int i = 0; i < 3; ++i) {
            setText(edits_[i], values[i]);
            // Otherwise setValue() would call barMoved() halfway through: going from white to 10,
            // 20, 30, the first bar would show 10, 255, 255 before the others had followed.
            const QSignalBlocker quiet(bars_[i]);
            bars_[i]->setValue(values[i]);
        }
    }
    if (partner_)
        partner_->showColour(r, g, b);
}

Adder::Adder(int stage)
{
    const QRect outers[] = {
        {}, {259, 113, 301, 435}, {}, {666, 135, 305, 468}, {347, 140, 297, 457}};
    if (stage == 1)
        setUpWindow(this, "FarbForm2", QStringLiteral("MVC_Lorvan_1"), outers[stage]);
    else
        setUpWindow(this, "AddForm", QStringLiteral("MVC_Farbaddierer"), outers[stage]);
    // Set before the window is first shown, because changing window flags hides a visible widget.
    if (stage != 1)
        setWindowFlag(Qt::WindowStaysOnTopHint);

    auto* heading =
        colourLabel(this, "Label4", {16, 128, 126, 19}, QStringLiteral("Additive Mischung"),
                    serifBold(16), Qt::cyan, Qt::blue);
    heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Fits the label to its text; of the rectangle given above only the top left corner remains.
    heading->adjustSize();
    panel_ = place(new CirclePanel(this), "Panel1", {16, 152, 257, 241});

    auto* group = place(
        new QGroupBox(stage == 3 ? QStringLiteral("FarbControler") : QStringLiteral("Farbmischer"),
                      this),
        "FarbControler", {16, 16, 257, 105});
    struct Channel {
        const char* word;
        const char* number;
        const char* bar;
        QString caption;
        QColor colour;
    };
    const Channel channels[] = {
        {"Label1", "rotLbl", "rotBar", QStringLiteral("&rot"), Qt::red},
        {"Label2", "gruenLbl", "gruenBar", QStringLiteral("&grün"), Qt::green},
        {"Label3", "blauLbl", "blauBar", QStringLiteral("&blau"), Qt::blue},
    };
    for (int i = 0; i < 3; ++i) {
        const Channel& c = channels[i];
        // Rows 24 pixels apart, at 20, 44 and 68; number and bar sit 4 lower than the word.
        const int top = 20 + 24 * i;
        auto* word = colourLabel(group, c.word, {16, top, 33, 20}, c.caption, sans(15), Qt::yellow,
                                 c.colour);
        word->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        numbers_[i] =
            place(new QLabel(QStringLiteral("255"), group), c.number, {186, top + 4, 40, 16});
        numbers_[i]->setFont(sans(15));
        QPalette pal = numbers_[i]->palette();
        pal.setColor(QPalette::WindowText, c.colour);
        numbers_[i]->setPalette(pal);
        numbers_[i]->setAlignment(Qt::AlignCenter);
        bars_[i] = bar(group, c.bar, {55, top + 4, 98, 16});
        // The buddy makes the & in the caption a shortcut that moves the focus to this bar.
        word->setBuddy(bars_[i]);
        // Connected only after bar() has set 255: barMoved() reads all three bars, and the later
        // ones are still null during this loop.
        connect(bars_[i], &QScrollBar::valueChanged, this, &Adder::barMoved);
    }
    if (stage != 1) {
        auto* close = place(new QPushButton(QStringLiteral("schließen"), this), "schliessBtn",
                            stage == 3 ? QRect(216, 408, 75, 25) : QRect(200, 400, 75, 25));
        connect(close, &QPushButton::clicked, this, &QWidget::close);
    }
    setTabChain({bars_[0], bars_[1], bars_[2]});
    bars_[0]->setFocus();
}

void Adder::barMoved() { showColour(bars_[0]->value(), bars_[1]->value(), bars_[2]->value()); }

void Adder::showColour(int r, int g, int b)
{
    // The channels are not cut here: they come from bars limited to 0 to 255 or from a mixer that
    // has already masked them.
    panel_->setChannels(r, g, b);
    for (int i = 0; i < 3; ++i) {
        const int value = i == 0 ? r : i == 1 ? g : b;
        setText(numbers_[i], value);
        // After a user's step the bar already holds this value; when the mixer sends the colour,
        // the blocker keeps barMoved() from running for each bar.
        const QSignalBlocker quiet(bars_[i]);
        bars_[i]->setValue(value);
    }
}

Program createForms(int stage)
{
    Program program;
    if (stage == 1) {
        program.windows.push_back(std::make_unique<Adder>(1));
        program.shownAtStart.push_back(program.windows.back().get());
        return program;
    }
    auto mixer = std::make_unique<Mixer>(stage);
    // Taken before the window is moved into the list, which leaves mixer null. The widget itself
    // stays where it is, so the pointer remains valid.
    program.shownAtStart.push_back(mixer.get());
    if (stage >= 3) {
        auto adder = std::make_unique<Adder>(stage);
        // An adder still open does not keep the program running once the mixer is closed.
        adder->setAttribute(Qt::WA_QuitOnClose, false);
        if (stage == 4) {
            // A plain pointer that owns nothing; both windows are owned by the returned Program.
            mixer->setPartner(adder.get());
            program.shownAtStart.push_back(adder.get());
        }
        // The mixer goes in first, because callers take the front window as the main one.
        program.windows.push_back(std::move(mixer));
        program.windows.push_back(std::move(adder));
    } else {
        program.windows.push_back(std::move(mixer));
    }
    return program;
}

} // namespace plain

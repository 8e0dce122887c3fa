/*
 * Checks the colours that parts.h supplies by computing how far apart and how readable they are,
 * without drawing anything. Each colour is first decoded to linear RGB, and from there it takes
 * one of two paths. For the distance between parts it goes through a colour-vision matrix and then
 * to CIELAB; for contrast it is reduced to a luminance. Each test function reads its cases from
 * the _data slot of the same name and compares the result with a fixed threshold.
 */
#include "parts.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>

using ereignisweg::Part;

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Simulations of complete protanopia and deuteranopia on linear RGB (Machado, Oliveira and
// Fernandes 2009, severity 1).
constexpr Matrix protanopia{{{0.152286, 1.052583, -0.204868},
                             {0.114503, 0.786281, 0.099216},
                             {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix deuteranopia{{{0.367322, 0.860646, -0.227968},
                               {0.280085, 0.672501, 0.047413},
                               {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix normalVision{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

using Linear = std::array<double, 3>;

// Undoes the sRGB transfer curve for a channel of 0 to 255, giving 0 to 1. Channels up to 10 take
// the straight segment, as 10 / 255 is 0.039; from 11 on the power curve applies. The matrices and
// luminance weights hold for linear values only.
double toLinear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Linear linear(const QColor& c)
{
    return {toLinear(c.red()), toLinear(c.green()), toLinear(c.blue())};
}

// Each matrix row sums to about 1, so greys stay grey. Saturated colours can leave the range: pure
// green under protanopia gives a red of 1.052583, which is clamped to 1, and pure red a blue of
// -0.003882, which becomes 0.
Linear seenWith(const Matrix& m, const QColor& c)
{
    const Linear l = linear(c);
    Linear out{};
    for (int i = 0; i < 3; ++i)
        out[i] = std::clamp(m[i][0] * l[0] + m[i][1] * l[1] + m[i][2] * l[2], 0.0, 1.0);
    return out;
}

// Converts to XYZ relative to the D65 white point, then to L*, a*, b*. White comes out near (100,
// 0, 0). The straight branch of f covers values near black; at 0 it yields 16/116, which makes L*
// exactly 0.
std::array<double, 3> lab(const Linear& rgb)
{
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// CIE76 colour difference.
double deltaE(const Linear& a, const Linear& b)
{
    const auto la = lab(a);
    const auto lb = lab(b);
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

double luminance(const QColor& c)
{
    const Linear l = linear(c);
    return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
}

// The WCAG contrast ratio, from 1 for equal colours to 1.05 / 0.05 = 21 for black on white. The
// order of the arguments does not matter, and the 0.05 keeps the divisor above zero for black.
double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The button face that the series' windows have behind their controls.
const QColor buttonFace(240, 240, 240);

} // namespace

class tst_Parts : public QObject {
    Q_OBJECT
private slots:
    void partsStayApart_data();
    void partsStayApart();
    void textReadsOnEveryBackground_data();
    void textReadsOnEveryBackground();
    void selectionFrameStandsOut_data();
    void selectionFrameStandsOut();
};

void tst_Parts::partsStayApart_data()
{
    QTest::addColumn<bool>("outline");
    QTest::addColumn<int>("vision"); // 0 normal, 1 protanopia, 2 deuteranopia
    // The position in this array is the number stored in the vision column, so its order must
    // match the choice of matrix in partsStayApart().
    const char* visions[] = {"normal vision", "protanopia", "deuteranopia"};
    for (int v = 0; v < 3; ++v) {
        QTest::addRow("row colours, %s", visions[v]) << false << v;
        QTest::addRow("outline colours, %s", visions[v]) << true << v;
    }
}

// Each pair of parts at least 20 apart (CIE76) as the eye in question sees them.
void tst_Parts::partsStayApart()
{
    QFETCH(bool, outline);
    QFETCH(int, vision);
    const Matrix& m = vision == 1 ? protanopia : vision == 2 ? deuteranopia : normalVision;
    const Part parts[] = {Part::Steuerung, Part::Modell, Part::Ansicht};
    // Starting j after i visits the pairs 0-1, 0-2 and 1-2 once each. QVERIFY2 leaves the function
    // at the first pair that fails, so later pairs of that row go unreported.
    for (int i = 0; i < 3; ++i) {
        for (int j = i + 1; j < 3; ++j) {
            auto colour = [&](Part p) {
                return outline ? ereignisweg::partOutlineColour(p) : ereignisweg::partColour(p);
            };
            const double d = deltaE(seenWith(m, colour(parts[i])), seenWith(m, colour(parts[j])));
            QVERIFY2(d >= 20, qPrintable(QStringLiteral("%1 and %2: %3")
                                             .arg(ereignisweg::partName(parts[i]),
                                                  ereignisweg::partName(parts[j]))
                                             .arg(d)));
        }
    }
}

void tst_Parts::textReadsOnEveryBackground_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addRow("Steuerung") << ereignisweg::partColour(Part::Steuerung);
    QTest::addRow("Modell") << ereignisweg::partColour(Part::Modell);
    QTest::addRow("Ansicht") << ereignisweg::partColour(Part::Ansicht);
    QTest::addRow("selection band") << ereignisweg::selectionBandColour();
}

void tst_Parts::textReadsOnEveryBackground()
{
    QFETCH(QColor, background);
    // 4.5:1 is the WCAG AA minimum for text of normal size.
    QVERIFY2(contrast(ereignisweg::partTextColour(), background) >= 4.5,
             qPrintable(QString::number(contrast(ereignisweg::partTextColour(), background))));
}

void tst_Parts::selectionFrameStandsOut_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("mark");
    const QColor frame = ereignisweg::selectionFrameColour();
    QTest::addRow("frame on a white row") << QColor(Qt::white) << frame;
    QTest::addRow("frame on the band") << ereignisweg::selectionBandColour() << frame;
    QTest::addRow("frame on Steuerung") << ereignisweg::partColour(Part::Steuerung) << frame;
    QTest::addRow("frame on Modell") << ereignisweg::partColour(Part::Modell) << frame;
    QTest::addRow("frame on Ansicht") << ereignisweg::partColour(Part::Ansicht) << frame;
    // The outlines are measured against the button face, whose luminance is about 0.87. Even white
    // reaches only 1.05 / 0.92, about 1.1, so an outline passes only by being dark, with a
    // luminance of at most about 0.26.
    QTest::addRow("Steuerung outline")
        << buttonFace << ereignisweg::partOutlineColour(Part::Steuerung);
    QTest::addRow("Modell outline") << buttonFace << ereignisweg::partOutlineColour(Part::Modell);
    QTest::addRow("Ansicht outline") << buttonFace << ereignisweg::partOutlineColour(Part::Ansicht);
}

// Marks that are not text need 3:1 against what is around them.
void tst_Parts::selectionFrameStandsOut()
{
    QFETCH(QColor, background);
    QFETCH(QColor, mark);
    QVERIFY2(contrast(mark, background) >= 3,
             qPrintable(QString::number(contrast(mark, background))));
}

// Runs the tests without creating an application object.
QTEST_APPLESS_MAIN(tst_Parts)
#include "tst_parts.moc"

#include "formapplication.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace toolkit {

namespace {
FormApplication::CompanionFactory companionFactory = nullptr;
FormApplication* currentForms = nullptr;

// The presentation sizes that F11 steps through, the design first.
constexpr qreal presentationSteps[] = {1, 1.5, FormApplication::largestScale};
} // namespace

qreal presentationOption(const QStringList& arguments)
{
    const QString option = QStringLiteral("--vortrag");
    qreal scale = 1;
    for (const QString& argument : arguments) {
        if (argument == option) {
            scale = FormApplication::largestScale;
        } else if (argument.startsWith(option + QLatin1Char('='))) {
            bool ok = false;
            const qreal asked = argument.mid(option.size() + 1).toDouble(&ok);
            if (ok)
                scale = std::clamp(asked, qreal(1), FormApplication::largestScale);
        }
    }
    return scale;
}

FormApplication* FormApplication::current() { return currentForms; }

FormApplication::~FormApplication()
{
    destroyForms();
    if (currentForms == this)
        currentForms = nullptr;
}

QList<FixedForm*> FormApplication::forms() const
{
    QList<FixedForm*> all;
    for (const auto& form : forms_)
        all << form.get();
    return all;
}

qreal FormApplication::fittingScale(const QSize& design, const QSize& room, qreal wished)
{
    if (design.isEmpty())
        return 1;
    const qreal fits =
        std::min(qreal(room.width()) / design.width(), qreal(room.height()) / design.height());
    return std::max(qreal(1), std::min(wished, fits));
}

QList<QRect> FormApplication::designedFrames(const QList<QRect>& designed, qreal scale,
                                             const QRect& available)
{
    if (qFuzzyCompare(scale, 1))
        return designed;
    QRect all;
    QList<QRect> frames;
    for (const QRect& d : designed) {
        const QRect r(
            QPoint(int(std::lround(d.left() * scale)), int(std::lround(d.top() * scale))),
            QSize(int(std::lround(d.width() * scale)), int(std::lround(d.height() * scale))));
        frames << r;
        all |= r;
    }
    // Together, as their design has them to each other; on the screen where they can be.
    const int x = std::clamp(all.left(), available.left(),
                             std::max(available.left(), available.right() + 1 - all.width()));
    const int y = std::clamp(all.top(), available.top(),
                             std::max(available.top(), available.bottom() + 1 - all.height()));
    for (QRect& r : frames)
        r.translate(x - all.left(), y - all.top());
    return frames;
}

void FormApplication::setWishedScale(qreal scale)
{
    scale = std::clamp(scale, qreal(1), largestScale);
    if (qFuzzyCompare(scale, wishedScale_))
        return;
    wishedScale_ = scale;
    arrangeForms();
}

void FormApplication::arrangeForms()
{
    if (forms_.empty() || (arranger_ && arranger_()))
        return;
    QList<QRect> designed;
    QRect all;
    for (const auto& form : forms_) {
        designed << form->designedFrame();
        all |= form->designedFrame();
    }
    const QScreen* screen = mainForm()->screen();
    const QRect available = screen ? screen->availableGeometry() : all;
    const qreal scale = fittingScale(all.size(), available.size(), wishedScale_);
    if (qFuzzyCompare(scale, scale_) && !moved_)
        return;
    moved_ = false;
    scale_ = scale;
    const QList<QRect> frames = designedFrames(designed, scale, available);
    for (std::size_t i = 0; i < forms_.size(); ++i) {
        forms_[i]->setScale(scale);
        forms_[i]->move(frames[qsizetype(i)].topLeft());
    }
}

void FormApplication::placeForms(qreal scale, const QList<QRect>& shownFrames)
{
    scale_ = scale;
    moved_ = true;
    qsizetype next = 0;
    for (const auto& form : forms_) {
        form->setScale(scale);
        if (form->isVisible() && next < shownFrames.size())
            form->move(shownFrames[next++].topLeft());
    }
}

// F11 in every window of the program, the companion's included.
void FormApplication::addPresentationKey()
{
    if (keyAdded_ || !mainForm())
        return;
    keyAdded_ = true;
    auto* key = new QShortcut(QKeySequence(Qt::Key_F11), mainForm(), nullptr, nullptr,
                              Qt::ApplicationShortcut);
    QObject::connect(key, &QShortcut::activated, mainForm(), [this] {
        const auto* after = std::upper_bound(std::begin(presentationSteps),
                                             std::end(presentationSteps), wishedScale_ + 0.01);
        setWishedScale(after == std::end(presentationSteps) ? presentationSteps[0] : *after);
    });
}

void answerVersion(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") != 0)
            continue;
        // The name as Qt would give it: the program file's name.
        const char* name = argc > 0 && argv[0] ? argv[0] : "";
        if (const char* slash = std::strrchr(name, '/'))
            name = slash + 1;
        std::printf("%s %s\n", name, LORVAN_VERSION);
        std::fflush(stdout);
        std::exit(EXIT_SUCCESS);
    }
}

void FormApplication::setCompanionFactory(CompanionFactory factory) { companionFactory = factory; }

void FormApplication::showForms()
{
    addPresentationKey();
    setWishedScale(presentationOption(QCoreApplication::arguments()));
    for (const auto& form : forms_) {
        if (form.get() != mainForm())
            keepAboveMainForm(form.get());
        if (form.get() == mainForm() || form->visibleAtStart())
            form->show();
    }
    if (companionFactory && !companion_ && !forms_.empty())
        companion_ = companionFactory(*this);
}

// Wayland has no request to stay above all windows, so a window that asks for it is made a
// transient window of the main one, which the compositor keeps above that at least. Elsewhere
// (X11 window managers keep it above all others) it stays an ordinary top-level window.
void FormApplication::keepAboveMainForm(FixedForm* form) const
{
    if (!form->windowFlags().testFlag(Qt::WindowStaysOnTopHint) ||
        !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    form->winId();
    mainForm()->winId();
    form->windowHandle()->setTransientParent(mainForm()->windowHandle());
}

int FormApplication::run()
{
    showForms();
    const int code = QApplication::exec();
    destroyForms();
    return code;
}

// Newest first: vector::clear() would destroy them front to back, the main window first.
void FormApplication::destroyForms()
{
    companion_.reset();
    while (!forms_.empty())
        forms_.pop_back();
}

FormApplication::FormApplication()
{
    currentForms = this;
    QCoreApplication::setApplicationVersion(QStringLiteral(LORVAN_VERSION));
    // Raw pixels: a PNG would bring up Qt's image reader and its plugins at every start, which
    // costs more than all the rest of a small window. The menus take the installed PNG icons.
    QIcon icon;
    for (const int size : {48, 64}) {
        const QResource pixels(QStringLiteral(":/windowicon/lorvan-%1.rgba").arg(size));
        const QByteArray data = pixels.uncompressedData();
        if (data.size() == qsizetype(size) * size * 4) {
            const QImage image(reinterpret_cast<const uchar*>(data.constData()), size, size,
                               QImage::Format_RGBA8888);
            icon.addPixmap(QPixmap::fromImage(image));
        }
    }
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QCoreApplication::applicationName().toLower());
}

} // namespace toolkit

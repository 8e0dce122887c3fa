#include "formapplication.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace toolkit {

namespace {
FormApplication::CompanionFactory companionFactory = nullptr;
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

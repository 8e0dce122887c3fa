#include "companion.h"

#include "accessiblefactory.h"
#include "formapplication.h"

#include <QApplication>
#include <QShortcut>

namespace ereignisweg {

Companion::Companion(QWidget* mainForm) : mainForm_(mainForm)
{
    // In every window of the program, this one included.
    f12_ = new QShortcut(QKeySequence(Qt::Key_F12), mainForm, this, &Companion::toggle,
                         Qt::ApplicationShortcut);
    // Beside the windows, but the keyboard stays where the program starts it.
    if (QCoreApplication::arguments().contains(QStringLiteral("--ereignisweg")))
        open(false);
}

Companion::~Companion() { delete f12_.data(); }

void Companion::toggle()
{
    if (window_ && window_->isVisible())
        window_->hide();
    else
        open(true);
}

void Companion::open(bool activate)
{
    if (!window_) {
        if (!mainForm_)
            return;
        // Here, not at the start: Qt's own factory must be installed before ours.
        accessibility::installAccessibleInterfaces();
        window_ = std::make_unique<EreigniswegWindow>(mainForm_);
    }
    window_->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    window_->show();
    window_->raise();
    if (activate)
        window_->activateWindow();
}

namespace {

std::unique_ptr<QObject> makeCompanion(toolkit::FormApplication& forms)
{
    return std::make_unique<Companion>(forms.mainForm());
}

} // namespace

void install()
{
    Recorder::instance().install();
    // Qt takes a plain top-level widget for an empty filler; to a screen reader this is a window.
    accessibility::addWindowClass(EreigniswegWindow::staticMetaObject.className());
    toolkit::FormApplication::setCompanionFactory(makeCompanion);
}

Q_COREAPP_STARTUP_FUNCTION(install)

} // namespace ereignisweg

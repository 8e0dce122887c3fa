#include "companion.h"

#include "accessiblefactory.h"
#include "formapplication.h"

#include <QApplication>
#include <QEvent>
#include <QShortcut>

namespace ereignisweg {

Companion::Companion(QWidget* mainForm) : mainForm_(mainForm)
{
    // A new presentation size arranges the windows around the open window.
    if (toolkit::FormApplication* forms = toolkit::FormApplication::current()) {
        forms->setArranger([this] {
            if (!window_ || !window_->isVisible())
                return false;
            window_->placeBesideForms();
            return true;
        });
    }
    // In every window of the program, this one included.
    f12_ = new QShortcut(QKeySequence(Qt::Key_F12), mainForm, this, &Companion::toggle,
                         Qt::ApplicationShortcut);
    // Beside the windows, but the keyboard stays where the program starts it.
    if (QCoreApplication::arguments().contains(QStringLiteral("--ereignisweg")))
        open(false);
}

Companion::~Companion()
{
    if (toolkit::FormApplication* forms = toolkit::FormApplication::current())
        forms->setArranger(nullptr);
    delete f12_.data();
}

bool Companion::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_.get() && event->type() == QEvent::Hide) {
        if (toolkit::FormApplication* forms = toolkit::FormApplication::current())
            forms->arrangeForms();
    }
    return QObject::eventFilter(watched, event);
}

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
        window_->installEventFilter(this);
    }
    window_->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    window_->show();
    // Shown again, the program's windows have gone back to their places: beside them anew.
    window_->placeBesideForms();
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

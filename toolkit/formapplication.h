#pragma once

#include "fixedform.h"

#include <QList>
#include <QObject>
#include <QRect>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace toolkit {

// With "--version" among the arguments, prints the program's name and version and ends the
// program. Called before the application object is made, which needs a display.
void answerVersion(int argc, char* argv[]);

// The presentation scale that the command line asks for ("--vortrag", "--vortrag=1.5"), or 1.
qreal presentationOption(const QStringList& arguments);

// Start and shutdown of a program's windows: created in order, the first being the main window;
// the event loop runs until the main window closes, whatever else is showing; then the windows
// are destroyed in reverse order of creation.
class FormApplication {
public:
    // Gives every window the series' icon, and the desktop the program's name in lower case as
    // the desktop file name, so that windows and menu entry go together.
    FormApplication();
    FormApplication(const FormApplication&) = delete;
    FormApplication& operator=(const FormApplication&) = delete;
    ~FormApplication();

    template <typename Form, typename... Args>
    Form* createForm(Args&&... args)
    {
        auto form = std::make_unique<Form>(std::forward<Args>(args)...);
        Form* created = form.get();
        // Only the main window's closing ends the program; the others merely hide.
        if (!forms_.empty())
            created->setAttribute(Qt::WA_QuitOnClose, false);
        forms_.push_back(std::move(form));
        return created;
    }

    FixedForm* mainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }
    // The windows in their order of creation.
    QList<FixedForm*> forms() const;
    // The program's one FormApplication while it exists, else null.
    static FormApplication* current();

    // The presentation size the user asks for, for a projector: 1 (the design), 1.5 or 2. F11
    // in any window steps through them; "--vortrag" starts at 2, "--vortrag=1.5" at 1.5.
    qreal wishedScale() const { return wishedScale_; }
    void setWishedScale(qreal scale);
    static constexpr qreal largestScale = 2;
    // The scale the windows are shown at: the wished one, or less where the screen lacks room.
    qreal scale() const { return scale_; }
    // Puts the windows where an arranger wants them, or else where their design puts them, at
    // the wished scale as far as the screen holds it; at scale 1 and not moved before, they stay.
    void arrangeForms();
    // What places the windows instead (the Ereignisweg beside them); answers whether it did.
    using Arranger = std::function<bool()>;
    void setArranger(Arranger arranger) { arranger_ = std::move(arranger); }
    // The windows at the scale, the shown ones at those frames (in the order of forms(), hidden
    // ones skipped); arrangeForms() puts them back where the design has them.
    void placeForms(qreal scale, const QList<QRect>& shownFrames);
    // The largest scale up to the wished one at which a design of that size fits the room; 1 at
    // least.
    static qreal fittingScale(const QSize& design, const QSize& room, qreal wished);
    // The frames of the windows as their design places them at the scale, moved together only
    // as far as the available area needs (scale 1: exactly as designed).
    static QList<QRect> designedFrames(const QList<QRect>& designed, qreal scale,
                                       const QRect& available);

    // What a program may add beside its own windows: made once the windows are first shown, and
    // gone before they are destroyed. Set once, before the windows are made.
    using CompanionFactory = std::unique_ptr<QObject> (*)(FormApplication& forms);
    static void setCompanionFactory(CompanionFactory factory);

    // Shows the main window and those visible at start. A window that asks to stay on top stays
    // at least above the main window on Wayland, which cannot keep it above all windows.
    void showForms();
    // Shows the windows, runs the event loop, destroys the windows; returns the event loop's
    // exit code.
    int run();

private:
    void keepAboveMainForm(FixedForm* form) const;
    void destroyForms();
    void addPresentationKey();

    std::vector<std::unique_ptr<FixedForm>> forms_;
    std::unique_ptr<QObject> companion_;
    Arranger arranger_;
    qreal wishedScale_ = 1;
    qreal scale_ = 1;
    bool moved_ = false; // the windows stand where placeForms() put them
    bool keyAdded_ = false;
};

} // namespace toolkit

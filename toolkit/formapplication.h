#pragma once

#include "fixedform.h"

#include <QObject>

#include <memory>
#include <utility>
#include <vector>

namespace toolkit {

// With "--version" among the arguments, prints the program's name and version and ends the
// program. Called before the application object is made, which needs a display.
void answerVersion(int argc, char* argv[]);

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
    ~FormApplication() { destroyForms(); }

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

    std::vector<std::unique_ptr<FixedForm>> forms_;
    std::unique_ptr<QObject> companion_;
};

} // namespace toolkit

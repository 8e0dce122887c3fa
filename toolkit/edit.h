#pragma once

#include <QLineEdit>

#include <source_location>

namespace toolkit {

// A one-line edit whose text, read or set by a step of the program, is reported to the trace
// with the statement that did so. Qt's own code, and the user's typing, go past this.
class Edit : public QLineEdit {
    Q_OBJECT
public:
    explicit Edit(QWidget* parent);

    QString text(std::source_location where = std::source_location::current()) const;
    void setText(const QString& text,
                 std::source_location where = std::source_location::current());
};

} // namespace toolkit

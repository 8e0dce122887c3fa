#include "edit.h"

#include "tracing.h"

namespace toolkit {

namespace {
QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }
} // namespace

Edit::Edit(QWidget* parent) : QLineEdit(parent) {}

QString Edit::text(std::source_location where) const
{
    QString shown = QLineEdit::text();
    if (mvctrace::listening())
        mvctrace::traceTouch(mvctrace::Touch::Read, this, quoted(shown), where);
    return shown;
}

void Edit::setText(const QString& text, std::source_location where)
{
    if (mvctrace::listening())
        mvctrace::traceTouch(mvctrace::Touch::Set, this, quoted(text), where);
    QLineEdit::setText(text);
}

} // namespace toolkit

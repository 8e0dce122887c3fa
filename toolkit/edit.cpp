/*
 * Hides QLineEdit's non-virtual text accessors, so a call through a QLineEdit pointer goes
 * unreported.
 */
#include "edit.h"

#include "probe.h"

#include <QVariant>

namespace toolkit {

Edit::Edit(QWidget* parent) : QLineEdit(parent) {}

QString Edit::text(std::source_location where) const
{
    QString shown = QLineEdit::text();
    if (watch::listening())
        watch::touch(watch::Touch::Read, this, shown, where);
    return shown;
}

void Edit::setText(const QString& text, std::source_location where)
{
    // Reported before the change, so touches made by textChanged handlers follow this one in
    // order.
    if (watch::listening())
        watch::touch(watch::Touch::Set, this, text, where);
    QLineEdit::setText(text);
}

} // namespace toolkit

/*
 * Turns captions into spoken text and sets a widget's accessible texts only when they differ from
 * those it has.
 */
#include "accessiblenames.h"

#include <QWidget>

namespace toolkit {

QString withoutMnemonic(const QString& caption)
{
    QString spoken;
    spoken.reserve(caption.size());
    // The second "&" of a pair is taken along with the first: "&&rot" gives "&rot", and a single
    // "&" at the end is dropped.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            spoken += caption[i];
        else if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
            spoken += caption[++i];
    }
    return spoken;
}

void updateAccessibleName(QWidget* widget, const QString& name)
{
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

void updateAccessibleDescription(QWidget* widget, const QString& description)
{
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

} // namespace toolkit
